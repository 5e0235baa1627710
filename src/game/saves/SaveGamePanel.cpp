/*
 * Runs the slot list for both saving and loading, with GameManager::SaveGameState choosing the
 * title and whether the autosave can be pressed. Opening refreshes the captions; slots and the
 * confirm panel then call SaveToSlot and close the list only if it succeeds.
 */
#include "game/saves/SaveGamePanel.h"

#include "core/l10n/Localize.h"
#include "core/log/Log.h"
#include "core/save/SaveLoadScript.h"
#include "engine/ui/Button.h"
#include "game/bindings/LocalizeBehaviour.h"
#include "game/saves/SaveSlotScript.h"
#include "game/shell/UIManager.h"

namespace quenwick {

void SaveGamePanel::PlayClick() const {
  _services.PlaySound(GameManager::SOUND_CLICK, GameManager::SOUND_CLICK_VOLUME);
}

std::string SaveGamePanel::WithNumber(const std::string& key, int value) {
  std::string text = Localize::getLocalization(key);
  const std::size_t at = text.find("{0}");
  // The 3 is the length of "{0}". Only the first one is replaced: "Slot {0}" with 4 gives "Slot
  // 4", and a text without it comes back unchanged.
  if (at != std::string::npos) text.replace(at, 3, std::to_string(value));
  return text;
}

void SaveGamePanel::OnEnable() {
  _oldGameState = GameManager::GameState;
  GameManager::GameState = States::Menu;
  const bool loading = GameManager::SaveGameState == SaveStates::Load;
  if (SaveGameText != nullptr) SaveGameText->Logic.SetLocalizationKey(loading ? "LOAD" : "SAVE");
  Refresh();
}

void SaveGamePanel::OnDisable() { GameManager::GameState = _oldGameState; }

void SaveGamePanel::Refresh() {
  const bool loading = GameManager::SaveGameState == SaveStates::Load;
  for (std::size_t i = 0; i < GameSaves.size(); ++i) {
    SaveSlotScript* slot = GameSaves[i];
    if (slot == nullptr) continue;
    // This must come before SetSave, which reads Interactable to choose how faded the caption is.
    if (i == 0 && slot->SlotControl != nullptr) slot->SlotControl->SetInteractable(loading);
    slot->SetSave(static_cast<int>(i));
  }
}

void SaveGamePanel::CancelButton() {
  PlayClick();
  Close();
}

void SaveGamePanel::Close() { UIManager::CloseInterface(GetNode()); }

bool SaveGamePanel::SaveToSlot(int slot) {
  // A failed save must not make a death restart reload a slot that never got
  // this run.
  const int lastSaveNum = GameManager::LastSaveNum;
  if (SaveLoadScript::Save(SaveLoadScript::MapCheckpointNodes, true, slot)) return true;
  // Put back by hand, since the number is shared state that the failed call may have changed.
  GameManager::LastSaveNum = lastSaveNum;
  Log::Error("Не удалось сохранить игру в слот " + std::to_string(slot) + "; в слоте осталось прежнее сохранение");
  _services.ShowNotice(WithNumber("SAVE_FAILED", slot));
  return false;
}

}  // namespace quenwick
