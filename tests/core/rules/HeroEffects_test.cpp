/*
 * Checks the SetStat effects that concern the hero: characteristics, skills, titles, hero changes
 * and descriptions. Operands pack a target and an amount into one integer, and the tests fix how
 * these are split, including for negative numbers. Changing a characteristic can also reveal it,
 * set the death flag and trigger an armed event jump, so several tests run effects in sequence on
 * the same state. Most results land in the run record or GameManager, whereas titles go into the
 * profile, which is also written to the store.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RulesFixture.h"
#include "core/save/SaveFakes.h"
#include "support/LogCapture.h"

namespace quenwick {
namespace {

using testing::LogCapture;
using testing::RulesFixture;
using Ints = std::vector<int32_t>;
using Calls = std::vector<std::string>;

class HeroEffectTest : public RulesFixture {
 public:
  // Replaces the list of shown characteristics. The numbers are one-based, so characteristic 2 is
  // Parameters[1].
  void Visible(Ints characteristics) { *Run().VisibleParameters = std::move(characteristics); }
};

// One addition. Operand is characteristic times 1000 plus the change, and a minus sign applies to
// the change only: -3010 takes 10 from characteristic 3.
struct AddCase {
  const char* Name;
  Ints Visible;
  Ints Parameters;
  int32_t Operand;
  Ints ExpectedParameters;
  Ints ExpectedVisible;
  bool Death;
};

class CharacteristicAddTest : public HeroEffectTest, public ::testing::WithParamInterface<AddCase> {};

// A hidden characteristic is first set to its start value and shown, and then changed: operand
// 3005 turns a stored 0 into 6 + 5 = 11. A visible one changes from its current value, so 2
// becomes 7. Results below zero stop at 0, which kills for characteristics 1 and 3 but not for 2.
// A newly shown number goes to the end of the list.
TEST_P(CharacteristicAddTest, FollowsTheSteps) {
  const auto& add = GetParam();
  Visible(add.Visible);
  GameManager::Parameters = add.Parameters;
  // Starts from the opposite of the expected flag, so the effect has to write it in both
  // directions.
  GameManager::IsDeath = !add.Death;
  GameController::SetStat(GameManager::STAT_CHARACTERISTICS_ADD, add.Operand);
  EXPECT_EQ(GameManager::Parameters, add.ExpectedParameters);
  EXPECT_EQ(*Run().VisibleParameters, add.ExpectedVisible);
  EXPECT_EQ(GameManager::IsDeath, add.Death);
  // One refresh per effect, even when the change is zero.
  EXPECT_EQ(Host.Calls, Calls{"UpdateParameters"});
}

// Start values: 10, 5, 6, 0; characteristics 1 and 3 kill at 0.
INSTANTIATE_TEST_SUITE_P(
    Steps, CharacteristicAddTest,
    ::testing::Values(AddCase{"HiddenShowsWithStartValueFirst", {}, {10, 5, 0, 3}, 3005, {10, 5, 11, 3}, {3}, false},
                      AddCase{"VisibleAddsToItsValue", {3}, {10, 5, 2, 3}, 3005, {10, 5, 7, 3}, {3}, false},
                      AddCase{"LossStopsAtZeroAndKills", {3}, {10, 5, 4, 3}, -3010, {10, 5, 0, 3}, {3}, true},
                      AddCase{"ZeroOnAHarmlessCharacteristic", {2}, {10, 5, 0, 3}, -2010, {10, 0, 0, 3}, {2}, false},
                      AddCase{"NegativeOperandOnFirst", {1}, {10, 5, 0, 3}, -1003, {7, 5, 0, 3}, {1}, false},
                      AddCase{"ZeroChangeAtZeroStillKills", {1}, {0, 5, 0, 3}, 1000, {0, 5, 0, 3}, {1}, true},
                      AddCase{"HiddenLossFromStartValue", {}, {10, 5, 0, 3}, -3002, {10, 5, 4, 3}, {3}, false},
                      AddCase{"VisibleListKeepsOrder", {4, 1}, {10, 5, 0, 3}, 2001, {10, 6, 0, 3}, {4, 1, 2}, false}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(HeroEffectTest, ALaterChangeOnAnotherCharacteristicClearsADeath) {
  Visible({1, 2, 3});
  GameManager::Parameters = {10, 5, 4, 3};
  GameController::SetStat(1, -3010);
  EXPECT_TRUE(GameManager::IsDeath);
  // Characteristic 3 is still at 0 here. The flag reflects the latest change alone, so a deadly
  // effect has to be acted on before another one runs.
  GameController::SetStat(1, 2001);
  EXPECT_FALSE(GameManager::IsDeath);
}

TEST_F(HeroEffectTest, CharacteristicAddThatNamesNothingIsReportedAndIgnored) {
  GameManager::Parameters.push_back(7);  // a fifth value without a definition
  // The pairs are the operand and the characteristic it names: 9 lies beyond the list, 0 lies
  // before it, and 5 has a value but no definition. None of the three may touch a value or refresh
  // the host.
  for (const auto& [operand, c] : std::vector<std::pair<int32_t, int32_t>>{{9001, 9}, {5, 0}, {-5001, 5}}) {
    LogCapture log;
    GameController::SetStat(1, operand);
    EXPECT_EQ(log.Errors(),
              Calls{"Тип 1 в SetStat ссылается на отсутствующую характеристику '" + std::to_string(c) + "'"});
  }
  EXPECT_EQ(GameManager::Parameters, (Ints{10, 5, 0, 3, 7}));
  EXPECT_TRUE(Run().VisibleParameters->empty());
  EXPECT_TRUE(Host.Calls.empty());
}

TEST_F(HeroEffectTest, CharacteristicAddSaturatesAtTheTopOfTheRange) {
  // The characteristic must already be visible, or the effect would put it back to its start value
  // before adding.
  Visible({2});
  GameManager::Parameters[1] = INT32_MAX - 1;
  GameController::SetStat(1, 2999);
  EXPECT_EQ(GameManager::Parameters[1], INT32_MAX);
}

// One operand and the parts expected from it. The last digit is the characteristic, the three
// before it are the value that triggers, and the rest is the event.
struct ArmCase {
  const char* Name;
  int32_t Operand;
  int32_t Characteristic;
  int32_t AtValue;
  int32_t Event;
};

class EventChangeArmTest : public HeroEffectTest, public ::testing::WithParamInterface<ArmCase> {};

// 1230052 splits into event 123, value 005 and characteristic 2. With a minus sign only the
// trigger value becomes negative. 53 has no digits left for the event, which is stored as 0.
TEST_P(EventChangeArmTest, DecodesEventValueAndCharacteristic) {
  const auto& arm = GetParam();
  GameController::SetStat(GameManager::STAT_EVENT_NUM_CHANGE_WHEN_CHARACTERISTIC_X, arm.Operand);
  const auto& triggers = *Run().EventNumChangeWhenCharacteristicX;
  // Stops the test here if the entry is missing, because at() on the next line would throw.
  ASSERT_TRUE(triggers.contains(arm.Characteristic));
  EXPECT_EQ(triggers.at(arm.Characteristic).at(arm.AtValue), arm.Event);
}

INSTANTIATE_TEST_SUITE_P(Operands, EventChangeArmTest,
                         ::testing::Values(ArmCase{"Plain", 1230052, 2, 5, 123},
                                           ArmCase{"Negative", -1230052, 2, -5, 123},
                                           ArmCase{"ThreeDigitValue", 79993, 3, 999, 7},
                                           ArmCase{"NoEvent", 53, 3, 5, 0}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(HeroEffectTest, AnArmedEventJumpFiresWhenTheCharacteristicLandsOnItsValue) {
  Visible({2});
  GameManager::Parameters[1] = 8;
  GameManager::CurrentEventNum = 40;
  // Arms two jumps for characteristic 2: event 123 at value 5 and event 124 at value 1.
  GameController::SetStat(50, 1230052);
  GameController::SetStat(50, 1240012);
  // 8 - 2 = 6 matches neither value, so the event stays at 40. The next loss lands on 5 and jumps
  // to 123.
  GameController::SetStat(1, -2002);
  EXPECT_EQ(GameManager::CurrentEventNum, 40);
  GameController::SetStat(1, -2001);
  EXPECT_EQ(GameManager::CurrentEventNum, 123);
  // The jump is consulted for this characteristic only, and re-arming replaces the event.
  GameManager::CurrentEventNum = 40;
  GameController::SetStat(50, 1250052);
  // A change of zero leaves the value at 5 and still fires the jump, which now leads to the event
  // armed last.
  GameController::SetStat(1, 2000);
  EXPECT_EQ(GameManager::CurrentEventNum, 125);
}

// Operand is characteristic times 1000 plus X. A positive one raises the value to at least X, a
// negative one lowers it to at most X: 4010 turns 3 into 10, and -4010 turns 15 into 10. X = 0
// changes nothing.
struct RestoreCase {
  const char* Name;
  int32_t Value;
  int32_t Operand;
  int32_t Expected;
};

class CharacteristicRestoreTest : public HeroEffectTest, public ::testing::WithParamInterface<RestoreCase> {};

TEST_P(CharacteristicRestoreTest, RaisesOrCaps) {
  const auto& restore = GetParam();
  GameManager::Parameters[3] = restore.Value;
  // Unlike the add effect, a restore leaves the death flag as it is and doesn't show a hidden
  // characteristic.
  GameManager::IsDeath = true;
  GameController::SetStat(GameManager::STAT_CHARACTERISTIC_RESTORED_TO_X, restore.Operand);
  EXPECT_EQ(GameManager::Parameters[3], restore.Expected);
  EXPECT_TRUE(GameManager::IsDeath);
  EXPECT_TRUE(Run().VisibleParameters->empty());
  // The host is refreshed even in the cases where the value stays the same.
  EXPECT_EQ(Host.Calls, Calls{"UpdateParameters"});
}

INSTANTIATE_TEST_SUITE_P(
    Steps, CharacteristicRestoreTest,
    ::testing::Values(RestoreCase{"RaisedToX", 3, 4010, 10}, RestoreCase{"AlreadyAbove", 12, 4010, 12},
                      RestoreCase{"CappedToX", 15, -4010, 10}, RestoreCase{"BelowTheCapStays", 3, -4010, 3},
                      RestoreCase{"AtTheCapStays", 10, -4010, 10}, RestoreCase{"ZeroDoesNothing", 0, 4000, 0},
                      RestoreCase{"RaisedToOne", 0, 4001, 1}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(HeroEffectTest, RestoreOfAMissingCharacteristicIsReported) {
  LogCapture log;
  // The operand names characteristic 7, which doesn't exist, so the error carries that number and
  // no refresh follows.
  GameController::SetStat(48, 7010);
  EXPECT_EQ(log.Errors(), Calls{"Тип 48 в SetStat ссылается на отсутствующую характеристику '7'"});
  EXPECT_TRUE(Host.Calls.empty());
}

TEST_F(HeroEffectTest, ParameterShowOnceWithItsStartValue) {
  GameManager::Parameters[1] = 9;
  GameController::SetStat(GameManager::STAT_PARAMETER_SHOW, 2);
  EXPECT_EQ(*Run().VisibleParameters, Ints{2});
  // The first showing discards the stored 9 in favour of the start value 5.
  EXPECT_EQ(GameManager::Parameters[1], 5);
  GameManager::Parameters[1] = 9;
  GameController::SetStat(GameManager::STAT_PARAMETER_SHOW, 2);
  // Characteristic 2 is visible by now, so showing it again keeps the value and sends no second
  // refresh.
  EXPECT_EQ(GameManager::Parameters[1], 9);
  EXPECT_EQ(Host.Calls, Calls{"UpdateParameters"});
  LogCapture log;
  GameController::SetStat(GameManager::STAT_PARAMETER_SHOW, 6);
  EXPECT_EQ(log.Errors(), Calls{"Тип 37 в SetStat ссылается на отсутствующую характеристику '6'"});
}

TEST_F(HeroEffectTest, SkillIsLearntOnTheGrantThatMakesItDue) {
  // The map gives the number of grants a skill needs: skill 12 needs three.
  GameManager::SkillsText = std::make_shared<IntMap>(IntMap{{12, 3}});
  struct Step {
    int32_t Progress;  // 0: no entry
    Ints Skills;
    Calls HostCalls;
  };
  // The steps build on each other. Progress counts 1 and 2, and the third grant learns the skill,
  // removes the entry and puts the notice in the book. A further grant begins counting again
  // without adding the skill twice or calling the host.
  const Step steps[] = {
      {1, {}, {}},
      {2, {}, {}},
      {0, {12}, {"AddSkill 12", "SetBookTabAndObjectNum 2 12", "BookButtonTrigger NewRecord"}},
      {1, {12}, {}},
  };
  for (const auto& step : steps) {
    Host.Calls.clear();
    GameController::SetStat(GameManager::STAT_SKILL_ADD, 12);
    // Asks contains() first because at() throws for a missing key.
    EXPECT_EQ(Progress().contains(12) ? Progress().at(12) : 0, step.Progress);
    EXPECT_EQ(*Run().Skills, step.Skills);
    EXPECT_EQ(Host.Calls, step.HostCalls);
  }
}

TEST_F(HeroEffectTest, SkillNeedingOneGrantIsLearntAtOnce) {
  // Needs of 1 and 0 are both met by the first grant, so no progress entry is left behind.
  GameManager::SkillsText = std::make_shared<IntMap>(IntMap{{12, 1}, {13, 0}});
  GameController::SetStat(6, 12);
  GameController::SetStat(6, 13);
  EXPECT_EQ(*Run().Skills, (Ints{12, 13}));
  EXPECT_TRUE(Progress().empty());
}

// An undefined number must not leave a progress entry, since nothing says how many grants would
// complete it.
TEST_F(HeroEffectTest, UndefinedSkillOrTitleIsReportedAndIgnored) {
  GameManager::SkillsText = std::make_shared<IntMap>();
  LogCapture log;
  GameController::SetStat(6, 12);
  GameController::SetStat(9, 20);
  EXPECT_EQ(log.Errors(), (Calls{"Тип 6 в SetStat ссылается на отсутствующий навык '12'",
                                 "Тип 9 в SetStat ссылается на отсутствующий титул '20'"}));
  EXPECT_TRUE(Progress().empty());
  EXPECT_TRUE(Run().Skills->empty());
  EXPECT_TRUE(SaveLoadScript::NodesData->Titles->empty());
}

TEST_F(HeroEffectTest, TitleIsEarnedIntoTheProfileWhenDue) {
  GameManager::TitlesText = std::make_shared<IntMap>(IntMap{{20, 2}});
  // The profile is separate from the run record: progress is counted in the run, while the earned
  // title is kept here.
  auto& profile = *SaveLoadScript::NodesData;
  GameController::SetStat(GameManager::STAT_TITLE_ADD, 20);
  EXPECT_EQ(Progress().at(20), 1);
  EXPECT_TRUE(profile.Titles->empty());
  EXPECT_TRUE(Host.Calls.empty());
  // The second of two required grants earns the title, sets LastTitle and clears the progress
  // entry.
  GameController::SetStat(GameManager::STAT_TITLE_ADD, 20);
  EXPECT_FALSE(Progress().contains(20));
  EXPECT_EQ(*profile.Titles, Ints{20});
  EXPECT_EQ(profile.LastTitle, 20);
  EXPECT_EQ(Host.Calls, (Calls{"SetBookTabAndObjectNum 3 20", "BookButtonTrigger NewRecord"}));
}

TEST_F(HeroEffectTest, EarningATitleStoresTheProfileAndOnlyThen) {
  auto store = std::make_shared<testing::MemoryPrefsStore>();
  SaveLoadScript::Store = store;
  GameManager::TitlesText = std::make_shared<IntMap>(IntMap{{20, 2}});
  GameController::SetStat(9, 20);
  // The first grant changes nothing but the run's progress, so the profile must not be written
  // yet.
  EXPECT_TRUE(store->WrittenKeys.empty());
  GameController::SetStat(9, 20);
  EXPECT_EQ(store->WrittenKeys, Calls{"Data"});
  // What was stored reads back with the title in it.
  SaveLoadScript::NodesData = std::make_shared<NodesDataV1>();
  // The profile was replaced by an empty one just before, so the title can only come from the
  // stored text.
  ASSERT_TRUE(SaveLoadScript::LoadMob(nullptr, store->Text("Data"), false));
  EXPECT_EQ(*SaveLoadScript::NodesData->Titles, Ints{20});
  EXPECT_EQ(SaveLoadScript::NodesData->LastTitle, 20);
  GameController::SetStat(9, 20);
  // The title is already owned, so this extra grant causes no second write.
  EXPECT_EQ(store->WrittenKeys.size(), 1u);
}

TEST_F(HeroEffectTest, TitleEarnedInAnEarlierRunOnlyClearsItsProgress) {
  GameManager::TitlesText = std::make_shared<IntMap>(IntMap{{20, 2}});
  auto& profile = *SaveLoadScript::NodesData;
  *profile.Titles = {20};
  // A value other than 20, so the test would notice if an owned title were treated as newly
  // earned.
  profile.LastTitle = 7;
  // One more grant would make the title due. Because it is owned already, the entry is dropped and
  // neither the profile nor the host hears of it.
  Progress()[20] = 1;
  GameController::SetStat(9, 20);
  EXPECT_FALSE(Progress().contains(20));
  EXPECT_EQ(*profile.Titles, Ints{20});
  EXPECT_EQ(profile.LastTitle, 7);
  EXPECT_TRUE(Host.Calls.empty());
  // Also when the content no longer defines it.
  GameManager::TitlesText->clear();
  // Ownership has to be checked before the definition is looked up; the other order would log the
  // missing title.
  LogCapture log;
  GameController::SetStat(9, 20);
  EXPECT_TRUE(log.Texts().empty());
}

TEST_F(HeroEffectTest, TitleIntoAProfileWithoutATitleList) {
  GameManager::TitlesText = std::make_shared<IntMap>(IntMap{{20, 1}});
  // The list is a pointer that may be null, and earning a title has to create it.
  SaveLoadScript::NodesData->Titles.reset();
  GameController::SetStat(9, 20);
  EXPECT_EQ(*SaveLoadScript::NodesData->Titles, Ints{20});
}

// 5007 stores 7 under 5. Another value for the same key replaces it, while repeating the stored
// value removes the entry, so applying the effect twice undoes it. A negative operand makes both
// key and value negative.
TEST_F(HeroEffectTest, HeroChangeTogglesAndReplaces) {
  GameController::SetStat(GameManager::STAT_HERO_CHANGE, 5007);
  EXPECT_EQ(Run().HeroChange->at(5), 7);
  GameController::SetStat(GameManager::STAT_HERO_CHANGE, 5008);
  EXPECT_EQ(Run().HeroChange->at(5), 8);
  GameController::SetStat(GameManager::STAT_HERO_CHANGE, 5008);
  EXPECT_FALSE(Run().HeroChange->contains(5));
  GameController::SetStat(GameManager::STAT_HERO_CHANGE, 5007);
  GameController::SetStat(GameManager::STAT_HERO_CHANGE, 5007);
  EXPECT_TRUE(Run().HeroChange->empty());
  GameController::SetStat(GameManager::STAT_HERO_CHANGE, -5007);
  EXPECT_EQ(Run().HeroChange->at(-5), -7);
}

TEST_F(HeroEffectTest, HeroDescriptionsAddedAndRemovedStepByStep) {
  // One effect and the full state expected after it. Steps run on the same record, so their order
  // matters.
  struct Step {
    int32_t Opcode;
    int32_t Operand;
    Ints Characters;
    Ints DescriptionsOf5;  // empty: no entry for 5
    Calls HostCalls;
  };
  // 5001 is description 1 of character 5. The first description also enters the character; a
  // repeated one changes nothing and gives no notice. Removing an unknown description has no
  // effect, and removing the last one takes out both the entry and the character.
  const Step steps[] = {
      {52, 5001, {5}, {1}, {"SetBookTabAndObjectNum 0 5", "BookButtonTrigger NewRecord"}},
      {52, 5001, {5}, {1}, {}},
      {52, 5002, {5}, {1, 2}, {"SetBookTabAndObjectNum 0 5", "BookButtonTrigger NewRecord"}},
      {53, 5003, {5}, {1, 2}, {}},
      {53, 5001, {5}, {2}, {}},
      {53, 5002, {}, {}, {}},
      {53, 5002, {}, {}, {}},
  };
  for (const auto& step : steps) {
    // Cleared for each step, so HostCalls lists that step's calls alone.
    Host.Calls.clear();
    GameController::SetStat(step.Opcode, step.Operand);
    EXPECT_EQ(*Run().Characters, step.Characters) << step.Opcode << " " << step.Operand;
    const auto& descriptions = *Run().HeroNewDescription;
    EXPECT_EQ(descriptions.contains(5), !step.DescriptionsOf5.empty());
    if (descriptions.contains(5)) {
      EXPECT_EQ(descriptions.at(5), step.DescriptionsOf5);
    }
    EXPECT_EQ(Host.Calls, step.HostCalls);
  }
}

TEST_F(HeroEffectTest, HeroDescriptionOfAKnownCharacterKeepsOneEntry) {
  *Run().Characters = {5};
  GameController::SetStat(52, 5001);
  EXPECT_EQ(*Run().Characters, Ints{5});
  // The negative operand counts as a different character, -5 with description -1. Removing it
  // later leaves character 5 in the list.
  GameController::SetStat(52, -5001);
  EXPECT_EQ(*Run().Characters, (Ints{5, -5}));
  EXPECT_EQ(Run().HeroNewDescription->at(-5), Ints{-1});
  GameController::SetStat(53, -5001);
  EXPECT_EQ(*Run().Characters, Ints{5});
}

}  // namespace
}  // namespace quenwick
