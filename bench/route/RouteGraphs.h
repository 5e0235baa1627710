#pragma once

#include <deque>
#include <string>
#include <vector>

#include "core/map/RoadPoint.h"

namespace quenwick::bench {

// One search to make: from a node to a target node whose marker stands at
// `Marker`.
struct RouteQuery {
  const RoadPoint* Start = nullptr;
  const RoadPoint* Target = nullptr;
  MapVector Marker;
};

// A road network with the searches made on it. Nodes keep their addresses.
struct RouteGraph {
  std::string Name;
  std::deque<RoadPoint> Nodes;
  std::vector<RouteQuery> Queries;
  // Sparse roads up to this size carry the budget; larger ones and grids are
  // only reported.
  bool Budgeted = false;
};

// Every map of the shipped scene settings, each with a search from every
// place (point or gate) to every other place.
std::deque<RouteGraph> ShippedMaps(const std::string& settingsFile);
// `count` points on a plane, each linked both ways to its 2 to 4 nearest
// neighbours (and to its nearest earlier point, so the roads are connected).
RouteGraph SparseRoads(int count, unsigned seed, int queries);
// A side x side grid of unit squares, each node linked to its four neighbours.
RouteGraph Grid(int side, unsigned seed, int queries);

}  // namespace quenwick::bench
