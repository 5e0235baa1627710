#pragma once

#include "engine/scene/Behaviour.h"

namespace quenwick {

// Starts its object's animation at a chosen or random point each time the
// object is shown, so several copies of one looping animation (drifting fog,
// swaying lanterns) never move in step.
class AnimRandomFrameScript : public engine::Cloneable<AnimRandomFrameScript> {
 public:
  bool RandomFrame = false;
  // The normalised time to start from when not random, in [0, 1].
  float FrameNum = 0.0f;

 protected:
  void Awake() override;
  void OnEnable() override;
};

}  // namespace quenwick
