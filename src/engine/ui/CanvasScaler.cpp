/*
 * Turns the screen size into one scale factor between canvas units and pixels, and gives the root
 * node a canvas-sized rectangle with that scale.
 */
#include "engine/ui/CanvasScaler.h"

#include <algorithm>
#include <cmath>

namespace quenwick::engine {

float CanvasScaler::ScaleFactor(Vec2 screenSize) const {
  // Keeps zero or negative sizes out of the divisions and logarithms.
  if (ReferenceResolution.X <= 0 || ReferenceResolution.Y <= 0 || screenSize.X <= 0 || screenSize.Y <= 0) {
    return 1.0f;
  }
  const float match = std::clamp(MatchWidthOrHeight, 0.0f, 1.0f);
  const float logWidth = std::log2(screenSize.X / ReferenceResolution.X);
  const float logHeight = std::log2(screenSize.Y / ReferenceResolution.Y);
  // Blends the ratios as powers of two: with width 2, height 0.5 and match 0.5 this gives 1, not
  // the plain average 1.25.
  return std::exp2(logWidth + (logHeight - logWidth) * match);
}

Vec2 CanvasScaler::CanvasSize(Vec2 screenSize) const {
  const float scale = ScaleFactor(screenSize);
  return {screenSize.X / scale, screenSize.Y / scale};
}

Vec2 CanvasScaler::ScreenToCanvas(Vec2 screenPoint, Vec2 screenSize) const {
  return screenPoint * (1.0f / ScaleFactor(screenSize));
}

Vec2 CanvasScaler::CanvasToScreen(Vec2 canvasPoint, Vec2 screenSize) const {
  return canvasPoint * ScaleFactor(screenSize);
}

void CanvasScaler::FrameRoot(Vec2 screenSize, RectF& parentRect, Affine& parentToScreen) {
  const float scale = ScaleFactor(screenSize);
  const Vec2 size = CanvasSize(screenSize);
  parentRect = {0, 0, size.X, size.Y};
  parentToScreen = Affine::Scale({scale, scale});
}

}  // namespace quenwick::engine
