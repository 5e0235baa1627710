/*
 * Runs whole loads of story tables and checks what they publish. Each test puts tab-separated text
 * into the file fields of the fixture's Loader, calls Load, which hands back the reported
 * messages, and then reads the dictionaries through GameManager's static pointers. Loader.Faults
 * holds the same problems with their file and line. Events, answers and results form a tree joined
 * by key, so a row whose parent is missing has nowhere to go. Because the dictionaries are static,
 * a test has to load before it reads them.
 */
#include "core/content/LangSystem.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

#include "LoaderFixture.h"
#include "core/state/GameManager.h"

namespace quenwick {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using testing::LoaderTest;
using testing::Rows;

using LangSystemTest = LoaderTest;

// Call this only after a load that had localisation files; without them GameEventsText is null and
// the dereference is undefined. The reference points into the loaded dictionary, so it should not
// be kept across another Load.
const GameEvents& Event(int32_t num) { return *GameManager::GameEventsText->at(num); }

TEST_F(LangSystemTest, WithoutLocalisationFilesNothingIsLoaded) {
  // The event and item rows are good ones, so null pointers below show that the missing
  // localisation stops the load before any table is published.
  Loader.LocalizationFiles.clear();
  Loader.EventsFiles = {{"events.txt", Rows({"1\t0\t\t0\t0\t0\t\t"})}};
  Loader.ItemsFile = TextResource{"items.txt", Rows({"5"})};

  EXPECT_THAT(Load(), ElementsAre("Файлы локализаций отсутствует"));
  EXPECT_THAT(Loader.Faults, ElementsAre(ContentFault{"", 0, "Файлы локализаций отсутствует"}));
  EXPECT_EQ(GameManager::LocalizeText, nullptr);
  EXPECT_EQ(GameManager::GameEventsText, nullptr);
  EXPECT_EQ(GameManager::ItemsText, nullptr);
  EXPECT_EQ(GameManager::GameFinalsText, nullptr);
}

TEST_F(LangSystemTest, EveryDictionaryExistsEvenWhenItsTableIsMissing) {
  // A missing table is not a fault as long as localisation is there: its dictionary is created
  // empty. After such a load, readers can search each dictionary checked here without testing its
  // pointer first.
  EXPECT_THAT(Load(), IsEmpty());
  EXPECT_TRUE(Loader.Faults.empty());
  ASSERT_NE(GameManager::LocalizeText, nullptr);
  EXPECT_TRUE(GameManager::LocalizeText->empty());
  for (bool present :
       {GameManager::GameEventsText != nullptr, GameManager::CharacteristicsText != nullptr,
        GameManager::CharactersText != nullptr, GameManager::CardsText != nullptr, GameManager::TitlesText != nullptr,
        GameManager::ItemsText != nullptr, GameManager::SkillsText != nullptr, GameManager::PathsText != nullptr,
        GameManager::StatusesText != nullptr, GameManager::GameFinalInfoText != nullptr,
        GameManager::ChapterEndsText != nullptr, GameManager::GameFinalsText != nullptr}) {
    EXPECT_TRUE(present);
  }
}

TEST_F(LangSystemTest, EventRowFillsEveryColumnAndParsesItsLists) {
  // In a conditions cell "$" separates groups, "#" separates the parts of one group and ";" the
  // two numbers of a part. So "3;105#7;12$18;2005" becomes two groups: {3,105} with {7,12}, then
  // {18,2005}. The row has a ninth cell, and cells past the eighth are ignored.
  Loader.EventsFiles = {{"events.txt", Rows({"7\t12\t0$4$-1\t3\t5\t2\t3;105#7;12$18;2005\t$$2;7$\tignored"})}};
  EXPECT_THAT(Load(), IsEmpty());

  const auto& event = Event(7);
  EXPECT_EQ(event.EventNum, 7);
  EXPECT_EQ(event.Location, 12);
  // "0$4$-1" leaves just 4: the zero and the negative number are dropped without a message.
  EXPECT_EQ(event.LocationEffects, (std::vector<int32_t>{4}));
  EXPECT_EQ(event.LocationAnimations, 3);
  EXPECT_EQ(event.Hero, 5);
  EXPECT_EQ(event.EventType, 2);
  EXPECT_EQ(event.Conditions, (ConditionList{{{3, 105}, {7, 12}}, {{18, 2005}}}));
  // In "$$2;7$" the empty pieces around the separators add no effects, so one pair remains.
  EXPECT_EQ(event.Stats, (EffectList{{2, 7}}));
  EXPECT_TRUE(event.GameEventsAnswersText.empty());
}

TEST_F(LangSystemTest, BlankAndIndentedLinesLoadAsIfAbsent) {
  // Spaces, stray carriage returns and stray line feeds at the edge of a row are trimmed before it
  // is split. The row of event 2 really begins with a line feed, and still its first cell reads as
  // 2. Rows left empty by the trimming are skipped without a fault.
  std::string text = "\r\n   1\t0\t\t0\t0\t0\t\t\r\n\r\n  \r\n\r\r\n\n2\t0\t\t0\t0\t0\t\t5\r\n";
  Loader.EventsFiles = {{"events.txt", text}};
  EXPECT_THAT(Load(), IsEmpty());
  ASSERT_EQ(GameManager::GameEventsText->size(), 2u);
  EXPECT_EQ(GameManager::GameEventsText->begin()->first, 1);
  // A piece without ";" takes 0 as its second number, so "5" becomes {5,0}.
  EXPECT_EQ(Event(2).Stats, (EffectList{{5, 0}}));
}

TEST_F(LangSystemTest, TabsAreNotStrippedSoALeadingTabShiftsNothing) {
  // The tab is a cell border, so the first row has an empty first cell and a 4 in the second.
  // Trimming tabs like other blanks would move the 4 into the key column and load it as an item.
  Loader.ItemsFile = TextResource{"items.txt", Rows({"\t4", "5"})};
  EXPECT_THAT(Load(), ElementsAre("Таблица 'предметы', файл 'items.txt', строка 1, ячейка 1: '' не является числом"));
  EXPECT_EQ(*GameManager::ItemsText, (std::vector<int32_t>{5}));
}

TEST_F(LangSystemTest, OnlyCarriageReturnLineFeedEndsARow) {
  // The lone line feed after the first row keeps the second row inside the
  // first one's last cell; the file still loads, and the writer is told.
  Loader.EventsFiles = {{"events.txt", "1\t0\t\t0\t0\t0\t\t1;5\n2\t0\t\t0\t0\t0\t\t\r\n3\t0\t\t0\t0\t0\t\t\n\r\n"}};
  EXPECT_THAT(Load(), ElementsAre("Файл 'events.txt', строка 1: перевод строки без возврата каретки не разделяет "
                                  "строки таблицы",
                                  "Таблица 'события', файл 'events.txt', строка 1, ячейка 8: '5\n2' не является "
                                  "числом, взят 0"));
  // The last cell of row 1 is "1;5\n2". Its second number, "5\n2", cannot be read and counts as 0,
  // giving {1,0}. What follows belongs to row 1 as extra cells, so event 2 never comes into being.
  // In row 3 the lone line feed stands at the very end and is trimmed.
  ASSERT_EQ(GameManager::GameEventsText->size(), 2u);
  EXPECT_FALSE(GameManager::GameEventsText->contains(2));
  EXPECT_EQ(Event(1).Stats, (EffectList{{1, 0}}));
  EXPECT_EQ(Event(3).Stats, EffectList{});
  EXPECT_THAT(Loader.Faults,
              ElementsAre(::testing::Field(&ContentFault::Line, 1), ::testing::Field(&ContentFault::Line, 1)));
}

TEST_F(LangSystemTest, AnswersAndResultsHangUnderTheirEventInFileOrder) {
  Loader.EventsFiles = {{"events.txt", Rows({"1\t0\t\t0\t0\t0\t\t", "2\t0\t\t0\t0\t0\t\t"})}};
  // Answer cells are event, answer number, image, mirror flag, conditions and stats. Result cells
  // are event, answer number, result number, next event, conditions and stats.
  Loader.EventsAnswerFiles = {{"answers.txt", Rows({"1\t2\tCard_3\t1\t3;1$3;2\t5", "1\t1\tCard_4\t 1\t\t"})}};
  Loader.EventsAnswerResultsFiles = {
      {"results.txt", Rows({"1\t2\t10\t2\t\t1;5", "1\t2\t11\t3\t3;1#3;2\t", "1\t1\t12\t0\t\t"})}};
  EXPECT_THAT(Load(), IsEmpty());

  const auto& answers = Event(1).GameEventsAnswersText;
  ASSERT_EQ(answers.size(), 2u);
  // Answer 2 stands first in the file and stays first, though its key is the larger one.
  EXPECT_EQ(answers.begin()->first, 2);
  const auto& first = *answers.at(2);
  EXPECT_EQ(first.AnswerNum, 2);
  EXPECT_EQ(first.AnswerImage, "Card_3");
  EXPECT_TRUE(first.Mirror);
  // "3;1$3;2" makes two groups of one part each, while the second result's "3;1#3;2" makes one
  // group of two. Mixing up the two separators would still load, but with another meaning.
  EXPECT_EQ(first.Conditions, (ConditionList{{{3, 1}}, {{3, 2}}}));
  EXPECT_EQ(first.Stats, (EffectList{{5, 0}}));
  // The cell is " 1" with a leading blank. It is compared as text and not trimmed, unlike a number
  // cell.
  EXPECT_FALSE(answers.at(1)->Mirror) << "only exactly \"1\" mirrors";

  const auto& results = first.GameEventsAnswerResultsText;
  ASSERT_EQ(results.size(), 2u);
  EXPECT_EQ(results[0]->ResultNum, 10);
  EXPECT_EQ(results[0]->NextEventNum, 2);
  EXPECT_EQ(results[0]->Stats, (EffectList{{1, 5}}));
  EXPECT_EQ(results[1]->ResultNum, 11);
  EXPECT_EQ(results[1]->Conditions, (ConditionList{{{3, 1}, {3, 2}}}));
  EXPECT_EQ(answers.at(1)->GameEventsAnswerResultsText.size(), 1u);
  EXPECT_TRUE(Event(2).GameEventsAnswersText.empty());
}

TEST_F(LangSystemTest, SplitStoryTablesAreReadInListOrder) {
  // Event 2 is in the first file and event 1 in the second, so a load that sorted by key would put
  // 1 in front. The results 7 and 6 work the same way, and they meet under one answer although
  // they come from different files.
  Loader.EventsFiles = {{"events_a.txt", Rows({"2\t0\t\t0\t0\t0\t\t"})},
                        {"events_b.txt", Rows({"1\t0\t\t0\t0\t0\t\t"})}};
  Loader.EventsAnswerFiles = {{"answers_a.txt", Rows({"1\t1\tA\t0\t\t"})}};
  Loader.EventsAnswerResultsFiles = {{"results_a.txt", Rows({"1\t1\t7\t0\t\t"})},
                                     {"results_b.txt", Rows({"1\t1\t6\t0\t\t"})}};
  EXPECT_THAT(Load(), IsEmpty());
  EXPECT_EQ(GameManager::GameEventsText->begin()->first, 2);
  const auto& results = Event(1).GameEventsAnswersText.at(1)->GameEventsAnswerResultsText;
  ASSERT_EQ(results.size(), 2u);
  EXPECT_EQ(results[0]->ResultNum, 7);
  EXPECT_EQ(results[1]->ResultNum, 6);
}

TEST_F(LangSystemTest, OrphanAnswersAndResultsAreReportedAndCreateNothing) {
  Loader.EventsFiles = {{"events.txt", Rows({"1\t0\t\t0\t0\t0\t\t"})}};
  Loader.EventsAnswerFiles = {{"answers.txt", Rows({"9\t1\tA\t0\t\t", "1\t1\tA\t0\t\t", "1\t1\tB\t0\t\t"})}};
  Loader.EventsAnswerResultsFiles = {{"results.txt", Rows({"8\t1\t1\t0\t\t", "1\t04\t1\t0\t\t", "1\t1\t1\t0\t\t"})}};
  // Messages follow the load: answers are attached before results. They quote the cell as it was
  // written, so the writer can search the file for '04'. The last result row is good and still
  // finds its answer after the faulty ones.
  EXPECT_THAT(
      Load(),
      ElementsAre("Ключ события для ответа '9' отсутствует", "Ключ ответа '1' для события '1' уже существует",
                  "Ключ события для результата '8' отсутствует", "Ключ ответа для результата '04' отсутствует"));
  EXPECT_EQ(GameManager::GameEventsText->size(), 1u);
  const auto& answers = Event(1).GameEventsAnswersText;
  ASSERT_EQ(answers.size(), 1u);
  EXPECT_EQ(answers.at(1)->AnswerImage, "A") << "the first row wins";
  EXPECT_EQ(answers.at(1)->GameEventsAnswerResultsText.size(), 1u);
}

// One case per table: two rows with one key, the second reported and dropped.
struct DuplicateCase {
  // Shown only in the trace, to tell which case failed.
  const char* table;
  // A plain function pointer, so the lambdas in the table below may not capture anything.
  void (*assign)(LangSystem&, std::string);
  std::string rows;
  const char* message;
  // Run after the load; it looks in GameManager for a value that the first row has and the
  // repeated row lacks, where the table has such a column.
  bool (*firstWins)();
};

// Taking the member as a template argument gives each one-file table its own plain function, which
// fits the assign pointer without a lambda. The file name is the same for all of them, because the
// field and not the name decides how the text is read.
template <std::optional<TextResource> LangSystem::*Field>
void AssignSingle(LangSystem& loader, std::string text) {
  loader.*Field = TextResource{"table.txt", std::move(text)};
}

// Number keys are compared by value: "+1" repeats "1", though the message quotes "+1" as written.
// Items and game finals have the key as their sole column, so those cases check the list or its
// size instead of a kept value.
const DuplicateCase DUPLICATE_CASES[] = {
    {"events",
     [](LangSystem& l, std::string t) {
       l.EventsFiles = {{"events.txt", std::move(t)}};
     },
     Rows({"3\t1\t\t0\t0\t0\t\t", "3\t2\t\t0\t0\t0\t\t"}), "Ключ события '3' уже существует",
     [] { return GameManager::GameEventsText->at(3)->Location == 1; }},
    {"characteristics", AssignSingle<&LangSystem::CharacteristicsFile>, Rows({"1\t1\t10\t4", "+1\t0\t5\t0"}),
     "Ключ характеристики '+1' уже существует",
     [] { return GameManager::CharacteristicsText->at(1)->StartValue == 10; }},
    {"characters", AssignSingle<&LangSystem::CharactersFile>, Rows({"2\t1", "2\t0"}),
     "Ключ персонажа '2' уже существует", [] { return GameManager::CharactersText->at(2) == 1; }},
    {"cards", AssignSingle<&LangSystem::CardsFile>, Rows({"Card_1\t1\t0.5", "Card_1\t2\t1"}),
     "Ключ карточки 'Card_1' уже существует", [] { return GameManager::CardsText->at("Card_1")->AnimType == 1; }},
    {"titles", AssignSingle<&LangSystem::TitlesFile>, Rows({"30\t2", "30\t5"}), "Ключ титула '30' уже существует",
     [] { return GameManager::TitlesText->at(30) == 2; }},
    {"items", AssignSingle<&LangSystem::ItemsFile>, Rows({"4", "6", "4"}), "Ключ предмета '4' уже существует",
     [] {
       return *GameManager::ItemsText == std::vector<int32_t>{4, 6};
     }},
    {"skills", AssignSingle<&LangSystem::SkillsFile>, Rows({"40\t1", "40\t3"}), "Ключ навыка '40' уже существует",
     [] { return GameManager::SkillsText->at(40) == 1; }},
    {"paths", AssignSingle<&LangSystem::PathsFile>, Rows({"1\t100\t\t", "1\t200\t\t"}), "Ключ пути '1' уже существует",
     [] { return GameManager::PathsText->at(1)->EventNum == 100; }},
    {"statuses", AssignSingle<&LangSystem::StatusesFile>, Rows({"50\t3\tBrave", "50\t4\tBold"}),
     "Ключ статуса '50' уже существует", [] { return GameManager::StatusesText->at(50)->Name == "Brave"; }},
    {"final info", AssignSingle<&LangSystem::GameFinalInfoFile>, Rows({"1\t7\t", "1\t8\t"}),
     "Ключ инфо финала '1' уже существует", [] { return GameManager::GameFinalInfoText->at(1)->ImageNum == 7; }},
    {"chapter ends", AssignSingle<&LangSystem::ChapterEndsFile>, Rows({"2\t0", "2\t5"}),
     "Ключ концовки главы '2' уже существует", [] { return GameManager::ChapterEndsText->at(2) == 0; }},
    {"game finals", AssignSingle<&LangSystem::GameFinalsFile>, Rows({"1", "1"}), "Ключ финала игры '1' уже существует",
     [] { return GameManager::GameFinalsText->size() == 1; }},
};

TEST_F(LangSystemTest, DuplicateKeysAreReportedAndTheFirstRowWins) {
  for (const auto& c : DUPLICATE_CASES) {
    SCOPED_TRACE(c.table);
    SetUp();
    // A fresh loader drops the file set by the previous case, which would otherwise load again and
    // add its own fault. Localisation has to be given again, since without it the load stops
    // before it reaches any table.
    Loader = LangSystem();
    Loader.LocalizationFiles = {{"localization.txt", testing::MINIMAL_LOCALIZATION}};
    c.assign(Loader, c.rows);
    EXPECT_THAT(Load(), ElementsAre(c.message));
    EXPECT_TRUE(c.firstWins());
    // An ASSERT, because the lines below index the first fault. The expected line is found by
    // counting line ends: two rows give 2, and the three item rows give 3.
    ASSERT_EQ(Loader.Faults.size(), 1u);
    // The repeated row is each case's last one.
    EXPECT_EQ(Loader.Faults[0].Line, static_cast<int32_t>(std::count(c.rows.begin(), c.rows.end(), '\n')));
    EXPECT_EQ(Loader.Faults[0].Message, c.message);
  }
}

TEST_F(LangSystemTest, SingleFileTablesFillTheirColumns) {
  Loader.CharacteristicsFile = TextResource{"characteristics.txt", Rows({"1\t1\t10\t4", "2\t0\t3\t0"})};
  Loader.CharactersFile = TextResource{"characters.txt", Rows({"5\t1", "6\t0"})};
  // A comma and a point both work as the decimal sign: "0,25" and "1.5" are read as 0.25 and 1.5.
  Loader.CardsFile = TextResource{"cards.txt", Rows({"Card_1\t2\t0,25", "Card_2\t0\t1.5"})};
  // In the last cell "$" separates single effects, so "1;2005$2;117" gives two pairs in one flat
  // list, not two groups as it would in a conditions cell.
  Loader.PathsFile = TextResource{"paths.txt", Rows({"1\t100\t3;7\t1;2005$2;117"})};
  Loader.StatusesFile = TextResource{"statuses.txt", Rows({"50\t3\tBrave heart"})};
  Loader.GameFinalInfoFile = TextResource{"final_info.txt", Rows({"1\t7\t18;2005"})};
  Loader.GameFinalsFile = TextResource{"game_finals.txt", Rows({"3", "1"})};
  EXPECT_THAT(Load(), IsEmpty());

  const auto& health = *GameManager::CharacteristicsText->at(1);
  EXPECT_EQ(health.IsDeath, 1);
  EXPECT_EQ(health.StartValue, 10);
  EXPECT_EQ(health.DeathFon, 4);
  EXPECT_EQ(GameManager::CharacteristicsText->begin()->first, 1);
  EXPECT_EQ(GameManager::CharactersText->at(6), 0);
  EXPECT_EQ(GameManager::CardsText->at("Card_1")->AnimType, 2);
  EXPECT_FLOAT_EQ(GameManager::CardsText->at("Card_1")->AnimSpeed, 0.25f);
  EXPECT_FLOAT_EQ(GameManager::CardsText->at("Card_2")->AnimSpeed, 1.5f);
  const auto& path = *GameManager::PathsText->at(1);
  EXPECT_EQ(path.EventNum, 100);
  EXPECT_EQ(path.Conditions, (ConditionList{{{3, 7}}}));
  EXPECT_EQ(path.Stats, (EffectList{{1, 2005}, {2, 117}}));
  EXPECT_EQ(GameManager::StatusesText->at(50)->Point, 3);
  EXPECT_EQ(GameManager::StatusesText->at(50)->Name, "Brave heart");
  EXPECT_EQ(GameManager::GameFinalInfoText->at(1)->Conditions, (ConditionList{{{18, 2005}}}));
  // Finals keep the order of the file, 3 before 1, and are not sorted.
  EXPECT_EQ(*GameManager::GameFinalsText, (std::vector<int32_t>{3, 1}));
}

}  // namespace
}  // namespace quenwick
