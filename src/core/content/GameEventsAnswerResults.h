/*
 * A plain record filled either from cell text, parsed with unreadable pieces counted as 0, or from
 * lists the loader has already parsed.
 */
#pragma once

#include <string_view>

#include "core/content/StatScript.h"

namespace quenwick {

// One possible result of an answer.
class GameEventsAnswerResults {
 public:
  GameEventsAnswerResults(int32_t resultNum, int32_t nextEventNum, std::string_view conditions, std::string_view stats);
  GameEventsAnswerResults(int32_t resultNum, int32_t nextEventNum, ConditionList conditions, EffectList stats);

  int32_t ResultNum = 0;
  int32_t NextEventNum = 0;
  ConditionList Conditions;
  EffectList Stats;
};

}  // namespace quenwick
