/*
 * Runs single effect opcodes through GameController::SetStat and checks what they change in the
 * run record, in GameManager's static state and in the list of calls the host receives. Table rows
 * carry a setup step and a check step, and one parameterized test runs them all, so a plain effect
 * needs just a new row. The separate tests further down cover what a row can't express: sequences
 * of effects, logged errors, absent host or record, and integer limits. State lives in globals, so
 * a row's setup must put in place whatever its check depends on.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "RulesFixture.h"
#include "support/LogCapture.h"

namespace quenwick {
namespace {

using testing::LogCapture;
using testing::RulesFixture;
using Ints = std::vector<int32_t>;
using Calls = std::vector<std::string>;

// Looks the record up at the moment of the call, so it follows a replaced Nodes pointer. It
// dereferences without a check and must not be called once Nodes has been reset.
NodesV2& Run() { return *SaveLoadScript::Nodes; }

// One row: Setup prepares state, SetStat gets Opcode and Value, Check inspects the result.
// HostCalls is compared whole and in order, so an empty list demands that the host is not called
// at all.
struct EffectCase {
  const char* Name;
  int32_t Opcode;
  int32_t Value;
  std::function<void()> Setup;
  std::function<void()> Check;
  Calls HostCalls;
};

void Nothing() {}

class EffectOpcodeTest : public RulesFixture, public ::testing::WithParamInterface<EffectCase> {};

TEST_P(EffectOpcodeTest, ChangesWhatTheOpcodeSays) {
  const auto& effect = GetParam();
  effect.Setup();
  // Capture begins after Setup, so the check for an empty log covers the effect and Check, not the
  // preparation.
  LogCapture log;
  GameController::SetStat(effect.Opcode, effect.Value);
  effect.Check();
  EXPECT_EQ(Host.Calls, effect.HostCalls);
  EXPECT_TRUE(log.Texts().empty());
}

// Opcode 2 adds an item, 5 removes one and 13 removes a skill. Adding a carried item or removing
// an absent one must leave the host untouched, so the book notice appears for a real addition
// only.
const EffectCase ITEM_AND_SKILL_CASES[] = {
    {"ItemAddNew",
     2,
     5,
     Nothing,
     [] { EXPECT_EQ(*Run().Items, Ints{5}); },
     {"AddItem 5", "SetBookTabAndObjectNum 1 5", "BookButtonTrigger NewRecord"}},
    {"ItemAddCarried", 2, 5, [] { *Run().Items = {5}; }, [] { EXPECT_EQ(*Run().Items, Ints{5}); }, {}},
    {"ItemRemoveCarried",
     5,
     5,
     [] {
       *Run().Items = {3, 5, 7};
     },
     [] {
       // The extra parentheses keep the preprocessor from splitting the macro argument at the
       // comma inside the braces. One-element lists such as Ints{5} don't need them.
       EXPECT_EQ(*Run().Items, (Ints{3, 7}));
     },
     {"RemoveItem 5"}},
    {"ItemRemoveNotCarried", 5, 5, [] { *Run().Items = {3}; }, [] { EXPECT_EQ(*Run().Items, Ints{3}); }, {}},
    {"SkillRemoveKnown",
     13,
     12,
     [] { *Run().Skills = {12}; },
     [] { EXPECT_TRUE(Run().Skills->empty()); },
     {"RemoveSkill 12"}},
    {"SkillRemoveUnknown", 13, 12, Nothing, [] { EXPECT_TRUE(Run().Skills->empty()); }, {}},
};
// The row's Name becomes part of the test name, so it must be unique within its table and hold
// only letters and digits.
INSTANTIATE_TEST_SUITE_P(ItemsAndSkills, EffectOpcodeTest, ::testing::ValuesIn(ITEM_AND_SKILL_CASES),
                         [](const auto& info) { return std::string(info.param.Name); });

// Several operands here pack two numbers as hundreds and remainder. Others are one-based and
// stored or passed on one lower, such as sound 3, which reaches the host as 2.
const EffectCase FLOW_CASES[] = {
    {"SoundIsZeroBased", 10, 3, Nothing, Nothing, {"PlaySound 2 1.00"}},
    {"RandomEventTypeAndCountAdded",
     11,
     305,
     [] { GameManager::RandomEventsCount = 2; },
     [] {
       // 305 splits into type 305 / 100 = 3 and count 305 % 100 = 5. The count is added to the 2
       // already there, giving 7.
       EXPECT_EQ(GameManager::RandomEventsType, 3);
       EXPECT_EQ(GameManager::RandomEventsCount, 7);
     },
     {}},
    {"RandomEventNegativeOperand",
     11,
     -305,
     [] { GameManager::RandomEventsCount = 2; },
     [] {
       // Division truncates toward zero and the remainder keeps the sign: -305 gives type -3 and
       // count -5, and 2 - 5 = -3. Flooring would give type -4 instead.
       EXPECT_EQ(GameManager::RandomEventsType, -3);
       EXPECT_EQ(GameManager::RandomEventsCount, -3);
     },
     {}},
    {"ToMap", 14, 99, Nothing, [] { EXPECT_TRUE(GameManager::OpenMap); }, {}},
    {"PauseBeforeEvent",
     20,
     3,
     Nothing,
     [] {
       EXPECT_TRUE(GameManager::PauseBeforeEvent);
       EXPECT_FLOAT_EQ(GameManager::PauseSeconds, 3.0f);
     },
     {}},
    {"BattleEventIsSetNotAdded",
     21,
     412,
     [] { GameManager::BattleEventCount = 5; },
     [] {
       // 412 splits like the random event operand, but the count 12 replaces the earlier 5 where
       // opcode 11 would have made it 17.
       EXPECT_EQ(GameManager::BattleEventType, 4);
       EXPECT_EQ(GameManager::BattleEventCount, 12);
     },
     {}},
    {"BattleEventNegativeOperand",
     21,
     -412,
     Nothing,
     [] {
       EXPECT_EQ(GameManager::BattleEventType, -4);
       EXPECT_EQ(GameManager::BattleEventCount, -12);
     },
     {}},
    {"ChapterNum", 31, 4, Nothing, [] { EXPECT_EQ(GameManager::ChapterNum, 4); }, {}},
    {"DarknessBeforeEvent",
     32,
     250,
     Nothing,
     [] {
       // The split is done on integers: 250 gives a time of 2, not 2.5, and the remainder 50
       // becomes the delay unscaled.
       EXPECT_TRUE(GameManager::DarknessBeforeEvent);
       EXPECT_FLOAT_EQ(GameManager::DarknessBeforeEventTime, 2.0f);
       EXPECT_FLOAT_EQ(GameManager::DarknessBeforeEventDelay, 50.0f);
     },
     {}},
    {"DarknessNegativeOperand",
     32,
     -250,
     Nothing,
     [] {
       EXPECT_FLOAT_EQ(GameManager::DarknessBeforeEventTime, -2.0f);
       EXPECT_FLOAT_EQ(GameManager::DarknessBeforeEventDelay, -50.0f);
     },
     {}},
    {"ChapterEnd", 35, 2, Nothing, [] { EXPECT_EQ(GameManager::ChapterEndNum, 2); }, {}},
    {"GameFinal", 45, 3, Nothing, [] { EXPECT_EQ(GameManager::GameFinalNum, 3); }, {}},
    {"DemoDoesNothing",
     46,
     1,
     [] { GameManager::CurrentEventNum = 8; },
     [] { EXPECT_EQ(GameManager::CurrentEventNum, 8); },
     {}},
    {"RemoveAllMusic",
     54,
     0,
     [] {
       GameManager::MusicTracks = {1, 2};
     },
     [] { EXPECT_TRUE(GameManager::MusicTracks.empty()); },
     {}},
    {"AddMusicIsZeroBased",
     55,
     4,
     [] { GameManager::NewMusicTracks = {1}; },
     [] {
       // Operand 4 is stored as 3 and goes behind the track already waiting.
       EXPECT_EQ(GameManager::NewMusicTracks, (Ints{1, 3}));
     },
     {}},
    {"AutoSave", 61, 0, Nothing, [] { EXPECT_TRUE(GameManager::AutoSave); }, {}},
};
INSTANTIATE_TEST_SUITE_P(Flow, EffectOpcodeTest, ::testing::ValuesIn(FLOW_CASES),
                         [](const auto& info) { return std::string(info.param.Name); });

// A missing entry counts as 0 for opcodes 19 and 25, so the first decrease stores -1 and the first
// add stores 1. In RemoveMissing the entry under 41 is a witness: a size of 1 shows that it
// survived and that no entry for 40 was created.
const EffectCase STATUS_CASES[] = {
    {"DecreaseCreatesMinusOne", 19, 40, Nothing, [] { EXPECT_EQ(Run().StatsProgress->at(40), -1); }, {}},
    {"DecreaseExisting",
     19,
     40,
     [] { (*Run().StatsProgress)[40] = 3; },
     [] { EXPECT_EQ(Run().StatsProgress->at(40), 2); },
     {}},
    {"AddCreatesOne", 25, 40, Nothing, [] { EXPECT_EQ(Run().StatsProgress->at(40), 1); }, {}},
    {"AddExisting",
     25,
     40,
     [] { (*Run().StatsProgress)[40] = 3; },
     [] { EXPECT_EQ(Run().StatsProgress->at(40), 4); },
     {}},
    {"RemoveExisting",
     26,
     40,
     [] { (*Run().StatsProgress)[40] = 3; },
     [] { EXPECT_FALSE(Run().StatsProgress->contains(40)); },
     {}},
    {"RemoveMissing",
     26,
     40,
     [] { (*Run().StatsProgress)[41] = 3; },
     [] { EXPECT_EQ(Run().StatsProgress->size(), 1u); },
     {}},
};
INSTANTIATE_TEST_SUITE_P(Statuses, EffectOpcodeTest, ::testing::ValuesIn(STATUS_CASES),
                         [](const auto& info) { return std::string(info.param.Name); });

// Map operands hold the key in the low digits: 1203 stores 12 under 3 (split at 100) and 120003
// stores 120 under 3 (split at 1000). Opcode 64 puts the key in front, so 501 stores 1 under 5.
// Opcode 49 has three parts: 30510 is key 3 with the pair 5 and 10. Negative operands negate key
// and value alike, except for opcode 49, where the key stays positive and just the pair turns
// negative.
const EffectCase RUN_CASES[] = {
    {"CurrentMapIsZeroBased", 24, 3, Nothing, [] { EXPECT_EQ(Run().CurrentMapNum, 2); }, {}},
    {"ImmortalOn", 27, 1, Nothing, [] { EXPECT_TRUE(Run().Immortal); }, {}},
    {"ImmortalOffForAnyOtherValue", 27, 2, [] { Run().Immortal = true; }, [] { EXPECT_FALSE(Run().Immortal); }, {}},
    {"RoadEventsOn", 28, 1, Nothing, [] { EXPECT_TRUE(Run().RoadEventsActive); }, {}},
    {"RoadEventsOff", 28, 0, [] { Run().RoadEventsActive = true; }, [] { EXPECT_FALSE(Run().RoadEventsActive); }, {}},
    {"BuildingShow",
     33,
     6,
     [] { *Run().MapActiveBuildings = {2}; },
     [] {
       // A shown building goes to the end of the list; BuildingShowTwice covers the duplicate,
       // which is not appended.
       EXPECT_EQ(*Run().MapActiveBuildings, (Ints{2, 6}));
     },
     {}},
    {"BuildingShowTwice",
     33,
     6,
     [] { *Run().MapActiveBuildings = {6}; },
     [] { EXPECT_EQ(*Run().MapActiveBuildings, Ints{6}); },
     {}},
    {"BuildingHide",
     34,
     6,
     [] {
       *Run().MapActiveBuildings = {6, 2};
     },
     [] { EXPECT_EQ(*Run().MapActiveBuildings, Ints{2}); },
     {}},
    {"CurrentPath", 36, 7, Nothing, [] { EXPECT_EQ(Run().NewMapPath, 7); }, {}},
    {"HeroMapFigureIsZeroBased", 39, 2, Nothing, [] { EXPECT_EQ(Run().HeroMapFigure, 1); }, {}},
    {"MapRandomEventType", 40, 1203, Nothing, [] { EXPECT_EQ(Run().MapRandomEventTypeNum->at(3), 12); }, {}},
    {"MapRandomEventTypeNegative", 40, -1203, Nothing, [] { EXPECT_EQ(Run().MapRandomEventTypeNum->at(-3), -12); }, {}},
    {"GateOpen", 43, 4, Nothing, [] { EXPECT_EQ(*Run().OpenedGates, Ints{4}); }, {}},
    {"GateOpenTwice", 43, 4, [] { *Run().OpenedGates = {4}; }, [] { EXPECT_EQ(*Run().OpenedGates, Ints{4}); }, {}},
    {"GateClose",
     44,
     4,
     [] {
       *Run().OpenedGates = {4, 5};
     },
     [] { EXPECT_EQ(*Run().OpenedGates, Ints{5}); },
     {}},
    {"PathStartEventChange", 47, 120003, Nothing, [] { EXPECT_EQ(Run().PathStartEventChange->at(3), 120); }, {}},
    {"PathStartEventChangeNegative",
     47,
     -120003,
     Nothing,
     [] { EXPECT_EQ(Run().PathStartEventChange->at(-3), -120); },
     {}},
    {"DeathTextNums", 49, 30510, Nothing, [] { EXPECT_EQ(Run().DeathTextNums->at(3), StatScript(5, 10)); }, {}},
    {"DeathTextNumsNegative",
     49,
     -30510,
     Nothing,
     [] { EXPECT_EQ(Run().DeathTextNums->at(3), StatScript(-5, -10)); },
     {}},
    {"DeathTextNumsReplaces",
     49,
     10102,
     [] { (*Run().DeathTextNums)[1] = StatScript(7, 9); },
     [] { EXPECT_EQ(Run().DeathTextNums->at(1), StatScript(1, 2)); },
     {}},
    {"HeroKnown", 64, 501, Nothing, [] { EXPECT_EQ(Run().HeroKnown->at(5), 1); }, {}},
    {"HeroKnownOverwrites",
     64,
     500,
     [] { (*Run().HeroKnown)[5] = 1; },
     [] { EXPECT_EQ(Run().HeroKnown->at(5), 0); },
     {}},
    {"HeroKnownNegative", 64, -501, Nothing, [] { EXPECT_EQ(Run().HeroKnown->at(-5), -1); }, {}},
};
INSTANTIATE_TEST_SUITE_P(Run, EffectOpcodeTest, ::testing::ValuesIn(RUN_CASES),
                         [](const auto& info) { return std::string(info.param.Name); });

class EffectTest : public RulesFixture {};

TEST_F(EffectTest, ConditionKeysAndUnknownNumbersAreReportedAndChangeNothing) {
  // These 18 numbers are condition keys that SetStat refuses as effects. Turning one into an
  // effect means removing it here and lowering the count expected in the test without a host or
  // record.
  const std::set<int32_t> conditionOnly = {3, 4, 7, 8, 15, 16, 18, 22, 23, 30, 41, 42, 51, 58, 59, 60, 62, 63};
  std::vector<int32_t> opcodes(conditionOnly.begin(), conditionOnly.end());
  // Numbers outside the known range, negative and zero included, must take the same reporting
  // path.
  for (int32_t opcode : {-1, 0, 65, 70, 1000}) opcodes.push_back(opcode);
  for (int32_t opcode : opcodes) {
    *Run().Items = {1};
    *Run().Skills = {2};
    GameManager::Parameters = {10, 5, 0, 3};
    // A fresh capture for each opcode lets the comparison demand exactly one error, with the full
    // text and number.
    LogCapture log;
    GameController::SetStat(opcode, 1);
    EXPECT_EQ(log.Errors(), Calls{"Тип " + std::to_string(opcode) + " не забит в SetStat"});
    EXPECT_EQ(*Run().Items, Ints{1});
    EXPECT_EQ(*Run().Skills, Ints{2});
    EXPECT_EQ(GameManager::Parameters, (Ints{10, 5, 0, 3}));
  }
  // Calls are not cleared between rounds, so one check after the loop covers all the opcodes.
  EXPECT_TRUE(Host.Calls.empty());
}

// With the button hidden, the item is still added and announced to the host, but the two book
// calls that follow in ItemAddNew are missing.
TEST_F(EffectTest, TheBookNoticeNeedsAShownBookButton) {
  Host.BookButtonShown = false;
  GameController::SetStat(2, 5);
  EXPECT_EQ(Host.Calls, Calls{"AddItem 5"});
}

TEST_F(EffectTest, WithoutAHostOrARunningRecordEffectsAreSkippedSafely) {
  // Without a host the item must still reach the run record; only the call to the host drops out.
  GameManager::CanvasGame = nullptr;
  GameController::SetStat(2, 5);
  GameController::SetStat(10, 1);
  EXPECT_EQ(*Run().Items, Ints{5});
  // From here on Run() would dereference null, so the remaining checks use GameManager's state and
  // the log.
  SaveLoadScript::Nodes.reset();
  LogCapture log;
  // Sweeps the whole opcode range with one operand to show that no effect depends on the record
  // being there. OpenMap turning true proves that effects outside the record still ran.
  for (int32_t opcode = 1; opcode <= 64; ++opcode) GameController::SetStat(opcode, 1001);
  EXPECT_TRUE(GameManager::OpenMap);
  // Only the condition keys complain about being effects; the rest ran or were skipped.
  const auto errors = log.Errors();
  // Matching by the end of the text leaves out errors of other kinds, which some opcodes may log
  // for this operand.
  EXPECT_EQ(std::count_if(errors.begin(), errors.end(),
                          [](const std::string& text) { return text.ends_with(" не забит в SetStat"); }),
            18);
}

// The collections are pointers that can be null in a loaded record. An effect has to create the
// collection before writing, and the value written must then be found in it.
TEST_F(EffectTest, RecordsReadFromOldSavesGetTheCollectionAnEffectWrites) {
  Run().MapActiveBuildings.reset();
  Run().StatsProgress.reset();
  Run().DeathTextNums.reset();
  GameController::SetStat(33, 6);
  GameController::SetStat(25, 40);
  GameController::SetStat(49, 10102);
  EXPECT_EQ(*Run().MapActiveBuildings, Ints{6});
  EXPECT_EQ(Run().StatsProgress->at(40), 1);
  EXPECT_EQ(Run().DeathTextNums->at(1), StatScript(1, 2));
}

TEST_F(EffectTest, RepeatedAddsAndRemovesAreHarmless) {
  // An opened gate is entered once however often the effect runs. The item in the next loop was
  // never carried, so its removal finds nothing.
  for (int i = 0; i < 3; ++i) GameController::SetStat(43, 4);
  for (int i = 0; i < 3; ++i) GameController::SetStat(5, 9);
  EXPECT_EQ(*Run().OpenedGates, Ints{4});
  EXPECT_TRUE(Run().Items->empty());
}

TEST_F(EffectTest, CountersSaturateInsteadOfOverflowing) {
  GameManager::RandomEventsCount = INT32_MAX - 1;
  // 199 adds a count of 99 to a counter one below the limit, so a plain sum would overflow.
  GameController::SetStat(11, 199);
  EXPECT_EQ(GameManager::RandomEventsCount, INT32_MAX);
  // Converting to a zero-based sound number subtracts 1, which would overflow at the lowest value.
  // The result stays at that value instead.
  GameController::SetStat(10, INT32_MIN);
  EXPECT_EQ(Host.Calls, Calls{"PlaySound -2147483648 1.00"});
}

}  // namespace
}  // namespace quenwick
