#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/scene/SceneHooks.h"

namespace quenwick::engine {

// Lays a root node out in a reference resolution scaled to the window: every
// screen is designed for 1920x1080 and reads the same at any size. Match 0
// scales by width, 1 by height, values between blend the two (logarithmically,
// so 0.5 on a 4:3 window shrinks as much as it widens).
class CanvasScaler : public Cloneable<CanvasScaler>, public RootFrame {
 public:
  Vec2 ReferenceResolution{1920, 1080};
  float MatchWidthOrHeight = 0.0f;

  // Screen pixels per reference unit for a window of this size.
  float ScaleFactor(Vec2 screenSize) const;
  // The reference-space size that fills a window of this size.
  Vec2 CanvasSize(Vec2 screenSize) const;
  // A screen pixel position in reference units, and back.
  Vec2 ScreenToCanvas(Vec2 screenPoint, Vec2 screenSize) const;
  Vec2 CanvasToScreen(Vec2 canvasPoint, Vec2 screenSize) const;

  void FrameRoot(Vec2 screenSize, RectF& parentRect, Affine& parentToScreen) override;
};

}  // namespace quenwick::engine
