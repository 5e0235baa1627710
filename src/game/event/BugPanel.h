#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/ui/Text.h"
#include "game/shell/ScreenServices.h"

namespace quenwick {

// Shows a content fault met while dealing: the localised "BUG_TYPE_" + type
// with the number put in for {0}. The panel's close button calls CloseButton.
class BugPanel : public engine::Cloneable<BugPanel> {
 public:
  explicit BugPanel(ScreenServices& services) : _services(services) {}

  engine::Text* BugText = nullptr;

  void SetBug(int bugType, int number);
  void CloseButton();

 private:
  ScreenServices& _services;
};

}  // namespace quenwick
