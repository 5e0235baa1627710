/*
 * Drives a built game scene frame by frame on a clock it advances itself, so the ending tests do
 * not wait on real time. SetUp seeds the random source, installs a store that counts writes and
 * plays two seconds until event 1 is ready. A test then feeds a key or the mouse, lets RunFor play
 * frames, and reads alphas, texts and open screens from the live scene. Input fed between frames
 * is picked up once RunFor ticks the loop.
 */
#include "EndingsFixture.h"

#include <algorithm>
#include <filesystem>

#include "core/rules/RandomSource.h"
#include "core/save/SaveLoadScript.h"
#include "core/state/GameManager.h"
#include "engine/app/Time.h"
#include "engine/resources/Resources.h"
#include "engine/ui/FadeGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/event/UIScript.h"
#include "game/shell/GameCanvas.h"
#include "game/shell/UIManager.h"

namespace quenwick::testing {

void EndingsTest::SetUp() {
  GameScene::ForgetState();
  RandomSource::Seed(7);
  ASSERT_TRUE(engine::Resources::MountBuiltIn(engine::Resources::DefaultBuiltInFolder()));
  store = std::make_shared<CountingPrefsStore>();
  SaveLoadScript::Store = store;
  SaveLoadScript::DeviceLanguage = [] { return std::string("en"); };

  GameSceneOptions options;
  options.ContentFolder = std::filesystem::path(QUENWICK_TEST_DIR) / "story";
  options.Audio = &audio;
  options.NewGame = true;
  game = GameScene::Build(scene, options);
  ASSERT_TRUE(game->ContentError.empty()) << game->ContentError;
  game->Canvas->DisplaySize = [] { return std::pair{1920, 1080}; };
  // Order matters: the update takes in what was pressed since the last frame, and only then are
  // the keys and the mouse released, so a press lasts one frame. Releasing first would hide the
  // press from the update.
  loop.OnFrameStart([this] {
    input.Update();
    keys.ReleasePressed();
    if (releaseMouse) {
      input.Devices.FeedMouseButton(engine::MouseButton::Left, false);
      releaseMouse = false;
    }
  });
  game->Start();
  RunFor(2.0);
  ASSERT_EQ(GameManager::GameState, States::Game);
  ASSERT_EQ(GameManager::CurrentEventNum, 1);
  ASSERT_FALSE(GameManager::ControlBlocked);
}

void EndingsTest::TearDown() {
  // Routines stop while the game they may act on still exists; it is destroyed after that.
  scene.Routines().StopAll();
  game.reset();
  store.reset();
  GameScene::ForgetState();
  RandomSource::Install(nullptr);
  engine::Resources::Shutdown();
}

void EndingsTest::RunFor(double seconds) {
  // Adding 0.5 rounds to the nearest whole frame, as the cast alone would cut a quotient of
  // 24.9999 to 24 instead of 25. A span under half a step runs no frame.
  const int frames = static_cast<int>(seconds / engine::Time::FIXED_DELTA_TIME + 0.5);
  for (int i = 0; i < frames; ++i) {
    clock.Advance(engine::Time::FIXED_DELTA_TIME);
    loop.Tick();
  }
}

void EndingsTest::Tap(const char* key) { ASSERT_TRUE(keys.PressKey(key)); }

void EndingsTest::Click() {
  input.Devices.FeedMouseButton(engine::MouseButton::Left, true);
  releaseMouse = true;
}

void EndingsTest::PickTheChaptersLastAnswer() {
  Tap("Return");
  RunFor(1.5);
  ASSERT_EQ(GameManager::ChapterEndNum, 3);
  ASSERT_EQ(SaveLoadScript::Nodes->NewMapPath, 2);
  ASSERT_TRUE(game->Event.UI->NextEventBtn->ActiveSelf());
}

void EndingsTest::StartFinal(int num) {
  GameManager::GameFinalNum = num;
  game->Event.UI->NextEventButton(false);
}

float EndingsTest::PanelAlpha() { return EndingNode()->GetBehaviour<engine::FadeGroup>()->Alpha; }
float EndingsTest::TextAlpha() { return Ending().TextBG->Alpha; }
float EndingsTest::InfoAlpha() { return Ending().FinalInfoBG->Alpha; }
float EndingsTest::CreditsAlpha() { return Ending().CreditsBG->Alpha; }
float EndingsTest::DarknessAlpha() { return game->Canvas->Fades.Darkness->GetBehaviour<engine::FadeGroup>()->Alpha; }
const std::string& EndingsTest::Page() { return Ending().FinalText->Content; }
const std::string& EndingsTest::InfoText() { return Ending().FinalInfoText->Content; }

std::string EndingsTest::Picture(const engine::Image* image) const {
  return image != nullptr && image->Picture ? image->Picture->Name() : std::string("(none)");
}

bool EndingsTest::EventScreenOpen() const { return game->Event.Screen->ActiveSelf(); }

// Searches the list of interfaces rather than the active flag, so a test can tell a screen that is
// merely hidden from one that has left the list.
bool EndingsTest::EventScreenInStack() const {
  const auto& open = UIManager::_allInterfaces;
  return std::find(open.begin(), open.end(), game->Event.Screen) != open.end();
}

}  // namespace quenwick::testing
