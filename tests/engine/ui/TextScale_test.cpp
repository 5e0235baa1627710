// The program-wide text scale: texts grow as far as their boxes hold them,
// best fit reaching up to its scaled largest size, and no text ever comes out
// smaller than it is written or cut where it fits as written.
#include <gtest/gtest.h>

#include "engine/scene/Scene.h"
#include "engine/ui/Text.h"

namespace quenwick::engine {
namespace {

struct ScaleCase {
  const char* Name;
  float Scale;
  bool BestFit;
  Vec2 Box;
  int Expected;
};

class TextScaleTest : public ::testing::TestWithParam<ScaleCase> {
 protected:
  void TearDown() override { TextGraphic::TextScale = 1.0f; }
};

// The fixed-width stand-in: at size s a letter is s/2 wide and a line 1.2 s high.
// "one two" at 20 is 70 wide and 24 high.
TEST_P(TextScaleTest, GrowsAsFarAsTheBoxHolds) {
  const ScaleCase& c = GetParam();
  Scene scene;
  Node* node = scene.CreateRoot("Label");
  node->Rect.Place({0, 0}, c.Box);
  auto* text = node->AddBehaviour<Text>();
  text->Content = "one two";
  text->FontSize = 20;
  text->BestFit = c.BestFit;
  text->MinSize = 10;
  text->MaxSize = 20;
  TextGraphic::TextScale = c.Scale;
  scene.Layout({1920, 1080});
  EXPECT_EQ(text->ResolvedFontSize(), c.Expected);
  if (c.Box.X >= 60.0f) {
    EXPECT_FALSE(text->Block().Overflows);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TextScaleTest,
    ::testing::Values(ScaleCase{"WrittenSizeAtOne", 1.0f, false, {400, 100}, 20},
                      ScaleCase{"GrowsInARoomyBox", 1.4f, false, {400, 100}, 28},
                      // One line holds 7 letters up to size 22 in 80; two lines are too tall in 40.
                      ScaleCase{"StopsWhereTheBoxEnds", 1.4f, false, {80, 40}, 22},
                      ScaleCase{"NeverBelowItsWrittenSize", 1.4f, false, {20, 10}, 20},
                      ScaleCase{"BestFitReachesTheScaledLargest", 1.2f, true, {400, 100}, 24},
                      ScaleCase{"BestFitStillShrinksToFit", 1.4f, true, {60, 30}, 17}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST(TextScaleCache, AChangeOfScaleLaysTheTextOutAgain) {
  Scene scene;
  Node* node = scene.CreateRoot("Label");
  node->Rect.Place({0, 0}, {400, 100});
  auto* text = node->AddBehaviour<Text>();
  text->Content = "one two";
  text->FontSize = 20;
  scene.Layout({1920, 1080});
  EXPECT_EQ(text->ResolvedFontSize(), 20);
  TextGraphic::TextScale = 1.2f;
  EXPECT_EQ(text->ResolvedFontSize(), 24);
  TextGraphic::TextScale = 1.0f;
  EXPECT_EQ(text->ResolvedFontSize(), 20);
  // A box measured ahead of the layout is the one the layout then uses.
  EXPECT_EQ(text->BlockIn({30, 100}).LineCount, 2);
  EXPECT_EQ(text->BlockIn({400, 100}).LineCount, 1);
}

}  // namespace
}  // namespace quenwick::engine
