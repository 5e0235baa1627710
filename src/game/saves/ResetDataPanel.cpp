#include "game/saves/ResetDataPanel.h"

#include "core/l10n/Localize.h"
#include "core/log/Log.h"
#include "core/save/SaveLoadScript.h"
#include "game/event/CardScript.h"
#include "game/event/UIScript.h"
#include "game/shell/UIManager.h"

namespace quenwick {

void ResetDataPanel::PlayClick() const {
  _services.PlaySound(GameManager::SOUND_CLICK, GameManager::SOUND_CLICK_VOLUME);
}

void ResetDataPanel::OnEnable() {
  _oldGameState = GameManager::GameState;
  GameManager::GameState = States::ResetData;
  // Nothing is forgotten unless the player asks for it each time.
  for (engine::Toggle* toggle : {TitleResetToggle, MarkedCardResetToggle}) {
    if (toggle != nullptr) toggle->SetIsOn(false);
  }
}

void ResetDataPanel::OnDisable() { GameManager::GameState = _oldGameState; }

void ResetDataPanel::ResetTitles() {
  auto& profile = *SaveLoadScript::NodesData;
  profile.Titles = NewIntList();
  profile.LastTitle = 0;
  if (UIScript* screen = _services.EventPanel()) screen->SetTitle(0);
  // A title earned over several grants starts counting again; one granted
  // once has no count of its own to forget.
  const auto& run = SaveLoadScript::Nodes;
  if (!GameManager::TitlesText || !run || !run->StatsProgress) return;
  for (const auto& [title, needed] : *GameManager::TitlesText) {
    if (needed >= 2) run->StatsProgress->erase(title);
  }
}

void ResetDataPanel::ResetMarkedCards() {
  SaveLoadScript::NodesData->OpenedResults = NewIntList();
  // The cards still showing their answers lose their seen colour and their
  // consequences button at once.
  if (UIScript* screen = _services.EventPanel()) screen->RefreshSeenMarks();
}

void ResetDataPanel::ResetButton() {
  PlayClick();
  const bool titles = TitleResetToggle != nullptr && TitleResetToggle->IsOn();
  const bool marks = MarkedCardResetToggle != nullptr && MarkedCardResetToggle->IsOn();
  if (SaveLoadScript::NodesData && (titles || marks)) {
    if (titles) ResetTitles();
    if (marks) ResetMarkedCards();
    if (!SaveLoadScript::Save(nullptr, false, 0)) {
      Log::Error("Не удалось сохранить профиль после сброса прогресса; сброс действует до выхода из игры");
      _services.ShowNotice(Localize::getLocalization("PROFILE_NOT_SAVED"));
    }
  }
  UIManager::CloseInterface(GetNode());
}

void ResetDataPanel::CancelButton() {
  PlayClick();
  UIManager::CloseInterface(GetNode());
}

void ResetDataPanel::RemapReferences(const engine::CloneMap& map) {
  map.Remap(TitleResetToggle);
  map.Remap(MarkedCardResetToggle);
}

}  // namespace quenwick
