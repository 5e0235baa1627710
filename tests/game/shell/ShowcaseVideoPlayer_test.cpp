// The idle showcase on the shipped scene with settings that turn it on: the
// countdown on the test's clock, what counts as activity and what does not,
// the game frozen and off the screen while the video plays and given back
// as it was, and a video that cannot be played.
#include "game/shell/ShowcaseVideoPlayer.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "core/state/GameManager.h"
#include "engine/app/Time.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Image.h"
#include "engine/video/VideoPlayer.h"
#include "game/shell/GameCanvas.h"
#include "support/LogCapture.h"
#include "support/SceneFixture.h"

namespace quenwick::testing {
namespace {

namespace fs = std::filesystem;

constexpr float WAIT_DELAY = 2.0f;
constexpr double FRAME = 0.02;

class ShowcaseTest : public SceneTest {
 protected:
  void SetUp() override {
    folder = fs::temp_directory_path() / ("quenwick-showcase-test-" + std::to_string(::getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder / "story" / "video");
  }
  void TearDown() override {
    SceneTest::TearDown();
    fs::remove_all(folder);
  }

  // The shipped settings with the showcase on.
  fs::path Settings(const std::string& video) {
    std::ifstream in(fs::path(QUENWICK_SOURCE_DIR) / "assets" / "game.json");
    nlohmann::json settings = nlohmann::json::parse(in);
    settings["Showcase"] = {{"Video", video}, {"WaitDelay", WAIT_DELAY}};
    const fs::path path = folder / "game.json";
    std::ofstream(path) << settings.dump(2);
    return path;
  }

  void OpenWith(const std::string& video, bool newGame, double timeScale = 1.0) {
    SceneSetup setup;
    setup.NewGame = newGame;
    setup.SettingsFile = Settings(video);
    setup.Settle = newGame ? 1.0 : 0.0;
    setup.BeforeStart = [this, timeScale](GameScene&) {
      // Files of the test's own, found before the built-in ones.
      engine::Resources::MountFirst((folder / "story").string());
      engine::Time::SetTimeScale(timeScale);
    };
    Open(setup);
    ASSERT_NE(Player(), nullptr);
  }

  ShowcaseVideoPlayer* Player() const {
    engine::Node* node = game->Root->Find("Showcase");
    return node != nullptr ? node->GetBehaviour<ShowcaseVideoPlayer>() : nullptr;
  }
  engine::VideoPlayer& Video() const { return *Player()->VideoPlayer; }
  // Idle frames until the video shows (at most `seconds`).
  bool IdleUntilShowing(double seconds = 3.0) {
    for (double t = 0.0; t < seconds && !Player()->Showing(); t += FRAME) Frame();
    return Player()->Showing();
  }

  // What a player would see: the frame's pictures and texts, in draw order.
  struct Seen {
    int Texts = 0;
    int Pictures = 0;
    engine::Sprite Top;
  };
  Seen Look() {
    Seen seen;
    for (const auto& command : Draw().Commands) {
      if (command.Kind == engine::DrawKind::Text) ++seen.Texts;
      if (command.Kind == engine::DrawKind::Picture) {
        ++seen.Pictures;
        seen.Top = command.Picture;
      }
    }
    return seen;
  }

  fs::path folder;
};

TEST_F(ShowcaseTest, TheCountdownRunsOnIdleTimeAndTheVideoTakesTheGamesPlace) {
  OpenWith("video/showcase.mp4", false);
  ShowcaseVideoPlayer& player = *Player();
  const Seen menu = Look();
  EXPECT_GT(menu.Texts, 0);
  EXPECT_FALSE(Shown(player.VideoVisualization));

  const float before = player.WaitTime();
  RunFor(1.0);
  EXPECT_NEAR(player.WaitTime(), before - 1.0f, 1e-3);
  EXPECT_FALSE(player.Showing());
  // A player who leaves the game alone sends no events: an idle loop must
  // still wake by the end of the countdown.
  const double due = loop->SecondsUntilNextRoutine();
  EXPECT_GE(due, 0.0);
  EXPECT_LE(due, player.WaitTime() + 1e-6);
  ASSERT_TRUE(IdleUntilShowing());
  EXPECT_LE(player.WaitTime(), 0.0f);
  EXPECT_DOUBLE_EQ(engine::Time::TimeScale(), 0.0);
  EXPECT_TRUE(Shown(player.VideoVisualization));
  EXPECT_TRUE(Video().IsPlaying());

  // Only the video is drawn: no text of the menu, and one picture on top, the
  // video's, at its own size.
  const Seen showing = Look();
  EXPECT_EQ(showing.Texts, 0);
  EXPECT_EQ(showing.Pictures, 1);
  ASSERT_NE(showing.Top, nullptr);
  EXPECT_EQ(showing.Top->Width(), 640);
  EXPECT_EQ(showing.Top->Height(), 360);

  // The game's time stands still, the video's does not, and the countdown
  // waits for activity.
  const double gameTime = engine::Time::TimeSinceStart();
  const long shown = Video().FramesShown();
  RunFor(3.0);
  EXPECT_DOUBLE_EQ(engine::Time::TimeSinceStart(), gameTime);
  EXPECT_GE(Video().FramesShown() - shown, 70);
  EXPECT_TRUE(player.Showing());
  EXPECT_NE(Look().Top, showing.Top);
}

TEST_F(ShowcaseTest, AHeldKeyKeepsTheCountdownAtItsStartAndActivityStartsItAgain) {
  OpenWith("video/showcase.mp4", true);
  ShowcaseVideoPlayer& player = *Player();
  input.Devices.FeedKey(SDL_SCANCODE_LSHIFT, true);
  for (int i = 0; i < 250; ++i) {
    Frame();
    ASSERT_NEAR(player.WaitTime(), WAIT_DELAY - FRAME, 1e-4) << "frame " << i;
  }
  EXPECT_FALSE(player.Showing());
  input.Devices.FeedKey(SDL_SCANCODE_LSHIFT, false);
  RunFor(1.5);
  EXPECT_NEAR(player.WaitTime(), WAIT_DELAY - 1.5f - FRAME, 1e-3);

  // A key pressed, and the pointer moved, each start the countdown over.
  Press("Left Shift");
  EXPECT_NEAR(player.WaitTime(), WAIT_DELAY - FRAME * 2, 1e-3);
  RunFor(1.5);
  MovePointer({400, 300});
  EXPECT_NEAR(player.WaitTime(), WAIT_DELAY - FRAME, 1e-3);
  RunFor(1.5);
  EXPECT_FALSE(player.Showing());
  ASSERT_TRUE(IdleUntilShowing(1.0));
}

// The game comes back where it stood, at the pace it had when the showcase
// started (here half speed), and the key that ends the video does nothing else.
TEST_F(ShowcaseTest, StoppingGivesTheGameBackAsItWasAtItsStartingTimeScale) {
  OpenWith("video/showcase.mp4", true, 0.5);
  ShowcaseVideoPlayer& player = *Player();
  EXPECT_DOUBLE_EQ(player.OriginalTimeScale(), 0.5);
  const int event = GameManager::CurrentEventNum;
  const auto interfaces = OpenInterfaces();
  const auto state = GameManager::GameState;

  ASSERT_TRUE(IdleUntilShowing());
  EXPECT_DOUBLE_EQ(engine::Time::TimeScale(), 0.0);
  RunFor(2.0);
  Press("Escape");
  EXPECT_FALSE(player.Showing());
  EXPECT_DOUBLE_EQ(engine::Time::TimeScale(), 0.5);
  EXPECT_FALSE(Shown(player.VideoVisualization));
  EXPECT_FALSE(Video().IsPlaying());
  EXPECT_EQ(GameManager::CurrentEventNum, event);
  EXPECT_EQ(OpenInterfaces(), interfaces);
  EXPECT_EQ(GameManager::GameState, state);
  EXPECT_GT(Look().Texts, 0);

  // A second round ends by the pointer, and the scale is still the first one.
  ASSERT_TRUE(IdleUntilShowing());
  MovePointer({900, 500});
  EXPECT_FALSE(player.Showing());
  EXPECT_DOUBLE_EQ(engine::Time::TimeScale(), 0.5);
  // Keys reach the game again once the video is gone.
  Frame();
  Press("Escape");
  EXPECT_NE(OpenInterfaces(), interfaces);
}

// A pad neither holds the countdown back nor ends the video, and while the
// video plays it cannot work the hidden game either.
TEST_F(ShowcaseTest, PadInputIsNotActivityAndDoesNotReachTheHiddenGame) {
  OpenWith("video/showcase.mp4", false);
  ShowcaseVideoPlayer& player = *Player();
  RunFor(1.0);
  const float waiting = player.WaitTime();
  PressPad("dpdown");
  EXPECT_NEAR(player.WaitTime(), waiting - FRAME * 2, 1e-3);
  ASSERT_TRUE(IdleUntilShowing());

  const auto interfaces = OpenInterfaces();
  engine::Node* selected = events->Selected();
  for (const char* button : {"dpdown", "a", "a", "start", "b", "a"}) PressPad(button);
  HoldPad("a");
  RunFor(0.5);
  ReleasePad("a");
  EXPECT_TRUE(player.Showing());
  EXPECT_EQ(OpenInterfaces(), interfaces);
  EXPECT_EQ(events->Selected(), selected);
  EXPECT_EQ(Look().Texts, 0);
}

// A click on the video lands on the video: nothing under it is pressed.
TEST_F(ShowcaseTest, PointersDoNotReachTheGameUnderTheVideo) {
  OpenWith("video/showcase.mp4", false);
  ShowcaseVideoPlayer& player = *Player();
  MovePointer({960, 540});
  ASSERT_TRUE(IdleUntilShowing());
  const auto interfaces = OpenInterfaces();
  // The button goes down and up where the pointer already is: no movement.
  MouseClick();
  RunFor(0.2);
  EXPECT_TRUE(player.Showing());
  EXPECT_EQ(OpenInterfaces(), interfaces);
}

TEST_F(ShowcaseTest, AVideoThatCannotPlayIsLoggedAndTheShowcaseLeftOut) {
  const struct {
    const char* Name;
    const char* Clip;
    std::string Bytes;
  } cases[] = {
      {"missing", "video/none.mp4", ""},
      {"damaged", "video/broken.mp4", std::string(20000, '\x17')},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    if (!c.Bytes.empty()) std::ofstream(folder / "story" / c.Clip, std::ios::binary) << c.Bytes;
    LogCapture log;
    OpenWith(c.Clip, false, 0.75);
    ShowcaseVideoPlayer& player = *Player();
    RunFor(WAIT_DELAY * 3);
    EXPECT_TRUE(player.Skipped());
    EXPECT_FALSE(player.Showing());
    EXPECT_FALSE(Shown(player.VideoVisualization));
    EXPECT_DOUBLE_EQ(engine::Time::TimeScale(), 0.75);
    EXPECT_GT(Look().Texts, 0);
    int told = 0;
    for (const auto& text : log.Errors()) {
      if (text.starts_with(std::string("Видео витрины не воспроизводится (") + c.Clip + "): ")) ++told;
    }
    EXPECT_EQ(told, 1);
    Close();
  }
}

TEST_F(ShowcaseTest, TheShippedSettingsLeaveTheShowcaseOut) {
  SceneSetup setup;
  setup.NewGame = false;
  Open(setup);
  EXPECT_EQ(Player(), nullptr);
  EXPECT_EQ(game->Root->Find("Showcase"), nullptr);
}

}  // namespace
}  // namespace quenwick::testing
