// A result face is composed as one block: the text and the row under it (the
// slots or the death mark) sit together in the middle of the card at every
// length of text, the slots centred across it, nothing outside the card.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "core/state/GameManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/event/CardScript.h"
#include "support/LayoutChecks.h"
#include "support/SceneFixture.h"
#include "support/ScreenChecks.h"

namespace quenwick::testing {
namespace {

struct FaceCase {
  const char* Name;
  std::string Text;
  std::string Effects;
  // Slots shown on the face, and whether the death mark is.
  std::size_t Slots;
  bool Death;
};

const std::string LONG_TEXT =
    "The ferryman counts your coins twice, bites the last one, and spits into the river for luck. Halfway across "
    "the fog closes in, and the rope hums under his hands like a bowstring.";

class ResultFaceBalanceTest : public SceneTest, public ::testing::WithParamInterface<FaceCase> {
 protected:
  void SetUp() override {
    const FaceCase& face = GetParam();
    story.Table("characteristics.txt", {"1\t1\t3\t0"})
        .Table("characters.txt", {"1\t1"})
        .Table("items.txt", {"101"})
        .Table("skills.txt", {"11\t1"})
        .Table("events.txt", {"1\t1\t\t0\t1\t0\t\t"})
        .Table("answers.txt", {"1\t11\tCard_key\t0\t\t"})
        .Table("results.txt", {"1\t11\t101\t1\t\t" + face.Effects})
        .Table("paths.txt", {"1\t1\t\t"})
        .Text("EVENT_1", "A ferry.")
        .Text("EVENT_1_ANSWER_11", "Cross")
        .Text("EVENT_1_RESULT_101", face.Text)
        .Text("ITEM_101", "Sealed Letter")
        .Text("SKILL_11", "Swimming");
    SceneSetup setup;
    setup.Content = story.Write();
    setup.Settle = 2.0;
    Open(setup);
    ASSERT_TRUE(game->ContentError.empty()) << game->ContentError;
  }

  // The screen box of what a node and its shown children draw.
  static void Extend(const engine::Node& node, engine::RectF& box, bool& any) {
    if (!node.ActiveSelf()) return;
    for (const engine::DrawCommand& command : DrawnBy(node)) {
      const engine::Vec2 a = command.Transform.Apply({command.Rect.X, command.Rect.Y});
      const engine::Vec2 b =
          command.Transform.Apply({command.Rect.X + command.Rect.W, command.Rect.Y + command.Rect.H});
      const float left = std::min(a.X, b.X), top = std::min(a.Y, b.Y);
      const float right = std::max(a.X, b.X), bottom = std::max(a.Y, b.Y);
      if (!any) {
        box = {left, top, right - left, bottom - top};
        any = true;
        continue;
      }
      const float x0 = std::min(box.X, left), y0 = std::min(box.Y, top);
      const float x1 = std::max(box.X + box.W, right), y1 = std::max(box.Y + box.H, bottom);
      box = {x0, y0, x1 - x0, y1 - y0};
    }
    for (std::size_t i = 0; i < node.ChildCount(); ++i) Extend(*node.Child(i), box, any);
  }

  StoryFolder story;
};

TEST_P(ResultFaceBalanceTest, TextAndRowSitTogetherInTheMiddleOfTheCard) {
  const FaceCase& face = GetParam();
  CardScript* card = game->Event.Cards[0];
  ASSERT_TRUE(Shown(card->GetNode()));
  Click(CentreOf(*card->GetNode()));
  RunFor(1.5);
  ASSERT_TRUE(Shown(card->Result));
  // Away from the card, so it stands at its own size.
  MovePointer({10, 1070});
  RunFor(0.5);
  Draw();

  std::size_t slots = 0;
  for (engine::Image* icon : card->ItemImages) slots += Shown(icon->GetNode()) ? 1 : 0;
  ASSERT_EQ(slots, face.Slots);
  ASSERT_EQ(Shown(card->DeathIcon), face.Death);
  EXPECT_FALSE(CutOff(*card->ResultText)) << card->ResultText->Content;

  // Everything drawn on the face over the page: the text, the slots, the mark.
  engine::RectF content{};
  bool any = false;
  for (std::size_t i = 0; i < card->Result->ChildCount(); ++i) {
    const engine::Node* child = card->Result->Child(i);
    if (child->Name != "Page") Extend(*child, content, any);
  }
  ASSERT_TRUE(any);
  const engine::RectF cardBox = OnScreen(*card->GetNode());
  EXPECT_TRUE(Inside(content, cardBox));
  const float above = content.Y - cardBox.Y;
  const float below = cardBox.Y + cardBox.H - (content.Y + content.H);
  // Balanced within the height of a line or so, whatever the length.
  EXPECT_NEAR(above, below, 48.0f) << "above " << above << ", below " << below;
  EXPECT_NEAR(content.X + content.W / 2, cardBox.X + cardBox.W / 2, 8.0f);

  // The slots share the width evenly, under the text, each name under its own picture.
  engine::RectF letters{};
  bool written = false;
  Extend(*card->ResultText->GetNode(), letters, written);
  ASSERT_TRUE(written);
  for (std::size_t slot = 0; slot < slots; ++slot) {
    const engine::RectF icon = OnScreen(*card->ItemImages[slot]->GetNode());
    const float expected = cardBox.X + cardBox.W * static_cast<float>(2 * slot + 1) / static_cast<float>(2 * slots);
    EXPECT_NEAR(icon.X + icon.W / 2, expected, cardBox.W * 0.06f) << "slot " << slot;
    const engine::RectF name = OnScreen(*card->ItemNames[slot]->GetNode());
    EXPECT_NEAR(name.X + name.W / 2, icon.X + icon.W / 2, 1.0f) << "slot " << slot;
    EXPECT_GE(name.Y, icon.Y + icon.H) << "slot " << slot;
    EXPECT_FALSE(CutOff(*card->ItemNames[slot])) << card->ItemNames[slot]->Content;
    EXPECT_GT(icon.Y, letters.Y + letters.H) << "slot " << slot << " under the text";
  }
}

INSTANTIATE_TEST_SUITE_P(Faces, ResultFaceBalanceTest,
                         ::testing::Values(FaceCase{"ShortTextAlone", "The river is calm.", "46;0", 0, false},
                                           FaceCase{"LongTextAlone", LONG_TEXT, "46;0", 0, false},
                                           FaceCase{"ShortTextWithAnItem", "You take the letter.", "2;101", 1, false},
                                           FaceCase{"LongTextWithAnItemAndASkill", LONG_TEXT, "2;101$6;11", 2, false},
                                           FaceCase{"ShortTextWithTheDeathMark", "The river takes you.", "1;-1003", 0,
                                                    true},
                                           FaceCase{"LongTextWithTheDeathMark", LONG_TEXT, "1;-1003", 0, true}),
                         [](const auto& info) { return std::string(info.param.Name); });

}  // namespace
}  // namespace quenwick::testing
