// The hero panel of the shipped screen as it is drawn: icons apart, never
// more than fit, and the rest of a large value as a number.
#include <algorithm>

#include "ShippedScreen.h"
#include "core/save/SaveLoadScript.h"
#include "core/state/GameManager.h"
#include "engine/ui/Text.h"
#include "support/LayoutChecks.h"

namespace quenwick::testing {
namespace {

using HeroIconsTest = ShippedScreenTest;

std::vector<engine::RectF> ShownIcons(engine::Node* row) {
  std::vector<engine::RectF> icons;
  for (std::size_t i = 0; i < row->ChildCount(); ++i) {
    engine::Node* child = row->Child(i);
    if (child->ActiveSelf() && child->Name != UIScript::COUNT_NAME) icons.push_back(OnScreen(*child));
  }
  return icons;
}

bool TextDrawn(const engine::DrawList& list, const std::string& text) {
  return std::any_of(list.Commands.begin(), list.Commands.end(),
                     [&](const engine::DrawCommand& c) { return c.Kind == engine::DrawKind::Text && c.Text == text; });
}

// A value no row can hold (a damaged save, a careless story) shows the icons
// that fit and "x N" for the rest, and makes no icon per point.
TEST_F(HeroIconsTest, AHugeLifeShowsTheIconsThatFitAndTheRestAsANumber) {
  engine::Node* row = Screen().LifePanel;
  const struct {
    int Value;
    std::size_t Icons;
    const char* Count;
  } cases[] = {{3, 3, nullptr}, {5, 5, nullptr}, {6, 3, "x 4"}, {2147483647, 3, "x 2147483645"}, {0, 0, nullptr}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Value);
    GameManager::Parameters[0] = c.Value;
    Screen().UpdateParameters();
    RunFor(0.05);
    const std::vector<engine::RectF> icons = ShownIcons(row);
    ASSERT_EQ(icons.size(), c.Icons);
    EXPECT_LE(row->ChildCount(), 6u) << "no icon per point";
    const engine::RectF panel = OnScreen(*row);
    const float scale = Window.Y / 1080.0f;
    for (std::size_t i = 0; i < icons.size(); ++i) {
      EXPECT_NEAR(icons[i].W, 48.0f * scale, 0.5f);
      EXPECT_TRUE(Inside(icons[i], panel));
      if (i > 0) {
        EXPECT_GE(icons[i].X - (icons[i - 1].X + icons[i - 1].W), 6.0f * scale - 0.5f);
      }
    }
    const engine::DrawList list = ShippedScreenTest::Drawn();
    engine::Node* count = row->Child(row->ChildCount() - 1);
    ASSERT_EQ(count->Name, UIScript::COUNT_NAME);
    if (c.Count == nullptr) {
      EXPECT_FALSE(count->ActiveSelf());
      continue;
    }
    EXPECT_TRUE(TextDrawn(list, c.Count)) << c.Count;
    const engine::RectF label = OnScreen(*count);
    EXPECT_TRUE(Inside(label, panel));
    EXPECT_GE(label.X, icons.back().X + icons.back().W);
    EXPECT_FALSE(count->GetBehaviour<engine::Text>()->Block().Overflows);
  }
}

// A hero carrying more than a strip holds at full size: the icons narrow
// alike and stay inside the strip, apart, clear of the scroll beside it; given
// back, the rest grow again.
TEST_F(HeroIconsTest, AFullStripNarrowsItsIconsInsteadOfRunningOverTheScroll) {
  engine::Node* strip = Screen().ItemsPanel;
  const int items[] = {101, 102, 103, 104, 105, 106};
  for (int num : items) Screen().AddItem(num);
  RunFor(0.05);
  scene->Layout(Window);
  std::vector<engine::RectF> icons = ShownIcons(strip);
  ASSERT_EQ(icons.size(), std::size(items));
  const engine::RectF box = OnScreen(*strip);
  const engine::RectF scroll = OnScreen(*game->Event.Screen->Find("Scroll"));
  for (std::size_t i = 0; i < icons.size(); ++i) {
    EXPECT_TRUE(Inside(icons[i], box)) << i;
    EXPECT_TRUE(Apart(icons[i], scroll)) << i;
    EXPECT_NEAR(icons[i].W, icons[0].W, 0.5f);
    if (i > 0) {
      EXPECT_GE(icons[i].X, icons[i - 1].X + icons[i - 1].W - 0.5f) << i;
    }
  }
  for (int num : {102, 103, 104, 105}) Screen().RemoveItem(num);
  RunFor(0.05);
  scene->Layout(Window);
  icons = ShownIcons(strip);
  ASSERT_EQ(icons.size(), 2u);
  EXPECT_NEAR(icons[0].W, 96.0f * Window.Y / 1080.0f, 0.5f) << "two fit at their full size";
}

}  // namespace
}  // namespace quenwick::testing
