/*
 * Covers the two static lookups that work without a widget: getLocalization, which returns a key's
 * text in the profile's language, and containsLocalizationKey, which only asks whether the key has
 * a row. Both read the table in GameManager::LocalizeText, and the language comes from
 * SaveLoadScript::NodesData. A failed getLocalization returns an error text in place of the
 * translation and logs it as well; those cases run as a parameterised test on the same fixture.
 */
#include "core/l10n/Localize.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/save/SaveLoadScript.h"
#include "core/state/GameManager.h"
#include "support/LogCapture.h"

namespace quenwick {
namespace {

class LocalizeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    GameManager::ResetForTests();
    SaveLoadScript::ResetForTests();
    // ITEM_5 gets texts in two languages. EMPTY_ROW is only touched through operator[], which
    // creates a row without any text, so the key exists but has no language.
    GameManager::LocalizeText = std::make_shared<LocalizeTextMap>();
    (*GameManager::LocalizeText)["ITEM_5"]["en_US"] = "Rope";
    (*GameManager::LocalizeText)["ITEM_5"]["ru_RU"] = "Верёвка";
    (*GameManager::LocalizeText)["EMPTY_ROW"];
    SaveLoadScript::NodesData = std::make_shared<NodesDataV1>();
    SaveLoadScript::NodesData->Language = "ru_RU";
  }
  void TearDown() override {
    GameManager::ResetForTests();
    SaveLoadScript::ResetForTests();
  }
};

TEST_F(LocalizeTest, ReturnsTheTextInTheProfileLanguage) {
  testing::LogCapture log;
  EXPECT_EQ(Localize::getLocalization("ITEM_5"), "Верёвка");
  // The language is read at each call, so a change in the profile shows in the next lookup without
  // loading anything again.
  SaveLoadScript::NodesData->Language = "en_US";
  EXPECT_EQ(Localize::getLocalization("ITEM_5"), "Rope");
  EXPECT_TRUE(log.Texts().empty());
}

struct LookupFault {
  const char* Name;
  std::string Key;
  std::optional<std::string> Language;  // nullopt: the profile has no language yet
  // The returned text is the logged one with " !!! " added at its end; the log leaves that ending
  // out.
  std::string Returned;
  std::string Logged;
};

class LocalizeFaultTest : public LocalizeTest, public ::testing::WithParamInterface<LookupFault> {};

TEST_P(LocalizeFaultTest, ReturnsTheErrorTextAndLogsIt) {
  const auto& fault = GetParam();
  // For nullopt this clears the ru_RU that SetUp() stored, leaving a profile with no language at
  // all.
  SaveLoadScript::NodesData->Language = fault.Language;
  testing::LogCapture log;
  EXPECT_EQ(Localize::getLocalization(fault.Key), fault.Returned);
  EXPECT_EQ(log.Errors(), std::vector<std::string>{fault.Logged});
}

// RowWithoutTexts is reported as a missing language, not a missing key, because the row is there.
// NoProfileLanguage puts an empty name into the message, which leaves two spaces before the
// closing marks and one trailing space in the log.
INSTANTIATE_TEST_SUITE_P(
    Faults, LocalizeFaultTest,
    ::testing::Values(LookupFault{"MissingLanguage", "ITEM_5", "de_DE",
                                  "!!! В локализации для ключа ITEM_5 нет языка de_DE !!! ",
                                  "!!! В локализации для ключа ITEM_5 нет языка de_DE"},
                      LookupFault{"RowWithoutTexts", "EMPTY_ROW", "en_US",
                                  "!!! В локализации для ключа EMPTY_ROW нет языка en_US !!! ",
                                  "!!! В локализации для ключа EMPTY_ROW нет языка en_US"},
                      LookupFault{"NoProfileLanguage", "ITEM_5", std::nullopt,
                                  "!!! В локализации для ключа ITEM_5 нет языка  !!! ",
                                  "!!! В локализации для ключа ITEM_5 нет языка "},
                      LookupFault{"MissingKey", "ITEM_6", "ru_RU", "!!! В локализации нет ключа ITEM_6 !!! ",
                                  "!!! В локализации нет ключа ITEM_6"},
                      // Callers build upper-case keys; the lookup does not fix a lower-case one.
                      LookupFault{"KeyIsNotUpperCased", "item_5", "ru_RU", "!!! В локализации нет ключа item_5 !!! ",
                                  "!!! В локализации нет ключа item_5"}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(LocalizeTest, NoTableAtAllIsAMissingKey) {
  // The pointer itself is null here, not just the table empty. Both lookups must cope with that
  // and answer as they do for an unknown key.
  GameManager::LocalizeText.reset();
  testing::LogCapture log;
  EXPECT_EQ(Localize::getLocalization("ITEM_5"), "!!! В локализации нет ключа ITEM_5 !!! ");
  EXPECT_FALSE(Localize::containsLocalizationKey("ITEM_5"));
  EXPECT_EQ(log.Errors(), std::vector<std::string>{"!!! В локализации нет ключа ITEM_5"});
}

TEST_F(LocalizeTest, NoProfileLooksUpTheEmptyLanguage) {
  // A missing profile gives the same text as a profile without a language, with the empty name
  // between two spaces.
  SaveLoadScript::NodesData.reset();
  EXPECT_EQ(Localize::getLocalization("ITEM_5"), "!!! В локализации для ключа ITEM_5 нет языка  !!! ");
}

TEST_F(LocalizeTest, ContainsKeyInAnyLanguageAndExactCase) {
  // No row has a de_DE text, so the two hits below show that the language plays no part, and
  // EMPTY_ROW shows that a row needs no text to count. Unlike getLocalization, a miss here logs
  // nothing.
  SaveLoadScript::NodesData->Language = "de_DE";
  testing::LogCapture log;
  EXPECT_TRUE(Localize::containsLocalizationKey("ITEM_5"));
  EXPECT_TRUE(Localize::containsLocalizationKey("EMPTY_ROW"));
  EXPECT_FALSE(Localize::containsLocalizationKey("ITEM_6"));
  EXPECT_FALSE(Localize::containsLocalizationKey("item_5"));
  EXPECT_TRUE(log.Texts().empty());
}

}  // namespace
}  // namespace quenwick
