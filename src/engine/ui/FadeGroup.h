#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/scene/SceneHooks.h"

namespace quenwick::engine {

// One alpha over a whole subtree (multiplied into every graphic below), and
// whether the subtree takes pointers and may be used.
class FadeGroup : public Cloneable<FadeGroup>, public AlphaGroup {
 public:
  float Alpha = 1.0f;
  bool BlocksRaycasts = true;
  bool Interactable = true;

  float GroupAlpha() const override { return Alpha < 0.0f ? 0.0f : (Alpha > 1.0f ? 1.0f : Alpha); }
  bool BlocksPointer() const override { return BlocksRaycasts; }
  bool GroupInteractable() const override { return Interactable; }
};

}  // namespace quenwick::engine
