/*
 * Checks how the language choice moves between two pieces of static state: LangSystem::_langIndex,
 * which counts from 1 into _langArray, and the language code in the profile,
 * SaveLoadScript::NodesData. SwitchButton steps the index and writes the code to the profile,
 * SetLanguage goes the other way and finds the index for the profile's code, and CheckLang asks
 * whether a code is listed.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/content/LangSystem.h"
#include "core/save/SaveLoadScript.h"
#include "core/state/GameManager.h"

namespace quenwick {
namespace {

class LangSystemLanguageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    GameManager::ResetForTests();
    SaveLoadScript::ResetForTests();
    // The order fixes the numbers used below: en_US is 1, ru_RU is 2 and de_DE is 3.
    LangSystem::_langArray = {"en_US", "ru_RU", "de_DE"};
    LangSystem::_langIndex = 1;
    SaveLoadScript::NodesData = std::make_shared<NodesDataV1>();
  }
  void TearDown() override {
    LangSystem::_langArray.clear();
    LangSystem::_langIndex = 1;
    SaveLoadScript::ResetForTests();
  }
};

struct SwitchCase {
  const char* Name;
  int32_t StartIndex;
  bool Plus;
  int32_t Index;
  std::string Language;
};

class LangSwitchTest : public LangSystemLanguageTest, public ::testing::WithParamInterface<SwitchCase> {};

TEST_P(LangSwitchTest, StepsAndWrapsAndStoresTheChoice) {
  const auto& step = GetParam();
  // Has to come after SetUp(), which puts the index at 1 before each case.
  LangSystem::_langIndex = step.StartIndex;
  LangSystem::SwitchButton(step.Plus);
  EXPECT_EQ(LangSystem::_langIndex, step.Index);
  EXPECT_EQ(SaveLoadScript::NodesData->Language, step.Language);
}

// Forward from 3 wraps to 1, and back from 1 wraps to 3. A start outside the list must also end
// inside it: 7 goes forward to 1 and back to 3, and 0 goes back to 3, not to 8, 6 or -1.
INSTANTIATE_TEST_SUITE_P(Steps, LangSwitchTest,
                         ::testing::Values(SwitchCase{"ForwardFromFirst", 1, true, 2, "ru_RU"},
                                           SwitchCase{"ForwardWrapsFromLast", 3, true, 1, "en_US"},
                                           SwitchCase{"BackFromLast", 3, false, 2, "ru_RU"},
                                           SwitchCase{"BackWrapsFromFirst", 1, false, 3, "de_DE"},
                                           SwitchCase{"ForwardFromPastTheEnd", 7, true, 1, "en_US"},
                                           SwitchCase{"BackFromPastTheEnd", 7, false, 3, "de_DE"},
                                           SwitchCase{"BackFromZero", 0, false, 3, "de_DE"}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(LangSystemLanguageTest, SwitchingWithoutLanguagesChangesNothing) {
  // With an empty list no index names a language, so neither direction may move it or overwrite
  // the ru_RU in the profile.
  LangSystem::_langArray.clear();
  SaveLoadScript::NodesData->Language = "ru_RU";
  LangSystem::SwitchButton(true);
  LangSystem::SwitchButton(false);
  EXPECT_EQ(LangSystem::_langIndex, 1);
  EXPECT_EQ(SaveLoadScript::NodesData->Language, "ru_RU");
}

TEST_F(LangSystemLanguageTest, SwitchingWithoutAProfileOnlyMovesTheIndex) {
  // Without a profile there is nowhere to store the code, but the step from 1 to 2 still happens.
  SaveLoadScript::NodesData.reset();
  LangSystem::SwitchButton(true);
  EXPECT_EQ(LangSystem::_langIndex, 2);
}

TEST_F(LangSystemLanguageTest, SetLanguageFindsTheProfileLanguage) {
  SaveLoadScript::NodesData->Language = "de_DE";
  LangSystem::SetLanguage();
  EXPECT_EQ(LangSystem::_langIndex, 3);
  // This search starts with the index at 3 and must reach 1, so it has to cover the whole list and
  // not just what follows the current language.
  SaveLoadScript::NodesData->Language = "en_US";
  LangSystem::SetLanguage();
  EXPECT_EQ(LangSystem::_langIndex, 1);
}

TEST_F(LangSystemLanguageTest, SetLanguageKeepsTheIndexForAnUnknownOrAbsentLanguage) {
  // Starting from 2 and not from the default 1 makes a silent reset to the first language visible.
  // The three steps are an unlisted code, a profile without a language, and no profile.
  LangSystem::_langIndex = 2;
  SaveLoadScript::NodesData->Language = "fr_FR";
  LangSystem::SetLanguage();
  EXPECT_EQ(LangSystem::_langIndex, 2);
  SaveLoadScript::NodesData->Language.reset();
  LangSystem::SetLanguage();
  EXPECT_EQ(LangSystem::_langIndex, 2);
  SaveLoadScript::NodesData.reset();
  LangSystem::SetLanguage();
  EXPECT_EQ(LangSystem::_langIndex, 2);
}

TEST_F(LangSystemLanguageTest, CheckLangMatchesWholeCodesOnly) {
  EXPECT_TRUE(LangSystem::CheckLang("ru_RU"));
  EXPECT_TRUE(LangSystem::CheckLang("de_DE"));
  EXPECT_FALSE(LangSystem::CheckLang("fr_FR"));
  // "ru" is only the start of a listed code, and RU_RU below differs only in case; neither counts
  // as a match.
  EXPECT_FALSE(LangSystem::CheckLang("ru"));
  EXPECT_FALSE(LangSystem::CheckLang("RU_RU"));
  EXPECT_FALSE(LangSystem::CheckLang(""));
}

}  // namespace
}  // namespace quenwick
