// The map's route search against a plain Dijkstra on the same road networks:
// the same searches, the same route handed back (waypoints from the start node
// to the target's marker). Budget: on sparse roads up to 1,000 points the
// search takes at most ten times the floor's time; the shipped maps, 3,000
// points and grids are reported.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>
#include <queue>
#include <string>
#include <unordered_map>
#include <vector>

#include "RouteGraphs.h"
#include "core/map/RouteSearch.h"

namespace quenwick::bench {
namespace {

constexpr double BUDGET = 10.0;

// The floor: Dijkstra with a binary heap, numbering nodes as it meets them,
// stopping when the target is settled, and handing back the same waypoints.
class Dijkstra {
 public:
  bool Search(const RouteQuery& query) {
    _index.clear();
    _nodes.clear();
    _length.clear();
    _previous.clear();
    _settled.clear();
    _route.clear();
    Open open;
    open.push({0.0f, Number(query.Start)});
    _length[0] = 0.0f;
    while (!open.empty()) {
      const auto [length, at] = open.top();
      open.pop();
      if (_settled[at]) continue;
      _settled[at] = true;
      if (_nodes[at] == query.Target) {
        for (int n = at; n >= 0; n = _previous[n]) _route.push_back(_nodes[n]->Position);
        std::reverse(_route.begin(), _route.end());
        _route.push_back(query.Marker);
        return true;
      }
      const RoadPoint* node = _nodes[at];
      for (const RoadPoint* next : node->RoadPoints) {
        const int n = Number(next);
        const float through = length + MapVector::Distance(node->Position, next->Position);
        if (!_settled[n] && (_length[n] < 0.0f || through < _length[n])) {
          _length[n] = through;
          _previous[n] = at;
          open.push({through, n});
        }
      }
    }
    return false;
  }
  const std::vector<MapVector>& Route() const { return _route; }

 private:
  using Entry = std::pair<float, int>;
  using Open = std::priority_queue<Entry, std::vector<Entry>, std::greater<>>;

  int Number(const RoadPoint* node) {
    auto [at, added] = _index.try_emplace(node, static_cast<int>(_nodes.size()));
    if (added) {
      _nodes.push_back(node);
      _length.push_back(-1.0f);
      _previous.push_back(-1);
      _settled.push_back(false);
    }
    return at->second;
  }

  std::unordered_map<const RoadPoint*, int> _index;
  std::vector<const RoadPoint*> _nodes;
  std::vector<float> _length;
  std::vector<int> _previous;
  std::vector<char> _settled;
  std::vector<MapVector> _route;
};

// The search as the map makes it: the target's road point guides it.
bool Search(RouteSearch& search, const RouteQuery& query) {
  search.Target = query.Target;
  search.Guide = query.Target;
  search.TargetMarker = query.Marker;
  return search.Search(*query.Start);
}

struct Outcome {
  int Routes = 0;
  int Mismatches = 0;
};

// Both give a route, or neither does, and the routes are equally long.
Outcome Compare(const RouteGraph& graph) {
  Outcome outcome;
  RouteSearch search;
  Dijkstra floor;
  for (const RouteQuery& query : graph.Queries) {
    const bool found = Search(search, query);
    const bool floorFound = floor.Search(query);
    if (found != floorFound) {
      ++outcome.Mismatches;
      continue;
    }
    if (!found) continue;
    ++outcome.Routes;
    const float length = RouteSearch::ChainLength(*search.BestRoute());
    const float floorLength = RouteSearch::ChainLength(floor.Route());
    if (std::fabs(length - floorLength) > 1e-4f * std::max(1.0f, floorLength)) ++outcome.Mismatches;
  }
  return outcome;
}

double Median(std::vector<double> samples) {
  std::sort(samples.begin(), samples.end());
  return samples[samples.size() / 2];
}

struct Timing {
  double Search = 0;
  double Floor = 0;
  double Slowest = 0;
};

// Rounds of all the graph's searches, then all the floor's, taken in turns so
// both meet the same state of the machine; medians of the rounds, in
// microseconds a search.
Timing Measure(const RouteGraph& graph, int rounds) {
  using Clock = std::chrono::steady_clock;
  RouteSearch search;
  Dijkstra floor;
  std::vector<double> searches, floors;
  double slowest = 0;
  for (int round = 0; round < rounds; ++round) {
    auto start = Clock::now();
    for (const RouteQuery& query : graph.Queries) {
      auto one = Clock::now();
      benchmark::DoNotOptimize(Search(search, query));
      slowest = std::max(slowest, std::chrono::duration<double, std::micro>(Clock::now() - one).count());
    }
    auto middle = Clock::now();
    for (const RouteQuery& query : graph.Queries) benchmark::DoNotOptimize(floor.Search(query));
    auto end = Clock::now();
    const double count = static_cast<double>(graph.Queries.size());
    searches.push_back(std::chrono::duration<double, std::micro>(middle - start).count() / count);
    floors.push_back(std::chrono::duration<double, std::micro>(end - middle).count() / count);
  }
  return {Median(searches), Median(floors), slowest};
}

std::deque<RouteGraph>& Graphs() {
  static std::deque<RouteGraph> graphs = [] {
    std::deque<RouteGraph> made = ShippedMaps(QUENWICK_GAME_SETTINGS);
    for (int count : {100, 300, 1000, 3000}) made.push_back(SparseRoads(count, 1000u + count, 24));
    for (int side : {14, 30}) made.push_back(Grid(side, 77u + side, 24));
    return made;
  }();
  return graphs;
}

void RegisterBenchmarks(const std::string& only) {
  for (const RouteGraph& graph : Graphs()) {
    if (!only.empty() && graph.Name.find(only) == std::string::npos) continue;
    benchmark::RegisterBenchmark(("search/" + graph.Name).c_str(), [&graph](benchmark::State& state) {
      RouteSearch search;
      for (auto _ : state) {
        for (const RouteQuery& query : graph.Queries) benchmark::DoNotOptimize(Search(search, query));
      }
    })->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(("dijkstra/" + graph.Name).c_str(), [&graph](benchmark::State& state) {
      Dijkstra floor;
      for (auto _ : state) {
        for (const RouteQuery& query : graph.Queries) benchmark::DoNotOptimize(floor.Search(query));
      }
    })->Unit(benchmark::kMillisecond);
  }
}

}  // namespace
}  // namespace quenwick::bench

int main(int argc, char** argv) {
  using namespace quenwick::bench;
  // --only=TEXT keeps the graphs whose name holds TEXT.
  std::string only;
  std::vector<char*> rest;
  for (int i = 0; i < argc; ++i) {
    if (std::strncmp(argv[i], "--only=", 7) == 0) {
      only = argv[i] + 7;
    } else {
      rest.push_back(argv[i]);
    }
  }
  int restCount = static_cast<int>(rest.size());
  benchmark::Initialize(&restCount, rest.data());
  RegisterBenchmarks(only);
  benchmark::RunSpecifiedBenchmarks();

  bool withinBudget = true;
  for (const RouteGraph& graph : Graphs()) {
    if (!only.empty() && graph.Name.find(only) == std::string::npos) continue;
    const Outcome outcome = Compare(graph);
    const Timing timing = Measure(graph, 7);
    const double ratio = timing.Search / timing.Floor;
    const bool over = graph.Budgeted && ratio > BUDGET;
    if (over || outcome.Mismatches > 0) withinBudget = false;
    std::printf(
        "%-16s %5zu nodes %4zu searches: search %10.1f us, dijkstra %7.1f us, %7.2fx%s; slowest search %.1f us; "
        "%d routes, %d length mismatches\n",
        graph.Name.c_str(), graph.Nodes.size(), graph.Queries.size(), timing.Search, timing.Floor, ratio,
        graph.Budgeted ? (over ? " (budget 10x) OVER BUDGET" : " (budget 10x)") : "", timing.Slowest, outcome.Routes,
        outcome.Mismatches);
  }
  std::printf("%s\n", withinBudget ? "within budget" : "OVER BUDGET");
  benchmark::Shutdown();
  return withinBudget ? 0 : 1;
}
