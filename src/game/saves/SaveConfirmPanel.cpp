#include "game/saves/SaveConfirmPanel.h"

#include "core/l10n/Localize.h"
#include "core/save/SaveLoadScript.h"
#include "core/state/GameManager.h"
#include "game/saves/SaveGamePanel.h"
#include "game/shell/UIManager.h"

namespace quenwick {

void SaveConfirmPanel::PlayClick() const {
  _services.PlaySound(GameManager::SOUND_CLICK, GameManager::SOUND_CLICK_VOLUME);
}

void SaveConfirmPanel::SetSaveNum(int saveNum, bool saveExist) {
  _saveNum = saveNum;
  _saveExist = saveExist;
  _services.OpenInterface(GetNode());
}

void SaveConfirmPanel::OnEnable() {
  if (SaveGameText == nullptr) return;
  const std::vector<std::string>& fonts = _services.Fonts();
  if (!fonts.empty() && SaveLoadScript::NodesData) {
    const int font = SaveLoadScript::NodesData->FontNum;
    if (font >= 0 && font < static_cast<int>(fonts.size())) SaveGameText->Font = fonts[static_cast<std::size_t>(font)];
  }
  if (GameManager::SaveGameState == SaveStates::Load) {
    SaveGameText->Content = Localize::getLocalization("LOAD_CONFIRM");
  } else if (_saveExist) {
    SaveGameText->Content = Localize::getLocalization("SAVE_CONFIRM");
  }
}

void SaveConfirmPanel::ConfirmButton() {
  PlayClick();
  if (GameManager::SaveGameState == SaveStates::Load) {
    GameManager::IsCheckpoint = false;
    // The fade's dark point closes this question, the list and the menus once
    // the slot has read; a slot that does not read leaves them all up.
    _services.LoadGameWithDarkness(_saveNum);
    return;
  }
  if (List == nullptr) return;
  const bool saved = List->SaveToSlot(_saveNum);
  UIManager::CloseInterface(GetNode());
  // After a failed save the list stays, and the slot still shows what it holds.
  if (saved) List->Close();
}

void SaveConfirmPanel::CancelButton() {
  PlayClick();
  UIManager::CloseInterface(GetNode());
}

void SaveConfirmPanel::RemapReferences(const engine::CloneMap& map) {
  map.Remap(SaveGameText);
  map.Remap(List);
}

}  // namespace quenwick
