// The search must walk exactly the routes of the plain recursive search: the
// same waypoints, the same length to the last bit, the same route found first
// among equals, on every kind of network the maps may hold.
#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <random>
#include <string>

#include "LiteralRouteSearch.h"
#include "core/map/RouteSearch.h"

namespace quenwick {
namespace {

using Nodes = std::deque<RoadPoint>;

// The links are raw pointers into the deque. Adding at its end leaves them valid, but a copied
// network would still point into the original, so networks are returned by move or elision and
// passed by reference.
void Road(RoadPoint& a, RoadPoint& b) {
  a.RoadPoints.push_back(&b);
  b.RoadPoints.push_back(&a);
}

// Each pair of points is joined with chance linked, and a joined pair gets a road both ways with
// chance twoWay.
Nodes RandomNetwork(std::mt19937& random, int count, double linked, double twoWay) {
  Nodes nodes;
  std::uniform_real_distribution<float> coordinate(0.0f, 20.0f);
  for (int i = 0; i < count; ++i) nodes.push_back(RoadPoint{{coordinate(random), coordinate(random)}, {}, 0});
  std::bernoulli_distribution link(linked), both(twoWay);
  for (int i = 0; i < count; ++i) {
    for (int j = i + 1; j < count; ++j) {
      if (!link(random)) continue;
      if (both(random)) {
        Road(nodes[i], nodes[j]);
      } else {
        // A one-way road runs from the lower index to the higher, so some targets may be out of
        // reach and the failing search is compared too.
        nodes[i].RoadPoints.push_back(&nodes[j]);
      }
    }
  }
  return nodes;
}

// Points linked to their few nearest neighbours, as a painted map's roads are.
Nodes NearNeighbours(std::mt19937& random, int count) {
  Nodes nodes;
  std::uniform_real_distribution<float> coordinate(0.0f, 30.0f);
  for (int i = 0; i < count; ++i) nodes.push_back(RoadPoint{{coordinate(random), coordinate(random)}, {}, 0});
  std::uniform_int_distribution<int> degree(2, 4);
  for (int i = 0; i < count; ++i) {
    std::vector<std::pair<float, int>> near;
    for (int j = 0; j < count; ++j) {
      if (j != i) near.push_back({MapVector::Distance(nodes[i].Position, nodes[j].Position), j});
    }
    const int links = degree(random);
    // Only the nearest few need sorting. There must be at least links other points, so count may
    // not be below 5.
    std::partial_sort(near.begin(), near.begin() + links, near.end());
    // Two points that pick each other are joined twice, so their lists can name the same road more
    // than once.
    for (int k = 0; k < links; ++k) Road(nodes[i], nodes[near[k].second]);
  }
  return nodes;
}

// Unit squares: a great many routes of exactly the same length.
Nodes Grid(int side) {
  Nodes nodes;
  for (int y = 0; y < side; ++y) {
    for (int x = 0; x < side; ++x) nodes.push_back(RoadPoint{{static_cast<float>(x), static_cast<float>(y)}, {}, 0});
  }
  for (int y = 0; y < side; ++y) {
    for (int x = 0; x < side; ++x) {
      // Linking only to the next column and the next row joins each neighbouring pair once. With
      // side 3, node 4 at (1, 1) links here to 5 and 7, and was already linked by 3 and 1.
      if (x + 1 < side) Road(nodes[y * side + x], nodes[y * side + x + 1]);
      if (y + 1 < side) Road(nodes[y * side + x], nodes[(y + 1) * side + x]);
    }
  }
  return nodes;
}

struct Query {
  int Start, Target;
  // -1: the target guides; -2: no guide; else that node guides.
  int Guide;
  // Added to the target's position to place the marker, the last waypoint of a found route.
  MapVector MarkerOffset;
};

// Runs both searches with the same target, guide and marker for each query and compares their
// results. A failed ASSERT leaves only this function, so the remaining queries of that network are
// skipped while the caller's loop goes on.
void ExpectSameRoutes(Nodes& nodes, const std::vector<Query>& queries) {
  for (const Query& query : queries) {
    SCOPED_TRACE("from " + std::to_string(query.Start) + " to " + std::to_string(query.Target) + " guide " +
                 std::to_string(query.Guide));
    const RoadPoint& target = nodes[query.Target];
    const RoadPoint* guide = query.Guide == -1 ? &target : query.Guide == -2 ? nullptr : &nodes[query.Guide];
    testing::LiteralRouteSearch literal;
    literal.Target = &target;
    literal.Guide = guide;
    literal.TargetMarker = target.Position + query.MarkerOffset;
    RouteSearch search;
    search.Target = &target;
    search.Guide = guide;
    search.TargetMarker = literal.TargetMarker;
    const bool expected = literal.Search(nodes[query.Start]);
    // This has to stop on a mismatch, because the routes are dereferenced below.
    ASSERT_EQ(search.Search(nodes[query.Start]), expected);
    if (!expected) {
      EXPECT_EQ(search.BestRoute(), nullptr);
      continue;
    }
    EXPECT_EQ(*search.BestRoute(), *literal.BestRoute());
    EXPECT_EQ(search.SearchedDistance(), literal.SearchedDistance()) << "the same length to the last bit";
    // Equal numbers show that both searches also opened their branches in the same order, not just
    // that they ended on the same route.
    EXPECT_EQ(search.FindingPathNum(), literal.FindingPathNum());
  }
}

std::vector<Query> SomeQueries(std::mt19937& random, int count, int queries, bool otherGuides) {
  std::uniform_int_distribution<int> pick(0, count - 1);
  std::uniform_int_distribution<int> kind(0, 3);
  std::uniform_real_distribution<float> offset(-0.5f, 0.5f);
  std::vector<Query> made;
  for (int i = 0; i < queries; ++i) {
    int guide = -1;
    if (otherGuides) {
      const int k = kind(random);
      // With other guides allowed, a quarter of the queries have none, a quarter use a random node
      // and half use the target.
      guide = k == 0 ? -2 : k == 1 ? pick(random) : -1;
    }
    // Braces evaluate the draws from left to right, so a seed gives the same queries on each run.
    // Start and target may be the same node.
    made.push_back({pick(random), pick(random), guide, {offset(random), offset(random)}});
  }
  return made;
}

TEST(RouteSearchSameRoutes, OnRandomNetworksWithOneWayRoads) {
  std::mt19937 random(515);
  for (int round = 0; round < 80; ++round) {
    SCOPED_TRACE(round);
    // Sizes run from 5 to 13 points and link chances from 0.3 to 0.5; odd rounds also vary the
    // guide.
    const int count = 5 + round % 9;
    Nodes nodes = RandomNetwork(random, count, 0.3 + 0.05 * (round % 5), 0.75);
    ExpectSameRoutes(nodes, SomeQueries(random, count, 6, round % 2 == 1));
  }
}

TEST(RouteSearchSameRoutes, OnNearNeighbourRoads) {
  std::mt19937 random(2718);
  for (int round = 0; round < 12; ++round) {
    SCOPED_TRACE(round);
    const int count = 12 + 2 * round;
    Nodes nodes = NearNeighbours(random, count);
    ExpectSameRoutes(nodes, SomeQueries(random, count, 8, round % 3 == 2));
  }
}

TEST(RouteSearchSameRoutes, OnGridsFullOfEqualRoutes) {
  std::mt19937 random(31);
  for (int side : {2, 3, 4, 5, 6}) {
    SCOPED_TRACE(side);
    Nodes nodes = Grid(side);
    std::vector<Query> queries = SomeQueries(random, side * side, 10, false);
    // Corner to corner has the most ties: with side 6 there are 252 shortest ways, each 10 long,
    // and both searches must settle on the same one.
    queries.push_back({0, side * side - 1, -1, {}});
    ExpectSameRoutes(nodes, queries);
  }
}

TEST(RouteSearchSameRoutes, WhereRoadPointsShareAPlaceOrListARoadTwice) {
  struct Case {
    const char* Name;
    std::function<void(Nodes&)> Change;
  };
  const Case cases[] = {
      {"two road points on one spot",
       [](Nodes& nodes) {
         nodes.push_back(RoadPoint{nodes[2].Position, {}, 0});
         Road(nodes.back(), nodes[0]);
         Road(nodes.back(), nodes[4]);
       }},
      {"two road points closer than a hair",
       [](Nodes& nodes) {
         // The shift survives rounding: coordinates stay below about 20, where neighbouring floats
         // are less than 2e-6 apart, so an exact comparison still tells the two points apart.
         nodes.push_back(RoadPoint{nodes[3].Position + MapVector{2e-6f, 0}, {}, 0});
         Road(nodes.back(), nodes[1]);
         Road(nodes.back(), nodes[5]);
       }},
      {"a road listed twice and a missing link",
       [](Nodes& nodes) {
         // This road makes sure node 1 has a link, as front() on an empty list would be undefined.
         Road(nodes[1], nodes[6]);
         nodes[1].RoadPoints.push_back(nodes[1].RoadPoints.front());
         nodes[2].RoadPoints.insert(nodes[2].RoadPoints.begin(), nullptr);
       }},
  };
  std::mt19937 random(99);
  for (const Case& test : cases) {
    SCOPED_TRACE(test.Name);
    for (int round = 0; round < 20; ++round) {
      Nodes nodes = RandomNetwork(random, 8, 0.4, 0.9);
      test.Change(nodes);
      // Counted after the change, so that an added point can be picked as start, target or guide.
      const int count = static_cast<int>(nodes.size());
      ExpectSameRoutes(nodes, SomeQueries(random, count, 6, round % 2 == 1));
    }
  }
}

TEST(RouteSearchSameRoutes, ASearchInSlicesEndsWhereAWholeOneDoes) {
  std::mt19937 random(7);
  Nodes nodes = NearNeighbours(random, 60);
  for (const Query& query : SomeQueries(random, 60, 10, false)) {
    RouteSearch whole, sliced;
    for (RouteSearch* search : {&whole, &sliced}) {
      search->Target = search->Guide = &nodes[query.Target];
      search->TargetMarker = nodes[query.Target].Position;
    }
    const bool found = whole.Search(nodes[query.Start]);
    sliced.Begin(nodes[query.Start]);
    // Starts at 1 for the call that finishes the search, which the loop body does not count.
    int slices = 1;
    while (!sliced.Advance(3)) {
      EXPECT_TRUE(sliced.Searching());
      ++slices;
    }
    EXPECT_FALSE(sliced.Searching());
    ASSERT_EQ(sliced.BestRoute() != nullptr, found);
    if (found) {
      EXPECT_EQ(*sliced.BestRoute(), *whole.BestRoute());
    }
    // The division rounds down, so the bound is a little loose: 10 steps need at least 4 slices of
    // 3, and 3 are asked for.
    EXPECT_GE(slices, static_cast<int>(whole.StepCount() / 3)) << "each slice takes at most the steps it is given";
  }
}

}  // namespace
}  // namespace quenwick
