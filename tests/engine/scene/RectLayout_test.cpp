/*
 * Checks where nodes land on screen from their anchors, pivot, position, size, scale and turns. A
 * table covers one node in a parent that fills the screen, and a second test covers scale and
 * rotation passed down from a parent. In both, Rect is set first, then Layout is run for a screen
 * size, and only then are corners or hits asked for; a later change to Rect is followed by another
 * Layout.
 */
#include <gtest/gtest.h>

#include "engine/scene/Scene.h"

namespace quenwick::engine {
namespace {

// Along each axis the node's size is the anchor span times the parent's size, plus Size. With
// equal anchors Size is therefore the whole size, and with stretched ones it is a difference,
// which may be negative.
struct LayoutCase {
  const char* Name;
  Vec2 ParentSize;
  Vec2 AnchorMin, AnchorMax, Pivot, Position, Size;
  RectF Expected;  // on screen, with the parent filling the screen from the origin
};

class RectLayoutTable : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(RectLayoutTable, PlacesTheNodeOnScreen) {
  const LayoutCase& c = GetParam();
  Scene scene;
  Node* parent = scene.CreateRoot("Parent");
  parent->Rect.Fill();
  Node* node = parent->AddChild("Node");
  node->Rect.AnchorMin = c.AnchorMin;
  node->Rect.AnchorMax = c.AnchorMax;
  node->Rect.Pivot = c.Pivot;
  node->Rect.AnchoredPosition = c.Position;
  node->Rect.Size = c.Size;
  scene.Layout(c.ParentSize);
  Vec2 corners[4];
  // Corner 0 is the top left and corner 2 the one opposite, so their difference gives the width
  // and height.
  node->ScreenCorners(corners);
  EXPECT_FLOAT_EQ(corners[0].X, c.Expected.X) << c.Name;
  EXPECT_FLOAT_EQ(corners[0].Y, c.Expected.Y) << c.Name;
  EXPECT_FLOAT_EQ(corners[2].X - corners[0].X, c.Expected.W) << c.Name;
  EXPECT_FLOAT_EQ(corners[2].Y - corners[0].Y, c.Expected.H) << c.Name;
}

// In the last case the height is 720 - 100 = 620, centred at 360, so the top is at 50. Its right
// edge is at 1280 - 10 = 1270, and a width of 300 puts the left edge at 970.
INSTANTIATE_TEST_SUITE_P(
    AnchorsPivotsAndParentSizes, RectLayoutTable,
    ::testing::Values(
        LayoutCase{
            "centred box", {1920, 1080}, {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {0, 0}, {200, 100}, {860, 490, 200, 100}},
        LayoutCase{"top-left corner", {1920, 1080}, {0, 0}, {0, 0}, {0, 0}, {16, 72}, {284, 228}, {16, 72, 284, 228}},
        LayoutCase{"bottom-right, pivot bottom-right",
                   {1920, 1080},
                   {1, 1},
                   {1, 1},
                   {1, 1},
                   {-16, -60},
                   {120, 120},
                   {1784, 900, 120, 120}},
        LayoutCase{
            "stretched with margins", {1280, 720}, {0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {-40, -20}, {20, 10, 1240, 700}},
        LayoutCase{
            "top bar stretched across", {1440, 1080}, {0, 0}, {1, 0}, {.5f, 0}, {0, 0}, {0, 64}, {0, 0, 1440, 64}},
        LayoutCase{"centre anchor on a 4:3 parent, pivot top-left",
                   {1440, 1080},
                   {.5f, .5f},
                   {.5f, .5f},
                   {0, 0},
                   {-100, 50},
                   {200, 40},
                   {620, 590, 200, 40}},
        LayoutCase{"vertical stretch on the right",
                   {1280, 720},
                   {1, 0},
                   {1, 1},
                   {1, .5f},
                   {-10, 0},
                   {300, -100},
                   {970, 50, 300, 620}}),
    [](const ::testing::TestParamInfo<LayoutCase>& info) { return "Case" + std::to_string(info.index); });

TEST(RectLayout, ScaleAndTurnsComposeDownTheTree) {
  Scene scene;
  Node* parent = scene.CreateRoot("Parent");
  parent->Rect.PlaceCentred({960, 540}, {1000, 800});
  parent->Rect.LocalScale = {0.5f, 0.5f};
  Node* card = parent->AddChild("Card");
  // The point 500, 400 is the middle of the 1000 x 800 parent, so the card is centred on 960, 540
  // whatever its scale or turn.
  card->Rect.PlaceCentred({500, 400}, {520, 680});
  // A card half-turned about y is drawn at cos(60) = half its width.
  card->Rect.LocalRotation.Y = 60.0f;
  scene.Layout({1920, 1080});
  Vec2 corners[4];
  card->ScreenCorners(corners);
  // The width is 520 halved by the scale and again by the turn, 130 in all, so the card runs from
  // 895 to 1025. A point 60 from the centre is inside and one 70 away is outside.
  EXPECT_NEAR(corners[0].X, 960 - 520 * 0.5f * 0.5f * 0.5f, 1e-3);
  EXPECT_NEAR(corners[2].X - corners[0].X, 520 * 0.5f * 0.5f, 1e-3);
  EXPECT_NEAR(corners[2].Y - corners[0].Y, 680 * 0.5f, 1e-3);
  EXPECT_TRUE(card->ContainsScreenPoint({960, 540}));
  EXPECT_FALSE(card->ContainsScreenPoint({960 + 70, 540}));
  EXPECT_TRUE(card->ContainsScreenPoint({960 + 60, 540}));

  // Turned a quarter about z, a wide box becomes tall.
  card->Rect.LocalRotation = {0, 0, 90};
  scene.Layout({1920, 1080});
  EXPECT_TRUE(card->ContainsScreenPoint({960, 540 + 120}));
  EXPECT_TRUE(card->ContainsScreenPoint({960 + 160, 540}));
  EXPECT_FALSE(card->ContainsScreenPoint({960 + 180, 540}));
  EXPECT_FALSE(card->ContainsScreenPoint({960, 540 + 140}));

  // Edge-on, nothing can be hit.
  card->Rect.LocalRotation = {0, 90, 0};
  scene.Layout({1920, 1080});
  EXPECT_FALSE(card->ContainsScreenPoint({960, 540}));
}

}  // namespace
}  // namespace quenwick::engine
