#include "core/map/RouteSearch.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <numeric>
#include <queue>

namespace quenwick {

namespace {
// Two road points nearer than this on x may coincide (Coincide's bound is a
// squared distance of 1e-10); farther apart they cannot.
constexpr float COINCIDE_REACH = 1e-4f;
}  // namespace

void RouteSearch::Reset() {
  _searchedDistance = 0.0f;
  _findingPathNum = 0;
  _searchingPathNum = 1;
  _stack.clear();
  _bestRoute.clear();
  _pathHistory.clear();
  _steps = 0;
  _targetNode = -1;
  _shortest = -1.0f;
}

bool RouteSearch::Search(const RoadPoint& start) {
  Begin(start);
  Advance(std::numeric_limits<std::size_t>::max());
  return BestRoute() != nullptr;
}

std::vector<MapVector>* RouteSearch::BestRoute() { return _findingPathNum != 0 ? &_bestRoute : nullptr; }

void RouteSearch::ForgetHistory() {
  _pathHistory.clear();
  std::fill(_memory.begin(), _memory.end(), -1);
}

float RouteSearch::ChainLength(const std::vector<MapVector>& points) {
  float sum = 0.0f;
  for (std::size_t i = 1; i < points.size(); ++i) sum += MapVector::Distance(points[i - 1], points[i]);
  return sum;
}

void RouteSearch::Prepare(const RoadPoint& start) {
  _nodes.clear();
  _index.clear();
  _positions.clear();
  _linkStart.clear();
  _links.clear();
  auto number = [this](const RoadPoint* node) {
    auto [at, added] = _index.try_emplace(node, static_cast<int>(_nodes.size()));
    if (added) {
      _nodes.push_back(node);
      _positions.push_back(node->Position);
    }
    return at->second;
  };
  number(&start);
  for (std::size_t i = 0; i < _nodes.size(); ++i) {
    _linkStart.push_back(static_cast<std::uint32_t>(_links.size()));
    for (const RoadPoint* next : _nodes[i]->RoadPoints) {
      if (next == nullptr) continue;
      const int n = number(next);
      // The step's length exactly as a route adds it: from the last waypoint on.
      _links.push_back({n, 0, MapVector::Distance(_positions[i], next->Position)});
    }
  }
  _linkStart.push_back(static_cast<std::uint32_t>(_links.size()));
  _sorted.assign(_nodes.size(), 0);
  _onRoute.assign(_nodes.size(), 0);
  _memory.assign(_links.size(), -1);
}

bool RouteSearch::PlacesStandApart() const {
  std::vector<MapVector> spots = _positions;
  if (Target != nullptr && !_index.contains(Target)) spots.push_back(Target->Position);
  for (const MapVector& spot : spots) {
    if (!std::isfinite(spot.X) || !std::isfinite(spot.Y)) return false;
  }
  std::vector<int> order(spots.size());
  std::iota(order.begin(), order.end(), 0);
  std::sort(order.begin(), order.end(), [&](int a, int b) { return spots[a].X < spots[b].X; });
  for (std::size_t i = 0; i < order.size(); ++i) {
    for (std::size_t j = i + 1; j < order.size() && spots[order[j]].X - spots[order[i]].X < COINCIDE_REACH; ++j) {
      if (MapVector::Coincide(spots[order[i]], spots[order[j]])) return false;
    }
  }
  return true;
}

// The least length any route to the target can have, added up step by step
// as the search adds it. Each step only adds, and adding a step keeps the
// order of two lengths, so the least over all routes is what Dijkstra settles.
float RouteSearch::ShortestPossible() const {
  std::vector<float> length(_nodes.size(), std::numeric_limits<float>::infinity());
  std::vector<char> settled(_nodes.size(), 0);
  using Entry = std::pair<float, int>;
  std::priority_queue<Entry, std::vector<Entry>, std::greater<>> open;
  length[0] = 0.0f;
  open.push({0.0f, 0});
  while (!open.empty()) {
    const auto [at, node] = open.top();
    open.pop();
    if (settled[node]) continue;
    settled[node] = 1;
    if (node == _targetNode) return at + MapVector::Distance(_positions[node], TargetMarker);
    for (std::uint32_t k = _linkStart[node]; k < _linkStart[node + 1]; ++k) {
      const Link& link = _links[k];
      const float through = at + link.Length;
      if (!settled[link.Node] && through < length[link.Node]) {
        length[link.Node] = through;
        open.push({through, link.Node});
      }
    }
  }
  return -1.0f;
}

// A node's ways on, nearest to the guide first, ties in the order of its
// list; each pair of nodes keeps one memory slot, however often it is listed.
void RouteSearch::SortLinks(int node) {
  if (_sorted[node]) return;
  _sorted[node] = 1;
  const auto first = _links.begin() + _linkStart[node], last = _links.begin() + _linkStart[node + 1];
  const MapVector guide = Guide != nullptr ? Guide->Position : _positions[node];
  std::stable_sort(first, last, [&](const Link& a, const Link& b) {
    return MapVector::Distance(_positions[a.Node], guide) < MapVector::Distance(_positions[b.Node], guide);
  });
  for (auto link = first; link != last; ++link) {
    auto same = std::find_if(first, link + 1, [&](const Link& other) { return other.Node == link->Node; });
    link->Slot = static_cast<int>(same - _links.begin());
  }
}

bool RouteSearch::OnRoute(int node) const {
  if (_apart) return _onRoute[node] != 0;
  const MapVector at = _positions[node];
  return std::any_of(_stack.begin(), _stack.end(), [&](const Frame& frame) {
    return _positions[frame.Node].X == at.X && _positions[frame.Node].Y == at.Y;
  });
}

bool RouteSearch::AtTarget(int node) const {
  if (_apart) return node == _targetNode;
  return Target != nullptr && MapVector::Coincide(_positions[node], Target->Position);
}

// The move from `from` along `link`: true when it was made before at a
// smaller length, so cannot lead anywhere shorter now.
bool RouteSearch::Remembered(int from, const Link& link, float distancePaths) {
  PathsHistory* memory = nullptr;
  if (_apart) {
    if (const int at = _memory[link.Slot]; at >= 0) memory = &_pathHistory[at];
  } else {
    const MapVector last = _positions[from], node = _positions[link.Node];
    auto found = std::find_if(_pathHistory.begin(), _pathHistory.end(), [&](const PathsHistory& move) {
      return MapVector::Coincide(move.OldPoint, last) && MapVector::Coincide(move.NewPoint, node);
    });
    if (found != _pathHistory.end()) memory = &*found;
  }
  if (memory == nullptr) {
    _memory[link.Slot] = static_cast<int>(_pathHistory.size());
    _pathHistory.emplace_back(_positions[from], _positions[link.Node], distancePaths);
    return false;
  }
  if (memory->Distance < distancePaths) return true;
  memory->Distance = distancePaths;
  return false;
}

void RouteSearch::Arrive(const Frame* from, const Link* link, int node, std::int64_t route, float distancePaths) {
  ++_steps;
  if (_findingPathNum == route) return;
  if (from != nullptr && Remembered(from->Node, *link, distancePaths)) return;
  const float length = from != nullptr ? distancePaths + link->Length : distancePaths;

  if (AtTarget(node)) {
    // The walk ends on the marker itself, past the road point it stands by.
    const float sum = length + MapVector::Distance(_positions[node], TargetMarker);
    if (_searchedDistance == 0.0f || sum < _searchedDistance) {
      _searchedDistance = sum;
      _findingPathNum = route;
      _bestRoute.clear();
      for (const Frame& frame : _stack) _bestRoute.push_back(_positions[frame.Node]);
      _bestRoute.push_back(_positions[node]);
      _bestRoute.push_back(TargetMarker);
      if (_apart && sum == _shortest) Finish();
    }
    return;
  }

  const MapVector guide = Guide != nullptr ? Guide->Position : _positions[node];
  if (_searchedDistance > 0.0f && _searchedDistance < MapVector::Distance(_positions[node], guide) + length) return;
  _stack.push_back({node, route, length, _linkStart[node], false});
  _onRoute[node] = 1;
}

void RouteSearch::Finish() {
  for (const Frame& frame : _stack) _onRoute[frame.Node] = 0;
  _stack.clear();
}

void RouteSearch::Begin(const RoadPoint& start) {
  Reset();
  if (Target == nullptr) return;
  Prepare(start);
  _apart = PlacesStandApart();
  if (_apart) {
    auto target = _index.find(Target);
    // No road leads there: no route, however long the search looked.
    if (target == _index.end()) return;
    _targetNode = target->second;
    _shortest = ShortestPossible();
    if (_shortest < 0.0f) return;
  }
  Arrive(nullptr, nullptr, 0, 1, 0.0f);
}

bool RouteSearch::Advance(std::size_t steps) {
  while (!_stack.empty()) {
    if (steps == 0) return false;
    --steps;
    Frame& top = _stack.back();
    SortLinks(top.Node);
    const std::uint32_t end = _linkStart[top.Node + 1];
    std::uint32_t cursor = top.Cursor;
    while (cursor < end && OnRoute(_links[cursor].Node)) ++cursor;
    if (cursor == end) {
      // Every way on is tried: this node leaves the route.
      _onRoute[top.Node] = 0;
      _stack.pop_back();
      ++_steps;
      continue;
    }
    top.Cursor = cursor + 1;
    // The first way on carries the route itself; each later one is a branch.
    const std::int64_t route = top.Extended ? ++_searchingPathNum : top.Route;
    top.Extended = true;
    const Frame from = top;
    Arrive(&from, &_links[cursor], _links[cursor].Node, route, from.Length);
  }
  return true;
}

}  // namespace quenwick
