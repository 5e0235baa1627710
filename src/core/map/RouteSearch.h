#pragma once

#include <map>
#include <vector>

#include "core/map/RoadPoint.h"

namespace quenwick {

// One move the search has already tried: from OldPoint on to NewPoint, with
// the route's length at OldPoint the last time the move was allowed.
struct PathsHistory {
  PathsHistory(MapVector oldPoint, MapVector newPoint, float distance)
      : OldPoint(oldPoint), NewPoint(newPoint), Distance(distance) {}
  MapVector OldPoint;
  MapVector NewPoint;
  float Distance;
};

// The shortest way along the road network from the node the hero stands at to
// a target node, ending on the target's own marker. Depth first, nearest to
// the guide node first, cut short by the best length found so far (with the
// straight line to the guide as the least that is still to walk) and by the
// memory of moves already made at a smaller length. The first of two equally
// short routes wins.
class RouteSearch {
 public:
  // The node a route is complete at, the marker it then ends on, and the node
  // that orders the candidates and bounds the remaining length.
  const RoadPoint* Target = nullptr;
  MapVector TargetMarker;
  const RoadPoint* Guide = nullptr;

  // Forgets every route: ready for a new search.
  void Reset();
  // Searches from `start`; true when a route was found.
  bool Search(const RoadPoint& start);
  // One step of the search: route `findingPathNum` goes on to `firstPoint`,
  // with `paths` and `distancePaths` its waypoints and length so far.
  void FindPath(int findingPathNum, const RoadPoint& firstPoint, const std::vector<MapVector>& paths,
                float distancePaths);

  // The best route's waypoints in walking order (start node first, target
  // marker last); null when the search found none.
  std::vector<MapVector>* BestRoute();
  float SearchedDistance() const { return _searchedDistance; }
  int FindingPathNum() const { return _findingPathNum; }
  std::size_t CandidateCount() const { return _findingPaths.size(); }
  const std::vector<PathsHistory>& History() const { return _pathHistory; }
  void ForgetHistory() { _pathHistory.clear(); }

  // The total length of a chain of waypoints.
  static float ChainLength(const std::vector<MapVector>& points);

 private:
  void Drop(int id);

  std::map<int, std::vector<MapVector>> _findingPaths;
  std::map<int, float> _findingPathsDistance;
  std::vector<PathsHistory> _pathHistory;
  int _findingPathNum = 0;
  int _searchingPathNum = 0;
  float _searchedDistance = 0.0f;
};

}  // namespace quenwick
