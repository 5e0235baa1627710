/*
 * Lets the player pick a path to start from and either start it or go back. Opening reads the
 * run's last and opened paths to set up the toggles and remembers the game state it came from.
 * Toggle changes then only move a pending choice, which ApplyButton writes to the run.
 * ReturnButton leaves the run alone and uses the remembered state to decide what to open.
 */
#include "game/map/MapChaptersPanel.h"

#include <algorithm>

#include "core/rules/GameController.h"
#include "core/save/SaveLoadScript.h"
#include "core/state/GameHost.h"
#include "engine/scene/Node.h"
#include "engine/ui/Toggle.h"
#include "game/shell/UIManager.h"

namespace quenwick {

namespace {

void Show(engine::Node* node, bool shown) {
  if (node != nullptr) node->SetActive(shown);
}

// Entry i - 1 of a list that belongs to toggle i, when the list holds it: the
// last path's picture and captions follow its state like every other's.
engine::Node* EntryOf(const std::vector<engine::Node*>& list, std::size_t toggle) {
  // Toggle 1 gets entry 0; toggle 0 has no entry, and a list that is too short gives null, which
  // Show ignores.
  return toggle >= 1 && list.size() >= toggle ? list[toggle - 1] : nullptr;
}

}  // namespace

GameHost* MapChaptersPanel::GetHost() const { return Host != nullptr ? Host : GameManager::CanvasGame; }

void MapChaptersPanel::PlayClick() const {
  if (GameHost* host = GetHost()) host->PlaySound(GameManager::SOUND_CLICK, GameManager::SOUND_CLICK_VOLUME);
}

void MapChaptersPanel::OnEnable() {
  GameManager::OpenMap = false;
  Show(Particles, true);
  // Set before the loop below switches a toggle on, so that the SetPath call this causes stays
  // silent.
  _opened = true;
  const NodesV2* run = SaveLoadScript::Nodes.get();
  const int last = run != nullptr ? run->LastPath : 0;
  _newStartPath = last;
  const IntList opened = run != nullptr ? run->OpenedPaths : nullptr;
  for (std::size_t i = 0; i < Paths.size(); ++i) {
    engine::Toggle* toggle = Paths[i];
    if (toggle == nullptr) continue;
    const int path = static_cast<int>(i) + 1;
    if (i == 0) {
      // The first path is where every story starts: it can always be chosen.
      toggle->SetInteractable(true);
      // Path 1 is also the default when the run has no last path yet.
      toggle->SetIsOn(_newStartPath <= 0 || last == 1);
      continue;
    }
    const bool open = opened && std::find(opened->begin(), opened->end(), path) != opened->end();
    toggle->SetInteractable(open);
    Show(EntryOf(PathImages, i), open);
    Show(EntryOf(PathNameOpen, i), open);
    Show(EntryOf(PathNameClose, i), !open);
    toggle->SetIsOn(last == path && open);
  }
  // Remembered before it is overwritten: ReturnButton restores it and chooses its target by it.
  _oldGameState = GameManager::GameState;
  GameManager::GameState = States::Map;
}

void MapChaptersPanel::OnDisable() {
  Show(Particles, false);
  GameManager::MenuClosing = true;
}

void MapChaptersPanel::SetPath(int num) {
  // A toggle going off reports here too; only the one that is now on counts.
  if (num < 1 || num > static_cast<int>(Paths.size()) || Paths[num - 1] == nullptr || !Paths[num - 1]->IsOn()) return;
  // Opening the map switches its toggle on: that is no choice of the player's.
  if (_opened) {
    _opened = false;
  } else {
    PlayClick();
  }
  _newStartPath = num;
}

void MapChaptersPanel::SetReturnBtn(bool active) { Show(ReturnBtn, active); }

void MapChaptersPanel::ApplyButton() {
  if (NodesV2* run = SaveLoadScript::Nodes.get()) run->LastPath = _newStartPath;
  GameManager::IsCheckpoint = false;
  GameManager::CheckpointEventNum = 0;
  PlayClick();
  GameHost* host = GetHost();
  if (host != nullptr) host->OpenInterface(GameHost::Screen::EventScreen);
  GameController::ResetSettings(true, 0);
  UIManager::CloseInterface(MainMenuPanel);
  UIManager::CloseInterface(GetNode());
  GameManager::GameState = States::Game;
}

void MapChaptersPanel::ReturnButton() {
  PlayClick();
  const bool returnShown = ReturnBtn != nullptr && ReturnBtn->ActiveSelf();
  UIManager::CloseInterface(GetNode());
  GameManager::GameState = _oldGameState;
  // A hidden return control means there is no event to go back to, so the menu opens whatever the
  // old state was.
  if (_oldGameState == States::MainMenu || !returnShown) {
    if (MainMenuPanel != nullptr) UIManager::OpenInterface(MainMenuPanel);
  } else if (_oldGameState == States::Game) {
    if (GameHost* host = GetHost()) host->OpenInterface(GameHost::Screen::EventScreen);
  }
}

}  // namespace quenwick
