/*
 * Moves the token by elapsed time over each segment's duration, dropping a waypoint once its time
 * is used up. Start stores the route and shares the rest of its setup with Continue; Advance then
 * opens segments as it needs them. PassFigureRoadPoint works apart from the walk, on the saved
 * record.
 */
#include "core/map/HeroWalk.h"

#include <algorithm>

#include "core/save/NodesV2.h"

namespace quenwick {

void HeroWalk::Start(MapVector from, std::vector<MapVector> route, float speed) {
  _waypoints = std::move(route);
  Continue(from, speed);
}

void HeroWalk::Continue(MapVector from, float speed) {
  _position = from;
  _speed = speed;
  _inSegment = false;
  _pathCount = HalfOf(_waypoints.size());
}

void HeroWalk::BeginSegment() {
  _segmentStart = _position;
  const float length = MapVector::Distance(_segmentStart, _waypoints.front());
  _duration = _speed > 0.0f ? length / _speed : 0.0f;
  _elapsed = 0.0f;
  _inSegment = true;
}

HeroWalk::Step HeroWalk::Advance(float seconds, bool interruptAtHalfway) {
  while (true) {
    if (_waypoints.empty()) return Step::Arrived;
    if (!_inSegment) BeginSegment();
    // Tested before the division below, so a segment of zero duration is dropped without dividing
    // by zero.
    if (_elapsed >= _duration) {
      _waypoints.erase(_waypoints.begin());
      _inSegment = false;
      // With 5 waypoints the mark is 3, so Halfway comes as the second is dropped.
      if (interruptAtHalfway && _waypoints.size() == _pathCount) return Step::Halfway;
      continue;
    }
    _elapsed += seconds;
    const float t = std::clamp(_elapsed / _duration, 0.0f, 1.0f);
    _position = _segmentStart + (_waypoints.front() - _segmentStart) * t;
    return Step::Moved;
  }
}

void PassFigureRoadPoint(NodesV2& record, int newFigureNum) {
  if (newFigureNum <= 0) return;
  if (newFigureNum == record.HeroMapFigure + 1) {
    record.HeroMapFigure = record.HeroMapFigureOld;
    record.HeroMapFigureOld = 0;
  } else {
    record.HeroMapFigureOld = record.HeroMapFigure;
    record.HeroMapFigure = newFigureNum - 1;
  }
}

}  // namespace quenwick
