#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/ui/Text.h"

namespace quenwick {

class GameCanvas;

// Asks before a slot is overwritten or loaded. It keeps the game state of the
// slot list beneath it.
class SaveConfirmPanel : public engine::Cloneable<SaveConfirmPanel> {
 public:
  GameCanvas* Canvas = nullptr;
  // The question.
  engine::Text* SaveGameText = nullptr;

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
  GameCanvas* TheCanvas() const;
  void PlayClick() const;
  int _saveNum = 0;
  bool _saveExist = false;
};

}  // namespace quenwick
