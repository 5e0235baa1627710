#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/scene/Node.h"
#include "game/shell/ScreenServices.h"

namespace quenwick {

class QuenwickInputSystem;

enum class SelectDirection : int { Up = 0, Down = 1, Left = 2, Right = 3 };

// On a screen: chooses which of its controls is selected first, so the keys
// and a pad have somewhere to start, and uses the selected control on Submit.
// The game-wide flag that the pad-driven interface is in use lives here too;
// the root canvas flips it on pad or touch activity and every screen reads it.
class SelectOnInput : public engine::Cloneable<SelectOnInput> {
 public:
  // The control to select first.
  engine::Node* selectedObject = nullptr;
  // Also act while the pad interface is in use.
  bool WorkingOnGamepad = true;
  // When the first control cannot be used, walk from it to a neighbour.
  bool UseSelectDirection = false;
  quenwick::SelectDirection SelectDirection = quenwick::SelectDirection::Down;

  static inline bool IsGamepadInterface = false;
  // The screen whose selection acts now.
  static inline SelectOnInput* activeGO = nullptr;

  // Makes the control the first selected one at once; with the pad in use it
  // is selected too, otherwise the selection is cleared (pointer users see no
  // highlighted control until they move one).
  static void SetSelectedButton(engine::Node* control);

  // Missing, not shown, or a control that cannot be used now.
  static bool Unusable(const engine::Node* control);
  // Where the input actions come from; the scene assembly hands them out.
  ScreenServices* Services = nullptr;
  // The program's input actions, when there are services and they have some.
  QuenwickInputSystem* Controls() const;

  void RemapReferences(const engine::CloneMap& map) override { map.Remap(selectedObject); }

  static void ResetForTests() {
    IsGamepadInterface = false;
    activeGO = nullptr;
  }

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void Update() override;

 private:
  engine::Routine DelayedSelection(engine::Node* control);
  void WalkFromFirst();
  void SubmitSelected();
  bool Owns(const engine::Node* control) const;
};

}  // namespace quenwick
