#include "game/menus/MenuScript.h"

#include "game/shell/GameCanvas.h"

namespace quenwick {

GameCanvas* MenuScript::TheCanvas() const { return Canvas; }

void MenuScript::PlayClick() const {
  if (GameCanvas* canvas = TheCanvas()) canvas->PlaySound(GameManager::SOUND_CLICK, GameManager::SOUND_CLICK_VOLUME);
}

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
  GameManager::SaveGameState = SaveStates::Save;
  PlayClick();
  if (GameCanvas* canvas = TheCanvas()) canvas->OpenPanel(canvas->SaveGamePanel, "SaveGamePanel");
}

void MenuScript::LoadButton() {
  GameManager::SaveGameState = SaveStates::Load;
  PlayClick();
  if (GameCanvas* canvas = TheCanvas()) canvas->OpenPanel(canvas->SaveGamePanel, "SaveGamePanel");
}

void MenuScript::SettingsButton() {
  PlayClick();
  if (GameCanvas* canvas = TheCanvas()) canvas->OpenPanel(canvas->SettingsPanel, "SettingsPanel");
}

void MenuScript::ExitButton() {
  PlayClick();
  GameCanvas* canvas = TheCanvas();
  if (canvas == nullptr) return;
  canvas->ClosePanel(canvas->GetMapPanel());
  canvas->CloseInterface(GameHost::Screen::EventScreen);
  // The status list opens beside the stack; it must not stay up over the menu.
  if (canvas->StatusesPanel != nullptr) canvas->StatusesPanel->SetActive(false);
  canvas->ClosePanel(GetNode());
  canvas->OpenPanel(canvas->MainMenuPanel, "MainMenuPanel");
}

}  // namespace quenwick
