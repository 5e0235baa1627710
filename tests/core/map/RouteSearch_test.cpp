#include "core/map/RouteSearch.h"

#include <gtest/gtest.h>

#include <deque>
#include <map>
#include <optional>
#include <queue>
#include <random>

namespace quenwick {
namespace {

// A small road network whose nodes keep their addresses as it grows.
class Network {
 public:
  RoadPoint& Add(float x, float y) {
    _nodes.push_back(RoadPoint{{x, y}, {}, 0});
    return _nodes.back();
  }
  static void Link(RoadPoint& from, RoadPoint& to) { from.RoadPoints.push_back(&to); }
  static void Road(RoadPoint& a, RoadPoint& b) {
    Link(a, b);
    Link(b, a);
  }
  std::deque<RoadPoint>& Nodes() { return _nodes; }

 private:
  std::deque<RoadPoint> _nodes;
};

// Searches from `start` to `target`, whose marker stands `markerOffset` away.
std::vector<MapVector> Route(const RoadPoint& start, const RoadPoint& target, MapVector markerOffset = {}) {
  RouteSearch search;
  search.Target = &target;
  search.Guide = &target;
  search.TargetMarker = target.Position + markerOffset;
  if (!search.Search(start)) return {};
  EXPECT_EQ(search.CandidateCount(), 1u) << "only the best route is left after a search";
  return *search.BestRoute();
}

TEST(RouteSearch, WalksAChainAndEndsOnTheTargetsMarker) {
  Network net;
  RoadPoint& a = net.Add(0, 0);
  RoadPoint& b = net.Add(1, 0);
  RoadPoint& c = net.Add(1, 2);
  Network::Road(a, b);
  Network::Road(b, c);
  const std::vector<MapVector> expected{{0, 0}, {1, 0}, {1, 2}, {1.5f, 2.5f}};
  EXPECT_EQ(Route(a, c, {0.5f, 0.5f}), expected);
}

TEST(RouteSearch, StandingOnTheTargetGoesStraightToItsMarker) {
  Network net;
  RoadPoint& a = net.Add(3, 4);
  const std::vector<MapVector> expected{{3, 4}, {3, 5}};
  EXPECT_EQ(Route(a, a, {0, 1}), expected);
}

TEST(RouteSearch, TakesTheShortRoadWhenTheLongOneLooksCloserFirst) {
  // C lies nearer the target than B, so it is tried first, but the way
  // through it is longer.
  Network net;
  RoadPoint& a = net.Add(0, 0);
  RoadPoint& b = net.Add(2, -1);
  RoadPoint& c = net.Add(0, 5);
  RoadPoint& d = net.Add(4, 0);
  RoadPoint& e = net.Add(5, 5);
  Network::Road(a, c);
  Network::Road(a, b);
  Network::Road(c, e);
  Network::Road(e, d);
  Network::Road(b, d);
  const std::vector<MapVector> expected{{0, 0}, {2, -1}, {4, 0}, {4, 0}};
  EXPECT_EQ(Route(a, d), expected);
}

TEST(RouteSearch, EqualLengthsKeepTheRouteFoundFirst) {
  // Both ways from A to D are 10 long. Through B the first step lands 5 from
  // the target, through C about 8: nearest first, whatever A's list says.
  // With B and C mirrored, both 5 from the target, A's list decides.
  struct Case {
    const char* Name;
    MapVector C;
    // Where the way through C bends before the target; none: C leads straight there.
    std::optional<MapVector> Bend;
    MapVector Via;
  };
  const Case cases[] = {
      {"nearest to the target first", {0, -1}, MapVector{8, -1}, {4, 3}},
      {"then the order of the links", {4, -3}, std::nullopt, {4, -3}},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.Name);
    Network net;
    RoadPoint& a = net.Add(0, 0);
    RoadPoint& b = net.Add(4, 3);
    RoadPoint& c = net.Add(test.C.X, test.C.Y);
    RoadPoint& d = net.Add(8, 0);
    Network::Road(a, c);
    Network::Road(a, b);
    Network::Road(b, d);
    if (test.Bend) {
      RoadPoint& bend = net.Add(test.Bend->X, test.Bend->Y);
      Network::Road(c, bend);
      Network::Road(bend, d);
    } else {
      Network::Road(c, d);
    }
    RouteSearch search;
    search.Target = search.Guide = &d;
    search.TargetMarker = d.Position;
    ASSERT_TRUE(search.Search(a));
    EXPECT_FLOAT_EQ(search.SearchedDistance(), 10.0f);
    ASSERT_GE(search.BestRoute()->size(), 2u);
    EXPECT_EQ((*search.BestRoute())[1], test.Via);
  }
}

TEST(RouteSearch, FindsNothingWhereNoRoadLeads) {
  Network net;
  RoadPoint& a = net.Add(0, 0);
  RoadPoint& b = net.Add(1, 0);
  RoadPoint& c = net.Add(2, 0);
  RoadPoint& island = net.Add(9, 9);
  Network::Road(a, b);
  Network::Road(b, c);
  // One-way: the road comes down from the island but does not go up.
  Network::Link(island, c);
  RouteSearch search;
  search.Target = search.Guide = &island;
  search.TargetMarker = island.Position;
  EXPECT_FALSE(search.Search(a));
  EXPECT_EQ(search.BestRoute(), nullptr);
  EXPECT_EQ(search.CandidateCount(), 0u);
  EXPECT_EQ(search.FindingPathNum(), 0);
  EXPECT_FLOAT_EQ(search.SearchedDistance(), 0.0f);
  // The other way round the one-way road is open.
  EXPECT_FALSE(Route(island, a).empty());
}

// The shortest length by Dijkstra, for checking the search on larger networks.
float Shortest(std::deque<RoadPoint>& nodes, const RoadPoint& from, const RoadPoint& to) {
  std::map<const RoadPoint*, float> best;
  using Entry = std::pair<float, const RoadPoint*>;
  std::priority_queue<Entry, std::vector<Entry>, std::greater<>> open;
  open.push({0.0f, &from});
  best[&from] = 0.0f;
  while (!open.empty()) {
    auto [length, node] = open.top();
    open.pop();
    if (length > best[node]) continue;
    if (node == &to) return length;
    for (const RoadPoint* next : node->RoadPoints) {
      const float through = length + MapVector::Distance(node->Position, next->Position);
      if (!best.contains(next) || through < best[next]) {
        best[next] = through;
        open.push({through, next});
      }
    }
  }
  (void)nodes;
  return -1.0f;
}

TEST(RouteSearch, MatchesTheShortestLengthOnRandomNetworks) {
  std::mt19937 random(20240611);
  std::uniform_real_distribution<float> coordinate(0.0f, 20.0f);
  for (int round = 0; round < 60; ++round) {
    SCOPED_TRACE(round);
    Network net;
    const int count = 6 + round % 7;
    for (int i = 0; i < count; ++i) net.Add(coordinate(random), coordinate(random));
    auto& nodes = net.Nodes();
    std::bernoulli_distribution linked(0.35);
    std::bernoulli_distribution twoWay(0.8);
    for (int i = 0; i < count; ++i) {
      for (int j = i + 1; j < count; ++j) {
        if (!linked(random)) continue;
        if (twoWay(random)) {
          Network::Road(nodes[i], nodes[j]);
        } else {
          Network::Link(nodes[i], nodes[j]);
        }
      }
    }
    const RoadPoint& start = nodes.front();
    const RoadPoint& target = nodes.back();
    const float expected = Shortest(nodes, start, target);
    RouteSearch search;
    search.Target = search.Guide = &target;
    search.TargetMarker = target.Position;
    const bool found = search.Search(start);
    ASSERT_EQ(found, expected >= 0.0f);
    if (!found) continue;
    const std::vector<MapVector>& route = *search.BestRoute();
    EXPECT_NEAR(RouteSearch::ChainLength(route), expected, 1e-3f);
    EXPECT_EQ(route.front(), start.Position);
    EXPECT_EQ(route.back(), target.Position);
    // Every step of the route is a road of the network.
    for (std::size_t i = 1; i + 1 < route.size(); ++i) {
      const RoadPoint* from = nullptr;
      for (const RoadPoint& node : nodes) {
        if (node.Position == route[i - 1]) from = &node;
      }
      ASSERT_NE(from, nullptr);
      EXPECT_TRUE(std::any_of(from->RoadPoints.begin(), from->RoadPoints.end(),
                              [&](const RoadPoint* next) { return next->Position == route[i]; }));
    }
  }
}

TEST(RouteSearch, RemembersEachMoveWithTheLengthItWasLastAllowedAt) {
  // Two ways reach B. The long one starts nearer the target, so it is tried
  // first and leaves the move B -> D in the memory at its length; the short
  // one then finds the move at a greater length and takes it over.
  Network net;
  RoadPoint& a = net.Add(0, 0);
  RoadPoint& far = net.Add(4, 1);
  RoadPoint& b = net.Add(1, -2);
  RoadPoint& d = net.Add(6, 0);
  Network::Link(a, far);
  Network::Link(a, b);
  Network::Link(far, b);
  Network::Link(b, d);
  RouteSearch search;
  search.Target = search.Guide = &d;
  search.TargetMarker = d.Position;
  ASSERT_TRUE(search.Search(a));
  EXPECT_NEAR(search.SearchedDistance(), std::sqrt(5.0f) + std::sqrt(29.0f), 1e-5f);
  EXPECT_EQ((*search.BestRoute())[1], b.Position);
  bool remembered = false;
  for (const PathsHistory& move : search.History()) {
    if (move.OldPoint == b.Position && move.NewPoint == d.Position) {
      remembered = true;
      EXPECT_NEAR(move.Distance, std::sqrt(5.0f), 1e-5f);
    }
  }
  EXPECT_TRUE(remembered);
}

}  // namespace
}  // namespace quenwick
