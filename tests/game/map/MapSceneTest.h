#pragma once

#include <string>
#include <vector>

#include "core/save/SaveLoadScript.h"
#include "core/state/GameManager.h"
#include "engine/app/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/map/MapMovingPointsPanel.h"
#include "game/map/MapPoint.h"
#include "game/shell/GameCanvas.h"
#include "game/shell/SelectOnInput.h"
#include "game/shell/UIManager.h"
#include "support/SceneFixture.h"

namespace quenwick::testing {

// The shipped scene on the shipped story, opening on its main menu, for a run
// standing on the moving-points map: the real map, its road networks and
// panels, a pointer, keys and a pad.
class MapSceneTest : public SceneTest {
 protected:
  void SetUp() override { OpenMapScene(); }
  // The scene as every map test has it, on a window of `width` x `height` pixels.
  void OpenMapScene(int width = 1920, int height = 1080) {
    SceneSetup setup;
    setup.Seed = 5;
    setup.NewGame = false;
    setup.Saves = SaveStore::Folder;
    setup.ScreenSize = {static_cast<float>(width), static_cast<float>(height)};
    Open(setup);
  }

  // A run on map `mapIndex` standing at `lastPath`, with these paths open;
  // the main menu makes way for the map.
  NodesV2& Run(std::vector<int32_t> opened = {1, 3, 4}, int lastPath = 1, int mapIndex = 0) {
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

  // Runs until the hero stops walking, for at most `limit` seconds.
  void WalkOut(double limit = 30.0) {
    for (double t = 0; t < limit && Map().Walking(); t += engine::Time::FIXED_DELTA_TIME) {
      RunFor(engine::Time::FIXED_DELTA_TIME);
    }
    ASSERT_FALSE(Map().Walking()) << "still walking after " << limit << " s";
    RunFor(0.1);
  }

  MapMovingPointsPanel& Map() { return *game->Map.Panel; }
  MapPoint& PointNum(int num) { return *Map().Points.at(num - 1); }
  MapGate& GateNum(int num) { return *Map().Gates.at(num - 1); }
  // Where a place's picture shows on screen: a little above its foot.
  engine::Vec2 ScreenOf(MapVector world) { return Map().WorldToWindow(world + MapVector{0, 0.3f}); }

  // The pointer held still a little after it moves, as a hand does.
  void MovePointer(engine::Vec2 at) {
    input.Devices.FeedMousePosition({at.X, at.Y});
    events->PointerMove(at);
    RunFor(0.06);
  }
  void Click(engine::Vec2 at) {
    MovePointer(at);
    input.Devices.FeedMouseButton(engine::MouseButton::Left, true);
    events->PointerDown(at);
    RunFor(engine::Time::FIXED_DELTA_TIME);
    input.Devices.FeedMouseButton(engine::MouseButton::Left, false);
    events->PointerUp(at);
    RunFor(engine::Time::FIXED_DELTA_TIME * 2);
  }
  void Press(const char* key) {
    ASSERT_TRUE(keys.PressKey(key)) << key;
    RunFor(engine::Time::FIXED_DELTA_TIME * 3);
  }

  static std::string TextOf(const engine::Text* text) { return text != nullptr ? text->Content : std::string(); }
  static bool Shown(const engine::Node* node) { return node != nullptr && node->ActiveInHierarchy(); }
};

}  // namespace quenwick::testing
