#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/Clock.h"
#include "engine/app/MainLoop.h"
#include "engine/audio/AudioBackend.h"
#include "engine/input/InputSystem.h"
#include "engine/render/DrawList.h"
#include "engine/render/TtfFonts.h"
#include "engine/scene/Scene.h"
#include "engine/ui/EventSystem.h"
#include "game/bindings/GamePrefsStore.h"
#include "game/event/CardScript.h"
#include "game/event/UIScript.h"
#include "game/scene/GameScene.h"

namespace quenwick::testing {

// The whole game scene on the shipped story, headless, with the real fonts
// measuring its texts: a new run settled on its first event when a test
// starts, on a manual clock with frames of one fixed step.
class ShippedScreenTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  void RunFor(double seconds);
  // One press of a key, read by the game's actions on the next frame.
  void Press(const char* key);
  // The mouse moved to a point of the window (pixels), and a click there.
  void PointAt(engine::Vec2 pixel);
  void Click(engine::Vec2 pixel);

  UIScript& Screen() { return *game->Event.UI; }
  // The dealt card that shows answer `num`, or null.
  CardScript* CardOf(int answerNum);
  // Picks the card and waits until its result face has turned up.
  void Pick(CardScript* card);
  // On to the next event (the next-event button or the big card) and settled.
  void Next();

  // What the screen draws this frame, laid out at the window's size.
  engine::DrawList Drawn();

  engine::Vec2 Window{1920, 1080};
  // A story folder of the test's own instead of the shipped one.
  std::filesystem::path ContentFolder;
  engine::ManualClock clock;
  engine::NullAudioBackend audio{[this] { return clock.Now(); }};
  engine::InputSystem input;
  engine::ScriptedInput keys{input.Devices};
  engine::Scene scene;
  engine::EventSystem events{scene};
  engine::MainLoop loop{scene, clock};
  engine::TtfFonts fonts;
  std::filesystem::path data;
  std::shared_ptr<GamePrefsStore> store;
  std::unique_ptr<GameScene> game;
};

// The shown texts and pictures of a node's subtree ("IconName1: Sealed
// Letter", "Icon1: ITEM_101"), for what a face shows beyond its own text.
std::vector<std::string> ShownPieces(engine::Node* root, const engine::Node* skip = nullptr);

}  // namespace quenwick::testing
