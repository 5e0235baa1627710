#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "LoaderFixture.h"
#include "core/content/LangSystem.h"
#include "core/state/GameManager.h"

namespace quenwick {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using testing::Rows;

class LocalizationTableTest : public testing::LoaderTest {
 protected:
  const auto& Texts(const std::string& key) { return GameManager::LocalizeText->at(key); }
};

TEST_F(LocalizationTableTest, HeaderNamesTheLanguagesAndEmptyCellsAddNoText) {
  Loader.LocalizationFiles = {
      {"localization.txt", Rows({"LocalizeString\ten_US\tru_RU\tde_DE", "ITEM_5\tSword\t\tSchwert"})}};
  EXPECT_THAT(Load(), IsEmpty());
  EXPECT_THAT(LangSystem::_langArray, ElementsAre("en_US", "ru_RU", "de_DE"));
  const auto& texts = Texts("ITEM_5");
  EXPECT_EQ(texts.size(), 2u);
  EXPECT_EQ(texts.at("en_US"), "Sword");
  EXPECT_EQ(texts.at("de_DE"), "Schwert");
  EXPECT_FALSE(texts.contains("ru_RU"));
  EXPECT_FALSE(GameManager::LocalizeText->contains("LocalizeString")) << "the header is no key";
}

TEST_F(LocalizationTableTest, DollarSignsBecomeLineBreaks) {
  Loader.LocalizationFiles = {{"localization.txt", Rows({"LocalizeString\ten_US", "EVENT_1\tFirst$Second$"})}};
  EXPECT_THAT(Load(), IsEmpty());
  EXPECT_EQ(Texts("EVENT_1").at("en_US"), "First\r\nSecond\r\n");
}

TEST_F(LocalizationTableTest, KeysAreUpperCasedAndARepeatAfterThatIsReported) {
  Loader.LocalizationFiles = {
      {"localization.txt", Rows({"LocalizeString\ten_US", "hero_1\tAnna", "Hero_1\tBella", "HERO_2\tCleo"})}};
  EXPECT_THAT(Load(), ElementsAre("Ключ локализации 'Hero_1' уже существует"));
  EXPECT_EQ(Texts("HERO_1").at("en_US"), "Anna");
  EXPECT_FALSE(GameManager::LocalizeText->contains("hero_1"));
  ASSERT_EQ(Loader.Faults.size(), 1u);
  EXPECT_EQ(Loader.Faults[0].File, "localization.txt");
  EXPECT_EQ(Loader.Faults[0].Line, 3);
}

TEST_F(LocalizationTableTest, TextsBeyondTheHeaderOrBeforeItHaveNoLanguage) {
  Loader.LocalizationFiles = {
      {"localization.txt", Rows({"EARLY\tlost", "LocalizeString\ten_US", "KEY_1\tOne\tno column", "KEY_2"})}};
  EXPECT_THAT(Load(), IsEmpty());
  EXPECT_TRUE(Texts("EARLY").empty());
  EXPECT_EQ(Texts("KEY_1").size(), 1u);
  EXPECT_TRUE(Texts("KEY_2").empty());
  EXPECT_THAT(LangSystem::_langArray, ElementsAre("en_US"));
}

TEST_F(LocalizationTableTest, SplitFilesEachWithAHeaderListEachLanguageOnce) {
  Loader.LocalizationFiles = {
      {"localization.txt", Rows({"LocalizeString\ten_US\tru_RU", "KEY_1\tOne\tОдин"})},
      {"localization_2.txt",
       Rows({"LocalizeString\tru_RU\ten_US\t\tde_DE", "KEY_2\tДва\tTwo\tlost\tZwei", "key_1\tagain"})},
  };
  EXPECT_THAT(Load(), ElementsAre("Ключ локализации 'key_1' уже существует"));
  EXPECT_THAT(LangSystem::_langArray, ElementsAre("en_US", "ru_RU", "de_DE"));
  EXPECT_EQ(Texts("KEY_2").at("en_US"), "Two");
  EXPECT_EQ(Texts("KEY_2").at("ru_RU"), "Два");
  EXPECT_EQ(Texts("KEY_2").at("de_DE"), "Zwei");
  EXPECT_EQ(Texts("KEY_2").size(), 3u);
  EXPECT_EQ(Loader.Faults[0].File, "localization_2.txt");
  // Keys keep the order they were read in.
  EXPECT_EQ(GameManager::LocalizeText->begin()->first, "KEY_1");
}

}  // namespace
}  // namespace quenwick
