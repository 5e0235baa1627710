#include "game/map/MapAnimRandomFrameScript.h"

#include <random>

#include "engine/anim/Animator.h"
#include "engine/scene/Node.h"

namespace quenwick {

namespace {
// Only the look depends on it: the story's own draws (road events, deals)
// must not shift with how often a creature is shown.
std::minstd_rand& Dressing() {
  static std::minstd_rand random(20231);
  return random;
}
}  // namespace

void MapAnimRandomFrameScript::OnEnable() {
  auto* animator = GetNode()->GetBehaviour<engine::Animator>();
  if (animator == nullptr) return;
  _startedAt = std::uniform_real_distribution<double>(0.0, 1.0)(Dressing());
  animator->Play(animator->CurrentState(), _startedAt);
}

}  // namespace quenwick
