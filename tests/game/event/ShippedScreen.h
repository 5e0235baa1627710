#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/render/DrawList.h"
#include "engine/render/TtfFonts.h"
#include "game/event/CardScript.h"
#include "game/event/UIScript.h"
#include "support/SceneFixture.h"

namespace quenwick::testing {

// The shipped scene on the shipped story (or a story folder of the test's
// own), with the real fonts measuring its texts and the saves in a folder: a
// new run settled on its first event when a test starts, on frames of the
// game's fixed step.
class ShippedScreenTest : public SceneTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  using SceneTest::PointAt;
  // The mouse moved to a point of the window (pixels).
  void PointAt(engine::Vec2 pixel) { MovePointer(pixel); }

  UIScript& Screen() { return *game->Event.UI; }
  // Picks the card and waits until its result face has turned up.
  void Pick(CardScript* card);
  // On to the next event (the next-event button or the big card) and settled.
  void Next();

  // What the screen draws this frame, laid out at the window's size.
  engine::DrawList Drawn();

  engine::Vec2 Window{1920, 1080};
  // A story folder of the test's own instead of the shipped one.
  std::filesystem::path ContentFolder;
  engine::TtfFonts fonts;
};

// The shown texts and pictures of a node's subtree ("IconName1: Sealed
// Letter", "Icon1: ITEM_101"), for what a face shows beyond its own text.
std::vector<std::string> ShownPieces(engine::Node* root, const engine::Node* skip = nullptr);

}  // namespace quenwick::testing
