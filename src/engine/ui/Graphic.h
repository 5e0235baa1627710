#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/scene/SceneHooks.h"

namespace quenwick::engine {

// Something drawn in its node's rectangle that the pointer can hit.
class Graphic : public Behaviour, public Drawable {
 public:
  Color Tint;
  // Set by a selectable that tints this graphic to show hover, press and disabled.
  Color StateTint;
  // When false, pointers pass through to what lies below.
  bool RaycastTarget = true;

  // Whether a screen point hits this graphic; the node's rectangle by default.
  virtual bool HitTest(Vec2 screenPoint) const;

 protected:
  Color FinalTint(const DrawContext& context) const;
};

}  // namespace quenwick::engine
