/*
 * Hides the script's own node when the matching animation event arrives, and returns false for
 * events with another name.
 */
#include "game/event/DeactivateItemScript.h"

#include "engine/scene/Node.h"

namespace quenwick {

void DeactivateItemScript::DeactivateGO() {
  if (GetNode() != nullptr) GetNode()->SetActive(false);
}

bool DeactivateItemScript::ReceiveAnimationEvent(const engine::AnimationEvent& event) {
  if (event.Function != "DeactivateGO") return false;
  DeactivateGO();
  return true;
}

}  // namespace quenwick
