#include "game/scene/PictureCover.h"

#include <algorithm>

#include "engine/scene/Node.h"

namespace quenwick {

void PictureCover::ApplyLayout(engine::Node& node) {
  const engine::RectF& box = node.Layout().Local;
  if (PictureSize.X <= 0 || PictureSize.Y <= 0) return;
  const float byWidth = box.W / PictureSize.X, byHeight = box.H / PictureSize.Y;
  float scale = std::max(byWidth, byHeight);
  if (MaxWideOverscale > 0.0f && byWidth > byHeight) scale = std::min(scale, byHeight * MaxWideOverscale);
  for (const auto& child : node.Children()) {
    engine::RectTransform& rect = child->Rect;
    rect.AnchorMin = rect.AnchorMax = rect.Pivot = Alignment;
    rect.AnchoredPosition = {};
    rect.Size = PictureSize * scale;
  }
}

}  // namespace quenwick
