/*
 * Checks the text form of the run record and the profile record in both directions. SaveTextWriter
 * joins sections with $, and SaveTextReader finds them again purely by position, so the tests pin
 * exact texts and build long runs of @ to reach one section. Within a section ; parts entries and
 * # parts a key from its values. The run writer also takes values from GameManager's static state,
 * which is why the fixture resets it around the tests. Both readers return something that tests
 * true on failure, so ASSERT_FALSE on a read means it succeeded. ParseSaveDateTime is tested at
 * the end with the date forms it accepts and refuses.
 */
#include <gtest/gtest.h>

#include "core/save/SaveTextReader.h"
#include "core/save/SaveTextWriter.h"
#include "core/state/GameManager.h"

namespace quenwick {
namespace {

// Builds a wall-clock time with no time zone, so the fields written to a save can be compared
// exactly whatever zone the machine is in.
LocalDateTime At(int y, unsigned mo, unsigned d, int h, int mi, int s) {
  using namespace std::chrono;
  // The parts are added up without a range check: a day such as 30 February would roll into March
  // here. The rows with bad dates therefore expect nullopt and do not call this.
  return local_days{year{y} / month{mo} / day{d}} + hours{h} + minutes{mi} + seconds{s};
}

// Static GameManager values outlive a test. Resetting them beforehand gives a known start, and
// resetting afterwards keeps the chapter, process flag and music tracks set here from leaking into
// other suites.
class SaveTextTest : public ::testing::Test {
 protected:
  void SetUp() override { GameManager::ResetForTests(); }
  void TearDown() override { GameManager::ResetForTests(); }
};

// A run with a different value in every field, so a section read into the
// wrong field shows.
void FillRun(NodesV2& r) {
  r.Parameters->assign({10, -3, 0});
  r.OpenedPaths->assign({1, 2});
  r.Characters->assign({5});
  // The repeated 7 must survive, because this is a list and not a set: it is written as 7;7;8.
  r.Items->assign({7, 7, 8});
  r.Skills->assign({9});
  r.OpenedResults->assign({101, 102});
  r.FinishedRandomEvents->assign({300});
  // The map is written in insertion order, not key order, so 4#2 comes before -6#11 in the
  // expected text. The negative key checks that the sign is kept.
  r.StatsProgress->insert({{4, 2}, {-6, 11}});
  r.DieCount = 3;
  r.LastPath = 2;
  r.CurrentMapNum = 1;
  r.Immortal = true;
  r.RoadEventsActive = true;
  r.MapActiveBuildings->assign({12, 13});
  r.VisibleParameters->assign({1, 3});
  r.HeroChange->insert({14, 15});
  r.HeroMapFigure = 4;
  r.MapRandomEventTypeNum->insert({0, 2});
  r.OpenedGates->assign({16});
  r.PathStartEventChange->insert({2, 40});
  // Each pair is packed into one number as first * 100 + second: (3, 7) becomes 307 and (0, 99)
  // becomes 99. The second number therefore has to stay below 100 to be recovered.
  r.DeathTextNums->insert({{1, StatScript(3, 7)}, {2, StatScript(0, 99)}});
  (*r.EventNumChangeWhenCharacteristicX)[1] = {{0, 50}, {999, 51}};
  (*r.EventNumChangeWhenCharacteristicX)[2] = {};
  r.NewMapPath = 6;
  (*r.HeroNewDescription)[5] = {1, 2};
  (*r.HeroNewDescription)[6] = {};
  r.HeroMapFigureOld = 17;
  r.HeroKnown->insert({5, 1});
  // The empty string and "3#4" are deliberate: this section splits on ; alone, so the empty part
  // is kept and the # stays inside its string.
  r.FlagProgressData->assign({"12", "0", "0", "0", "1", "2", "", "3#4"});
  r.CurrentFonNum = 18;
  r.NewOpenedPaths->assign({3});
  r.NewClosedPaths->assign({4, 5});
}

// Fixes the order and formatting of the 14 profile sections. Empty lists become @, a whole-number
// float loses its fraction, and the flag passed as the second argument lands in section 10 as 0 or
// 1.
TEST_F(SaveTextTest, NewProfileIsStoredExactlyAsTheGameAlwaysHas) {
  NodesDataV1 profile;
  profile.Titles = NewIntList();
  profile.OpenedResults = NewIntList();
  profile.OpenedFinals = NewIntList();
  profile.RandomDataProgress = NewIntListMap();
  profile.ShowResults = profile.WeatherEffects = profile.FonAnimations = true;
  profile.MusicVolume = profile.SoundVolume = 0.5f;
  profile.Language = "en_US";
  EXPECT_EQ(SaveTextWriter::Profile(profile, false), "@$@$True$0$0.5$0.5$en_US$True$@$0$0$True$0$@");
}

// Writes 32 sections, numbered from 0, then reads them into a fresh record. Comparing the text as
// well as the fields matters: a writer and reader that changed layout together would still
// round-trip, yet could no longer read existing texts.
TEST_F(SaveTextTest, RunRoundTripsEveryField) {
  NodesV2 source;
  FillRun(source);
  // These three do not come from the record. The chapter and the process flag go into the summary
  // in section 24, and the tracks go into section 28.
  GameManager::ChapterNum = 2;
  GameManager::GameProcess = true;
  GameManager::MusicTracks = {3, 1};
  const std::string text = SaveTextWriter::Run(source, At(2026, 12, 23, 4, 5, 6));
  // Triggers are packed as value * 1000 + key, so {0, 50} gives 50000 and {999, 51} gives 51999. A
  // key with an empty inner map or list is written bare, as in the 2 after 51999 and the 6 after
  // 5#1#2.
  EXPECT_EQ(text,
            "10;-3;0$1;2$5$7;7;8$9$101;102$300$4#2;-6#11$3$2$1$True$True$12;13$1;3$14#15$4$0#2$16$2#40$"
            "1#307;2#99$1#50000#51999;2$6$5#1#2;6$2#2#2026-12-23 04:05:06#False#True$17$5#1$"
            "12;0;0;0;1;2;;3#4$3;1$18$3$4;5");

  NodesV2 read;
  ASSERT_FALSE(SaveTextReader::Run(read, text));
  EXPECT_EQ(*read.Parameters, *source.Parameters);
  EXPECT_EQ(*read.OpenedPaths, *source.OpenedPaths);
  EXPECT_EQ(*read.Characters, *source.Characters);
  EXPECT_EQ(*read.Items, *source.Items);
  EXPECT_EQ(*read.Skills, *source.Skills);
  EXPECT_EQ(*read.OpenedResults, *source.OpenedResults);
  EXPECT_EQ(*read.FinishedRandomEvents, *source.FinishedRandomEvents);
  EXPECT_EQ(*read.StatsProgress, *source.StatsProgress);
  EXPECT_EQ(read.DieCount, 3);
  EXPECT_EQ(read.LastPath, 2);
  EXPECT_EQ(read.CurrentMapNum, 1);
  EXPECT_TRUE(read.Immortal);
  EXPECT_TRUE(read.RoadEventsActive);
  EXPECT_EQ(*read.MapActiveBuildings, *source.MapActiveBuildings);
  EXPECT_EQ(*read.VisibleParameters, *source.VisibleParameters);
  EXPECT_EQ(*read.HeroChange, *source.HeroChange);
  EXPECT_EQ(read.HeroMapFigure, 4);
  EXPECT_EQ(*read.MapRandomEventTypeNum, *source.MapRandomEventTypeNum);
  EXPECT_EQ(*read.OpenedGates, *source.OpenedGates);
  EXPECT_EQ(*read.PathStartEventChange, *source.PathStartEventChange);
  EXPECT_EQ(*read.DeathTextNums, *source.DeathTextNums);
  EXPECT_EQ(*read.EventNumChangeWhenCharacteristicX, *source.EventNumChangeWhenCharacteristicX);
  EXPECT_EQ(read.NewMapPath, 6);
  EXPECT_EQ(*read.HeroNewDescription, *source.HeroNewDescription);
  // Stops the test if the summary is absent, since the lines below dereference it.
  ASSERT_TRUE(read.SavesData);
  EXPECT_EQ(read.SavesData->ChapterNum, 2);
  EXPECT_EQ(read.SavesData->LastPath, 2);
  EXPECT_EQ(read.SavesData->SaveTime, At(2026, 12, 23, 4, 5, 6));
  // The end flag is worked out by the writer: last path 2 is among the opened paths {1, 2}, so the
  // run has not ended.
  EXPECT_FALSE(read.SavesData->FlagEnd);
  EXPECT_TRUE(read.SavesData->FlagProcess);
  EXPECT_EQ(read.HeroMapFigureOld, 17);
  EXPECT_EQ(*read.HeroKnown, *source.HeroKnown);
  EXPECT_EQ(*read.FlagProgressData, *source.FlagProgressData);
  // The tracks were written from GameManager but are read back into the record.
  EXPECT_EQ(*read.Music, (std::vector<int32_t>{3, 1}));
  EXPECT_EQ(read.CurrentFonNum, 18);
  EXPECT_EQ(*read.NewOpenedPaths, *source.NewOpenedPaths);
  EXPECT_EQ(*read.NewClosedPaths, *source.NewClosedPaths);
}

TEST_F(SaveTextTest, ProfileRoundTripsEveryField) {
  NodesDataV1 source;
  source.Titles = std::make_shared<std::vector<int32_t>>(std::vector<int32_t>{3, 1});
  source.OpenedResults = std::make_shared<std::vector<int32_t>>(std::vector<int32_t>{10});
  source.OpenedFinals = std::make_shared<std::vector<int32_t>>(std::vector<int32_t>{2, 2});
  source.RandomDataProgress = NewIntListMap();
  (*source.RandomDataProgress)[1] = {4, 5};
  (*source.RandomDataProgress)[2] = {};
  source.ShowResults = false;
  source.WeatherEffects = true;
  source.LastTitle = 3;
  // 0.25 and 1 are exact in binary, so the text stays short and the comparison after reading does
  // not depend on rounding.
  source.MusicVolume = 0.25f;
  source.SoundVolume = 1.0f;
  source.Language = "ru_RU";
  source.DieCount = 999;
  source.FonAnimations = false;
  source.FontNum = 2;
  // Here the flag argument is true, giving the 1 between 999 and False. The empty list under key 2
  // leaves just the key at the end.
  const std::string text = SaveTextWriter::Profile(source, true);
  EXPECT_EQ(text, "3;1$10$False$3$0.25$1$ru_RU$True$2;2$999$1$False$2$1#4#5;2");

  NodesDataV1 read;
  // Starts as the opposite of what was written, so a reader that ignored the section would fail
  // the last check.
  bool flag = false;
  ASSERT_FALSE(SaveTextReader::Profile(read, flag, text));
  EXPECT_EQ(*read.Titles, *source.Titles);
  EXPECT_EQ(*read.OpenedResults, *source.OpenedResults);
  EXPECT_EQ(*read.OpenedFinals, *source.OpenedFinals);
  EXPECT_EQ(*read.RandomDataProgress, *source.RandomDataProgress);
  EXPECT_FALSE(read.ShowResults);
  EXPECT_TRUE(read.WeatherEffects);
  EXPECT_EQ(read.LastTitle, 3);
  EXPECT_FLOAT_EQ(read.MusicVolume, 0.25f);
  EXPECT_FLOAT_EQ(read.SoundVolume, 1.0f);
  EXPECT_EQ(read.Language, "ru_RU");
  EXPECT_EQ(read.DieCount, 999);
  EXPECT_FALSE(read.FonAnimations);
  EXPECT_EQ(read.FontNum, 2);
  EXPECT_TRUE(flag);
}

TEST_F(SaveTextTest, EmptyCollectionsAreWrittenAsAtAndReadBackEmpty) {
  NodesV2 source;
  source.Parameters->assign({0});
  source.Skills.reset();  // absent writes like empty
  const std::string text = SaveTextWriter::Run(source, At(2026, 1, 2, 3, 4, 5));
  // Ten characters cover sections 0 to 4, which reaches Skills, the list that was reset to null.
  EXPECT_EQ(text.substr(0, 10), "0$@$@$@$@$");
  NodesV2 read;
  read.Items->assign({1});
  ASSERT_FALSE(SaveTextReader::Run(read, text));
  EXPECT_EQ(*read.Parameters, (std::vector<int32_t>{0}));
  // "@" sections are skipped: what the field held stays.
  EXPECT_EQ(*read.Items, (std::vector<int32_t>{1}));
  EXPECT_TRUE(read.FlagProgressData->empty());
  EXPECT_TRUE(read.Music->empty());
  EXPECT_TRUE(read.SavesData->FlagEnd);  // LastPath 1 is not an opened path
}

// Runs small texts through the run reader, one layout rule per row. The number of leading @
// sections picks the field under test: eight of them put the next piece in section 8, DieCount.
TEST_F(SaveTextTest, SectionRules) {
  struct Case {
    const char* Name;
    const char* Text;
    std::function<void(const NodesV2&)> Check;
  };
  const std::vector<Case> cases = {
      {"at anywhere skips the section", "1;2@$5",
       [](const NodesV2& r) {
         // The 9 was put there before the read. An @ among other characters is enough to skip the
         // whole section, but the section still counts, so 5 goes to OpenedPaths.
         EXPECT_EQ(*r.Parameters, (std::vector<int32_t>{9}));
         EXPECT_EQ(*r.OpenedPaths, (std::vector<int32_t>{5}));
       }},
      {"empty pieces are dropped before counting", "$$1$$2",
       [](const NodesV2& r) {
         // Four of the six pieces between $ signs are empty and take no position. This is why the
         // writer has to put @ where it has nothing to write.
         EXPECT_EQ(*r.Parameters, (std::vector<int32_t>{1}));
         EXPECT_EQ(*r.OpenedPaths, (std::vector<int32_t>{2}));
       }},
      {"a short text leaves the later fields", "1$2$3",
       [](const NodesV2& r) {
         EXPECT_EQ(*r.Characters, (std::vector<int32_t>{3}));
         EXPECT_EQ(*r.Items, (std::vector<int32_t>{8}));
         EXPECT_EQ(*r.NewOpenedPaths, (std::vector<int32_t>{6}));
         EXPECT_EQ(*r.NewClosedPaths, (std::vector<int32_t>{7}));
         EXPECT_EQ(r.LastPath, 4);
       }},
      {"an empty text reads nothing", "",
       [](const NodesV2& r) { EXPECT_EQ(*r.Parameters, (std::vector<int32_t>{9})); }},
      {"scalars take their first part", "@$@$@$@$@$@$@$@$5;x$6",
       [](const NodesV2& r) {
         // The x after the semicolon would be an error in an integer list, but a scalar section
         // does not look past its first part.
         EXPECT_EQ(r.DieCount, 5);
         EXPECT_EQ(r.LastPath, 6);
       }},
      {"booleans ignore case", "@$@$@$@$@$@$@$@$@$@$@$tRUE$FALSE",
       [](const NodesV2& r) {
         EXPECT_TRUE(r.Immortal);
         EXPECT_FALSE(r.RoadEventsActive);
       }},
      {"a bare key holds an empty description list", "@$@$@$@$@$@$@$@$@$@$@$@$@$@$@$@$@$@$@$@$@$@$@$7;8#1",
       [](const NodesV2& r) {
         EXPECT_TRUE(r.HeroNewDescription->at(7).empty());
         EXPECT_EQ(r.HeroNewDescription->at(8), (std::vector<int32_t>{1}));
       }},
      {"a four-part summary is not in progress",
       "@$@$@$@$@$@$@$@$@$@$@$@$@$@$@$@$@$@$@$@$@$@$@$@$3#4#2025-05-06 07:08:09#True",
       [](const NodesV2& r) {
         // The fifth part of the summary, the process flag, may be missing and then reads as
         // false. Fewer than four parts is an error, as the faults test shows.
         ASSERT_TRUE(r.SavesData);
         EXPECT_EQ(r.SavesData->ChapterNum, 3);
         EXPECT_EQ(r.SavesData->LastPath, 4);
         EXPECT_TRUE(r.SavesData->FlagEnd);
         EXPECT_FALSE(r.SavesData->FlagProcess);
       }},
      {"parts past a map entry's value are not read", "@$@$@$@$@$@$@$1#2#x;3#4#5",
       [](const NodesV2& r) {
         // The x is not a number and still causes no error, because the entry's third part is not
         // looked at.
         EXPECT_EQ(r.StatsProgress->at(1), 2);
         EXPECT_EQ(r.StatsProgress->at(3), 4);
       }},
      {"death texts unpack with the sign of n", "@$@$@$@$@$@$@$@$@$@$@$@$@$@$@$@$@$@$@$@$1#307;2#-307",
       [](const NodesV2& r) {
         // 307 splits into 3 and 7. For -307 both halves are negative, as division and remainder
         // that truncate toward zero give.
         EXPECT_EQ(r.DeathTextNums->at(1), StatScript(3, 7));
         EXPECT_EQ(r.DeathTextNums->at(2), StatScript(-3, -7));
       }},
      {"characteristic triggers unpack key and value", "@$@$@$@$@$@$@$@$@$@$@$@$@$@$@$@$@$@$@$@$@$4#12005#-3002",
       [](const NodesV2& r) {
         const auto& inner = r.EventNumChangeWhenCharacteristicX->at(4);
         // 12005 splits into value 12 and key 5. For -3002 the key keeps the sign, -2, while the
         // value comes back as positive 3.
         EXPECT_EQ(inner.at(5), 12);
         EXPECT_EQ(inner.at(-2), 3);
       }},
      {"progress strings keep empty ones", "@$@$@$@$@$@$@$@$@$@$@$@$@$@$@$@$@$@$@$@$@$@$@$@$@$@$@$5;0;0;0;0;0;;",
       [](const NodesV2& r) {
         // The two closing semicolons yield two empty strings, making eight parts. Dropping
         // empties here would shift the positions of the strings.
         EXPECT_EQ(*r.FlagProgressData, (std::vector<std::string>{"5", "0", "0", "0", "0", "0", "", ""}));
       }},
      {"sections beyond the layout are ignored", "@$@$@$@$@$@$@$@$@$@$@$@$@$@$@$@$@$@$@$@$@$@$@$@$@$@$@$@$@$@$@$1$junk",
       [](const NodesV2& r) { EXPECT_EQ(*r.NewClosedPaths, (std::vector<int32_t>{1})); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    NodesV2 record;
    // Seeds fields with values the texts do not contain, so "left alone" can be told from
    // "cleared" or "overwritten".
    record.Parameters->assign({9});
    record.Items->assign({8});
    record.NewOpenedPaths->assign({6});
    record.NewClosedPaths->assign({7});
    record.LastPath = 4;
    // EXPECT and not ASSERT, so one failing row does not hide the rows after it.
    EXPECT_FALSE(SaveTextReader::Run(record, c.Text));
    c.Check(record);
  }
}

// The same doubled semicolon is an error in a run, where the empty part is not an integer, but is
// skipped in a profile. Sharing one splitting routine between the two would have to keep this
// difference.
TEST_F(SaveTextTest, RunTextsKeepEmptyPartsButProfileTextsDropThem) {
  NodesV2 run;
  auto error = SaveTextReader::Run(run, "1;;2");
  ASSERT_TRUE(error);
  EXPECT_EQ(error->Section, 0);
  NodesDataV1 profile;
  bool flag = false;
  ASSERT_FALSE(SaveTextReader::Profile(profile, flag, "1;;2$;;4;"));
  EXPECT_EQ(*profile.Titles, (std::vector<int32_t>{1, 2}));
  EXPECT_EQ(*profile.OpenedResults, (std::vector<int32_t>{4}));
}

TEST_F(SaveTextTest, FaultsNameTheSectionAndStopTheReader) {
  struct Case {
    const char* Text;
    int32_t Section;
    const char* Reason;
  };
  // Some rows reach their fault indirectly. 2147483648 is one above the int32 maximum, so it
  // counts as "not an integer". 5001 and 6001 unpack to values 5 and 6 under the same key 1, which
  // makes a duplicate.
  const Case cases[] = {
      {"x", 0, "не целое число"},
      {"@$1;2147483648", 1, "не целое число"},
      {"@$@$@$@$@$@$@$5", 7, "у записи словаря нет ключа или значения"},
      {"@$@$@$@$@$@$@$5#1;5#2", 7, "ключ повторяется"},
      {"@$@$@$@$@$@$@$@$@$@$@$yes", 11, "не логическое значение"},
      {"@$@$@$@$@$@$@$@$@$@$@$@$@$@$@$@$@$@$@$@$@$1#5001#6001", 21, "ключ повторяется"},
      {"@$@$@$@$@$@$@$@$@$@$@$@$@$@$@$@$@$@$@$@$@$@$@$@$1#2#2025-05-06 07:08:09", 24,
       "в описании слота меньше четырёх частей"},
      {"@$@$@$@$@$@$@$@$@$@$@$@$@$@$@$@$@$@$@$@$@$@$@$@$1#2#06.05.25 7:08#True", 24, "не дата и время"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Text);
    NodesV2 record;
    auto error = SaveTextReader::Run(record, c.Text);
    ASSERT_TRUE(error);
    EXPECT_EQ(error->Section, c.Section);
    EXPECT_EQ(error->Reason, c.Reason);
  }
  NodesDataV1 profile;
  bool flag = false;
  // The decimal separator must be a dot. The eleven characters of @$@$True$0$ come before the bad
  // part, which gives the zero-based position 11 in the message.
  auto error = SaveTextReader::Profile(profile, flag, "@$@$True$0$0,5");
  ASSERT_TRUE(error);
  EXPECT_EQ(error->Section, 4);
  EXPECT_EQ(error->Describe(), "раздел 4 (символ 11), часть \"0,5\": не число");
  // Section 10 holds the flag, and it must still be a number even though 1 is the one value that
  // sets it.
  EXPECT_TRUE(SaveTextReader::Profile(profile, flag, "@$@$True$0$0.5$0.5$en_US$True$@$0$x"));
}

TEST_F(SaveTextTest, ReservedFlagIsSetOnlyByOne) {
  for (auto [text, expected] : {std::pair{"2", false}, std::pair{"1", true}, std::pair{"0", false}}) {
    NodesDataV1 profile;
    // Begins with the wrong value, so the reader has to write the flag for 0 and 2 as well, not
    // merely leave it.
    bool flag = !expected;
    ASSERT_FALSE(SaveTextReader::Profile(profile, flag, std::string("@$@$@$@$@$@$@$@$@$@$") + text));
    EXPECT_EQ(flag, expected) << text;
  }
}

TEST_F(SaveTextTest, StringsThatCannotBeWrittenKeepTheirSectionsInPlace) {
  NodesDataV1 profile;
  profile.Language = "";
  // An empty language must become @. Written as nothing, the piece would be dropped on reading and
  // the sections after it would move down by one.
  EXPECT_EQ(SaveTextWriter::Profile(profile, false), "@$@$False$0$0$0$@$False$@$0$0$False$0$@");
  profile.Language = "e$n;U@S";
  // $, ; and @ have a meaning in the layout, so they are removed from the string: e$n;U@S becomes
  // enUS.
  EXPECT_EQ(SaveTextWriter::Profile(profile, false), "@$@$False$0$0$0$enUS$False$@$0$0$False$0$@");

  NodesV2 run;
  run.FlagProgressData->assign({""});
  const std::string text = SaveTextWriter::Run(run, At(2026, 1, 1, 0, 0, 0));
  NodesV2 read;
  ASSERT_FALSE(SaveTextReader::Run(read, text));
  EXPECT_EQ(read.CurrentFonNum, 0);
  // A list holding one empty string comes back as an empty list: the two cannot be told apart
  // after a round trip.
  EXPECT_TRUE(read.FlagProgressData->empty());
}

TEST_F(SaveTextTest, PackedNumbersWrapInsteadOfOverflowing) {
  NodesV2 run;
  // 2147483647 * 100 + 99 does not fit in 32 bits; wrapped, it is -1. The trigger below,
  // 2147483647 * 1000 + 1, wraps to -999.
  run.DeathTextNums->insert({1, StatScript(INT32_MAX, 99)});
  (*run.EventNumChangeWhenCharacteristicX)[1] = {{1, INT32_MAX}};
  const std::string text = SaveTextWriter::Run(run, At(2026, 1, 1, 0, 0, 0));
  NodesV2 read;
  // Checks just that the wrapped numbers are still readable integers. The original values are lost
  // and are not compared.
  EXPECT_FALSE(SaveTextReader::Run(read, text));
}

TEST_F(SaveTextTest, SaveDatesReadInOurFormAndInOlderRegionalForms) {
  struct Case {
    const char* Text;
    std::optional<LocalDateTime> Expected;
  };
  // Slash dates with an AM or PM marker are month first, so 3/4/2026 is 4 March, while 23/12/2026
  // without a marker is day first. Dotted dates are day first. 12 AM is hour 0, and missing
  // seconds become 0. Two-digit years, hour 13 with PM and a date without a time are refused.
  const Case cases[] = {
      {"2026-12-23 04:05:06", At(2026, 12, 23, 4, 5, 6)},
      {"12/23/2026 4:05:06 AM", At(2026, 12, 23, 4, 5, 6)},
      {"12/23/2026 12:05:06 AM", At(2026, 12, 23, 0, 5, 6)},
      {"3/4/2026 1:02:03 pm", At(2026, 3, 4, 13, 2, 3)},
      {"23/12/2026 16:05", At(2026, 12, 23, 16, 5, 0)},
      {"23.12.2026 4:05:06", At(2026, 12, 23, 4, 5, 6)},
      {"04.03.2026 10:00:00", At(2026, 3, 4, 10, 0, 0)},
      {"2026-02-30 04:05:06", std::nullopt},
      {"12/23/26 4:05:06", std::nullopt},
      {"12/23/2026 13:05:06 PM", std::nullopt},
      {"12/23/2026 4:05:06 XM", std::nullopt},
      {"2026-12-23", std::nullopt},
      {"", std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Text);
    EXPECT_EQ(ParseSaveDateTime(c.Text), c.Expected);
  }
}

}  // namespace
}  // namespace quenwick
