#pragma once

#include <cstddef>
#include <cstdint>
#include <unordered_map>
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
//
// The search walks an explicit stack, so it can be run a slice at a time
// (Begin, then Advance until it says it is over) and never holds up a frame.
// Its memory and "already on this route" tests take constant time on any
// network whose road points stand apart; once the best route is as short as
// any route through the network can be (a Dijkstra over the same steps tells),
// nothing later could replace it and the search stops there.
class RouteSearch {
 public:
  // The node a route is complete at, the marker it then ends on, and the node
  // that orders the candidates and bounds the remaining length.
  const RoadPoint* Target = nullptr;
  MapVector TargetMarker;
  const RoadPoint* Guide = nullptr;

  // Forgets every route: ready for a new search.
  void Reset();
  // Searches from `start` to the end; true when a route was found.
  bool Search(const RoadPoint& start);
  // The same search a slice at a time: Begin, then Advance with the number of
  // steps allowed until it returns true (the search is over).
  void Begin(const RoadPoint& start);
  bool Advance(std::size_t steps);
  bool Searching() const { return !_stack.empty(); }

  // The best route's waypoints in walking order (start node first, target
  // marker last); null when the search found none (yet).
  std::vector<MapVector>* BestRoute();
  float SearchedDistance() const { return _searchedDistance; }
  std::int64_t FindingPathNum() const { return _findingPathNum; }
  // Routes held: the best one, and the one under way while searching.
  std::size_t CandidateCount() const { return (_findingPathNum != 0 ? 1 : 0) + (Searching() ? 1 : 0); }
  const std::vector<PathsHistory>& History() const { return _pathHistory; }
  void ForgetHistory();
  // Steps taken by the last search (one per move tried or route given up).
  std::size_t StepCount() const { return _steps; }

  // The total length of a chain of waypoints.
  static float ChainLength(const std::vector<MapVector>& points);

 private:
  // A node on the route under way, with the next of its ways on to try.
  struct Frame {
    int Node;
    std::int64_t Route;
    float Length;
    std::uint32_t Cursor;
    bool Extended;
  };
  // A way on from a node, in the order the search tries them.
  struct Link {
    int Node;
    // Where the memory of this move is kept: one slot per pair of nodes.
    int Slot;
    float Length;
  };

  void Prepare(const RoadPoint& start);
  bool PlacesStandApart() const;
  float ShortestPossible() const;
  void SortLinks(int node);
  bool OnRoute(int node) const;
  bool AtTarget(int node) const;
  bool Remembered(int from, const Link& link, float distancePaths);
  void Arrive(const Frame* from, const Link* link, int node, std::int64_t route, float distancePaths);
  void Finish();

  // The network as reached from the start node.
  std::vector<const RoadPoint*> _nodes;
  std::unordered_map<const RoadPoint*, int> _index;
  std::vector<MapVector> _positions;
  std::vector<std::uint32_t> _linkStart;
  std::vector<Link> _links;
  std::vector<char> _sorted;
  // Road points that stand apart let nodes stand for places: memory slots and
  // a flag per node instead of comparing positions.
  bool _apart = true;
  int _targetNode = -1;
  float _shortest = -1.0f;

  std::vector<Frame> _stack;
  std::vector<char> _onRoute;
  std::vector<int> _memory;
  std::vector<PathsHistory> _pathHistory;
  std::vector<MapVector> _bestRoute;
  std::int64_t _findingPathNum = 0;
  std::int64_t _searchingPathNum = 0;
  float _searchedDistance = 0.0f;
  std::size_t _steps = 0;
};

}  // namespace quenwick
