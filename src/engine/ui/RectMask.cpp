/*
 * Builds the clip rectangle from the smallest and largest x and y of the four screen corners, so
 * their order does not matter.
 */
#include "engine/ui/RectMask.h"

#include <algorithm>

#include "engine/scene/Node.h"

namespace quenwick::engine {

RectF RectMask::ClipRect() const {
  Vec2 corners[4];
  GetNode()->ScreenCorners(corners);
  float x0 = corners[0].X, x1 = corners[0].X, y0 = corners[0].Y, y1 = corners[0].Y;
  for (const Vec2& c : corners) {
    x0 = std::min(x0, c.X);
    x1 = std::max(x1, c.X);
    y0 = std::min(y0, c.Y);
    y1 = std::max(y1, c.Y);
  }
  return {x0, y0, x1 - x0, y1 - y0};
}

}  // namespace quenwick::engine
