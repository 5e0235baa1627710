#pragma once

#include "engine/scene/Math.h"

namespace quenwick::engine {

// An orthographic camera over a world whose y points up. It looks at
// Position; OrthographicSize is half the height of what it sees, in world
// units; the width follows the screen's aspect.
//
// Three spaces: world (units, y up); screen (pixels of the view, y down,
// origin at the top-left, like every other screen point of the engine);
// viewport (the view as 0..1 on both axes, (0, 0) at the bottom-left and
// (1, 1) at the top-right, like the world).
class Camera {
 public:
  Vec2 Position;
  // Kept for callers that place the camera in depth; the projection ignores it.
  float Z = -10.0f;
  float OrthographicSize = 5.0f;
  Vec2 ScreenSize{1920.0f, 1080.0f};

  float Aspect() const;
  // Half the width and half the height of the view, in world units.
  Vec2 HalfExtents() const;
  // What the camera sees.
  RectF WorldBounds() const;

  Vec2 WorldToScreenPoint(Vec2 world) const;
  Vec2 ScreenToWorldPoint(Vec2 screen) const;
  Vec2 WorldToViewportPoint(Vec2 world) const;
  Vec2 ViewportToWorldPoint(Vec2 viewport) const;
  Vec2 ScreenToViewportPoint(Vec2 screen) const;
  Vec2 ViewportToScreenPoint(Vec2 viewport) const;
};

}  // namespace quenwick::engine
