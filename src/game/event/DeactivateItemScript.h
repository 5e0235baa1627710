#pragma once

#include "engine/anim/Animator.h"
#include "engine/scene/Behaviour.h"

namespace quenwick {

// Lets an animation clip hide the object it plays on when it has played out
// (a flash, a one-off gust): the clip calls "DeactivateGO".
class DeactivateItemScript : public engine::Cloneable<DeactivateItemScript>, public engine::AnimationEventReceiver {
 public:
  void DeactivateGO();

  bool ReceiveAnimationEvent(const engine::AnimationEvent& event) override;
};

}  // namespace quenwick
