#pragma once

#include <vector>

#include "engine/scene/Node.h"

namespace quenwick {

// The interface stack: every screen is opened and closed through it. A dim
// backdrop sits directly beneath the topmost of two or more open interfaces,
// and each frame the stack routes cancel, submit, map, title and the pad's
// shoulder buttons to the screen named by GameManager::GameState.
class UIManager {
 public:
  static void OpenInterface(engine::Node* openedInterface);
  static void CloseInterface(engine::Node* closedInterface);
  static void CloseHighInterface();
  static bool CheckIsHighInterface(engine::Node* checkedInterface);

  // The dim backdrop (GameCanvas's UIDarkness), set when the scene is assembled.
  static inline engine::Node* Backdrop = nullptr;
  static inline std::vector<engine::Node*> _allInterfaces;

  static void ResetForTests();
};

}  // namespace quenwick
