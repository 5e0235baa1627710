#pragma once

#include "core/save/SaveLoadScript.h"
#include "engine/scene/Behaviour.h"

namespace quenwick {

// The save manager on the root object: blank records when created; the
// profile loaded (or made) with its language and music volume before the
// first frame.
class SaveLoadScriptBehaviour : public engine::Behaviour {
 protected:
  void Awake() override { SaveLoadScript::Awake(); }
  void Start() override { SaveLoadScript::Start(); }
};

}  // namespace quenwick
