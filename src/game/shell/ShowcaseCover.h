#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/scene/SceneHooks.h"

namespace quenwick {

// Takes a part of the game off the screen while the showcase video plays,
// without hiding its node: a hidden node would stop its routines and run its
// "shown" steps again on the way back, and the game must come back exactly
// where it was. While covered the part is not drawn, pointers pass it by and
// its controls cannot be used.
class ShowcaseCover : public engine::Behaviour, public engine::AlphaGroup {
 public:
  bool Covered = false;

  float GroupAlpha() const override { return Covered ? 0.0f : 1.0f; }
  bool BlocksPointer() const override { return !Covered; }
  bool GroupInteractable() const override { return !Covered; }
};

}  // namespace quenwick
