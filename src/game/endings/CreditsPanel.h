#pragma once

#include "engine/app/Routine.h"
#include "engine/scene/Behaviour.h"
#include "game/shell/ScreenServices.h"

namespace quenwick {

namespace engine {
class FadeGroup;
class Node;
}  // namespace engine

// The credits screen the main menu opens. It fades its page in and closes
// itself after a while, or on the second cancel or click: the first only
// shows the player is there. Opened and closed through the interface stack.
class CreditsPanel : public engine::Cloneable<CreditsPanel> {
 public:
  explicit CreditsPanel(ScreenServices& services) : _services(services) {}

  // The credits page's fade group and the backdrop drawn over the main menu.
  engine::FadeGroup* Panel = nullptr;
  engine::Node* Darkness = nullptr;

  bool EscPressed() const { return _escPressed; }

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  engine::Routine CreditsTimer();
  void Close();

  bool _escPressed = false;
  ScreenServices& _services;
};

}  // namespace quenwick
