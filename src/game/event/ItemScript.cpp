#include "game/event/ItemScript.h"

#include <string>

#include "engine/scene/Node.h"

namespace quenwick {

void ItemScript::SetItem(int num) {
  _num = num;
  if (ItemImage != nullptr) ItemImage->Picture = _services.GetIconOrStub("ITEM_" + std::to_string(num));
  if (BG != nullptr) BG->SetActive(true);
}

void ItemScript::SetSkill(int num) {
  _num = num;
  if (ItemImage != nullptr) {
    ItemImage->Picture = _services.GetIconOrStub("SKILL_" + std::to_string(num));
  }
  if (BG != nullptr) BG->SetActive(false);
}

void ItemScript::RemapReferences(const engine::CloneMap& map) {
  map.Remap(ItemImage);
  map.Remap(BG);
}

}  // namespace quenwick
