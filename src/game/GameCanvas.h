#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/state/GameHost.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Node.h"

namespace quenwick {

class UIScript;

// The root component of the game's one scene. It registers itself as
// GameManager::CanvasGame, so every part reaches the screens, the picture
// lookup, music and sound, and the fades through it. The rules' calls on the
// event screen (GameHost) are forwarded to UIScript.
class GameCanvas : public engine::Cloneable<GameCanvas>, public GameHost {
 public:
  // References filled by the scene assembly; a missing one is skipped.
  UIScript* UIPanel = nullptr;
  engine::Node* TopUIPanel = nullptr;
  engine::Node* StatusesPanel = nullptr;
  engine::Node* BugPanel = nullptr;
  engine::Node* UIDarkness = nullptr;
  engine::Node* Darkness = nullptr;
  engine::Node* SaveGameIcon = nullptr;

  UIScript* GetUIPanel() const { return UIPanel; }
  engine::Node* GetTopUIPanel() const { return TopUIPanel; }
  engine::Node* GetStatusesPanel() const { return StatusesPanel; }
  engine::Node* GetBugPanel() const { return BugPanel; }
  engine::Node* GetUIDarkness() const { return UIDarkness; }

  // GameHost: the event screen's part goes to UIPanel.
  void AddItem(int num) override;
  void RemoveItem(int num) override;
  void RemoveAllItems() override;
  void AddSkill(int num) override;
  void RemoveSkill(int num) override;
  void RemoveAllSkills() override;
  void UpdateParameters() override;
  void SetTitle(int num) override;
  bool BookButtonActive() override;
  void SetBookTabAndObjectNum(int bookTab, int bookObject) override;
  void BookButtonTrigger(const std::string& trigger) override;
  void SetEvent(bool first, bool cardsReset) override;
};

}  // namespace quenwick
