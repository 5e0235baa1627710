/*
 * Finds a short route to the target by following the roads depth first, with a number, a waypoint
 * list and a length for each branch. Search clears the state of the last run and starts branch 1;
 * FindPath extends a branch, drops it or splits it. The memory of moves and the best length so far
 * are shared by all branches, so the order in which branches run decides which are cut and which
 * of two equal routes wins.
 */
#include "LiteralRouteSearch.h"

#include <algorithm>

namespace quenwick::testing {

bool LiteralRouteSearch::Search(const RoadPoint& start) {
  _searchedDistance = 0.0f;
  _findingPathNum = 0;
  _searchingPathNum = 1;
  _findingPaths.clear();
  _findingPathsDistance.clear();
  _pathHistory.clear();
  if (Target == nullptr) return false;
  FindPath(1, start, {}, 0.0f);
  return BestRoute() != nullptr;
}

const std::vector<MapVector>* LiteralRouteSearch::BestRoute() const {
  if (_findingPathNum == 0) return nullptr;
  auto found = _findingPaths.find(_findingPathNum);
  return found != _findingPaths.end() ? &found->second : nullptr;
}

void LiteralRouteSearch::Drop(long long id) {
  _findingPaths.erase(id);
  _findingPathsDistance.erase(id);
}

void LiteralRouteSearch::FindPath(long long id, const RoadPoint& firstPoint, const std::vector<MapVector>& paths,
                                  float distancePaths) {
  if (_findingPathNum == id) return;
  if (!_findingPaths.contains(id)) {
    _findingPaths.emplace(id, paths);
    _findingPathsDistance.emplace(id, distancePaths);
  }
  const MapVector node = firstPoint.Position;
  if (const std::vector<MapVector>& route = _findingPaths.at(id); !route.empty()) {
    const MapVector last = route.back();
    auto memory = std::find_if(_pathHistory.begin(), _pathHistory.end(), [&](const PathsHistory& move) {
      return MapVector::Coincide(move.OldPoint, last) && MapVector::Coincide(move.NewPoint, node);
    });
    // The memory holds the length before the move. A strictly shorter earlier visit ends this
    // branch; an equal one lets it go on.
    if (memory == _pathHistory.end()) {
      _pathHistory.emplace_back(last, node, distancePaths);
    } else if (memory->Distance < distancePaths) {
      Drop(id);
      return;
    } else {
      memory->Distance = distancePaths;
    }
  }
  std::vector<MapVector>& route = _findingPaths.at(id);
  float& length = _findingPathsDistance.at(id);
  route.push_back(node);
  if (route.size() >= 2) length += MapVector::Distance(route[route.size() - 2], route.back());

  if (MapVector::Coincide(node, Target->Position)) {
    route.push_back(TargetMarker);
    const float sum = RouteSearch::ChainLength(route);
    // Zero stands for no route yet. The strict comparison keeps the first of equal routes.
    if (_searchedDistance == 0.0f || sum < _searchedDistance) {
      if (_findingPathNum != 0) Drop(_findingPathNum);
      _searchedDistance = sum;
      _findingPathNum = id;
    } else {
      Drop(id);
    }
    return;
  }
  const MapVector guide = Guide != nullptr ? Guide->Position : node;
  // Without a guide the straight distance is zero, so only the length walked counts.
  if (_searchedDistance > 0.0f && _searchedDistance < MapVector::Distance(node, guide) + length) {
    Drop(id);
    return;
  }
  std::vector<const RoadPoint*> candidates;
  for (const RoadPoint* next : firstPoint.RoadPoints) {
    if (next == nullptr) continue;
    const bool onRoute = std::any_of(route.begin(), route.end(), [&](MapVector waypoint) {
      return waypoint.X == next->Position.X && waypoint.Y == next->Position.Y;
    });
    if (!onRoute) candidates.push_back(next);
  }
  if (candidates.empty()) {
    Drop(id);
    return;
  }
  std::stable_sort(candidates.begin(), candidates.end(), [&](const RoadPoint* a, const RoadPoint* b) {
    return MapVector::Distance(a->Position, guide) < MapVector::Distance(b->Position, guide);
  });
  // Copies are needed: the first call continues under the same id and may drop it, which would
  // leave route and length dangling.
  std::vector<MapVector> branch = route;
  const float branchLength = length;
  FindPath(id, *candidates.front(), branch, branchLength);
  for (std::size_t i = 1; i < candidates.size(); ++i) {
    // Numbers are taken just before each call, so they follow the depth-first order.
    ++_searchingPathNum;
    FindPath(_searchingPathNum, *candidates[i], branch, branchLength);
  }
}

}  // namespace quenwick::testing
