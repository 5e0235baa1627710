/*
 * Checks how GameController::CheckStat judges a single condition and a whole condition list.
 * Tables of cases set up the shared static state of SaveLoadScript and GameManager, then compare
 * the answer with the expected one and make sure nothing was logged. The remaining tests cover how
 * groups and pairs combine, when reading stops, and what is reported for unknown keys, missing
 * content and conditions that lead back to themselves. Log texts are compared in full, so a
 * reworded message fails here.
 */
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "RulesFixture.h"
#include "core/content/CellSyntax.h"
#include "support/LogCapture.h"

namespace quenwick {
namespace {

using testing::LogCapture;
using testing::RulesFixture;

// One row of a table: Key and Value form the condition. Setup is a function because the tables are
// built before the fixture has prepared the state it changes.
struct ConditionCase {
  const char* Name;
  int32_t Key;
  int32_t Value;
  std::function<void()> Setup;
  bool Holds;
};

// Replaces the whole list rather than adding to it, and needs a running record to write to.
void Items(std::vector<int32_t> items) { *SaveLoadScript::Nodes->Items = std::move(items); }
void Skills(std::vector<int32_t> skills) { *SaveLoadScript::Nodes->Skills = std::move(skills); }
void Results(std::vector<int32_t> results) { *SaveLoadScript::Nodes->OpenedResults = std::move(results); }
// Characteristics are numbered from 1, the array from 0.
void Parameter(int32_t characteristic, int32_t value) { GameManager::Parameters[characteristic - 1] = value; }
// A count of 0 still creates an entry, which is not the same as having none: key 22 with threshold
// 0 holds only in the first case.
void Progress(int32_t num, int32_t count) { (*SaveLoadScript::Nodes->StatsProgress)[num] = count; }
void Status(int32_t num, int32_t point) {
  if (!GameManager::StatusesText) GameManager::StatusesText = std::make_shared<ContentMap<StatusScript>>();
  (*GameManager::StatusesText)[num] = std::make_shared<StatusScript>(point, "status");
}
// Stands in for an empty std::function, which would throw when called.
void Nothing() {}

class ConditionKeyTest : public RulesFixture, public ::testing::WithParamInterface<ConditionCase> {};

TEST_P(ConditionKeyTest, HoldsAsTheKeySays) {
  const auto& condition = GetParam();
  condition.Setup();
  LogCapture log;
  EXPECT_EQ(GameController::CheckStat(StatScript(condition.Key, condition.Value)), condition.Holds);
  // A list of one group with one pair must give the same answer as the bare condition.
  EXPECT_EQ(GameController::CheckStat(ConditionList{{StatScript(condition.Key, condition.Value)}}), condition.Holds);
  // A condition that merely fails is an ordinary outcome and must leave no message.
  EXPECT_TRUE(log.Texts().empty());
}

// The keys come in opposite pairs over the same state: 3 and 4 for items, 7 and 8 for skills, 15
// and 16 for opened results, 58 and 59 for the Game21Win flag. A negative number is looked up as
// it stands.
const ConditionCase LIST_CASES[] = {
    {"ItemNeedCarried", 3, 7,
     [] {
       Items({5, 7});
     },
     true},
    {"ItemNeedNotCarried", 3, 7, [] { Items({5}); }, false},
    {"ItemNoNotCarried", 4, 7, Nothing, true},
    {"ItemNoCarried", 4, 7, [] { Items({7}); }, false},
    {"SkillNeedKnown", 7, 12, [] { Skills({12}); }, true},
    {"SkillNeedUnknown", 7, 12, [] { Items({12}); }, false},
    {"SkillNoUnknown", 8, 12, Nothing, true},
    {"SkillNoKnown", 8, 12, [] { Skills({12}); }, false},
    {"ResultKnownSeen", 15, 40, [] { Results({40}); }, true},
    {"ResultKnownUnseen", 15, 40, Nothing, false},
    {"ResultUnknownUnseen", 16, 40, Nothing, true},
    {"ResultUnknownSeen", 16, 40, [] { Results({40}); }, false},
    {"NegativeItemNumber", 3, -7, [] { Items({-7}); }, true},
    {"Game21IsWinWhileWinning", 58, 0, [] { GameManager::Game21Win = true; }, true},
    {"Game21IsWinAfterLoss", 58, 0, Nothing, false},
    {"Game21IsLoseAfterLoss", 59, 0, Nothing, true},
    {"Game21IsLoseWhileWinning", 59, 0, [] { GameManager::Game21Win = true; }, false},
};
// The row's name becomes part of the test name, so it must be unique within its table and hold
// only letters and digits.
INSTANTIATE_TEST_SUITE_P(Lists, ConditionKeyTest, ::testing::ValuesIn(LIST_CASES),
                         [](const auto& info) { return std::string(info.param.Name); });

// Characteristic 3 starts at 0 in the fixture, characteristic 1 at 10.
const ConditionCase CHARACTERISTIC_CASES[] = {
    {"EqualsZero", 18, 3000, Nothing, true},
    {"EqualsOtherValue", 18, 3001, Nothing, false},
    {"EqualsFive", 18, 2005, Nothing, true},
    {"EqualsNegativeOperandComparesMinusFive", 18, -2005, [] { Parameter(2, -5); }, true},
    {"EqualsNegativeOperandIsNotFive", 18, -2005, Nothing, false},
    {"MoreThanZeroAtZero", 41, 3000, Nothing, false},
    {"MoreThanMinusOneAtZero", 41, -3001, Nothing, true},
    {"MoreThanNine", 41, 1009, Nothing, true},
    {"MoreThanTen", 41, 1010, Nothing, false},
    {"LessThanOne", 42, 3001, Nothing, true},
    {"LessThanZeroAtZero", 42, 3000, Nothing, false},
    {"LessThanMinusOneAtZero", 42, -3001, Nothing, false},
    {"LessThanMinusOneBelow", 42, -3001, [] { Parameter(3, -2); }, true},
    {"ThreeDigitOperand", 42, 4999, Nothing, true},
};
// The last three digits of the value are the operand and the digits before them the
// characteristic, so 2005 compares characteristic 2 with 5. A minus sign belongs to the operand:
// -2005 compares characteristic 2 with -5.
INSTANTIATE_TEST_SUITE_P(Characteristics, ConditionKeyTest, ::testing::ValuesIn(CHARACTERISTIC_CASES),
                         [](const auto& info) { return std::string(info.param.Name); });

// Keys 22 and 23 keep the threshold in the last two digits: 1203 is entry 12 with threshold 3. If
// a status is defined for the entry, its point replaces those digits, so a count of 4 fails
// against point 5 although it exceeds 3. Keys 60, 62 and 63 use three digits: 12005 is entry 12
// and operand 5. Here a minus sign belongs to the entry, not the operand: -1203 asks whether entry
// -12 has reached 3.
const ConditionCase PROGRESS_CASES[] = {
    {"HasDefinedStatusAtPoint", 22, 1203, [] { Status(12, 5), Progress(12, 5); }, true},
    {"HasDefinedStatusAbovePoint", 22, 1203, [] { Status(12, 5), Progress(12, 9); }, true},
    {"HasDefinedStatusIgnoresDigits", 22, 1203, [] { Status(12, 5), Progress(12, 4); }, false},
    {"HasUndefinedStatusUsesDigits", 22, 1203, [] { Progress(12, 3); }, true},
    {"HasUndefinedStatusBelowDigits", 22, 1203, [] { Progress(12, 2); }, false},
    {"HasWithoutEntry", 22, 1200, Nothing, false},
    {"HasZeroThresholdWithEntry", 22, 1200, [] { Progress(12, 0); }, true},
    {"HasNegativeOperand", 22, -1203, [] { Progress(-12, 3); }, true},
    {"HasNegativeOperandOtherEntry", 22, -1203, [] { Progress(12, 3); }, false},
    {"NoWithoutEntry", 23, 1203, Nothing, true},
    {"NoBelowThreshold", 23, 1203, [] { Progress(12, 2); }, true},
    {"NoAtThreshold", 23, 1203, [] { Progress(12, 3); }, false},
    {"NoDefinedStatus", 23, 1203, [] { Status(12, 5), Progress(12, 4); }, true},
    {"NoNegativeOperand", 23, -1203, [] { Progress(-12, 2); }, true},
    {"IsEqual", 60, 12005, [] { Progress(12, 5); }, true},
    {"IsOther", 60, 12005, [] { Progress(12, 4); }, false},
    {"IsWithoutEntry", 60, 12000, Nothing, false},
    {"IsNegativeOperandComparesAbsolute", 60, -12005, [] { Progress(-12, 5); }, true},
    {"IsNegativeProgress", 60, 12005, [] { Progress(12, -5); }, false},
    {"MoreAbove", 62, 12004, [] { Progress(12, 5); }, true},
    {"MoreEqual", 62, 12005, [] { Progress(12, 5); }, false},
    {"MoreWithoutEntry", 62, 12000, Nothing, false},
    {"MoreNegativeOperand", 62, -12004, [] { Progress(-12, 5); }, true},
    {"LessBelow", 63, 12006, [] { Progress(12, 5); }, true},
    {"LessEqual", 63, 12005, [] { Progress(12, 5); }, false},
    {"LessWithoutEntry", 63, 12000, Nothing, true},
    {"LessNegativeOperand", 63, -12006, [] { Progress(-12, 5); }, true},
};
// A missing entry is not read as a count of 0 throughout: key 60 fails even against 0, while 23
// and 63 hold.
INSTANTIATE_TEST_SUITE_P(Progress, ConditionKeyTest, ::testing::ValuesIn(PROGRESS_CASES),
                         [](const auto& info) { return std::string(info.param.Name); });

// Key 30 holds if at least one answer of the event has conditions that hold; key 51 holds if the
// conditions of the answer fail. In the last row events 300 and 200 both have an answer 5. Event
// 300 was added first, so its failing 3;7 decides and the key holds; the unconditional answer of
// event 200 would have given the opposite.
const ConditionCase NESTED_CASES[] = {
    {"EventHasAnswerThatHolds", 30, 100,
     [] {
       RulesFixture::AddEvent(100, {"3;7", "4;7"});
     },
     true},
    {"EventHasNoAnswerThatHolds", 30, 100,
     [] {
       RulesFixture::AddEvent(100, {"3;7", "7;2"});
     },
     false},
    {"EventHasAnswerOnceItemCarried", 30, 100, [] { RulesFixture::AddEvent(100, {"3;7"}), Items({7}); }, true},
    {"EventWithoutAnswers", 30, 100, [] { RulesFixture::AddEvent(100, {}); }, false},
    {"EventWithAnswerWithoutConditions", 30, 100, [] { RulesFixture::AddEvent(100, {""}); }, true},
    {"AnswerNotShownWhenItsConditionsFail", 51, 5, [] { RulesFixture::AddEvent(200, {"3;7"}, 5); }, true},
    {"AnswerShownWhenItsConditionsHold", 51, 5, [] { RulesFixture::AddEvent(200, {"3;7"}, 5), Items({7}); }, false},
    {"AnswerOfTheFirstEventInLoadOrder", 51, 5,
     [] { RulesFixture::AddEvent(300, {"3;7"}, 5), RulesFixture::AddEvent(200, {""}, 5); }, true},
};
INSTANTIATE_TEST_SUITE_P(Nested, ConditionKeyTest, ::testing::ValuesIn(NESTED_CASES),
                         [](const auto& info) { return std::string(info.param.Name); });

class ConditionTest : public RulesFixture {};

TEST_F(ConditionTest, EveryOtherKeyIsReportedAndDoesNotHold) {
  // These are the keys with a meaning as conditions. A newly supported key within the tested range
  // has to be added here.
  const std::set<int32_t> conditions = {3, 4, 7, 8, 15, 16, 18, 22, 23, 30, 41, 42, 51, 58, 59, 60, 62, 63};
  for (int32_t key = -2; key <= 70; ++key) {
    if (conditions.contains(key)) continue;
    // A fresh capture for each key keeps the expected log down to one message.
    LogCapture log;
    EXPECT_FALSE(GameController::CheckStat(StatScript(key, 0))) << key;
    EXPECT_EQ(log.Errors(), std::vector<std::string>{"Кондишен '" + std::to_string(key) + "' не забит"});
  }
}

TEST_F(ConditionTest, GroupsAreAllRequiredAndPairsAreAlternatives) {
  struct ListCase {
    const char* Cell;
    bool WithoutItem;
    bool WithItem;
  };
  // In a cell $ separates groups and # separates the pairs within one. For 4;7#3;9$3;7 without
  // item 7, the first group holds through 4;7 but the second fails; with the item, the second
  // holds but the first fails, so the list never does.
  const ListCase cases[] = {
      {"", true, true},         {"4;7", true, false},         {"3;7#4;7", true, true},       {"3;7$4;7", false, false},
      {"3;7$8;1", false, true}, {"3;9#3;7$8;1", false, true}, {"4;7#3;9$3;7", false, false},
  };
  for (const auto& list : cases) {
    const ConditionList conditions = CellSyntax::ParseConditionList(list.Cell);
    // The state carries over between rows, so both item lists are set anew for each.
    Items({});
    EXPECT_EQ(GameController::CheckStat(conditions), list.WithoutItem) << list.Cell;
    Items({7});
    EXPECT_EQ(GameController::CheckStat(conditions), list.WithItem) << list.Cell;
  }
}

TEST_F(ConditionTest, AnEffectKeyInAGroupIsReportedButAnotherPairCanHold) {
  LogCapture log;
  // Key 1 is no condition, so its pair is reported and fails; 4;7 then holds because item 7 is not
  // carried.
  EXPECT_TRUE(GameController::CheckStat(CellSyntax::ParseConditionList("1;5#4;7")));
  EXPECT_EQ(log.Errors(), std::vector<std::string>{"Кондишен '1' не забит"});
}

TEST_F(ConditionTest, EvaluationStopsOnceTheOutcomeIsKnown) {
  LogCapture log;
  // The second pair of a group that already holds, and every group after one that fails, go unread.
  EXPECT_TRUE(GameController::CheckStat(CellSyntax::ParseConditionList("4;7#1;1")));
  EXPECT_FALSE(GameController::CheckStat(CellSyntax::ParseConditionList("3;7$1;2")));
  // Key 1 logs an error whenever it is read, so an empty log proves that both later pairs were
  // skipped.
  EXPECT_TRUE(log.Texts().empty());
}

// A group needs one pair that holds and this one has none, unlike the empty cell in the table
// above, which holds.
TEST_F(ConditionTest, AnEmptyGroupNeverHolds) { EXPECT_FALSE(GameController::CheckStat(ConditionList{{}})); }

struct MissingCase {
  const char* Name;
  int32_t Key;
  int32_t Value;
  std::string Message;
};

class ConditionMissingTest : public RulesFixture, public ::testing::WithParamInterface<MissingCase> {};

TEST_P(ConditionMissingTest, IsReportedAndDoesNotHold) {
  const auto& missing = GetParam();
  // With an event and an answer loaded, the numbers 999 and 77 are missing from existing content
  // rather than from an empty game.
  AddEvent(100, {""}, 5);
  LogCapture log;
  EXPECT_FALSE(GameController::CheckStat(StatScript(missing.Key, missing.Value)));
  EXPECT_EQ(log.Errors(), std::vector<std::string>{missing.Message});
}

// The characteristic rows follow the three-digit split: 5 names characteristic 0, 5001 names 5,
// and -9001 is reported as 9 without its sign.
INSTANTIATE_TEST_SUITE_P(
    Missing, ConditionMissingTest,
    ::testing::Values(
        MissingCase{"Event", 30, 999, "Кондишен '30' ссылается на отсутствующее событие '999'"},
        MissingCase{"Answer", 51, 77, "Кондишен '51' ссылается на отсутствующий ответ '77'"},
        MissingCase{"CharacteristicZero", 18, 5, "Кондишен '18' ссылается на отсутствующую характеристику '0'"},
        MissingCase{"CharacteristicBeyond", 41, 5001, "Кондишен '41' ссылается на отсутствующую характеристику '5'"},
        MissingCase{"CharacteristicNegative", 42, -9001,
                    "Кондишен '42' ссылается на отсутствующую характеристику '9'"}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(ConditionTest, NoContentAtAllMeansNothingToFind) {
  LogCapture log;
  EXPECT_FALSE(GameController::CheckStat(StatScript(30, 1)));
  EXPECT_FALSE(GameController::CheckStat(StatScript(51, 1)));
  // One message for each call: absent content is reported just like an unknown number.
  EXPECT_EQ(log.Errors().size(), 2u);
}

TEST_F(ConditionTest, NoRunningRecordReadsAsEmptyLists) {
  // Without a record, tests for having something fail and tests for lacking it hold; key 63 counts
  // the missing entry as less than 1.
  SaveLoadScript::Nodes.reset();
  EXPECT_FALSE(GameController::CheckStat(StatScript(3, 7)));
  EXPECT_TRUE(GameController::CheckStat(StatScript(4, 7)));
  EXPECT_FALSE(GameController::CheckStat(StatScript(22, 1201)));
  EXPECT_TRUE(GameController::CheckStat(StatScript(63, 12001)));
}

TEST_F(ConditionTest, AnswersThatTestThemselvesStopAtADepthAndSayWhy) {
  // Answer 5 depends on key 51 for itself, and event 200 below has an answer that depends on the
  // same event, so neither check could end without a limit.
  AddEvent(100, {"51;5"}, 5);
  AddEvent(200, {"30;200"});
  LogCapture log;
  // Only the log is checked for this call: key 51 negates the nested outcome, so the result flips
  // with each level of nesting.
  GameController::CheckStat(StatScript(51, 5));
  EXPECT_FALSE(GameController::CheckStat(StatScript(30, 200)));
  // Each loop is reported once, not once for every level it unwinds through.
  EXPECT_EQ(log.Errors(), (std::vector<std::string>{"Кондишен '51' со значением '5' зациклен",
                                                    "Кондишен '30' со значением '200' зациклен"}));
  // The guard unwinds fully: an ordinary nested test right after still works.
  AddEvent(300, {""});
  EXPECT_TRUE(GameController::CheckStat(StatScript(30, 300)));
}

}  // namespace
}  // namespace quenwick
