/*
 * Draws a picture or a flat colour in the node's rectangle and decides which points hit it. Both
 * use DrawnRect, so the bars beside an aspect-fitted picture neither show nor catch the pointer.
 */
#include "engine/ui/Image.h"

#include <cmath>

#include "engine/scene/Node.h"

namespace quenwick::engine {

RectF Image::DrawnRect() const {
  const RectF rect = GetNode()->Layout().Local;
  if (!PreserveAspect || !Picture || Picture->Width() <= 0 || Picture->Height() <= 0 || rect.H <= 0) {
    return rect;
  }
  // A 200x100 picture in a 100x100 rectangle has aspect 2 against 1, so the height becomes 50 and
  // Y moves down by 25.
  const float pictureAspect = static_cast<float>(Picture->Width()) / static_cast<float>(Picture->Height());
  const float rectAspect = rect.W / rect.H;
  RectF fitted = rect;
  if (pictureAspect > rectAspect) {
    fitted.H = rect.W / pictureAspect;
    fitted.Y = rect.Y + (rect.H - fitted.H) * 0.5f;
  } else {
    fitted.W = rect.H * pictureAspect;
    fitted.X = rect.X + (rect.W - fitted.W) * 0.5f;
  }
  return fitted;
}

void Image::Draw(DrawList& list, const DrawContext& context) const {
  const Color tint = FinalTint(context);
  if (tint.A <= 0.0f) return;
  DrawCommand command;
  command.Kind = Picture ? DrawKind::Picture : DrawKind::Fill;
  command.Picture = Picture;
  command.Rect = DrawnRect();
  command.Transform = GetNode()->Layout().ToScreen;
  command.Tint = tint;
  list.Commands.push_back(std::move(command));
}

bool Image::HitTest(Vec2 screenPoint) const {
  const Node* node = GetNode();
  // A transform flattened to almost no area has no usable inverse for taking the point back to
  // local space.
  if (node == nullptr || std::fabs(node->Layout().ToScreen.Determinant()) < 1e-9f) return false;
  const Vec2 local = node->ScreenToLocal(screenPoint);
  const RectF rect = DrawnRect();
  if (!rect.Contains(local)) return false;
  if (AlphaHitThreshold <= 0.0f || !Picture || rect.W <= 0 || rect.H <= 0) return true;
  // Scales the position within the drawn rectangle to a pixel: a quarter of the way across a 64
  // pixel wide picture is x 16.
  const int x = static_cast<int>((local.X - rect.X) / rect.W * static_cast<float>(Picture->Width()));
  const int y = static_cast<int>((local.Y - rect.Y) / rect.H * static_cast<float>(Picture->Height()));
  return Picture->AlphaAt(x, y) >= AlphaHitThreshold;
}

}  // namespace quenwick::engine
