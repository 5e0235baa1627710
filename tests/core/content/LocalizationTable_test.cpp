/*
 * Feeds small tab-separated tables, held as strings, through a real load and checks what lands in
 * shared state: texts in GameManager::LocalizeText, languages in LangSystem::_langArray, and
 * logged errors beside Loader.Faults. A test replaces the fixture's default file lists, calls
 * Load(), and only then reads the table. The cases cover header columns, "$" line breaks, texts
 * spread over several storage blocks, repeated keys, split files, and the story's table laid over
 * the game's interface table.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "LoaderFixture.h"
#include "core/content/LangSystem.h"
#include "core/state/GameManager.h"
#include "core/state/TextArena.h"

namespace quenwick {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using testing::Rows;

class LocalizationTableTest : public testing::LoaderTest {
 protected:
  // Keys must be passed in upper case, the form the loader stores them in, whatever case the table
  // row used.
  const auto& Texts(const std::string& key) { return GameManager::LocalizeText->at(key); }
};

TEST_F(LocalizationTableTest, HeaderNamesTheLanguagesAndEmptyCellsAddNoText) {
  // The empty second cell still holds its place: ITEM_5 reads en_US = Sword, ru_RU = nothing,
  // de_DE = Schwert. If empty cells were skipped, Schwert would land under ru_RU.
  Loader.LocalizationFiles = {
      {"localization.txt", Rows({"LocalizeString\ten_US\tru_RU\tde_DE", "ITEM_5\tSword\t\tSchwert"})}};
  EXPECT_THAT(Load(), IsEmpty());
  EXPECT_THAT(LangSystem::_langArray, ElementsAre("en_US", "ru_RU", "de_DE"));
  const auto& texts = Texts("ITEM_5");
  EXPECT_EQ(texts.size(), 2u);
  EXPECT_EQ(texts.at("en_US"), "Sword");
  EXPECT_EQ(texts.at("de_DE"), "Schwert");
  // The language is absent, not stored as an empty string, which is why the size above is 2 and
  // not 3.
  EXPECT_FALSE(texts.contains("ru_RU"));
  EXPECT_FALSE(GameManager::LocalizeText->contains("LocalizeString")) << "the header is no key";
}

TEST_F(LocalizationTableTest, DollarSignsBecomeLineBreaks) {
  // The "$" at the end of the cell counts too, so the text ends in a line break and is not
  // trimmed.
  Loader.LocalizationFiles = {{"localization.txt", Rows({"LocalizeString\ten_US", "EVENT_1\tFirst$Second$"})}};
  EXPECT_THAT(Load(), IsEmpty());
  EXPECT_EQ(Texts("EVENT_1").at("en_US"), "First\r\nSecond\r\n");
}

// Wherever a "$" stands, and however many there are in a row.
TEST_F(LocalizationTableTest, EveryDollarSignIsALineBreak) {
  struct Case {
    std::string Cell;
    std::string Text;
  };
  // Breaks in a row are neither merged nor trimmed: "$$$" gives three "\r\n" pairs. The Cyrillic
  // cell has "$" between multi-byte letters, and the last one grows from 81 bytes to 82.
  const std::vector<Case> cases = {
      {"$First", "\r\nFirst"},
      {"a$$b", "a\r\n\r\nb"},
      {"$", "\r\n"},
      {"$$$", "\r\n\r\n\r\n"},
      {"no breaks", "no breaks"},
      {"Вечер$Ночь", "Вечер\r\nНочь"},
      {std::string(40, 'x') + "$" + std::string(40, 'y'), std::string(40, 'x') + "\r\n" + std::string(40, 'y')},
  };
  std::string table = "LocalizeString\ten_US\r\n";
  // Each cell gets its own key, KEY_0 to KEY_6, so a single load covers all the cases.
  for (size_t i = 0; i < cases.size(); ++i) table += "KEY_" + std::to_string(i) + "\t" + cases[i].Cell + "\r\n";
  Loader.LocalizationFiles = {{"localization.txt", table}};
  EXPECT_THAT(Load(), IsEmpty());
  for (size_t i = 0; i < cases.size(); ++i) {
    EXPECT_EQ(Texts("KEY_" + std::to_string(i)).at("en_US"), cases[i].Text) << cases[i].Cell;
  }
}

// The table keeps its texts' bytes in a few big blocks: a long story fills
// several, and a text bigger than a block gets one of its own between them.
TEST_F(LocalizationTableTest, TextsReadBackWholeAfterTheTableFilledSeveralBlocks) {
  // Builds the expected text without the loader's help. Going byte by byte is fine for the Russian
  // cells, since no byte of a multi-byte UTF-8 letter equals "$".
  auto withBreaks = [](const std::string& cell) {
    std::string text;
    for (char c : cell) text += c == '$' ? std::string("\r\n") : std::string(1, c);
    return text;
  };
  // The filler is 300 to 349 letters long, and its length and letter both change with i, so a text
  // that was cut short or mixed up with a neighbour's would not compare equal.
  auto english = [](size_t i) {
    return "Text " + std::to_string(i) + "$" + std::string(300 + i % 50, static_cast<char>('a' + i % 26));
  };
  auto russian = [](size_t i) { return "Текст " + std::to_string(i) + "$$"; };
  // With over 300 bytes of English text in each row, this many rows fill about three blocks even
  // before the Russian column is added. The block for BIG comes on top, which is where the floor
  // of four below comes from.
  const size_t count = 3 * TextArena::BLOCK_SIZE / 300;
  // Puts the oversized text in the middle, so that ordinary rows are stored both before and after
  // it.
  const size_t bigAt = count / 2;
  // Grows in steps of 100 bytes until it is at least 1000 bytes over BLOCK_SIZE, so it cannot fit
  // in an ordinary block. Each step ends in "$", which makes the stored text longer still.
  std::string big;
  while (big.size() < TextArena::BLOCK_SIZE + 1000) big += std::string(99, 'b') + "$";

  std::string table = "LocalizeString\ten_US\tru_RU\r\n";
  for (size_t i = 0; i < count; ++i) {
    table += "KEY_" + std::to_string(i) + "\t" + english(i) + "\t" + russian(i) + "\r\n";
    if (i == bigAt) table += "BIG\t" + big + "\r\n";
  }
  Loader.LocalizationFiles = {{"localization.txt", table}};
  EXPECT_THAT(Load(), IsEmpty());

  EXPECT_GE(GameManager::LocalizeText->TextBlockCount(), 4u) << "the test must span blocks to show anything";
  for (size_t i = 0; i < count; ++i) {
    const auto& texts = Texts("KEY_" + std::to_string(i));
    // ASSERT stops at the first wrong row; with EXPECT, one damaged block could report a failure
    // for each text in it.
    ASSERT_EQ(texts.at("en_US"), withBreaks(english(i))) << i;
    ASSERT_EQ(texts.at("ru_RU"), withBreaks(russian(i))) << i;
  }
  EXPECT_EQ(Texts("BIG").at("en_US"), withBreaks(big));
}

TEST_F(LocalizationTableTest, ALanguageNamedTwiceKeepsItsFirstColumnsText) {
  // Both columns are en_US, so the row offers two texts for one language. First is kept, Second is
  // dropped, and nothing is logged.
  Loader.LocalizationFiles = {{"localization.txt", Rows({"LocalizeString\ten_US\ten_US", "KEY_1\tFirst\tSecond"})}};
  EXPECT_THAT(Load(), IsEmpty());
  EXPECT_THAT(LangSystem::_langArray, ElementsAre("en_US"));
  EXPECT_EQ(Texts("KEY_1").size(), 1u);
  EXPECT_EQ(Texts("KEY_1").at("en_US"), "First");
}

TEST_F(LocalizationTableTest, KeysAreUpperCasedAndARepeatAfterThatIsReported) {
  // hero_1 is stored as HERO_1. Hero_1 becomes the same key, so Bella is refused and Anna stays.
  // The message quotes the key as the file spells it, not in its upper-case form.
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
  // EARLY stands above the header, "no column" has no heading over it, and KEY_2 has no cells
  // after its key. None of these is a fault: the loose texts are dropped, but each key still gets
  // its row.
  Loader.LocalizationFiles = {
      {"localization.txt", Rows({"EARLY\tlost", "LocalizeString\ten_US", "KEY_1\tOne\tno column", "KEY_2"})}};
  EXPECT_THAT(Load(), IsEmpty());
  EXPECT_TRUE(Texts("EARLY").empty());
  EXPECT_EQ(Texts("KEY_1").size(), 1u);
  EXPECT_TRUE(Texts("KEY_2").empty());
  EXPECT_THAT(LangSystem::_langArray, ElementsAre("en_US"));
}

TEST_F(LocalizationTableTest, SplitFilesEachWithAHeaderListEachLanguageOnce) {
  // Columns follow the header of their own file. The second file swaps the two languages and
  // leaves its third heading empty, so "lost" is dropped while Zwei still falls under de_DE. The
  // repeat of KEY_1 is found across files and charged to the second one.
  Loader.LocalizationFiles = {
      {"localization.txt", Rows({"LocalizeString\ten_US\tru_RU", "KEY_1\tOne\tОдин"})},
      {"localization_2.txt",
       Rows({"LocalizeString\tru_RU\ten_US\t\tde_DE", "KEY_2\tДва\tTwo\tlost\tZwei", "key_1\tagain"})},
  };
  EXPECT_THAT(Load(), ElementsAre("Ключ локализации 'key_1' уже существует"));
  // Languages stand in the order they were first met, so de_DE, new in the second file, comes
  // last.
  EXPECT_THAT(LangSystem::_langArray, ElementsAre("en_US", "ru_RU", "de_DE"));
  EXPECT_EQ(Texts("KEY_2").at("en_US"), "Two");
  EXPECT_EQ(Texts("KEY_2").at("ru_RU"), "Два");
  EXPECT_EQ(Texts("KEY_2").at("de_DE"), "Zwei");
  EXPECT_EQ(Texts("KEY_2").size(), 3u);
  EXPECT_EQ(Loader.Faults[0].File, "localization_2.txt");
  // Keys keep the order they were read in.
  EXPECT_EQ(GameManager::LocalizeText->begin()->first, "KEY_1");
}

// The game's interface texts come before the story's: a story row with the
// same key replaces them language by language, once, and the story alone
// decides which languages are offered.
TEST_F(LocalizationTableTest, AStoryRowReplacesAnInterfaceTextLanguageByLanguage) {
  Loader.InterfaceLocalizationFiles = {
      {"/game/interface/localization.txt",
       Rows({"LocalizeString\ten_US\tru_RU\tde_DE", "MENU_PLAY\tNew game\tНовая игра\tNeues Spiel",
             "MENU_EXIT\tQuit\tВыход\tBeenden"})}};
  // menu_play is matched after upper-casing, so it meets the interface's MENU_PLAY. "Set out"
  // replaces "New game", and replacing a text this way logs no fault.
  Loader.LocalizationFiles = {
      {"localization.txt", Rows({"LocalizeString\ten_US\tru_RU", "menu_play\tSet out\t", "EVENT_1\tHi\tПривет"})}};
  EXPECT_THAT(Load(), IsEmpty());
  // de_DE is named only in the interface header, so it is not listed, although the interface rows
  // have German texts.
  EXPECT_THAT(LangSystem::_langArray, ElementsAre("en_US", "ru_RU"));
  EXPECT_EQ(Texts("MENU_PLAY").at("en_US"), "Set out");
  EXPECT_EQ(Texts("MENU_PLAY").at("ru_RU"), "Новая игра") << "an empty cell keeps the game's text";
  EXPECT_EQ(Texts("MENU_EXIT").at("ru_RU"), "Выход");
  EXPECT_EQ(Texts("EVENT_1").at("en_US"), "Hi");
}

TEST_F(LocalizationTableTest, DuplicatesAreStillFaultsOnEitherSideOfTheInterfaceTable) {
  // Of the four OK rows, the first in each table is accepted and the second in each is a fault.
  // The one replacement allowed is used up by Fine, so Good cannot replace it.
  Loader.InterfaceLocalizationFiles = {
      {"/game/interface/localization.txt", Rows({"LocalizeString\ten_US", "OK\tOK", "OK\tOkay"})}};
  Loader.LocalizationFiles = {{"localization.txt", Rows({"LocalizeString\ten_US", "OK\tFine", "OK\tGood"})}};
  EXPECT_THAT(Load(), ElementsAre("Ключ локализации 'OK' уже существует", "Ключ локализации 'OK' уже существует"));
  ASSERT_EQ(Loader.Faults.size(), 2u);
  EXPECT_EQ(Loader.Faults[0].File, "/game/interface/localization.txt");
  EXPECT_EQ(Loader.Faults[0].Line, 3);
  EXPECT_EQ(Loader.Faults[1].File, "localization.txt");
  EXPECT_EQ(Loader.Faults[1].Line, 3);
  EXPECT_EQ(Texts("OK").at("en_US"), "Fine") << "the story's first row replaced the game's text";
}

TEST_F(LocalizationTableTest, AStoryWithoutLocalisationFilesIsStillThatFault) {
  // The interface table does not count as a localisation file of the story: with the story's own
  // list empty, the load still reports the files as missing.
  Loader.InterfaceLocalizationFiles = {{"/game/interface/localization.txt", Rows({"LocalizeString\ten_US", "OK\tOK"})}};
  Loader.LocalizationFiles.clear();
  EXPECT_THAT(Load(), ElementsAre("Файлы локализаций отсутствует"));
}

}  // namespace
}  // namespace quenwick
