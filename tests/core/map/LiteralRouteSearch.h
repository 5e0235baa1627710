#pragma once

#include <map>
#include <vector>

#include "core/map/RouteSearch.h"

namespace quenwick::testing {

// The route search written the plain way, one recursive call a step, with
// every route's waypoints copied where it branches and the memory and "on the
// route" tests scanning lists. Slow, but each step is there to read; the real
// search must give exactly its routes.
class LiteralRouteSearch {
 public:
  const RoadPoint* Target = nullptr;
  MapVector TargetMarker;
  const RoadPoint* Guide = nullptr;

  bool Search(const RoadPoint& start);
  const std::vector<MapVector>* BestRoute() const;
  float SearchedDistance() const { return _searchedDistance; }
  long long FindingPathNum() const { return _findingPathNum; }

 private:
  void FindPath(long long id, const RoadPoint& firstPoint, const std::vector<MapVector>& paths, float distancePaths);
  void Drop(long long id);

  std::map<long long, std::vector<MapVector>> _findingPaths;
  std::map<long long, float> _findingPathsDistance;
  std::vector<PathsHistory> _pathHistory;
  long long _findingPathNum = 0;
  long long _searchingPathNum = 0;
  float _searchedDistance = 0.0f;
};

}  // namespace quenwick::testing
