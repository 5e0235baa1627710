#pragma once

#include "core/state/GameManager.h"
#include "engine/scene/Behaviour.h"
#include "game/shell/ScreenServices.h"

namespace quenwick {

// The pause menu over the event screen or the map: back to the game, save,
// load, settings, or leave the run for the main menu.
class MenuScript : public engine::Cloneable<MenuScript> {
 public:
  explicit MenuScript(ScreenServices& services) : _services(services) {}

  void ReturnButton();
  void SaveButton();
  void LoadButton();
  void SettingsButton();
  // Leaves the run for the main menu; nothing is saved.
  void ExitButton();

  States OldGameState() const { return _oldGameState; }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void PlayClick() const;
  States _oldGameState = States::Game;
  ScreenServices& _services;
};

}  // namespace quenwick
