#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/shell/ScreenServices.h"

namespace quenwick {

// One entry of the consequences panel: a characteristic point, or an item or
// skill gained or lost with its name.
class ConsequencePrefab : public engine::Cloneable<ConsequencePrefab> {
 public:
  explicit ConsequencePrefab(ScreenServices& services) : _services(services) {}

  engine::Image* ConsequenceImage = nullptr;
  engine::Node* RedCross = nullptr;
  engine::Text* ConsequenceText = nullptr;
  // "x N" under a characteristic icon that stands for N points.
  engine::Text* CountText = nullptr;
  // "+N" in place of an entry's picture: the last entry of a full panel,
  // standing for the N entries that did not fit.
  engine::Text* MoreText = nullptr;

  void SetConsequence(int key, int value);
  // A characteristic entry standing for `points` points: "x N" under its icon.
  void SetCount(int points);
  // The entry stands for `entries` more that the panel has no room for.
  void SetMore(int entries);
  void RemapReferences(const engine::CloneMap& map) override;

 private:
  ScreenServices& _services;
};

}  // namespace quenwick
