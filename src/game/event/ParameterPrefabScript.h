#pragma once

#include "engine/scene/Behaviour.h"
#include "game/shell/ScreenServices.h"

namespace quenwick {

// One icon of a characteristic row: the gain icon, or the loss icon as the
// mark of nothing left.
class ParameterPrefabScript : public engine::Cloneable<ParameterPrefabScript> {
 public:
  explicit ParameterPrefabScript(ScreenServices& services) : _services(services) {}

  void SetIcon(int num, bool add);

 private:
  ScreenServices& _services;
};

}  // namespace quenwick
