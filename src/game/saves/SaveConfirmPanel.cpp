#include "game/saves/SaveConfirmPanel.h"

#include "core/l10n/Localize.h"
#include "core/save/SaveLoadScript.h"
#include "core/state/GameManager.h"
#include "game/saves/SaveGamePanel.h"
#include "game/shell/GameCanvas.h"
#include "game/shell/UIManager.h"

namespace quenwick {

GameCanvas* SaveConfirmPanel::TheCanvas() const { return Canvas; }

void SaveConfirmPanel::PlayClick() const {
  if (GameCanvas* canvas = TheCanvas()) canvas->PlaySound(GameManager::SOUND_CLICK, GameManager::SOUND_CLICK_VOLUME);
}

void SaveConfirmPanel::SetSaveNum(int saveNum, bool saveExist) {
  _saveNum = saveNum;
  _saveExist = saveExist;
  if (GameCanvas* canvas = TheCanvas()) {
    canvas->OpenPanel(GetNode(), "SaveConfirmPanel");
  } else {
    UIManager::OpenInterface(GetNode());
  }
}

void SaveConfirmPanel::OnEnable() {
  if (SaveGameText == nullptr) return;
  GameCanvas* canvas = TheCanvas();
  if (canvas != nullptr && !canvas->Fonts.empty() && SaveLoadScript::NodesData) {
    const int font = SaveLoadScript::NodesData->FontNum;
    if (font >= 0 && font < static_cast<int>(canvas->Fonts.size())) SaveGameText->Font = canvas->Fonts[font];
  }
  if (GameManager::SaveGameState == SaveStates::Load) {
    SaveGameText->Content = Localize::getLocalization("LOAD_CONFIRM");
  } else if (_saveExist) {
    SaveGameText->Content = Localize::getLocalization("SAVE_CONFIRM");
  }
}

void SaveConfirmPanel::ConfirmButton() {
  PlayClick();
  GameCanvas* canvas = TheCanvas();
  if (GameManager::SaveGameState == SaveStates::Load) {
    GameManager::IsCheckpoint = false;
    // The fade's dark point closes this question, the list and the menus once
    // the slot has read; a slot that does not read leaves them all up.
    if (canvas != nullptr) canvas->Fades.LoadGameWithDarkness(_saveNum);
    return;
  }
  engine::Node* listNode = canvas != nullptr ? canvas->SaveGamePanel : nullptr;
  auto* list = listNode != nullptr ? listNode->GetBehaviour<SaveGamePanel>() : nullptr;
  if (list == nullptr) return;
  const bool saved = list->SaveToSlot(_saveNum);
  UIManager::CloseInterface(GetNode());
  // After a failed save the list stays, and the slot still shows what it holds.
  if (saved) list->Close();
}

void SaveConfirmPanel::CancelButton() {
  PlayClick();
  UIManager::CloseInterface(GetNode());
}

void SaveConfirmPanel::RemapReferences(const engine::CloneMap& map) { map.Remap(SaveGameText); }

}  // namespace quenwick
