/*
 * Runs the pause menu's buttons and keeps the game state that was current when the menu was
 * enabled, so that closing it can put that state back.
 */
#include "game/menus/MenuScript.h"

#include "game/shell/UIManager.h"

namespace quenwick {

void MenuScript::PlayClick() const { _services.PlaySound(GameManager::SOUND_CLICK, GameManager::SOUND_CLICK_VOLUME); }

void MenuScript::OnEnable() {
  _oldGameState = GameManager::GameState;
  GameManager::GameState = States::Menu;
}

void MenuScript::OnDisable() {
  GameManager::GameState = _oldGameState;
  // The event screen beneath must not take this frame's press for a card.
  GameManager::MenuClosing = true;
}

void MenuScript::ReturnButton() {
  GameManager::GameState = _oldGameState;
  PlayClick();
  UIManager::CloseInterface(GetNode());
}

void MenuScript::SaveButton() {
  // Saving and loading open the same panel, so the mode is set before it opens.
  GameManager::SaveGameState = SaveStates::Save;
  PlayClick();
  _services.OpenPanel(ScreenServices::Panel::SaveGame);
}

void MenuScript::LoadButton() {
  GameManager::SaveGameState = SaveStates::Load;
  PlayClick();
  _services.OpenPanel(ScreenServices::Panel::SaveGame);
}

void MenuScript::SettingsButton() {
  PlayClick();
  _services.OpenPanel(ScreenServices::Panel::Settings);
}

void MenuScript::ExitButton() {
  PlayClick();
  _services.LeaveRun();
  // Closing comes before the main menu opens: OnDisable restores the old state, which would
  // otherwise overwrite the one the main menu sets.
  _services.CloseInterface(GetNode());
  _services.OpenPanel(ScreenServices::Panel::MainMenu);
}

}  // namespace quenwick
