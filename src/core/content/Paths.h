#pragma once

#include <string_view>

#include "core/content/StatScript.h"

namespace quenwick {

// A path: the start of a chapter route.
class Paths {
 public:
  Paths(int32_t eventNum, std::string_view conditions, std::string_view stats);
  Paths(int32_t eventNum, ConditionList conditions, EffectList stats);

  int32_t EventNum = 0;
  ConditionList Conditions;
  EffectList Stats;
};

}  // namespace quenwick
