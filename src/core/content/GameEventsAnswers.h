#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/content/GameEventsAnswerResults.h"
#include "core/content/InlineList.h"
#include "core/content/StatScript.h"

namespace quenwick {

// One answer card of an event.
class GameEventsAnswers {
 public:
  GameEventsAnswers(int32_t answerNum, std::string answerImage, bool mirror, std::string_view conditions,
                    std::string_view stats);
  GameEventsAnswers(int32_t answerNum, std::string answerImage, bool mirror, ConditionList conditions,
                    EffectList stats);

  int32_t AnswerNum = 0;
  std::string AnswerImage;
  bool Mirror = false;
  ConditionList Conditions;
  EffectList Stats;
  // In the order the rows were read: an answer resolves to the first that holds.
  InlineList<std::shared_ptr<GameEventsAnswerResults>, 2> GameEventsAnswerResultsText;
};

}  // namespace quenwick
