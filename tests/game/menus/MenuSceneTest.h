#pragma once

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
#include "engine/app/Time.h"
#include "engine/render/Picture.h"
#include "engine/ui/FadeGroup.h"
#include "engine/ui/Image.h"
#include "game/bindings/GamePrefsStore.h"
#include "game/menus/MainScreenScript.h"
#include "game/menus/MenuScript.h"
#include "game/shell/GameCanvas.h"
#include "game/shell/PictureLookup.h"
#include "game/shell/UIManager.h"
#include "support/SceneFixture.h"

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

// The shipped scene on the shipped story, opening on its main menu, with the
// browser and the program's end caught by the test. The saves are the game's
// own store in a folder of the test, there before the scene is built.
class MenuSceneTest : public SceneTest {
 protected:
  void SetUp() override {
    PrepareSaves(SaveStore::Folder);
    RandomSource::Seed(11);
  }

  // Builds the scene; `before` changes its data before it wakes, as the
  // assembly would have set it.
  void Open(const std::function<void(GameScene&)>& before = {}, bool newGame = false) {
    SceneSetup setup;
    setup.Seed = std::nullopt;
    setup.NewGame = newGame;
    setup.SettingsFile = settingsFile;
    setup.Saves = SaveStore::Folder;
    setup.BeforeStart = [this, before](GameScene& scene) {
      scene.Menus.Main->Quit = [this] { ++quits; };
      scene.Menus.Main->OpenUrl = [this](const std::string& address) {
        opened.push_back(address);
        return true;
      };
      if (before) before(scene);
    };
    SceneTest::Open(setup);
  }

  MainScreenScript& Main() { return *game->Menus.Main; }
  MenuScript& Pause() { return *game->Menus.Pause; }
  static float AlphaOf(const engine::Image* image) {
    return image->GetNode()->GetBehaviour<engine::FadeGroup>()->Alpha;
  }
  engine::Node* Selected() const { return events->Selected(); }

  // Scene settings instead of the shipped ones, when set.
  std::filesystem::path settingsFile;
  int quits = 0;
  std::vector<std::string> opened;
};

}  // namespace quenwick::testing
