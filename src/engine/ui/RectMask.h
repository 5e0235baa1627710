#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/scene/SceneHooks.h"

namespace quenwick::engine {

// Shows the node's subtree only inside the node's rectangle (its screen
// bounds, so a turned mask clips to the box around it).
class RectMask : public Cloneable<RectMask>, public Clipper {
 public:
  RectF ClipRect() const override;
};

}  // namespace quenwick::engine
