#pragma once

#include <cstddef>
#include <vector>

#include "core/map/RoadPoint.h"

namespace quenwick {

class NodesV2;

// The hero token's walk along a found route, one fixed step at a time: each
// segment runs from where the token is to the next waypoint at the map's
// speed, and a waypoint counts as reached at the first step that starts with
// its segment's time used up.
class HeroWalk {
 public:
  enum class Step {
    Moved,    // the token moved along its segment
    Arrived,  // no waypoint is left: the walk is over
    Halfway,  // half the route is behind: a scheduled road event stops the walk here
  };

  // A new route from `from`; its halfway mark is half its waypoints, rounded up.
  void Start(MapVector from, std::vector<MapVector> route, float speed);
  // Walks on along what is left, from wherever the token stands now, with the
  // halfway mark taken afresh from the waypoints left.
  void Continue(MapVector from, float speed);

  // One fixed step of `seconds`. With `interruptAtHalfway`, reaching a
  // waypoint that leaves exactly the halfway mark ends the step with Halfway.
  Step Advance(float seconds, bool interruptAtHalfway);

  MapVector Position() const { return _position; }
  const std::vector<MapVector>& Waypoints() const { return _waypoints; }
  std::size_t HalfwayCount() const { return _pathCount; }
  // Half the waypoints, rounded up: what is left when the road event strikes.
  static std::size_t HalfOf(std::size_t waypoints) { return (waypoints + 1) / 2; }

 private:
  void BeginSegment();

  std::vector<MapVector> _waypoints;
  MapVector _position;
  MapVector _segmentStart;
  float _speed = 1.0f;
  float _duration = 0.0f;
  float _elapsed = 0.0f;
  bool _inSegment = false;
  std::size_t _pathCount = 0;
};

// Passing a road point that changes the hero's figure: the figure it names,
// or, when the hero already has that one, the figure it had before.
void PassFigureRoadPoint(NodesV2& record, int newFigureNum);

}  // namespace quenwick
