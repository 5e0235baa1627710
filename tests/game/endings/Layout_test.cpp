// The ending screen composed at the screen shapes players have: the painted
// scene fills the screen without being stretched, and the page, the info
// block, the credits and the next button stay on screen and apart.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "EndingsTest.h"
#include "core/state/GameManager.h"
#include "engine/ui/FadeGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/shell/GameCanvas.h"
#include "support/LayoutChecks.h"

namespace quenwick::testing {
namespace {

class EndingLayoutTest : public EndingsTest, public ::testing::WithParamInterface<Shape> {};

TEST_P(EndingLayoutTest, TheSceneCoversTheScreenAndThePartsStayOnItAndApart) {
  const Shape shape = GetParam();
  GameManager::ScreenWidth = shape.Width;
  GameManager::ScreenHeight = shape.Height;
  game->Canvas->ComputeScreenMetrics();
  game->Canvas->SetCanvasScaler();
  StartFinal(1);
  RunFor(0.02);
  // Every part shown at once, to measure them all.
  Ending().NextBtn->SetActive(true);
  scene->Layout({static_cast<float>(shape.Width), static_cast<float>(shape.Height)});

  const engine::RectF screen{0, 0, static_cast<float>(shape.Width), static_cast<float>(shape.Height)};
  // The shipped endings are painted for 21:9: every shape is covered from
  // edge to edge, keeping the picture's proportions, and keeps the whole
  // sky (the moon of the first chapter end, from 150 of 1080 px down).
  const engine::RectF picture = OnScreen(*Ending().BG->GetNode());
  const engine::Sprite painted = Ending().BG->Picture;
  ASSERT_NE(painted, nullptr);
  EXPECT_NEAR(picture.W / picture.H, static_cast<float>(painted->Width()) / static_cast<float>(painted->Height()),
              0.01f);
  EXPECT_TRUE(Inside(screen, picture)) << picture.X << "," << picture.Y << " " << picture.W << "x" << picture.H;
  EXPECT_GE(picture.Y + picture.H * 150.0f / 1080.0f, 0.0f) << "the sky's moon stays on the screen";
  EXPECT_NEAR(picture.X + picture.W / 2, screen.W / 2, 0.5f);

  const engine::RectF page = OnScreen(*Ending().FinalText->GetNode());
  const engine::RectF info = OnScreen(*Ending().FinalInfoBG->GetNode());
  const engine::RectF credits = OnScreen(*Ending().CreditsBG->GetNode()->Child(0));
  const engine::RectF next = OnScreen(*Ending().NextBtn);
  for (const auto& [name, rect] :
       {std::pair{"page", page}, std::pair{"info", info}, std::pair{"credits", credits}, std::pair{"next", next}}) {
    EXPECT_TRUE(Inside(rect, screen)) << name;
  }
  EXPECT_TRUE(Apart(page, next));
  EXPECT_TRUE(Apart(info, next));
  EXPECT_TRUE(Apart(credits, next));
  // The page keeps to the bottom and the info block to the top.
  EXPECT_GT(page.Y, screen.H / 2);
  EXPECT_LT(info.Y + info.H, screen.H / 2 + 1);
}

INSTANTIATE_TEST_SUITE_P(Shapes, EndingLayoutTest,
                         ::testing::Values(Shape{"Wide16by9", 1920, 1080}, Shape{"Small16by9", 1280, 720},
                                           Shape{"Old4by3", 1440, 1080}, Shape{"Ultra21by9", 2520, 1080},
                                           Shape{"Ultra2560", 2560, 1080}),
                         [](const auto& info) { return std::string(info.param.Name); });

}  // namespace
}  // namespace quenwick::testing
