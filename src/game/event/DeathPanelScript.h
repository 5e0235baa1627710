#pragma once

#include <string>

#include "engine/scene/Behaviour.h"
#include "engine/ui/Text.h"
#include "game/shell/ScreenServices.h"

namespace quenwick {

class UIScript;

// The death panel: each time it is shown it names how the hero died and puts
// up that characteristic's death background.
class DeathPanelScript : public engine::Cloneable<DeathPanelScript> {
 public:
  explicit DeathPanelScript(ScreenServices& services) : _services(services) {}

  UIScript* UIPanel = nullptr;
  engine::Text* DeathText = nullptr;

  // The key shown, empty while no death characteristic is spent.
  const std::string& DeathKey() const { return _deathKey; }

 protected:
  void OnEnable() override;

 private:
  std::string _deathKey;
  ScreenServices& _services;
};

}  // namespace quenwick
