#include "app/Autoplay.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include "core/state/GameManager.h"
#include "support/SceneFixture.h"

namespace quenwick {
namespace {

namespace fs = std::filesystem;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Not;

// A fork whose two ways meet again at the town gate, where the story ends.
// Two results are planted where no run can reach them: one behind an answer
// that needs an item nothing gives, one of an event nothing leads to.
AutoplayOptions SmallStory() {
  AutoplayOptions options;
  options.ContentFolder = (fs::path(QUENWICK_TEST_DIR) / "story").string();
  options.Runs = 3;
  options.Seed = 1;
  options.Steps = 200;
  return options;
}

TEST(AutoplayTest, ASmallStoryIsPlayedThroughEveryEventWithAFixedSeed) {
  std::ostringstream progress;
  const AutoplayReport report = RunAutoplay(SmallStory(), progress);
  EXPECT_FALSE(report.Failed) << report.Failure << " (seed " << report.FailedSeed << ")";
  EXPECT_EQ(report.RunsPlayed, 3);
  EXPECT_THAT(report.Events, ElementsAre(1, 2, 3, 4));
  EXPECT_THAT(report.Answers, ElementsAre(11, 12, 21, 31, 41));
  EXPECT_THAT(report.Results, ElementsAre(101, 102, 201, 301, 401));
  EXPECT_THAT(report.Finals, ElementsAre(1));
  EXPECT_THAT(report.StoryResults, ElementsAre(101, 102, 201, 301, 401, 402, 501));
  EXPECT_THAT(report.ReachableResults, ElementsAre(101, 102, 201, 301, 401));
  EXPECT_THAT(report.ReachableEvents, ElementsAre(1, 2, 3, 4));
  EXPECT_THAT(progress.str(), HasSubstr("run 3/3 (seed 3)"));
}

// The report counts what was reached against what can be, names what was
// missed, and lists what no run can reach apart, each with why.
TEST(AutoplayTest, TheReportSetsWhatWasReachedAgainstWhatCanBe) {
  AutoplayOptions options = SmallStory();
  std::ostringstream out, err;
  EXPECT_EQ(RunAutoplayCommand(options, out, err), 0) << out.str();
  EXPECT_THAT(out.str(), HasSubstr("results reached 5/5 (100%) of the reachable (7 in the story, 2 unreachable)\n"));
  EXPECT_THAT(out.str(), Not(HasSubstr("not reached")));
  EXPECT_THAT(out.str(), HasSubstr("results no run can reach:\n"
                                   "  402: answer 42 is never offered: item 105 is given nowhere\n"
                                   "  501: event 5 is reached by no path start, draw or jump that can happen\n"));

  // One press reaches no result: each reachable one is named as missed, the
  // planted ones still apart.
  options.Runs = 1;
  options.Steps = 1;
  std::ostringstream shortOut;
  EXPECT_EQ(RunAutoplayCommand(options, shortOut, err), 0) << shortOut.str();
  EXPECT_THAT(shortOut.str(),
              HasSubstr("reachable results not reached: 101 102 201 301 401\nresults no run can reach:\n  402"))
      << shortOut.str();
}

// After an ending the main menu's Continue opens the slot list (the map's
// autosave is there); a player who once chose to leave it chooses afresh the
// next time, so the run goes on into game after game rather than in and out
// of the list to its last press.
TEST(AutoplayTest, ARunPlaysGameAfterGame) {
  GameManager::ResetForTests();
  testing::StoryFolder story;
  story.Hero()
      .Table("paths.txt", {"2\t20\t\t"})
      .Table("game_finals.txt", {"1"})
      .Text("GAME_FINAL_1_1", "Over the river.")
      .Text("PATH_2", "The ford")
      .Text("OPENED_PATHS_MAP_1", "The valley")
      .Event(1)
      .Answer(1, 11)
      .Result(1, 11, 101, 0, "12;2$14")
      .Event(20)
      .Answer(20, 201)
      .Result(20, 201, 2001, 0, "45;1");
  AutoplayOptions options;
  options.ContentFolder = story.Write().string();
  options.Runs = 3;
  options.Seed = 1;
  options.Steps = 400;
  std::ostringstream progress;
  const AutoplayReport report = RunAutoplay(options, progress);
  EXPECT_FALSE(report.Failed) << report.Failure;
  EXPECT_GE(report.FinalsPlayed, 3 * 4);
}

TEST(AutoplayTest, TheSameSeedPlaysTheSameRun) {
  AutoplayOptions options = SmallStory();
  options.Runs = 1;
  options.Steps = 20;
  std::ostringstream progress;
  const AutoplayReport first = RunAutoplay(options, progress);
  const AutoplayReport second = RunAutoplay(options, progress);
  EXPECT_EQ(first.Events, second.Events);
  EXPECT_EQ(first.Results, second.Results);
}

// A parameter too many, as a broken effect would leave it, is caught at the
// step it appears, with the seed that replays it.
TEST(AutoplayTest, APlantedBreakIsCaughtWithItsSeedAndStep) {
  AutoplayOptions options = SmallStory();
  options.BeforeStep = [](int run, int step) {
    if (run == 1 && step == 5) GameManager::Parameters.push_back(0);
  };
  std::ostringstream out, err;
  EXPECT_EQ(RunAutoplayCommand(options, out, err), 1);
  EXPECT_THAT(out.str(), HasSubstr("FAILED at seed 2, step 5: there are 2 parameters for 1 characteristics"));
  EXPECT_THAT(out.str(), HasSubstr("replay it with: quenwick autoplay --runs 1 --seed 2 --steps 200"));
}

// The shipped story with its first path starting at event 21, whose road
// leads to the map at once, Harrowmere open; with the chapter map when asked.
fs::path StoryOnTheRoad(const fs::path& folder, bool chapterMap) {
  fs::remove_all(folder);
  fs::create_directories(folder);
  for (const auto& table : fs::directory_iterator(fs::path(QUENWICK_SOURCE_DIR) / "assets" / "content")) {
    fs::copy_file(table.path(), folder / table.path().filename());
  }
  auto read = [](const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  };
  std::string paths = read(folder / "paths.txt");
  const std::string first = "1\t1\t\t";
  EXPECT_EQ(paths.rfind(first, 0), 0u) << "the first path's row has changed";
  paths.replace(0, first.size(), "1\t21\t\t12;1$");
  std::ofstream(folder / "paths.txt", std::ios::binary) << paths;
  if (chapterMap) {
    std::string settings = read(fs::path(QUENWICK_SOURCE_DIR) / "assets" / "game.json");
    const std::string moving = "\"MapType\": \"MovingPointsMap\"";
    EXPECT_NE(settings.find(moving), std::string::npos);
    settings.replace(settings.find(moving), moving.size(), "\"MapType\": \"ChapterMap\"");
    std::ofstream(folder / "game.json") << settings;
  }
  return folder;
}

// Plays the shipped story set on the road (see StoryOnTheRoad) with its own
// folder; no invariant may break on the way.
AutoplayReport PlayOnTheRoad(const char* folder, bool chapterMap, int runs, int steps) {
  AutoplayOptions options;
  options.ContentFolder = StoryOnTheRoad(fs::path(QUENWICK_BINARY_DIR) / folder, chapterMap).string();
  options.Runs = runs;
  options.Seed = 3;
  options.Steps = steps;
  std::ostringstream progress;
  const AutoplayReport report = RunAutoplay(options, progress);
  EXPECT_FALSE(report.Failed) << report.Failure << " (seed " << report.FailedSeed << ", step " << report.FailedStep
                              << ")";
  // Walking on, the hero reaches and starts another path than the first.
  EXPECT_TRUE(report.Events.contains(22) || report.Events.contains(31)) << ::testing::PrintToString(report.Events);
  return report;
}

// The random player walks the map between places, so the road's own events
// (drawn on the way, not the story's next events) come up and are counted.
TEST(AutoplayTest, ThePlayerWalksTheMapAndMeetsTheRoadsEvents) {
  const AutoplayReport report = PlayOnTheRoad("autoplay_road", false, 3, 250);
  EXPECT_GE(report.MapWalks, 2);
  EXPECT_EQ(report.ChapterMapVisits, 0);
  // Entering a new path or before a pick the player saves now and then, so
  // a death later restarts from that slot rather than from the start.
  EXPECT_GE(report.RunsWithASlot, 1);
  bool roadEvent = false;
  for (int32_t event : report.Events) roadEvent = roadEvent || (event >= 81 && event <= 98);
  EXPECT_TRUE(roadEvent) << "no road event among " << ::testing::PrintToString(report.Events);
}

// Walking the map and crossing between its maps through the gates is the
// game going on, however many presses go by without an event: a long walk
// there once counted as a stuck game.
TEST(AutoplayTest, WalkingTheMapIsNotStandingStill) {
  AutoplayOptions options;
  options.ContentFolder = StoryOnTheRoad(fs::path(QUENWICK_BINARY_DIR) / "autoplay_walks", false).string();
  options.Runs = 3;
  options.Seed = 3;
  options.Steps = 250;
  // Fewer presses than the longest walks take, more than any wait elsewhere.
  options.StillSteps = 25;
  std::ostringstream progress;
  const AutoplayReport report = RunAutoplay(options, progress);
  EXPECT_FALSE(report.Failed) << report.Failure << " (seed " << report.FailedSeed << ", step " << report.FailedStep
                              << ")";
  EXPECT_GE(report.MapWalks, 3);
}

// On a story played with the chapter map the player chooses a medallion and
// sets out on it.
TEST(AutoplayTest, ThePlayerSetsOutFromTheChapterMap) {
  const AutoplayReport report = PlayOnTheRoad("autoplay_chapters", true, 1, 150);
  EXPECT_GE(report.ChapterMapVisits, 1);
  EXPECT_EQ(report.MapWalks, 0);
}

}  // namespace
}  // namespace quenwick
