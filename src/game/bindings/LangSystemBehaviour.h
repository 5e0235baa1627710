#pragma once

#include "core/content/LangSystem.h"
#include "engine/scene/Behaviour.h"

namespace quenwick {

// The content loader on the root object: reads every table when created.
class LangSystemBehaviour : public engine::Behaviour {
 public:
  LangSystem Loader;

 protected:
  void Awake() override { Loader.Load(); }
};

}  // namespace quenwick
