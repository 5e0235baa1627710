/*
 * Answers a click on a map creature and the animation events that follow it. The click switches
 * the collider off, fires the animator's trigger and records the animal; the clip then calls back
 * through the operations registered in Awake, for the sound and for the end. Until EndAnim runs,
 * the collider stays off.
 */
#include "game/map/MapAnimObjectScript.h"

#include <algorithm>

#include "core/save/SaveLoadScript.h"
#include "core/state/GameHost.h"
#include "core/state/GameManager.h"
#include "engine/anim/Animator.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/scene/Node.h"

namespace quenwick {

void MapAnimObjectScript::Awake() {
  if (auto* animator = GetNode()->GetBehaviour<engine::Animator>()) {
    animator->RegisterOperation("SetSound", [this](const engine::AnimationEvent& event) {
      SetSound(event.IntParameter > 0 ? event.IntParameter : Sound);
    });
    animator->RegisterOperation("EndAnim", [this] { EndAnim(); });
  }
}

void MapAnimObjectScript::ClickObject() {
  if (Collider != nullptr) Collider->Enabled = false;
  if (auto* animator = GetNode()->GetBehaviour<engine::Animator>()) animator->SetTrigger(AnimTriggerName);
  NodesDataV1* profile = SaveLoadScript::NodesData.get();
  if (profile == nullptr) return;
  if (!profile->RandomDataProgress) profile->RandomDataProgress = std::make_shared<IntListMap::element_type>();
  std::vector<int32_t>& found = (*profile->RandomDataProgress)[ANIMALS_KIND];
  // Each animal is stored once: a second click on animal 5 still plays the animation, but returns
  // here without another entry or save.
  if (std::find(found.begin(), found.end(), AnimalNum) != found.end()) return;
  found.push_back(AnimalNum);
  SaveLoadScript::Save(nullptr, false, 0);
}

void MapAnimObjectScript::SetSound(int num) {
  GameHost* host = Host != nullptr ? Host : GameManager::CanvasGame;
  if (host != nullptr && num >= 1) host->PlaySound(num - 1, 1.0f);
}

void MapAnimObjectScript::EndAnim() {
  if (Collider != nullptr) Collider->Enabled = true;
}

}  // namespace quenwick
