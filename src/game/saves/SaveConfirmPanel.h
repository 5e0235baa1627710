#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/ui/Text.h"
#include "game/shell/ScreenServices.h"

namespace quenwick {

// Asks before a slot is overwritten or loaded. It keeps the game state of the
// slot list beneath it.
class SaveGamePanel;

class SaveConfirmPanel : public engine::Cloneable<SaveConfirmPanel> {
 public:
  explicit SaveConfirmPanel(ScreenServices& services) : _services(services) {}

  // The question.
  engine::Text* SaveGameText = nullptr;
  // The slot list it asks for, which saves once the player agrees.
  SaveGamePanel* List = nullptr;

  // Remembers the slot and opens the question through the interface stack.
  void SetSaveNum(int saveNum, bool saveExist);
  void ConfirmButton();
  void CancelButton();

  int SaveNum() const { return _saveNum; }
  bool SaveExist() const { return _saveExist; }

  void RemapReferences(const engine::CloneMap& map) override;

 protected:
  void OnEnable() override;

 private:
  void PlayClick() const;
  int _saveNum = 0;
  bool _saveExist = false;
  ScreenServices& _services;
};

}  // namespace quenwick
