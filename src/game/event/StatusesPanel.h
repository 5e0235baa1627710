#pragma once

#include <string>

#include "engine/scene/Behaviour.h"
#include "engine/ui/Text.h"

namespace quenwick {

// The statuses in progress, one line each, refreshed whenever the list is shown.
class StatusesPanel : public engine::Cloneable<StatusesPanel> {
 public:
  engine::Text* StatusesText = nullptr;

  static std::string BuildText();

 protected:
  void OnEnable() override;
};

}  // namespace quenwick
