#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "core/content/GameEventsAnswers.h"
#include "core/content/InlineMap.h"
#include "core/content/StatScript.h"

namespace quenwick {

// One story event.
class GameEvents {
 public:
  GameEvents(int32_t eventNum, int32_t location, std::string_view locationEffects, int32_t locationAnimations,
             int32_t hero, int32_t eventType, std::string_view conditions, std::string_view stats);
  // From lists already parsed, for the loader that reports faults in them.
  GameEvents(int32_t eventNum, int32_t location, std::vector<int32_t> locationEffects, int32_t locationAnimations,
             int32_t hero, int32_t eventType, ConditionList conditions, EffectList stats);

  int32_t EventNum = 0;
  int32_t Location = 0;
  std::vector<int32_t> LocationEffects;
  int32_t LocationAnimations = 0;
  int32_t Hero = 0;
  int32_t EventType = 0;
  ConditionList Conditions;
  EffectList Stats;
  // By answer number, in the order the rows were read.
  InlineMap<int32_t, std::shared_ptr<GameEventsAnswers>, 3> GameEventsAnswersText;
};

}  // namespace quenwick
