#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/scene/Math.h"
#include "engine/scene/SceneHooks.h"

namespace quenwick {

// Sizes every child of its node to cover the node's rectangle at the given
// proportions: a painted scene fills a 4:3 or a 21:9 screen the way it fills
// 16:9, cut at the edges instead of stretched or boxed in. Alignment is the
// point of the picture (fractions from its top-left) that stays on the same
// point of the rectangle, so it says where the cut falls.
class PictureCover : public engine::Cloneable<PictureCover>, public engine::LayoutController {
 public:
  engine::Vec2 PictureSize{1920, 1080};
  engine::Vec2 Alignment{0.5f, 0.5f};
  // On a screen wider than the picture, how much larger than the height
  // allows the picture may grow (0: as much as covering takes). A scene whose
  // sky holds what matters keeps it, and dark bands take the rest of the width.
  float MaxWideOverscale = 0.0f;
  // A child's picture wider than PictureSize is the same scene painted
  // further to the sides: it keeps PictureSize's height and its own
  // proportions, so a wide screen shows more of it instead of less sky.
  bool FollowPicture = false;

  void ApplyLayout(engine::Node& node) override;

 private:
  engine::Vec2 SizeOf(const engine::Node& child) const;
};

}  // namespace quenwick
