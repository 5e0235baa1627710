#include "core/content/CellSyntax.h"
#include "core/content/GameEvents.h"
#include "core/content/GameEventsAnswerResults.h"
#include "core/content/GameEventsAnswers.h"
#include "core/content/GameFinalInfo.h"
#include "core/content/Paths.h"

namespace quenwick {

GameEvents::GameEvents(int32_t eventNum, int32_t location, std::string_view locationEffects,
                       int32_t locationAnimations, int32_t hero, int32_t eventType, std::string_view conditions,
                       std::string_view stats)
    : EventNum(eventNum),
      Location(location),
      LocationEffects(CellSyntax::ParseNumberList(locationEffects)),
      LocationAnimations(locationAnimations),
      Hero(hero),
      EventType(eventType),
      Conditions(CellSyntax::ParseConditionList(conditions)),
      Stats(CellSyntax::ParseEffectList(stats)) {}

GameEventsAnswers::GameEventsAnswers(int32_t answerNum, std::string answerImage, bool mirror,
                                     std::string_view conditions, std::string_view stats)
    : AnswerNum(answerNum),
      AnswerImage(std::move(answerImage)),
      Mirror(mirror),
      Conditions(CellSyntax::ParseConditionList(conditions)),
      Stats(CellSyntax::ParseEffectList(stats)) {}

GameEventsAnswerResults::GameEventsAnswerResults(int32_t resultNum, int32_t nextEventNum,
                                                 std::string_view conditions, std::string_view stats)
    : ResultNum(resultNum),
      NextEventNum(nextEventNum),
      Conditions(CellSyntax::ParseConditionList(conditions)),
      Stats(CellSyntax::ParseEffectList(stats)) {}

Paths::Paths(int32_t eventNum, std::string_view conditions, std::string_view stats)
    : EventNum(eventNum),
      Conditions(CellSyntax::ParseConditionList(conditions)),
      Stats(CellSyntax::ParseEffectList(stats)) {}

GameFinalInfo::GameFinalInfo(int32_t imageNum, std::string_view conditions)
    : ImageNum(imageNum), Conditions(CellSyntax::ParseConditionList(conditions)) {}

}  // namespace quenwick
