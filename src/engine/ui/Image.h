#pragma once

#include "engine/render/Picture.h"
#include "engine/ui/Graphic.h"

namespace quenwick::engine {

// A picture stretched over the node's rectangle, or a flat colour when it has
// none. A negative x scale mirrors it.
class Image : public Cloneable<Image, Graphic> {
 public:
  Sprite Picture;
  // Keeps the picture's proportions inside the rectangle, centred.
  bool PreserveAspect = false;
  // Pointers only hit where the picture's alpha reaches this (0: anywhere in
  // the rectangle), so round buttons and cut-out shapes are hit as they look.
  float AlphaHitThreshold = 0.0f;

  void Draw(DrawList& list, const DrawContext& context) const override;
  bool HitTest(Vec2 screenPoint) const override;

  // The part of the node's rectangle the picture covers.
  RectF DrawnRect() const;
};

}  // namespace quenwick::engine
