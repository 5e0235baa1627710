#include "game/event/AnimRandomFrameScript.h"

#include "core/rules/RandomSource.h"
#include "engine/anim/Animator.h"
#include "engine/scene/Node.h"

namespace quenwick {

namespace {

engine::Animator* AnimatorOf(engine::Node* node) {
  return node != nullptr ? node->GetBehaviour<engine::Animator>() : nullptr;
}

}  // namespace

void AnimRandomFrameScript::Awake() {
  // The animator would rewind itself when shown, after or before this script
  // depending on their order on the node; the rewind is done here instead.
  if (engine::Animator* animator = AnimatorOf(GetNode())) animator->KeepStateOnDisable = true;
}

void AnimRandomFrameScript::OnEnable() {
  engine::Animator* animator = AnimatorOf(GetNode());
  if (animator == nullptr || animator->Controller() == nullptr) return;
  animator->KeepStateOnDisable = true;
  const double start = RandomFrame ? RandomSource::Current().Value() : FrameNum;
  animator->Rebind();
  animator->Play(animator->Controller()->DefaultState(), start);
}

}  // namespace quenwick
