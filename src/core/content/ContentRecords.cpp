/*
 * Builds the story records from table cells. The constructors come in pairs: the one taking text
 * parses its list cells with CellSyntax and delegates to the one taking lists, which fills the
 * fields. The text forms pass no BadPieces, so a piece that is not a number becomes 0 without a
 * report; the list calls of ContentTableReader do report it.
 */
#include "core/content/CellSyntax.h"
#include "core/content/GameEvents.h"
#include "core/content/GameEventsAnswerResults.h"
#include "core/content/GameEventsAnswers.h"
#include "core/content/GameFinalInfo.h"
#include "core/content/Paths.h"

namespace quenwick {

// A locationEffects cell of "4$0$9" gives the list 4, 9, because numbers of 0 or less are left
// out.
GameEvents::GameEvents(int32_t eventNum, int32_t location, std::string_view locationEffects, int32_t locationAnimations,
                       int32_t hero, int32_t eventType, std::string_view conditions, std::string_view stats)
    : GameEvents(eventNum, location, CellSyntax::ParseNumberList(locationEffects), locationAnimations, hero, eventType,
                 CellSyntax::ParseConditionList(conditions), CellSyntax::ParseEffectList(stats)) {}

// The lists are taken by value and moved into the fields, so a caller done with its own should
// move it in. GameEventsAnswersText starts empty and is filled after construction.
GameEvents::GameEvents(int32_t eventNum, int32_t location, std::vector<int32_t> locationEffects,
                       int32_t locationAnimations, int32_t hero, int32_t eventType, ConditionList conditions,
                       EffectList stats)
    : EventNum(eventNum),
      Location(location),
      LocationEffects(std::move(locationEffects)),
      LocationAnimations(locationAnimations),
      Hero(hero),
      EventType(eventType),
      Conditions(std::move(conditions)),
      Stats(std::move(stats)) {}

GameEventsAnswers::GameEventsAnswers(int32_t answerNum, std::string answerImage, bool mirror,
                                     std::string_view conditions, std::string_view stats)
    : GameEventsAnswers(answerNum, std::move(answerImage), mirror, CellSyntax::ParseConditionList(conditions),
                        CellSyntax::ParseEffectList(stats)) {}

// GameEventsAnswerResultsText starts empty here; whoever adds results must keep row order, since
// the first that holds wins.
GameEventsAnswers::GameEventsAnswers(int32_t answerNum, std::string answerImage, bool mirror, ConditionList conditions,
                                     EffectList stats)
    : AnswerNum(answerNum),
      AnswerImage(std::move(answerImage)),
      Mirror(mirror),
      Conditions(std::move(conditions)),
      Stats(std::move(stats)) {}

// A stats cell of "5;2$7" gives two effects: key 5 with value 2, and key 7 with value 0.
GameEventsAnswerResults::GameEventsAnswerResults(int32_t resultNum, int32_t nextEventNum, std::string_view conditions,
                                                 std::string_view stats)
    : GameEventsAnswerResults(resultNum, nextEventNum, CellSyntax::ParseConditionList(conditions),
                              CellSyntax::ParseEffectList(stats)) {}

GameEventsAnswerResults::GameEventsAnswerResults(int32_t resultNum, int32_t nextEventNum, ConditionList conditions,
                                                 EffectList stats)
    : ResultNum(resultNum), NextEventNum(nextEventNum), Conditions(std::move(conditions)), Stats(std::move(stats)) {}

// A conditions cell of "3;1#4;2$5;1" gives two groups: the first holds the pairs 3;1 and 4;2, the
// second 5;1.
Paths::Paths(int32_t eventNum, std::string_view conditions, std::string_view stats)
    : Paths(eventNum, CellSyntax::ParseConditionList(conditions), CellSyntax::ParseEffectList(stats)) {}

Paths::Paths(int32_t eventNum, ConditionList conditions, EffectList stats)
    : EventNum(eventNum), Conditions(std::move(conditions)), Stats(std::move(stats)) {}

// An empty conditions cell gives no groups, as empty pieces are dropped at every level.
GameFinalInfo::GameFinalInfo(int32_t imageNum, std::string_view conditions)
    : GameFinalInfo(imageNum, CellSyntax::ParseConditionList(conditions)) {}

GameFinalInfo::GameFinalInfo(int32_t imageNum, ConditionList conditions)
    : ImageNum(imageNum), Conditions(std::move(conditions)) {}

}  // namespace quenwick
