#pragma once

#include "core/rules/GameController.h"
#include "engine/scene/Behaviour.h"

namespace quenwick {

// The rule engine on the root object: its settings into the store when
// created; one parameter per characteristic before the first frame.
class GameControllerBehaviour : public engine::Behaviour {
 public:
  GameController Settings;

 protected:
  void Awake() override { Settings.Awake(); }
  void Start() override { Settings.Start(); }
};

}  // namespace quenwick
