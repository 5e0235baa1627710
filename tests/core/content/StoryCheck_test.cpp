/*
 * Runs CheckStory over tiny in-memory stories and checks which diagnostics come back. Story holds
 * the rows of each table as plain strings; a test edits them, Tables() packs them into a
 * LangSystem, and Found() checks that against a StoryWorld and flattens each diagnostic into one
 * string to compare. Tests that need the severity or the text call CheckStory directly.
 */
#include "core/content/StoryCheck.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "LoaderFixture.h"

namespace quenwick {
namespace {

using ::testing::IsEmpty;
using testing::Rows;

// A story of one event whose only card sends the hero to the map: clean as it
// stands, so each case adds one fault.
struct Story {
  // The tables are tied together by number: answer 11 of event 1 has its text under
  // EVENT_1_ANSWER_11, and result 101 names the same event and answer. A test that adds answer 12
  // therefore adds EVENT_1_ANSWER_12 as well.
  std::vector<std::string> Localization = {"LocalizeString\ten_US\tru_RU", "EVENT_1\tRoad\tДорога",
                                           "EVENT_1_ANSWER_11\tGo\tИдти"};
  std::vector<std::string> Events = {"1\t0\t\t0\t0\t0\t\t"};
  std::vector<std::string> Answers = {"1\t11\tCard\t0\t\t"};
  // The 14 in the last cell keeps this result from leading nowhere, as the QW055 cases below show
  // by leaving it out.
  std::vector<std::string> Results = {"1\t11\t101\t0\t\t14"};

  // Only fills the file lists and does not call Load(). The names given here are the ones that
  // come back in the diagnostics, such as events.txt.
  LangSystem Tables() const {
    auto join = [](const std::vector<std::string>& rows) {
      std::string text;
      for (const auto& row : rows) text += row + "\r\n";
      return text;
    };
    LangSystem tables;
    tables.LocalizationFiles = {{"localization.txt", join(Localization)}};
    tables.EventsFiles = {{"events.txt", join(Events)}};
    tables.EventsAnswerFiles = {{"answers.txt", join(Answers)}};
    tables.EventsAnswerResultsFiles = {{"results.txt", join(Results)}};
    return tables;
  }
};

// Matches the base story: both its languages are interface languages, and Card, the picture its
// answer uses, is the one picture that exists.
StoryWorld World() {
  StoryWorld world;
  world.InterfaceKeys = {"MENU_PLAY"};
  world.InterfaceLanguages = {"en_US", "ru_RU"};
  world.PictureExists = [](const std::string& name) { return name == "Card"; };
  return world;
}

// Gives "file:line:cell code", for example "localization.txt:5:0 QW031", in the order CheckStory
// returned them.
std::vector<std::string> Found(const Story& story, const StoryWorld& world = World()) {
  std::vector<std::string> found;
  for (const auto& d : CheckStory(story.Tables(), world)) {
    found.push_back(d.File + ":" + std::to_string(d.Line) + ":" + std::to_string(d.Cell) + " " + d.Code);
  }
  return found;
}

TEST(StoryCheckTest, TheBaseStoryIsClean) { EXPECT_THAT(Found(Story{}), IsEmpty()); }

TEST(StoryCheckTest, AFolderWithoutLocalisationIsOneFaultOfTheWholeStory) {
  LangSystem tables = Story{}.Tables();
  tables.LocalizationFiles.clear();
  const auto found = CheckStory(tables, World());
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0].Code, "QW006");
  EXPECT_EQ(found[0].File, "");
  EXPECT_EQ(found[0].Level, StoryDiagnostic::Severity::Error);
}

TEST(StoryCheckTest, AStoryLanguageTheInterfaceIsNotWrittenInIsAWarning) {
  Story story;
  // Every cell is filled, so the one thing left to report is de_DE, which InterfaceLanguages
  // lacks. That the story leaves out ru_RU is not reported.
  story.Localization = {"LocalizeString\ten_US\tde_DE", "EVENT_1\tRoad\tWeg", "EVENT_1_ANSWER_11\tGo\tGeh"};
  const auto found = CheckStory(story.Tables(), World());
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0].Code, "QW032");
  EXPECT_EQ(found[0].Level, StoryDiagnostic::Severity::Warning);
  EXPECT_THAT(found[0].Text, ::testing::HasSubstr("de_DE"));
}

TEST(StoryCheckTest, AStoryRowOverridingAnInterfaceTextMayLeaveALanguageToTheGame) {
  Story story;
  story.Localization.push_back("MENU_PLAY\tSet out\t");
  EXPECT_THAT(Found(story), IsEmpty());
  story.Localization.push_back("EVENT_1_RESULT_101\tDone\t");
  EXPECT_THAT(Found(story), ::testing::ElementsAre("localization.txt:5:0 QW031"));
}

// Two cards of one event: whether one of them is always offered.
TEST(StoryCheckTest, AnEventWarnsOnlyWhenItsCardsCanAllBeFilteredOut) {
  struct Case {
    const char* First;
    const char* Second;
    bool Warns;
  };
  // First and Second are the condition cells of the two cards. A card without a condition is
  // enough to prevent the warning. Otherwise the two cells must leave no gap between them: 3;5
  // with 4;5 does, 3;5 with 7;5 does not. The number after the semicolon matters too, since
  // 41;1002 passes with 42;1003 but warns with 42;1002.
  const Case cases[] = {
      {"3;5", "4;5", false},
      {"15;101", "16;101", false},
      {"41;1002", "42;1003", false},
      {"41;1002", "42;1002", true},
      {"16;7$16;8", "15;7#15;8", false},
      {"63;22002", "62;22001", false},
      {"60;23001", "63;23001#62;23001", false},
      {"3;5", "7;5", true},
      {"", "3;5", false},
      {"3;5", "51;11", false},
      {"3;5", "51;99", true},
  };
  for (const auto& c : cases) {
    Story story;
    story.Answers = {std::string("1\t11\tCard\t0\t") + c.First + "\t",
                     std::string("1\t12\tCard\t0\t") + c.Second + "\t"};
    // Both results carry effect 14, and the new answer gets its text, so the two cards differ only
    // in their conditions and numbers.
    story.Results = {"1\t11\t101\t0\t\t14", "1\t12\t102\t0\t\t14"};
    story.Localization.push_back("EVENT_1_ANSWER_12\tStay\tОстаться");
    const auto found = Found(story);
    // Looks for this one diagnostic and ignores others, so a case says nothing about what else its
    // conditions may raise.
    const bool warned = std::find(found.begin(), found.end(), "events.txt:1:1 QW051") != found.end();
    EXPECT_EQ(warned, c.Warns) << c.First << " / " << c.Second;
  }
}

TEST(StoryCheckTest, AResultWithoutANextEventLeadsNowhereUnlessSomethingTakesOver) {
  struct Case {
    const char* Event;
    const char* Effects;
    bool Faulty;
  };
  // The result names no next event in any case. Effect 14 clears the fault, while 20;1 does not.
  // With no effects at all, a 3 in the event's sixth cell or 11;301 in its last cell clears it
  // too.
  const Case cases[] = {
      {"1\t0\t\t0\t0\t0\t\t", "", true},        {"1\t0\t\t0\t0\t0\t\t", "14", false},
      {"1\t0\t\t0\t0\t0\t\t", "20;1", true},    {"1\t0\t\t0\t0\t3\t\t", "", false},
      {"1\t0\t\t0\t0\t0\t\t11;301", "", false},
  };
  for (const auto& c : cases) {
    Story story;
    story.Events = {c.Event, "2\t0\t\t0\t0\t3\t\t"};
    story.Answers = {"1\t11\tCard\t0\t\t", "2\t21\tCard\t0\t\t"};
    story.Results = {std::string("1\t11\t101\t0\t\t") + c.Effects, "2\t21\t201\t0\t\t"};
    story.Localization.push_back("EVENT_2\tDrawn\tВытянутое");
    story.Localization.push_back("EVENT_2_ANSWER_21\tOk\tОк");
    const auto found = Found(story);
    const bool faulty = std::find(found.begin(), found.end(), "results.txt:1:4 QW055") != found.end();
    EXPECT_EQ(faulty, c.Faulty) << c.Event << " / " << c.Effects;
  }
}

TEST(StoryCheckTest, EveryCodeHasOneRowInTheTable) {
  // insert().second is false for a code already in the set, which is how a repeat shows. Of the
  // codes themselves, only QW001 and QW062 must be present.
  std::set<std::string> codes;
  for (const auto& row : StoryCheckCodes()) {
    EXPECT_TRUE(codes.insert(row.Code).second) << row.Code << " listed twice";
    EXPECT_EQ(std::string(row.Code).size(), 5u);
  }
  EXPECT_TRUE(codes.contains("QW001"));
  EXPECT_TRUE(codes.contains("QW062"));
}

}  // namespace
}  // namespace quenwick
