#pragma once

#include <string_view>

#include "core/content/StatScript.h"

namespace quenwick {

// One block of the game-final summary.
class GameFinalInfo {
 public:
  GameFinalInfo(int32_t imageNum, std::string_view conditions);
  GameFinalInfo(int32_t imageNum, ConditionList conditions);

  int32_t ImageNum = 0;
  ConditionList Conditions;
};

}  // namespace quenwick
