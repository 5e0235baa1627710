// A card the keys select, the mouse hovers or a pad points at shows it: a
// gold frame round it and a slight grow.
#include <cmath>

#include "ShippedScreen.h"
#include "engine/ui/EventSystem.h"
#include "game/scene/Look.h"
#include "game/shell/SelectOnInput.h"
#include "support/LayoutChecks.h"

namespace quenwick::testing {
namespace {

using CardSelectionTest = ShippedScreenTest;

bool SameColour(const engine::Color& a, const engine::Color& b) {
  return std::abs(a.R - b.R) < 0.01f && std::abs(a.G - b.G) < 0.01f && std::abs(a.B - b.B) < 0.01f && a.A > 0.99f;
}

// The gold bars drawn along the card's own edges this frame.
int GoldEdgesDrawn(const engine::DrawList& list, const engine::RectF& card) {
  int edges = 0;
  for (const engine::DrawCommand& command : list.Commands) {
    if (command.Kind != engine::DrawKind::Fill || !SameColour(command.Tint, scene::GOLD)) continue;
    const engine::Vec2 a = command.Transform.Apply({command.Rect.X, command.Rect.Y});
    const engine::Vec2 b = command.Transform.Apply({command.Rect.X + command.Rect.W, command.Rect.Y + command.Rect.H});
    const engine::RectF bar{std::min(a.X, b.X), std::min(a.Y, b.Y), std::abs(b.X - a.X), std::abs(b.Y - a.Y)};
    const float thin = std::min(bar.W, bar.H);
    if (thin < 3.0f || thin > 5.0f || !Inside(bar, card)) continue;
    const bool alongX = bar.W > card.W * 0.9f, alongY = bar.H > card.H * 0.9f;
    if (alongX || alongY) ++edges;
  }
  return edges;
}

struct Driver {
  const char* Name;
  bool Pad;
};

class CardSelectionByDriver : public CardSelectionTest, public ::testing::WithParamInterface<Driver> {};

TEST_P(CardSelectionByDriver, TheSelectedCardWearsTheGoldFrameAndGrows) {
  CardScript* left = game->Event.Cards[0];
  CardScript* right = game->Event.Cards[1];
  ASSERT_TRUE(left->GetNode()->ActiveSelf());
  ASSERT_TRUE(right->GetNode()->ActiveSelf());
  EXPECT_EQ(GoldEdgesDrawn(Drawn(), OnScreen(*left->GetNode())), 0) << "nothing is selected at first";

  const Driver driver = GetParam();
  if (driver.Pad) SelectOnInput::IsGamepadInterface = true;
  if (std::string(driver.Name) == "mouse") {
    // The pointer comes over the left card.
    const engine::RectF at = OnScreen(*left->GetNode());
    PointAt({at.X + at.W / 2, at.Y + at.H / 2});
  } else {
    Press("Left");
  }
  RunFor(0.3);
  ASSERT_TRUE(left->CardHovered());
  const float grown = driver.Pad ? CardScript::PAD_HOVER_SCALE : CardScript::HOVER_SCALE;
  EXPECT_NEAR(left->GetNode()->Rect.LocalScale.X, grown, 1e-3f);
  scene->Layout(Window);
  EXPECT_EQ(GoldEdgesDrawn(Drawn(), OnScreen(*left->GetNode())), 4);
  EXPECT_EQ(GoldEdgesDrawn(Drawn(), OnScreen(*right->GetNode())), 0);

  // Moving on hands the frame to the neighbour.
  if (std::string(driver.Name) == "mouse") {
    const engine::RectF at = OnScreen(*right->GetNode());
    PointAt({at.X + at.W / 2, at.Y + at.H / 2});
  } else {
    Press("Right");
  }
  RunFor(0.3);
  EXPECT_FALSE(left->CardHovered());
  EXPECT_NEAR(left->GetNode()->Rect.LocalScale.X, 1.0f, 1e-3f);
  EXPECT_EQ(GoldEdgesDrawn(Drawn(), OnScreen(*left->GetNode())), 0);
  EXPECT_EQ(GoldEdgesDrawn(Drawn(), OnScreen(*right->GetNode())), 4);
}

INSTANTIATE_TEST_SUITE_P(Drivers, CardSelectionByDriver,
                         ::testing::Values(Driver{"keys", false}, Driver{"mouse", false}, Driver{"pad", true}),
                         [](const auto& info) { return std::string(info.param.Name); });

// The keys highlight one card, then the mouse comes over the other: the frame
// moves with it, never two cards framed at once.
TEST_F(CardSelectionTest, TheMouseTakesTheHighlightFromTheCardTheKeysLeft) {
  CardScript* left = game->Event.Cards[0];
  CardScript* right = game->Event.Cards[1];
  ASSERT_TRUE(left->GetNode()->ActiveSelf());
  ASSERT_TRUE(right->GetNode()->ActiveSelf());
  PointAt({Window.X / 2, Window.Y - 2});
  Press("Left");
  RunFor(0.3);
  ASSERT_TRUE(left->CardHovered());

  const engine::RectF at = OnScreen(*right->GetNode());
  PointAt({at.X + at.W / 2, at.Y + at.H / 2});
  RunFor(0.3);
  EXPECT_TRUE(right->CardHovered());
  EXPECT_FALSE(left->CardHovered());
  scene->Layout(Window);
  EXPECT_EQ(GoldEdgesDrawn(Drawn(), OnScreen(*left->GetNode())), 0);
  EXPECT_EQ(GoldEdgesDrawn(Drawn(), OnScreen(*right->GetNode())), 4);
}

}  // namespace
}  // namespace quenwick::testing
