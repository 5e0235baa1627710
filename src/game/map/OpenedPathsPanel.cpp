/*
 * Builds the list of opened and closed paths shown over the map. Both entry points gather path
 * numbers into captioned groups, pass them to Fill, which reuses or clones one node per group, and
 * then open the panel through UIManager. The news variant uses up the lists in GameManager, while
 * the full variant only reads the run's saved paths. While the panel is enabled it holds the game
 * state, and disabling it hands the state back to the map.
 */
#include "game/map/OpenedPathsPanel.h"

#include <algorithm>

#include "core/save/SaveLoadScript.h"
#include "core/state/GameHost.h"
#include "core/state/GameManager.h"
#include "engine/input/InputAction.h"
#include "engine/scene/Node.h"
#include "engine/ui/LayoutGroup.h"
#include "game/map/MapMovingPointsPanel.h"
#include "game/map/MapPoint.h"
#include "game/map/OpenedPathsPrefabScript.h"
#include "game/shell/QuenwickInputSystem.h"
#include "game/shell/SelectOnInput.h"
#include "game/shell/UIManager.h"

namespace quenwick {

namespace {
void Show(engine::Node* node, bool shown) {
  if (node != nullptr) node->SetActive(shown);
}
}  // namespace

// The two vectors run in parallel: opened needs an entry for each group, as it is indexed without
// a check.
void OpenedPathsPanel::Fill(const std::vector<Group>& groups, const std::vector<bool>& opened) {
  _groups = groups;
  std::size_t used = 0;
  if (PathsParent != nullptr) {
    for (std::size_t g = 0; g < groups.size(); ++g) {
      engine::Node* node = used < PathsParent->ChildCount() ? PathsParent->Child(used) : nullptr;
      if (node == nullptr) {
        // With no prefab to clone, the list stops at the nodes it already has, though _groups
        // still holds everything asked for.
        if (OpenedPathPrefab == nullptr) break;
        node = OpenedPathPrefab->Clone(PathsParent);
      }
      ++used;
      if (auto* group = node->GetBehaviour<OpenedPathsPrefabScript>()) {
        group->SetPaths(groups[g].Paths, groups[g].Caption, opened[g]);
      }
    }
    // Nodes left from a longer fill are hidden, not destroyed, so a later fill can take them
    // again.
    for (std::size_t i = used; i < PathsParent->ChildCount(); ++i) PathsParent->Child(i)->SetActive(false);
    // One group of news leaves no empty parchment under it.
    auto* grid = PathsParent->GetBehaviour<engine::GridLayoutGroup>();
    if (Frame != nullptr && grid != nullptr && used > 0) {
      // With a chrome of 100, cells 200 high and a spacing of 10, two groups give 100 + 2 * 210 =
      // 520. With no groups the frame keeps its last height.
      Frame->Rect.Size.Y = FrameChrome + static_cast<float>(used) * (grid->CellSize.Y + grid->Spacing.Y);
    }
  }
}

void OpenedPathsPanel::Open() { UIManager::OpenInterface(GetNode()); }

void OpenedPathsPanel::SetNewOpenedPaths() {
  Show(MapTraining, false);
  std::vector<Group> groups;
  std::vector<bool> opened;
  if (!GameManager::OpenedPaths.empty()) {
    groups.push_back({"OPENED_PATHS", {GameManager::OpenedPaths.begin(), GameManager::OpenedPaths.end()}});
    opened.push_back(true);
  }
  if (!GameManager::ClosedPaths.empty()) {
    groups.push_back({"CLOSED_PATHS", {GameManager::ClosedPaths.begin(), GameManager::ClosedPaths.end()}});
    opened.push_back(false);
  }
  Fill(groups, opened);
  // Told once: the next visit has no news unless the story makes some.
  GameManager::OpenedPaths.clear();
  GameManager::ClosedPaths.clear();
  Open();
}

void OpenedPathsPanel::SetAllOpenedPaths() {
  Show(MapTraining, false);
  std::vector<Group> groups;
  std::vector<int> maps;
  const NodesV2* run = SaveLoadScript::Nodes.get();
  if (run != nullptr && run->OpenedPaths) {
    for (int path : *run->OpenedPaths) {
      // Path numbers start at 1, so path 5 reads Points[4]. A path without a point there is
      // gathered under map 0.
      int mapNum = 0;
      if (Map != nullptr && path >= 1 && path <= static_cast<int>(Map->Points.size()) &&
          Map->Points[path - 1] != nullptr) {
        mapNum = Map->Points[path - 1]->MapNum;
      }
      // maps and groups grow together, so a position in one serves for the other. Paths lying on
      // maps 2, 1, 2 give a group for map 2 with two paths, then one for map 1.
      auto at = std::find(maps.begin(), maps.end(), mapNum);
      if (at == maps.end()) {
        maps.push_back(mapNum);
        groups.push_back({"OPENED_PATHS_MAP_" + std::to_string(mapNum), {}});
        // The push may have moved the vector's storage, so the iterator is taken afresh.
        at = maps.end() - 1;
      }
      groups[at - maps.begin()].Paths.push_back(path);
    }
  }
  Fill(groups, std::vector<bool>(groups.size(), true));
  Open();
}

void OpenedPathsPanel::CloseButton() {
  GameHost* host = Host != nullptr ? Host : GameManager::CanvasGame;
  if (host != nullptr) host->PlaySound(GameManager::SOUND_CLICK, GameManager::SOUND_CLICK_VOLUME);
  UIManager::CloseInterface(GetNode());
}

void OpenedPathsPanel::OnEnable() {
  Show(MapTrainingKeyboard, false);
  Show(MapTrainingGamepadSwitch, false);
  Show(MapTrainingGamepad, SelectOnInput::IsGamepadInterface);
  GameManager::GameState = States::OpenedPaths;
}

void OpenedPathsPanel::OnDisable() {
  // The tap that closed the panel must not point at the map beneath it.
  if (Controls != nullptr) {
    for (engine::InputAction* action : {&Controls->UI().Click(), &Controls->UI().Point()}) {
      // An action that is already off is skipped, because the pair below would leave it switched
      // on.
      if (!action->Enabled()) continue;
      action->Disable();
      action->Enable();
    }
  }
  GameManager::GameState = States::Map;
}

}  // namespace quenwick
