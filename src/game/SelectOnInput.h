#pragma once

namespace quenwick {

// Chooses the first selected control of the topmost screen. For now it holds
// only the game-wide flag that the pad-driven interface is in use; the root
// canvas flips it on pad or touch activity and every screen reads it.
class SelectOnInput {
 public:
  static inline bool IsGamepadInterface = false;

  static void ResetForTests() { IsGamepadInterface = false; }
};

}  // namespace quenwick
