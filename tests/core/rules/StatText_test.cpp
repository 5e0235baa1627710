/*
 * Checks the text shown for an effect, which GameController::GetStatText works out from the state
 * before SetStat changes it. The result takes three forms: a text, an empty text when a
 * characteristic exists but would not move, and nullopt when there is nothing to announce, such as
 * an item already carried. Items, skills and titles are worded from the localization table that
 * the fixture fills, while characteristic changes are drawn as sprite tags. A table of cases
 * covers the plain results, and separate tests cover side effects and missing data.
 */
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "RulesFixture.h"
#include "support/LogCapture.h"

namespace quenwick {
namespace {

using testing::LogCapture;
using testing::RulesFixture;
using Calls = std::vector<std::string>;

std::string Repeat(const std::string& tag, int count) {
  std::string text;
  for (int i = 0; i < count; ++i) text += tag;
  return text;
}
const std::string ADD_1 = "<sprite name=\"AddParameter_1\">";
const std::string ADD_2 = "<sprite name=\"AddParameter_2\">";
const std::string REMOVE_3 = "<sprite name=\"RemoveParameter_3\">";
const std::string REMOVE_4 = "<sprite name=\"RemoveParameter_4\">";

class StatTextTest : public RulesFixture {
 public:
  void SetUp() override {
    RulesFixture::SetUp();
    GameManager::LocalizeText = std::make_shared<LocalizeTextMap>();
    // Keys join a prefix and the object's number, as in ITEM_5. A number without a key here, such
    // as 6, takes the missing-text route.
    for (const auto& [key, text] : std::vector<std::pair<std::string, std::string>>{{"ITEM_ADD", "Found"},
                                                                                    {"ITEM_REMOVE", "Lost"},
                                                                                    {"ITEM_5", "Rope"},
                                                                                    {"SKILL_ADD", "Learnt"},
                                                                                    {"SKILL_REMOVE", "Forgot"},
                                                                                    {"SKILL_12", "Climbing"},
                                                                                    {"TITLE_ADD", "Title"},
                                                                                    {"TITLE_20", "Wanderer"}}) {
      (*GameManager::LocalizeText)[key]["en_US"] = text;
    }
    SaveLoadScript::NodesData->Language = "en_US";
  }
};

struct TextCase {
  // Becomes part of the test's name, so it must be unique and hold only letters, digits and
  // underscores.
  const char* Name;
  int32_t Stat;
  int32_t Value;
  std::function<void()> Setup;
  // An empty string and nullopt are different expectations and must not be swapped.
  std::optional<std::string> Text;
};

void Nothing() {}
// Characteristics count from 1 and the list from 0, so Parameter(3, 2) sets Parameters[2].
void Parameter(int32_t characteristic, int32_t value) { GameManager::Parameters[characteristic - 1] = value; }

// WithParamInterface adds the parameter to an existing fixture; TestWithParam would bring in a
// second ::testing::Test base.
class StatTextCaseTest : public StatTextTest, public ::testing::WithParamInterface<TextCase> {};

TEST_P(StatTextCaseTest, DescribesTheChangeBeforeItHappens) {
  const auto& text = GetParam();
  text.Setup();
  // Copied after Setup, so the comparison below catches only changes made by GetStatText itself.
  const auto parameters = GameManager::Parameters;
  LogCapture log;
  EXPECT_EQ(GameController::GetStatText(text.Stat, text.Value), text.Text);
  // Even an unknown opcode such as 70 has to stay silent.
  EXPECT_TRUE(log.Texts().empty());
  EXPECT_EQ(GameManager::Parameters, parameters);
  EXPECT_TRUE(Run().Items->size() <= 1 && Run().Skills->size() <= 1);
}

// The operand's thousands name the characteristic and the rest is the amount: -3005 at value 2 can
// lose only 2. For opcode 48 a positive operand sets a floor and a negative one a ceiling, so
// -4010 takes 15 down to 10, five sprites. Up to eight sprites are written out; past that, six
// appear with a count that includes the sixth. A gain of 9 shows x 4, as 5 + 4 = 9, and going from
// 4 to 999 is 995, hence x 990.
INSTANTIATE_TEST_SUITE_P(
    Texts, StatTextCaseTest,
    ::testing::Values(
        TextCase{"GainThree", 1, 1003, Nothing, Repeat(ADD_1, 3)},
        TextCase{"LossCappedAtTheValue", 1, -3005, [] { Parameter(3, 2); }, Repeat(REMOVE_3, 2)},
        TextCase{"LossWithinTheValue", 1, -3002, [] { Parameter(3, 6); }, Repeat(REMOVE_3, 2)},
        TextCase{"LossAtZeroShowsNothing", 1, -3005, Nothing, std::string()},
        TextCase{"NoChange", 1, 2000, Nothing, std::string()},
        TextCase{"GainOnAHiddenCharacteristicCountsOnlyTheChange", 1, 2002, Nothing, Repeat(ADD_2, 2)},
        TextCase{"RestoreAlreadyThere", 48, 2010, [] { Parameter(2, 10); }, std::string()},
        TextCase{"RestoreRaises", 48, 2010, [] { Parameter(2, 7); }, Repeat(ADD_2, 3)},
        TextCase{"RestoreCaps", 48, -4010, [] { Parameter(4, 15); }, Repeat(REMOVE_4, 5)},
        TextCase{"RestoreCapAbove", 48, -4010, [] { Parameter(4, 3); }, std::string()},
        TextCase{"RestoreZero", 48, 4000, Nothing, std::string()},
        TextCase{"RestoreAsFarAsALineHolds", 48, 2008, [] { Parameter(2, 0); }, Repeat(ADD_2, 8)},
        TextCase{"RestoreFarIsCounted", 48, 2999, [] { Parameter(2, 4); }, Repeat(ADD_2, 6) + " x 990"},
        TextCase{"RestoreDownFromAHugeValueIsCounted", 48, -4001, [] { Parameter(4, 2000000000); },
                 Repeat(REMOVE_4, 6) + " x 1999999994"},
        TextCase{"GainPastALineIsCounted", 1, 1009, Nothing, Repeat(ADD_1, 6) + " x 4"},
        TextCase{"LossPastALineIsCounted", 1, -3050, [] { Parameter(3, 20); }, Repeat(REMOVE_3, 6) + " x 15"},
        TextCase{"ItemAdd", 2, 5, Nothing, std::string("Found\r\nRope")},
        TextCase{"ItemAddCarried", 2, 5, [] { *SaveLoadScript::Nodes->Items = {5}; }, std::nullopt},
        TextCase{"ItemRemove", 5, 5, [] { *SaveLoadScript::Nodes->Items = {5}; }, std::string("Lost\r\nRope")},
        TextCase{"ItemRemoveNotCarried", 5, 5, Nothing, std::nullopt},
        TextCase{"SkillAdd", 6, 12, Nothing, std::string("Learnt\r\nClimbing")},
        TextCase{"SkillAddKnown", 6, 12, [] { *SaveLoadScript::Nodes->Skills = {12}; }, std::nullopt},
        TextCase{"SkillRemove", 13, 12, [] { *SaveLoadScript::Nodes->Skills = {12}; },
                 std::string("Forgot\r\nClimbing")},
        TextCase{"SkillRemoveUnknown", 13, 12, Nothing, std::nullopt},
        TextCase{"TitleAdd", 9, 20, Nothing, std::string("Title\r\nWanderer")},
        TextCase{"OtherOpcode", 14, 1, Nothing, std::nullopt}, TextCase{"ConditionKey", 3, 5, Nothing, std::nullopt},
        TextCase{"UnknownOpcode", 70, 5, Nothing, std::nullopt}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(StatTextTest, TheSpriteTagIsWrittenOutExactly) {
  EXPECT_EQ(GameController::GetStatText(1, 3001), std::string("<sprite name=\"AddParameter_3\">"));
  Parameter(2, 4);
  EXPECT_EQ(GameController::GetStatText(1, -2001), std::string("<sprite name=\"RemoveParameter_2\">"));
}

// For titles GetStatText has a side effect: it tells the host. SetStat between the two requests
// logs nothing, so both entries come from asking for the text.
TEST_F(StatTextTest, TitleTellsTheScreenEveryTimeEvenBeforeItIsEarned) {
  GameManager::TitlesText = std::make_shared<IntMap>(IntMap{{20, 3}});
  GameController::GetStatText(9, 20);
  GameController::SetStat(9, 20);
  GameController::GetStatText(9, 20);
  EXPECT_EQ(Host.Calls, (Calls{"SetTitle 20", "SetTitle 20"}));
}

// One SetStat gives skill 12 progress but does not yet put it in Skills, so the text is still
// given; a skill already listed there would yield nullopt.
TEST_F(StatTextTest, SkillIsNamedWhileItOnlyGainsProgress) {
  GameManager::SkillsText = std::make_shared<IntMap>(IntMap{{12, 3}});
  GameController::SetStat(6, 12);
  EXPECT_EQ(GameController::GetStatText(6, 12), std::string("Learnt\r\nClimbing"));
}

// The lookup's error text takes the place of the item's name, so the first line still says that
// something was found. The log gets the same message without the closing marks.
TEST_F(StatTextTest, MissingTextsShowTheLookupErrorText) {
  LogCapture log;
  EXPECT_EQ(GameController::GetStatText(2, 6), std::string("Found\r\n!!! В локализации нет ключа ITEM_6 !!! "));
  EXPECT_EQ(log.Errors(), Calls{"!!! В локализации нет ключа ITEM_6"});
}

// Characteristic 9 is not defined, and the answer is nullopt, unlike the empty text for one that
// exists but cannot change.
TEST_F(StatTextTest, LossOnACharacteristicThatDoesNotExistShowsNothing) {
  EXPECT_EQ(GameController::GetStatText(1, -9005), std::nullopt);
  EXPECT_EQ(GameController::GetStatText(48, 9005), std::nullopt);
}

// A missing record counts as carrying nothing: gaining item 5 is announced and losing it is not.
TEST_F(StatTextTest, WithoutARunningRecordNothingIsCarried) {
  SaveLoadScript::Nodes.reset();
  EXPECT_EQ(GameController::GetStatText(2, 5), std::string("Found\r\nRope"));
  EXPECT_EQ(GameController::GetStatText(5, 5), std::nullopt);
}

}  // namespace
}  // namespace quenwick
