#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <set>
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
#include "engine/render/Picture.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Scene.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/FadeGroup.h"
#include "game/bindings/GamePrefsStore.h"
#include "game/menus/MainScreenScript.h"
#include "game/menus/MenuScript.h"
#include "game/scene/GameScene.h"
#include "game/shell/GameCanvas.h"
#include "game/shell/PictureLookup.h"
#include "game/shell/UIManager.h"

namespace quenwick::testing {

// Pictures that exist only by the names a test gives; every name asked for is noted.
class FakePictures : public PictureLookup {
 public:
  std::set<std::string> Names;
  std::vector<std::string> Asked;

  engine::Sprite Find(const std::string& name) override {
    Asked.push_back(name);
    if (!Names.contains(name)) return nullptr;
    auto& made = _made[name];
    if (!made) made = engine::Picture::Solid(name, 4, 4, 0xFFFFFFFFu);
    return made;
  }

 private:
  std::map<std::string, std::shared_ptr<engine::Picture>> _made;
};

// The whole game scene on the shipped story, opening on its main menu, with a
// pointer and selection (the event system), scripted keys and pads, frames of
// one fixed step on the manual clock, and the browser and the program's end
// caught by the test.
class MenuSceneTest : public ::testing::Test {
 protected:
  void SetUp() override {
    GameScene::ForgetState();
    RandomSource::Seed(11);
    ASSERT_TRUE(engine::Resources::MountBuiltIn(engine::Resources::DefaultBuiltInFolder()));
    data = std::filesystem::temp_directory_path() / ("quenwick-menu-test-" + std::to_string(::getpid()));
    std::filesystem::remove_all(data);
    std::filesystem::create_directories(data);
    store = GamePrefsStore::InstallForSaves(data);
    SaveLoadScript::DeviceLanguage = [] { return std::string("en"); };
    loop.OnFrameStart([this] {
      input.Update();
      keys.ReleasePressed();
    });
  }

  void TearDown() override {
    scene.Routines().StopAll();
    game.reset();
    store.reset();
    GameScene::ForgetState();
    RandomSource::Install(nullptr);
    engine::Resources::Shutdown();
    std::filesystem::remove_all(data);
  }

  // Builds the scene; `before` changes its data before it wakes, as the
  // assembly would have set it.
  void Open(const std::function<void(GameScene&)>& before = {}, bool newGame = false) {
    GameSceneOptions options;
    options.Audio = &audio;
    options.NewGame = newGame;
    options.SettingsFile = settingsFile;
    game = GameScene::Build(scene, options);
    game->Canvas->DisplaySize = [] { return std::pair{1920, 1080}; };
    Main().Quit = [this] { ++quits; };
    Main().OpenUrl = [this](const std::string& address) {
      opened.push_back(address);
      return true;
    };
    if (before) before(*game);
    game->Start();
    RunFor(engine::Time::FIXED_DELTA_TIME);
  }

  void RunFor(double seconds) {
    const int frames = static_cast<int>(seconds / engine::Time::FIXED_DELTA_TIME + 0.5);
    for (int i = 0; i < frames; ++i) {
      clock.Advance(engine::Time::FIXED_DELTA_TIME);
      loop.Tick();
    }
  }
  // One press, read by the game's actions on the next frame.
  void Press(const char* key) {
    ASSERT_TRUE(keys.PressKey(key)) << key;
    RunFor(engine::Time::FIXED_DELTA_TIME * 2);
  }
  void PressPad(const char* button) {
    ASSERT_TRUE(keys.PressPadButton(button)) << button;
    RunFor(engine::Time::FIXED_DELTA_TIME * 2);
  }

  MainScreenScript& Main() { return *game->Menus.Main; }
  MenuScript& Pause() { return *game->Menus.Pause; }
  static float AlphaOf(const engine::Image* image) {
    return image->GetNode()->GetBehaviour<engine::FadeGroup>()->Alpha;
  }
  static std::string PictureOf(const engine::Image* image) {
    return image->Picture ? image->Picture->Name() : std::string();
  }
  std::vector<std::string> OpenInterfaces() const {
    std::vector<std::string> names;
    for (engine::Node* open : UIManager::_allInterfaces) names.push_back(open->Name);
    return names;
  }
  engine::Node* Selected() const { return events.Selected(); }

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
  // Scene settings instead of the shipped ones, when set.
  std::filesystem::path settingsFile;
  int quits = 0;
  std::vector<std::string> opened;
};

}  // namespace quenwick::testing
