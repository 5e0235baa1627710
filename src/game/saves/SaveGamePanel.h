#pragma once

#include <vector>

#include "core/state/GameManager.h"
#include "engine/scene/Behaviour.h"
#include "game/shell/ScreenServices.h"

namespace quenwick {

class LocalizeBehaviour;
class SaveConfirmPanel;
class SaveSlotScript;

// The slot list over the menus: it saves the run into a slot or loads one,
// as GameManager::SaveGameState says. Slot 0 is the autosave and is never
// written by hand.
class SaveGamePanel : public engine::Cloneable<SaveGamePanel> {
 public:
  explicit SaveGamePanel(ScreenServices& services) : _services(services) {}

  // The list's title.
  LocalizeBehaviour* SaveGameText = nullptr;
  // Entry i shows slot i.
  std::vector<SaveSlotScript*> GameSaves;
  // The question a slot asks before it is overwritten or loaded.
  SaveConfirmPanel* Confirm = nullptr;

  void CancelButton();
  // Stores the run as it stood at the start of the event (or at the last
  // autosave) in the slot. A store that fails tells the player and leaves the
  // slot, and the slot a death restart reloads, as they were.
  bool SaveToSlot(int slot);
  // Through the interface stack.
  void Close();
  // Every slot's caption filled again.
  void Refresh();

  States OldGameState() const { return _oldGameState; }
  void PlayClick() const;
  ScreenServices& Services() const { return _services; }
  // The localised text of `key` with {0} replaced by `value`.
  static std::string WithNumber(const std::string& key, int value);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  States _oldGameState = States::MainMenu;
  ScreenServices& _services;
};

}  // namespace quenwick
