#include "app/Autoplay.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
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

}  // namespace
}  // namespace quenwick
