#pragma once

#include <string>

#include "core/save/NodesSaveDataV1.h"
#include "engine/scene/Behaviour.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace quenwick {

class SaveGamePanel;

// One slot of the slot list: its caption tells what the slot holds, and
// pressing it saves into it or loads from it.
class SaveSlotScript : public engine::Cloneable<SaveSlotScript> {
 public:
  engine::Text* SaveText = nullptr;
  engine::Button* SlotControl = nullptr;
  SaveGamePanel* Panel = nullptr;

  // Fills the caption from what slot `saveNum` holds; nothing of the live
  // game changes.
  void SetSave(int saveNum);
  void SlotButton();

  bool IsEmpty() const { return _isEmpty; }
  // The slot holds a text that does not read.
  bool IsDamaged() const { return _damaged; }
  int SaveNum() const { return _saveNum; }

  // "Chapter 2, The Wardens' Tower, on the road, 12/23/26 16:05", with
  // ", Autosave" for slot 0; "Save 3" for a save made before any chapter.
  static std::string Caption(int saveNum, const NodesSaveDataV1& summary);
  // The date and time in the player's regional short forms.
  static std::string ShortDateTime(LocalDateTime time);

  void RemapReferences(const engine::CloneMap& map) override;

 private:
  bool _isEmpty = true;
  bool _damaged = false;
  int _saveNum = 0;
};

}  // namespace quenwick
