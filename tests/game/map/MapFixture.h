/*
 * Runs the game scene in a test without real time or real devices. SetUp clears the shared state,
 * mounts the resources, points saves at a temporary folder and only then builds and starts the
 * scene. A test installs a run with Run(), shows it with OpenMap(), and then acts through the
 * pointer and key helpers. Those helpers feed input and then call RunFor(), which is what moves
 * the clock and ticks the loop, so nothing happens in the scene between calls. TearDown undoes the
 * shared state, since much of it is static and would outlive the test.
 */
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/rules/RandomSource.h"
#include "core/save/SaveLoadScript.h"
#include "core/state/GameManager.h"
#include "engine/app/Clock.h"
#include "engine/app/MainLoop.h"
#include "engine/app/Time.h"
#include "engine/audio/AudioBackend.h"
#include "engine/input/InputSystem.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Scene.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/bindings/GamePrefsStore.h"
#include "game/map/MapMovingPointsPanel.h"
#include "game/map/MapPoint.h"
#include "game/scene/GameScene.h"
#include "game/shell/GameCanvas.h"
#include "game/shell/SelectOnInput.h"
#include "game/shell/UIManager.h"

namespace quenwick::testing {

// The whole game scene on the shipped story, with a run standing on the
// moving-points map: the real map, its road networks and panels, a pointer,
// keys and a pad, and frames of one fixed step on the manual clock.
class MapSceneTest : public ::testing::Test {
 protected:
  void SetUp() override {
    GameScene::ForgetState();
    RandomSource::Seed(5);
    ASSERT_TRUE(engine::Resources::MountBuiltIn(engine::Resources::DefaultBuiltInFolder()));
    // The process id keeps test processes running side by side out of each other's saves. Tests
    // within one process share the name, so the folder is emptied first.
    data = std::filesystem::temp_directory_path() / ("quenwick-map-test-" + std::to_string(::getpid()));
    std::filesystem::remove_all(data);
    std::filesystem::create_directories(data);
    store = GamePrefsStore::InstallForSaves(data);
    SaveLoadScript::DeviceLanguage = [] { return std::string("en"); };
    // The devices are read before pressed keys are let go. In the other order a scripted key could
    // be released before any frame had seen it.
    loop.OnFrameStart([this] {
      input.Update();
      keys.ReleasePressed();
    });
    GameSceneOptions options;
    options.Audio = &audio;
    game = GameScene::Build(scene, options);
    // Has to agree with the size RunFor() lays the scene out at.
    game->Canvas->DisplaySize = [] { return std::pair{1920, 1080}; };
    game->Canvas->Devices = &input.Devices;
    game->Start();
    RunFor(engine::Time::FIXED_DELTA_TIME);
  }

  void TearDown() override {
    // Routines stop while the game they may refer to still exists; after the reset they could
    // resume on destroyed objects.
    scene.Routines().StopAll();
    game.reset();
    store.reset();
    GameScene::ForgetState();
    RandomSource::Install(nullptr);
    engine::Resources::Shutdown();
    std::filesystem::remove_all(data);
  }

  // A run on map `mapIndex` standing at `lastPath`, with these paths open;
  // the main menu makes way for the map.
  NodesV2& Run(std::vector<int32_t> opened = {1, 3, 4}, int lastPath = 1, int mapIndex = 0) {
    // Nodes becomes the owner once this returns, so the returned reference lasts only as long as
    // this run stays installed. A second call replaces it.
    auto run = std::make_shared<NodesV2>();
    run->OpenedPaths = std::make_shared<std::vector<int32_t>>(opened);
    run->LastPath = lastPath;
    run->CurrentMapNum = mapIndex;
    SaveLoadScript::Nodes = run;
    return *run;
  }
  void OpenMap() {
    UIManager::CloseInterface(game->Canvas->MainMenuPanel);
    game->Canvas->OpenInterface(GameHost::Screen::MapPanel);
    RunFor(0.1);
  }

  void RunFor(double seconds) {
    // Adding 0.5 rounds to the nearest whole frame. If the step were 0.02 s, 0.06 s would give 3.5
    // and so 3 frames, even if the division fell just short of 3. Less than half a step runs no
    // frame.
    const int frames = static_cast<int>(seconds / engine::Time::FIXED_DELTA_TIME + 0.5);
    for (int i = 0; i < frames; ++i) {
      scene.Layout({1920, 1080});
      // The clock moves before the tick, so each frame sees one full step of elapsed time.
      clock.Advance(engine::Time::FIXED_DELTA_TIME);
      loop.Tick();
    }
  }
  // Runs until the hero stops walking, for at most `limit` seconds.
  void WalkOut(double limit = 30.0) {
    for (double t = 0; t < limit && Map().Walking(); t += engine::Time::FIXED_DELTA_TIME) {
      RunFor(engine::Time::FIXED_DELTA_TIME);
    }
    // A fatal assertion leaves only this helper; the calling test carries on after it.
    ASSERT_FALSE(Map().Walking()) << "still walking after " << limit << " s";
    RunFor(0.1);
  }

  MapMovingPointsPanel& Map() { return *game->Map.Panel; }
  // Places are numbered from 1 and stored from 0, so point 3 is at index 2. A number outside the
  // list throws.
  MapPoint& PointNum(int num) { return *Map().Points.at(num - 1); }
  MapGate& GateNum(int num) { return *Map().Gates.at(num - 1); }
  // Where a place's picture shows on screen: a little above its foot.
  engine::Vec2 ScreenOf(MapVector world) { return Map().WorldToWindow(world + MapVector{0, 0.3f}); }

  void MovePointer(engine::Vec2 at) {
    // The position goes both to the device state and to the event system, as these are fed
    // separately here.
    input.Devices.FeedMousePosition({at.X, at.Y});
    events.PointerMove(at);
    RunFor(0.06);
  }
  void Click(engine::Vec2 at) {
    MovePointer(at);
    input.Devices.FeedMouseButton(engine::MouseButton::Left, true);
    events.PointerDown(at);
    // Press and release fall in different frames, so code that polls the button sees it held for
    // one.
    RunFor(engine::Time::FIXED_DELTA_TIME);
    input.Devices.FeedMouseButton(engine::MouseButton::Left, false);
    events.PointerUp(at);
    RunFor(engine::Time::FIXED_DELTA_TIME * 2);
  }
  void Press(const char* key) {
    ASSERT_TRUE(keys.PressKey(key)) << key;
    RunFor(engine::Time::FIXED_DELTA_TIME * 3);
  }

  static std::string TextOf(const engine::Text* text) { return text != nullptr ? text->Content : std::string(); }
  static bool Shown(const engine::Node* node) { return node != nullptr && node->ActiveInHierarchy(); }
  // Returns a copy of the names, so a caller may close interfaces while going through it.
  std::vector<std::string> OpenInterfaces() const {
    std::vector<std::string> names;
    for (engine::Node* open : UIManager::_allInterfaces) names.push_back(open->Name);
    return names;
  }

  // Declaration order matters: audio, keys, events and loop are built from members above them, and
  // destruction runs in reverse.
  engine::ManualClock clock;
  engine::NullAudioBackend audio{[this] { return clock.Now(); }};
  engine::InputSystem input;
  engine::ScriptedInput keys{input.Devices};
  engine::Scene scene;
  engine::EventSystem events{scene};
  engine::MainLoop loop{scene, clock};
  std::filesystem::path data;
  std::shared_ptr<GamePrefsStore> store;
  std::unique_ptr<GameScene> game;
};

}  // namespace quenwick::testing
