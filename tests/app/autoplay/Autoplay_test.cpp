#include "app/Autoplay.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include "core/state/GameManager.h"

namespace quenwick {
namespace {

namespace fs = std::filesystem;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

// A fork whose two ways meet again at the town gate, where the story ends.
AutoplayOptions SmallStory() {
  AutoplayOptions options;
  options.ContentFolder = (fs::path(QUENWICK_TEST_DIR) / "story").string();
  options.Runs = 3;
  options.Seed = 7;
  options.Steps = 120;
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
  EXPECT_THAT(report.StoryResults, ElementsAre(101, 102, 201, 301, 401));
  EXPECT_THAT(progress.str(), HasSubstr("run 3/3 (seed 9)"));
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
  EXPECT_THAT(out.str(), HasSubstr("FAILED at seed 8, step 5: there are 2 parameters for 1 characteristics"));
  EXPECT_THAT(out.str(), HasSubstr("replay it with: quenwick autoplay --runs 1 --seed 8 --steps 120"));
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

// The random player walks the map between places, so the road's own events
// (drawn on the way, not the story's next events) come up and are counted.
TEST(AutoplayTest, ThePlayerWalksTheMapAndMeetsTheRoadsEvents) {
  AutoplayOptions options;
  options.ContentFolder = StoryOnTheRoad(fs::path(QUENWICK_BINARY_DIR) / "autoplay_road", false).string();
  options.Runs = 2;
  options.Seed = 3;
  options.Steps = 250;
  std::ostringstream progress;
  const AutoplayReport report = RunAutoplay(options, progress);
  EXPECT_FALSE(report.Failed) << report.Failure << " (seed " << report.FailedSeed << ", step " << report.FailedStep
                              << ")";
  EXPECT_GE(report.MapWalks, 2);
  EXPECT_EQ(report.ChapterMapVisits, 0);
  bool roadEvent = false;
  for (int32_t event : report.Events) roadEvent = roadEvent || (event >= 81 && event <= 98);
  EXPECT_TRUE(roadEvent) << "no road event among " << ::testing::PrintToString(report.Events);
  // Walking on, the hero reaches and starts another path than the first.
  EXPECT_TRUE(report.Events.contains(22) || report.Events.contains(31)) << ::testing::PrintToString(report.Events);
}

// On a story played with the chapter map the player chooses a medallion and
// sets out on it.
TEST(AutoplayTest, ThePlayerSetsOutFromTheChapterMap) {
  AutoplayOptions options;
  options.ContentFolder = StoryOnTheRoad(fs::path(QUENWICK_BINARY_DIR) / "autoplay_chapters", true).string();
  options.Runs = 1;
  options.Seed = 3;
  options.Steps = 150;
  std::ostringstream progress;
  const AutoplayReport report = RunAutoplay(options, progress);
  EXPECT_FALSE(report.Failed) << report.Failure << " (seed " << report.FailedSeed << ", step " << report.FailedStep
                              << ")";
  EXPECT_GE(report.ChapterMapVisits, 1);
  EXPECT_EQ(report.MapWalks, 0);
  EXPECT_TRUE(report.Events.contains(22) || report.Events.contains(31)) << ::testing::PrintToString(report.Events);
}

}  // namespace
}  // namespace quenwick
