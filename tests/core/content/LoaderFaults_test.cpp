/*
 * Checks what a load does with text it cannot read, and what survives. A row with too few cells,
 * an unreadable number cell or an overlong cell is reported and skipped. An unreadable piece
 * inside a list is milder: it counts as 0 and the row stays. Each test compares the messages that
 * Load returns and then looks at the dictionaries or at Loader.Faults, where a fault also carries
 * its file and line.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "LoaderFixture.h"
#include "core/content/ContentTableReader.h"
#include "core/content/LangSystem.h"
#include "core/state/GameManager.h"

namespace quenwick {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using testing::Rows;

using LoaderFaultsTest = testing::LoaderTest;

TEST_F(LoaderFaultsTest, RowsWithTooFewCellsAreReportedAndSkipped) {
  // Empty cells count, so the final tab matters: the first row has six tabs and thus 7 cells,
  // while the second has seven tabs and an empty eighth cell.
  Loader.EventsFiles = {{"events.txt", Rows({"1\t0\t\t0\t0\t0\t", "2\t0\t\t0\t0\t0\t\t"})}};
  // The answer belongs to event 2, which does load, so its absence below is due to the short row
  // and not to a missing parent.
  Loader.EventsAnswerFiles = {{"answers.txt", Rows({"2\t1\tCard_1\t0"})}};
  Loader.StatusesFile = TextResource{"statuses.txt", Rows({"50\t3"})};
  EXPECT_THAT(Load(), ElementsAre("Таблица 'события', файл 'events.txt', строка 1: ячеек 7, а нужно 8",
                                  "Таблица 'ответы', файл 'answers.txt', строка 1: ячеек 4, а нужно 6",
                                  "Таблица 'статусы', файл 'statuses.txt', строка 1: ячеек 2, а нужно 3"));
  EXPECT_FALSE(GameManager::GameEventsText->contains(1));
  EXPECT_TRUE(GameManager::GameEventsText->at(2)->GameEventsAnswersText.empty());
  EXPECT_TRUE(GameManager::StatusesText->empty());
}

TEST_F(LoaderFaultsTest, EveryUnreadableNumberCellOfARowIsReportedAndTheRowSkipped) {
  // The first row has two bad cells, 2 and 5, and both are reported, so reading goes on after the
  // first. An empty number cell is a fault and is not taken as 0.
  Loader.EventsFiles = {{"events.txt", Rows({"1\tx\t\t0\t\t0\t\t", " 2 \t0\t\t0\t0\t0\t\t"})}};
  // No answer 1 exists for event 2, yet the only message is about the cell '2.5': a row's numbers
  // are checked before its parent is looked up.
  Loader.EventsAnswerResultsFiles = {{"results.txt", Rows({"2\t1\t1\t2.5\t\t"})}};
  Loader.CardsFile = TextResource{"cards.txt", Rows({"Card_1\t1\tfast"})};
  // The number is too large for int32_t, whose maximum is 2147483647. It is refused like any other
  // unreadable text and not wrapped or clipped.
  Loader.CharactersFile = TextResource{"characters.txt", Rows({"99999999999\t1"})};
  // Characters are reported before cards although the test sets them last: messages follow the
  // order in which the load reads its tables.
  EXPECT_THAT(Load(),
              ElementsAre("Таблица 'события', файл 'events.txt', строка 1, ячейка 2: 'x' не является числом",
                          "Таблица 'события', файл 'events.txt', строка 1, ячейка 5: '' не является числом",
                          "Таблица 'результаты', файл 'results.txt', строка 1, ячейка 4: '2.5' не является числом",
                          "Таблица 'персонажи', файл 'characters.txt', строка 1, ячейка 1: '99999999999' не является "
                          "числом",
                          "Таблица 'карточки', файл 'cards.txt', строка 1, ячейка 3: 'fast' не является числом"));
  EXPECT_EQ(GameManager::GameEventsText->size(), 1u);
  EXPECT_TRUE(GameManager::GameEventsText->contains(2)) << "blanks around a number are fine";
  EXPECT_TRUE(GameManager::CardsText->empty());
  EXPECT_TRUE(GameManager::CharactersText->empty());
}

// A text cell past the limit (a pasted file, a runaway cell of words) is
// refused with its row, in any table; one at the limit is read as written.
TEST_F(LoaderFaultsTest, ACellLongerThanTheLimitIsReportedAndItsRowSkipped) {
  // The limit itself is still allowed: a cell of 1048576 bytes loads and one of 1048577 does not.
  constexpr size_t LIMIT = ContentTableReader::MAX_CELL_BYTES;
  // Grows by three bytes at a time up to 2097153, the first multiple of three that reaches twice
  // the limit. The expected message takes the length from size() for that reason.
  std::string words;
  while (words.size() < 2 * LIMIT) words += "ox ";
  const std::string atLimit(LIMIT, 'a');
  Loader.LocalizationFiles = {{"localization.txt", Rows({"LocalizeString\ten_US", "EVENT_1\t" + atLimit,
                                                         "EVENT_2\t" + words, "EVENT_3\tShort"})}};
  Loader.EventsFiles = {
      {"events.txt", Rows({"1\t0\t\t0\t0\t0\t\t" + std::string(LIMIT + 1, '7'), "2\t0\t\t0\t0\t0\t\t"})}};
  // The overlong events cell is all digits and far too big for a number, but it draws one message
  // about its length and none about its value. The length is checked first.
  EXPECT_THAT(Load(), ElementsAre("Таблица 'локализация', файл 'localization.txt', строка 3: ячейка 2 длиной " +
                                      std::to_string(words.size()) +
                                      " байт длиннее предела в 1048576 байт; строка "
                                      "пропущена",
                                  "Таблица 'события', файл 'events.txt', строка 1: ячейка 8 длиной 1048577 байт "
                                  "длиннее предела в 1048576 байт; строка пропущена"));
  EXPECT_EQ(GameManager::LocalizeText->at("EVENT_1").at("en_US"), atLimit);
  EXPECT_FALSE(GameManager::LocalizeText->contains("EVENT_2"));
  EXPECT_EQ(GameManager::LocalizeText->at("EVENT_3").at("en_US"), "Short");
  EXPECT_FALSE(GameManager::GameEventsText->contains(1));
  EXPECT_TRUE(GameManager::GameEventsText->contains(2));
  ASSERT_EQ(Loader.Faults.size(), 2u);
  EXPECT_EQ(Loader.Faults[0].File, "localization.txt");
  EXPECT_EQ(Loader.Faults[0].Line, 3);
}

TEST_F(LoaderFaultsTest, AnUnreadablePieceOfAListCountsAsZeroAndKeepsTheRow) {
  // The three bad pieces are 'x', 'y' and '2OO5', which is written with letters O. The blank piece
  // between the two "$" of the last cell is no fault and adds nothing.
  Loader.EventsFiles = {{"events.txt", Rows({"1\t0\t3$x\t0\t0\t0\t3;1#y;2\t1;2OO5$ $2;7"})}};
  EXPECT_THAT(Load(), ElementsAre("Таблица 'события', файл 'events.txt', строка 1, ячейка 3: 'x' не является "
                                  "числом, взят 0",
                                  "Таблица 'события', файл 'events.txt', строка 1, ячейка 7: 'y' не является "
                                  "числом, взят 0",
                                  "Таблица 'события', файл 'events.txt', строка 1, ячейка 8: '2OO5' не является "
                                  "числом, взят 0"));
  const auto& event = *GameManager::GameEventsText->at(1);
  // The 0 that replaced 'x' is then dropped, as zeros are from this list. In conditions and stats
  // it stays in its place, as {0,2} and {1,0}.
  EXPECT_EQ(event.LocationEffects, (std::vector<int32_t>{3}));
  EXPECT_EQ(event.Conditions, (ConditionList{{{3, 1}, {0, 2}}}));
  EXPECT_EQ(event.Stats, (EffectList{{1, 0}, {2, 7}}));
}

TEST_F(LoaderFaultsTest, FaultsKeepTheirFileAndEditorLineInTheOrderFound) {
  Loader.LocalizationFiles = {{"localization.txt", Rows({"LocalizeString\ten_US", "A\ta", "", "A\tb"})}};
  // Blank lines count as lines: the writer looks for line 4.
  Loader.EventsFiles = {{"events_1.txt", Rows({"1\t0\t\t0\t0\t0\t\t", "", "", "1\t0\t\t0\t0\t0\t\t"})},
                        {"events_2.txt", "\r\n  \r\n1\t0\t\t0\t0\t0\t\t"}};
  Loader.GameFinalsFile = TextResource{"game_finals.txt", Rows({"1", "z"})};
  Load();
  // Line numbers start again with each file, but keys do not: event 1 in events_2.txt repeats the
  // one from events_1.txt, so keys are unique across a split table. That row also has no line end
  // after it and is still read.
  EXPECT_THAT(Loader.Faults,
              ElementsAre(ContentFault{"localization.txt", 4, "Ключ локализации 'A' уже существует"},
                          ContentFault{"events_1.txt", 4, "Ключ события '1' уже существует"},
                          ContentFault{"events_2.txt", 3, "Ключ события '1' уже существует"},
                          ContentFault{"game_finals.txt", 2,
                                       "Таблица 'финалы игры', файл 'game_finals.txt', строка 2, ячейка 1: 'z' не "
                                       "является числом"}));
  // The log and the fault list have to agree one for one and in order, so a message sent to just
  // one of them fails here.
  std::vector<std::string> messages;
  for (const auto& fault : Loader.Faults) messages.push_back(fault.Message);
  EXPECT_EQ(Log.Errors(), messages) << "the log carries exactly the messages";
}

TEST_F(LoaderFaultsTest, ALoneLineFeedIsReportedOncePerFileAtItsLine) {
  // The rows are "1", "2\n3\n4" and "5". The middle one holds two lone line feeds but gets a
  // single report, at the line of the first.
  Loader.ItemsFile = TextResource{"items.txt", "1\r\n2\n3\n4\r\n5"};
  EXPECT_THAT(Load(), ElementsAre("Файл 'items.txt', строка 2: перевод строки без возврата каретки не разделяет "
                                  "строки таблицы",
                                  "Таблица 'предметы', файл 'items.txt', строка 2, ячейка 1: '2\n3\n4' не является "
                                  "числом"));
  EXPECT_EQ(*GameManager::ItemsText, (std::vector<int32_t>{1, 5}));
  // The joined row is numbered by the line on which it starts.
  EXPECT_EQ(Loader.Faults[1].Line, 2);
}

TEST_F(LoaderFaultsTest, ALoadStartsWithAnEmptyFaultList) {
  Loader.ItemsFile = TextResource{"items.txt", Rows({"1", "1"})};
  Load();
  EXPECT_EQ(Loader.Faults.size(), 1u);
  // The same loader runs again without its items table. The duplicate from the first load must not
  // show up a second time, neither in the returned messages nor in Faults.
  Loader.ItemsFile.reset();
  EXPECT_THAT(Load(), IsEmpty());
  EXPECT_TRUE(Loader.Faults.empty());
}

}  // namespace
}  // namespace quenwick
