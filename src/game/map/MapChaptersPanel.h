#pragma once

#include <vector>

#include "core/state/GameManager.h"
#include "engine/scene/Behaviour.h"

namespace quenwick {

class GameHost;

namespace engine {
class Node;
class Toggle;
}  // namespace engine

// The chapter map: a row of path toggles, one per path of the story, of
// which the open ones can be chosen and started. Path 1 can always be chosen.
// The return control goes back to the running event, or to the main menu when
// there is none to go back to.
class MapChaptersPanel : public engine::Behaviour {
 public:
  // Filled by the scene assembly. Toggle i (from 0) stands for path i + 1;
  // entry i - 1 of the three lists belongs to toggle i (i >= 1).
  std::vector<engine::Toggle*> Paths;
  std::vector<engine::Node*> PathImages;
  std::vector<engine::Node*> PathNameOpen;
  std::vector<engine::Node*> PathNameClose;
  engine::Node* Particles = nullptr;
  engine::Node* ReturnBtn = nullptr;
  // What the panel opens and plays through; the game's host when unset.
  GameHost* Host = nullptr;
  engine::Node* MainMenuPanel = nullptr;

  // A toggle's value changed; num is its path.
  void SetPath(int num);
  void SetReturnBtn(bool active);
  void ReturnButton();
  void ApplyButton();

  int NewStartPath() const { return _newStartPath; }
  States OldGameState() const { return _oldGameState; }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  GameHost* GetHost() const;
  void PlayClick() const;

  int _newStartPath = 0;
  States _oldGameState = States::MainMenu;
  bool _opened = false;
};

}  // namespace quenwick
