/*
 * Makes one strip icon stand for an item or a skill: the number becomes a text key that picks both
 * the picture and the help note, and the frame is switched on or off to match.
 */
#include "game/event/ItemScript.h"

#include <string>

#include "engine/scene/Node.h"
#include "game/event/HelpTarget.h"

namespace quenwick {

void ItemScript::SetItem(int num) {
  _num = num;
  Describe("ITEM_" + std::to_string(num));
  if (ItemImage != nullptr) ItemImage->Picture = _services.GetIconOrStub("ITEM_" + std::to_string(num));
  if (BG != nullptr) BG->SetActive(true);
}

void ItemScript::SetSkill(int num) {
  _num = num;
  Describe("SKILL_" + std::to_string(num));
  if (ItemImage != nullptr) {
    ItemImage->Picture = _services.GetIconOrStub("SKILL_" + std::to_string(num));
  }
  if (BG != nullptr) BG->SetActive(false);
}

// Item 7 gives ITEM_7 and ITEM_7_DESCRIPTION; a node without a HelpTarget simply gets no note.
void ItemScript::Describe(const std::string& key) {
  if (auto* help = GetNode()->GetBehaviour<HelpTarget>()) {
    help->NameKey = key;
    help->DescriptionKey = key + "_DESCRIPTION";
  }
}

void ItemScript::RemapReferences(const engine::CloneMap& map) {
  map.Remap(ItemImage);
  map.Remap(BG);
}

}  // namespace quenwick
