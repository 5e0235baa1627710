/*
 * Builds the road networks and route queries that the route benchmark searches, either read from a
 * settings JSON file or generated from a seed. Each builder first fills a graph's nodes, then
 * links them, and adds the queries last. Links and queries hold pointers into the graph's own
 * nodes, so a node must stay where it is once something points at it. Generated graphs share the
 * two-way linking and the random choice of queries, while shipped maps take both their links and
 * their places from the file.
 */
#include "RouteGraphs.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <random>

namespace quenwick::bench {

namespace {

using nlohmann::json;

// Links both ways and skips a link already present, so overlapping calls leave no duplicate
// neighbours.
void Road(RoadPoint& a, RoadPoint& b) {
  if (std::find(a.RoadPoints.begin(), a.RoadPoints.end(), &b) == a.RoadPoints.end()) a.RoadPoints.push_back(&b);
  if (std::find(b.RoadPoints.begin(), b.RoadPoints.end(), &a) == b.RoadPoints.end()) b.RoadPoints.push_back(&a);
}

MapVector Pixel(const json& pair) {
  if (!pair.is_array() || pair.size() < 2) return {};
  return {pair[0].get<float>(), pair[1].get<float>()};
}

// Needs at least two nodes, since the redraw below ends only when the target differs from the
// start. The marker is the target's own position.
void RandomQueries(RouteGraph& graph, unsigned seed, int queries) {
  std::mt19937 random(seed);
  std::uniform_int_distribution<std::size_t> pick(0, graph.Nodes.size() - 1);
  for (int i = 0; i < queries; ++i) {
    const RoadPoint& start = graph.Nodes[pick(random)];
    const RoadPoint* target = &start;
    while (target == &start) target = &graph.Nodes[pick(random)];
    graph.Queries.push_back({&start, target, target->Position});
  }
}

}  // namespace

std::deque<RouteGraph> ShippedMaps(const std::string& settingsFile) {
  std::deque<RouteGraph> graphs;
  std::ifstream in(settingsFile);
  // With exceptions off, a missing or malformed file gives a discarded value, which fails the
  // object test below and yields no graphs.
  const json settings = json::parse(in, nullptr, false);
  if (!settings.is_object() || !settings.contains("Maps")) return graphs;
  const json& maps = settings["Maps"];
  const float perUnit = maps.value("PixelsPerUnit", 100.0f);
  for (const json& entry : maps.value("List", json::array())) {
    RouteGraph& graph = graphs.emplace_back();
    graph.Name = "shipped map " + std::to_string(entry.value("Num", 0));
    const MapVector size = entry.contains("Size") ? Pixel(entry["Size"]) : MapVector{3840, 2160};
    // Moves the origin to the map's centre and turns Y upwards: at 3840x2160 and 100 pixels per
    // unit, pixel (0, 0) becomes (-19.2, 10.8).
    auto world = [&](MapVector pixel) {
      return MapVector{(pixel.X - size.X / 2) / perUnit, (size.Y / 2 - pixel.Y) / perUnit};
    };
    std::map<int, RoadPoint*> byId;
    for (const json& road : entry.value("RoadPoints", json::array())) {
      RoadPoint& node = graph.Nodes.emplace_back();
      node.Position = world(Pixel(road.value("Position", json())));
      byId[road.value("Id", 0)] = &node;
    }
    // A second pass, because Next may name a road point listed later. Links stay one-way as
    // listed, and unknown ids are dropped.
    for (const json& road : entry.value("RoadPoints", json::array())) {
      RoadPoint* from = byId[road.value("Id", 0)];
      for (const json& next : road.value("Next", json::array())) {
        if (auto to = byId.find(next.get<int>()); to != byId.end()) from->RoadPoints.push_back(to->second);
      }
    }
    struct Place {
      const RoadPoint* Road;
      MapVector Marker;
    };
    std::vector<Place> places;
    for (const char* kind : {"Points", "Gates"}) {
      for (const json& place : entry.value(kind, json::array())) {
        auto road = byId.find(place.value("RoadPoint", 0));
        if (road != byId.end()) places.push_back({road->second, world(Pixel(place.value("Position", json())))});
      }
    }
    // Ordered pairs, so both directions are searched: three places on separate road points give
    // six queries. Places sharing a road point give none between them.
    for (const Place& from : places) {
      for (const Place& to : places) {
        if (from.Road != to.Road) graph.Queries.push_back({from.Road, to.Road, to.Marker});
      }
    }
    graph.Budgeted = true;
  }
  return graphs;
}

RouteGraph SparseRoads(int count, unsigned seed, int queries) {
  RouteGraph graph;
  graph.Name = "sparse " + std::to_string(count);
  graph.Budgeted = count <= 1000;
  std::mt19937 random(seed);
  // The plane grows with the count, so roads stay about as long.
  const float side = std::sqrt(static_cast<float>(count)) * 2.0f;
  // The side is twice the root of the count, so 100 points fill a 20 by 20 plane, four square
  // units each.
  std::uniform_real_distribution<float> coordinate(0.0f, side);
  for (int i = 0; i < count; ++i) graph.Nodes.push_back(RoadPoint{{coordinate(random), coordinate(random)}, {}, 0});
  std::uniform_int_distribution<int> degree(2, 4);
  std::vector<std::pair<float, int>> near;
  for (int i = 0; i < count; ++i) {
    near.clear();
    for (int j = 0; j < count; ++j) {
      if (j != i) near.push_back({MapVector::Distance(graph.Nodes[i].Position, graph.Nodes[j].Position), j});
    }
    const int links = std::min<int>(degree(random), static_cast<int>(near.size()));
    // Only the nearest few need sorting; equal distances fall back to the lower index.
    std::partial_sort(near.begin(), near.begin() + links, near.end());
    for (int k = 0; k < links; ++k) Road(graph.Nodes[i], graph.Nodes[near[k].second]);
    // Linking every node after the first to its nearest earlier one leads each back to node 0, so
    // the whole network is connected and every query has a route. Nearest-neighbour links alone
    // could leave separate clusters.
    int earlier = -1;
    for (int j = 0; j < i; ++j) {
      const float d = MapVector::Distance(graph.Nodes[i].Position, graph.Nodes[j].Position);
      if (earlier < 0 || d < MapVector::Distance(graph.Nodes[i].Position, graph.Nodes[earlier].Position)) earlier = j;
    }
    if (earlier >= 0) Road(graph.Nodes[i], graph.Nodes[earlier]);
  }
  RandomQueries(graph, seed + 1, queries);
  return graph;
}

RouteGraph Grid(int side, unsigned seed, int queries) {
  RouteGraph graph;
  graph.Name = "grid " + std::to_string(side) + "x" + std::to_string(side);
  for (int y = 0; y < side; ++y) {
    for (int x = 0; x < side; ++x) {
      graph.Nodes.push_back(RoadPoint{{static_cast<float>(x), static_cast<float>(y)}, {}, 0});
    }
  }
  for (int y = 0; y < side; ++y) {
    for (int x = 0; x < side; ++x) {
      RoadPoint& here = graph.Nodes[y * side + x];
      // Right and next-row neighbours are enough, as Road adds the way back.
      if (x + 1 < side) Road(here, graph.Nodes[y * side + x + 1]);
      if (y + 1 < side) Road(here, graph.Nodes[(y + 1) * side + x]);
    }
  }
  RandomQueries(graph, seed, queries);
  return graph;
}

}  // namespace quenwick::bench
