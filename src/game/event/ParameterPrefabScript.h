#pragma once

#include "engine/scene/Behaviour.h"

namespace quenwick {

// One icon of a characteristic row: the gain icon, or the loss icon as the
// mark of nothing left.
class ParameterPrefabScript : public engine::Cloneable<ParameterPrefabScript> {
 public:
  void SetIcon(int num, bool add);
};

}  // namespace quenwick
