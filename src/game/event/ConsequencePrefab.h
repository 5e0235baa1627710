#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace quenwick {

// One entry of the consequences panel: a characteristic point, or an item or
// skill gained or lost with its name.
class ConsequencePrefab : public engine::Cloneable<ConsequencePrefab> {
 public:
  engine::Image* ConsequenceImage = nullptr;
  engine::Node* RedCross = nullptr;
  engine::Text* ConsequenceText = nullptr;

  void SetConsequence(int key, int value);
  void RemapReferences(const engine::CloneMap& map) override;
};

}  // namespace quenwick
