#pragma once

#include <string>

#include "engine/scene/Behaviour.h"
#include "engine/ui/Image.h"
#include "game/shell/ScreenServices.h"

namespace quenwick {

// One icon of the hero's item or skill strip; items sit on a frame, skills do not.
class ItemScript : public engine::Cloneable<ItemScript> {
 public:
  explicit ItemScript(ScreenServices& services) : _services(services) {}

  engine::Image* ItemImage = nullptr;
  engine::Node* BG = nullptr;

  void SetItem(int num);
  void SetSkill(int num);
  int GetNum() const { return _num; }
  void RemapReferences(const engine::CloneMap& map) override;

 private:
  // What the help note names for this icon.
  void Describe(const std::string& key);
  int _num = 0;
  ScreenServices& _services;
};

}  // namespace quenwick
