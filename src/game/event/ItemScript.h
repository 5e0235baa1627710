#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/ui/Image.h"

namespace quenwick {

// One icon of the hero's item or skill strip; items sit on a frame, skills do not.
class ItemScript : public engine::Cloneable<ItemScript> {
 public:
  engine::Image* ItemImage = nullptr;
  engine::Node* BG = nullptr;

  void SetItem(int num);
  void SetSkill(int num);
  int GetNum() const { return _num; }
  void RemapReferences(const engine::CloneMap& map) override;

 private:
  int _num = 0;
};

}  // namespace quenwick
