#pragma once

#include <string>
#include <vector>

#include "engine/scene/Behaviour.h"

namespace quenwick {

class GameHost;
class MapMovingPointsPanel;
class QuenwickInputSystem;

namespace engine {
class Node;
}  // namespace engine

// Over the moving-points map: the news of the paths opened and closed since
// the last visit, or every open path grouped by the map it lies on.
class OpenedPathsPanel : public engine::Behaviour {
 public:
  // Filled by the scene assembly.
  engine::Node* PathsParent = nullptr;
  // An OpenedPathsPrefabScript group, kept outside the list.
  engine::Node* OpenedPathPrefab = nullptr;
  // Control hints.
  engine::Node* MapTraining = nullptr;
  engine::Node* MapTrainingKeyboard = nullptr;
  engine::Node* MapTrainingGamepad = nullptr;
  engine::Node* MapTrainingGamepadSwitch = nullptr;
  // The dialog's box, as tall as the groups shown need (each one cell of
  // the list's grid) and FrameChrome more for its caption room and hints.
  engine::Node* Frame = nullptr;
  float FrameChrome = 0;
  // Where each path's point lies, and what the panel plays through.
  MapMovingPointsPanel* Map = nullptr;
  GameHost* Host = nullptr;
  QuenwickInputSystem* Controls = nullptr;

  void SetNewOpenedPaths();
  void SetAllOpenedPaths();
  void CloseButton();

  // The groups as the last fill left them: caption key and path numbers.
  struct Group {
    std::string Caption;
    std::vector<int> Paths;
  };
  const std::vector<Group>& Groups() const { return _groups; }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void Fill(const std::vector<Group>& groups, const std::vector<bool>& opened);
  void Open();

  std::vector<Group> _groups;
};

}  // namespace quenwick
