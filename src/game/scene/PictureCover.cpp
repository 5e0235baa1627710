/*
 * Lays out pictures behind a scene: ApplyLayout asks SizeOf for the proportions of each child,
 * then scales and anchors it so that it covers the node's box.
 */
#include "game/scene/PictureCover.h"

#include <algorithm>

#include "engine/render/Picture.h"
#include "engine/scene/Node.h"
#include "engine/ui/Image.h"

namespace quenwick {

engine::Vec2 PictureCover::SizeOf(const engine::Node& child) const {
  if (!FollowPicture) return PictureSize;
  const auto* image = child.GetBehaviour<engine::Image>();
  // A picture without a height would divide by zero below, so such a child falls back to
  // PictureSize.
  if (image == nullptr || !image->Picture || image->Picture->Width() <= 0 || image->Picture->Height() <= 0) {
    return PictureSize;
  }
  const float wide = static_cast<float>(image->Picture->Width()) / static_cast<float>(image->Picture->Height());
  return {std::max(PictureSize.X, PictureSize.Y * wide), PictureSize.Y};
}

void PictureCover::ApplyLayout(engine::Node& node) {
  const engine::RectF& box = node.Layout().Local;
  if (PictureSize.X <= 0 || PictureSize.Y <= 0) return;
  for (const auto& child : node.Children()) {
    const engine::Vec2 size = SizeOf(*child);
    const float byWidth = box.W / size.X, byHeight = box.H / size.Y;
    float scale = std::max(byWidth, byHeight);
    // A 2560x1080 box gives 1.33 by width and 1 by height. With MaxWideOverscale at 1.1 the scale
    // stops at 1.1, so a 1920x1080 picture becomes 2112x1188.
    if (MaxWideOverscale > 0.0f && byWidth > byHeight) scale = std::min(scale, byHeight * MaxWideOverscale);
    engine::RectTransform& rect = child->Rect;
    rect.AnchorMin = rect.AnchorMax = rect.Pivot = Alignment;
    rect.AnchoredPosition = {};
    rect.Size = size * scale;
  }
}

}  // namespace quenwick
