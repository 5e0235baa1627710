// Live reload on the shipped scene: a story folder edited while the game
// plays it is loaded again and the event on the table dealt anew, and a story
// with an error is refused with the error on screen, the old one playing on.
#include "app/StoryWatch.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

#include "core/save/SaveLoadScript.h"
#include "core/state/GameManager.h"
#include "engine/ui/Text.h"
#include "game/event/ScrollPanelScript.h"
#include "game/event/UIScript.h"
#include "support/SceneFixture.h"
#include "support/ScreenChecks.h"

namespace quenwick::testing {
namespace {

namespace fs = std::filesystem;
using Outcome = StoryWatch::Outcome;

// Two events that lead to each other; the first one's entry takes a coin.
class StoryWatchTest : public SceneTest {
 protected:
  void SetUp() override {
    story.Table("characteristics.txt", {"1\t0\t5\t0", "2\t0\t3\t0"})
        .Table("characters.txt", {"1\t1"})
        .Table("events.txt", {"1\t1\t\t0\t1\t0\t\t1;-2001", "2\t1\t\t0\t1\t0\t\t"})
        .Table("answers.txt", {"1\t11\tCard_key\t0\t\t", "2\t21\tCard_road\t0\t\t"})
        .Table("results.txt", {"1\t11\t101\t2\t\t", "2\t21\t201\t1\t\t"})
        .Table("paths.txt", {"1\t1\t\t"});
    story.Write();
    WriteTexts("The gate.");
    SceneSetup setup;
    setup.Content = story.Path();
    setup.Settle = 2.0;
    Open(setup);
    ASSERT_TRUE(game->ContentError.empty()) << game->ContentError;
    ASSERT_EQ(GameManager::CurrentEventNum, 1);
    watch = WatchStory(*game, story.Path());
    watch->Interval = 1e9;  // the test looks itself
    Frame();
  }

  void WriteTexts(const std::string& gate) {
    std::ofstream out(story.Path() / "localization.txt", std::ios::binary | std::ios::trunc);
    out << "LocalizeString\ten_US\tru_RU\r\n"
        << "EVENT_1\t" << gate << "\t[ru] " << gate << "\r\n"
        << "EVENT_1_ANSWER_11\tKnock\tСтучать\r\n"
        << "EVENT_1_RESULT_101\tIt opens.\tОткрыто.\r\n"
        << "EVENT_2\tThe yard.\tДвор.\r\n"
        << "EVENT_2_ANSWER_21\tBack\tНазад\r\n"
        << "EVENT_2_RESULT_201\tYou go back.\tВы вернулись.\r\n"
        << "HERO_1\tThe warden\tСтраж\r\n"
        << "PATH_1\tThe gate road\tДорога к воротам\r\n";
  }
  void WriteResults(const std::string& rows) {
    std::ofstream(story.Path() / "results.txt", std::ios::binary | std::ios::trunc) << rows;
  }
  // One look sees the change, the next (nothing new since) acts on it.
  Outcome LookTwice() {
    EXPECT_EQ(watch->Look(), Outcome::Settling);
    const Outcome outcome = watch->Look();
    RunFor(1.0);
    return outcome;
  }
  std::string EventText() { return game->Event.UI->GetScrollPanel()->EventText->Content; }
  engine::Node* Banner() { return game->Root->Find("StoryWatchBanner"); }

  StoryFolder story;
  StoryWatch* watch = nullptr;
};

TEST_F(StoryWatchTest, AChangedTextIsDealtAgainWithTheRunAsTheEventFoundIt) {
  ASSERT_EQ(EventText(), "The gate.");
  ASSERT_EQ(GameManager::Parameters, (std::vector<int32_t>{5, 2})) << "the entry took a coin";
  EXPECT_EQ(watch->Look(), Outcome::Unchanged);
  const std::vector<int32_t> before = *SaveLoadScript::Nodes->Parameters;
  const std::vector<int32_t> snapshot = *SaveLoadScript::MapCheckpointNodes->Parameters;

  WriteTexts("The gate, freshly painted.");
  EXPECT_EQ(LookTwice(), Outcome::Reloaded);
  EXPECT_EQ(GameManager::CurrentEventNum, 1);
  EXPECT_EQ(EventText(), "The gate, freshly painted.");
  // The event began again from where it stood: its entry took one coin, not two.
  EXPECT_EQ(GameManager::Parameters, (std::vector<int32_t>{5, 2}));
  EXPECT_EQ(*SaveLoadScript::Nodes->Parameters, before);
  EXPECT_EQ(*SaveLoadScript::MapCheckpointNodes->Parameters, snapshot);
  EXPECT_FALSE(Shown(Banner()));
  EXPECT_EQ(OpenInterfaces(), std::vector<std::string>{"EventScreen"});
  EXPECT_EQ(watch->Look(), Outcome::Unchanged) << "one change, one reload";
}

TEST_F(StoryWatchTest, AStoryWithAnErrorIsRefusedOnScreenAndTheOldOnePlaysOn) {
  // A next event that does not exist.
  WriteResults("1\t11\t101\t7\t\t\r\n2\t21\t201\t1\t\t\r\n");
  EXPECT_EQ(LookTwice(), Outcome::Refused);
  ASSERT_TRUE(Shown(Banner()));
  EXPECT_NE(watch->Notice().find("results.txt:1:4: error:"), std::string::npos) << watch->Notice();
  EXPECT_NE(watch->Notice().find("[QW020]"), std::string::npos) << watch->Notice();
  auto* text = Banner()->Find("Text")->GetBehaviour<engine::TextGraphic>();
  EXPECT_EQ(text->Content, watch->Notice());
  Draw();
  EXPECT_FALSE(CutOff(*text)) << text->Content;
  EXPECT_FALSE(DrawnBy(*text->GetNode()).empty());
  // The old tables stay: the result still leads to event 2.
  EXPECT_EQ(GameManager::GameEventsText->find(1)
                ->second->GameEventsAnswersText.begin()
                ->second->GameEventsAnswerResultsText.front()
                ->NextEventNum,
            2);
  EXPECT_EQ(EventText(), "The gate.");
  EXPECT_EQ(watch->Look(), Outcome::Unchanged) << "a refused story is not checked again until it changes";

  // Mended, it loads and the banner goes.
  WriteResults("1\t11\t101\t2\t\t\r\n2\t21\t201\t1\t\t\r\n");
  WriteTexts("The gate again.");
  EXPECT_EQ(LookTwice(), Outcome::Reloaded);
  EXPECT_FALSE(Shown(Banner()));
  EXPECT_EQ(EventText(), "The gate again.");
}

// Nothing else wakes an idle game while the writer edits: the watch asks the
// loop for the frame of its next look, and a change is taken in on time.
TEST_F(StoryWatchTest, AnIdleGameStillLooksOnTime) {
  StoryWatch* timed = WatchStory(*game, story.Path());
  timed->Interval = 0.5;
  Frame();  // starts and looks at once
  const double due = loop->SecondsUntilNextRoutine();
  EXPECT_GE(due, 0.0);
  EXPECT_LE(due, 0.5 + 1e-9);
  WriteTexts("The gate, repainted while nobody played.");
  // Only the frames an idle loop would run: one at each due time, for the
  // look that sees the change and the one that takes it in.
  for (int wake = 0; wake < 3; ++wake) {
    clock.Advance(std::max(loop->SecondsUntilNextRoutine(), 0.0) + 0.001);
    loop->Tick();
  }
  RunFor(1.0);
  EXPECT_EQ(EventText(), "The gate, repainted while nobody played.");
}

}  // namespace
}  // namespace quenwick::testing
