#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/scene/SceneHooks.h"

namespace quenwick::engine {

// Draws the node and everything under it as one layer at 1/Divisor of the
// screen's resolution (where the renderer can), scaled up smoothly: for soft
// overlays such as mist, whose detail is far coarser than a pixel.
class SoftLayer : public Cloneable<SoftLayer>, public ReducedLayer {
 public:
  int Divisor = 4;

  int Reduction() const override { return Divisor < 1 ? 1 : Divisor; }
};

}  // namespace quenwick::engine
