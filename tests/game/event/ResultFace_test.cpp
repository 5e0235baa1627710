// The result face of the shipped story as it is drawn: the characteristic
// icons in its text, and slots that show only what this pick did.
#include <algorithm>
#include <cmath>

#include "ShippedScreen.h"
#include "core/l10n/Localize.h"
#include "core/state/GameManager.h"
#include "game/event/CardScript.h"
#include "game/shell/GameCanvas.h"
#include "support/SceneFixture.h"
#include "support/ScreenChecks.h"

namespace quenwick::testing {
namespace {

using ResultFaceTest = ShippedScreenTest;

// Event 1's second answer (result 102) gives the letter and a point of the
// third characteristic: its face draws that point's icon inside the text,
// as tall as the text's line and sitting on it.
TEST_F(ResultFaceTest, ACharacteristicGainIsDrawnAsItsIconInTheResultText) {
  ASSERT_EQ(GameManager::CurrentEventNum, 1);
  CardScript* card = CardOf(12);
  Pick(card);
  ASSERT_TRUE(card->GetIsResult());
  ASSERT_NE(card->ResultText->Content.find("<sprite name=\"AddParameter_3\">"), std::string::npos);

  const engine::Sprite icon = game->Canvas->GetSprite("AddParameter_3");
  ASSERT_NE(icon, nullptr);
  const engine::TextBlock& block = card->ResultText->Block();
  const engine::FontMetrics line = fonts.Metrics(card->ResultText->Font, card->ResultText->ResolvedFontSize());
  const auto sprite = std::find_if(block.Runs.begin(), block.Runs.end(), [](const engine::PlacedRun& run) {
    return run.Kind == engine::TextRun::Kinds::Sprite;
  });
  ASSERT_NE(sprite, block.Runs.end());
  EXPECT_NEAR(sprite->Box.H, line.Ascent + line.Descent, 0.5f);

  // The text draws the picture where its layout put it (the hero panel
  // draws the same picture elsewhere, at its own size).
  const engine::DrawList drawn = Drawn();
  const engine::RectLayout& box = card->ResultText->GetNode()->Layout();
  const auto found = std::find_if(drawn.Commands.begin(), drawn.Commands.end(), [&](const engine::DrawCommand& c) {
    return c.Kind == engine::DrawKind::Picture && c.Picture == icon &&
           std::abs(c.Rect.X - (box.Local.X + sprite->Box.X)) < 0.5f &&
           std::abs(c.Rect.Y - (box.Local.Y + sprite->Box.Y)) < 0.5f && std::abs(c.Rect.H - sprite->Box.H) < 0.5f;
  });
  EXPECT_NE(found, drawn.Commands.end()) << "the icon is drawn in the text";
  EXPECT_GT(sprite->Box.W, 0.0f);
  // Below the result's own words, inside the text box.
  EXPECT_GT(sprite->Box.Y, block.Runs.front().Box.Y);
  EXPECT_FALSE(block.Overflows);
}

// The face of a pick that gave nothing shows nothing of the pick before it:
// event 1's letter (result 102), then event 3's left fork (result 301).
TEST_F(ResultFaceTest, AResultFaceShowsOnlyWhatItsOwnPickDid) {
  CardScript* first = CardOf(12);
  Pick(first);
  std::vector<std::string> shown = ShownPieces(first->Result, first->ResultText->GetNode());
  const std::string letter = Localize::getLocalization("ITEM_101");
  EXPECT_NE(
      std::find(shown.begin(), shown.end(), "IconName1: " + Localize::getLocalization("ITEM_ADD") + "\r\n" + letter),
      shown.end())
      << ::testing::PrintToString(shown);
  Next();  // the big card of event 2
  ASSERT_TRUE(GameManager::AnswerBigCard || Screen().GetBigCard()->ActiveSelf());
  Next();
  ASSERT_EQ(GameManager::CurrentEventNum, 3);

  CardScript* fork = CardOf(31);
  Pick(fork);
  ASSERT_TRUE(fork->GetIsResult());
  ASSERT_EQ(fork->GetResult()->ResultNum, 301);
  shown = ShownPieces(fork->Result, fork->ResultText->GetNode());
  // The page and nothing else: no icon, no name, no cross, no death mark.
  EXPECT_EQ(shown.size(), 1u) << ::testing::PrintToString(shown);
  EXPECT_EQ(fork->ResultText->Content, Localize::getLocalization("EVENT_3_RESULT_301"));
  for (const engine::DrawCommand& command : Drawn().Commands) {
    if (command.Kind == engine::DrawKind::Text) {
      EXPECT_EQ(command.Text.find(letter), std::string::npos);
    }
  }
}

// Two changes on one face: two hearts lost, then nine coins gained (six
// icons and "x 4"). Each change's icons keep together and stand apart from
// the next change's, so the count is read with the coins before it.
class ResultFaceGroupsTest : public SceneTest {
 protected:
  void SetUp() override {
    story.Hero()
        .Event(1)
        .Answer(1, 11)
        .Result(1, 11, 101, 1, "1;-1002$1;2009", "", true)
        .Answer(1, 12, "", "", "Card_road")
        .Result(1, 12, 102, 1, "", "", true);
    OpenStory(story);
  }
  StoryFolder story;
};

TEST_F(ResultFaceGroupsTest, EachChangesIconsStandApartFromTheNextChanges) {
  CardScript* card = CardOf(11);
  ASSERT_NE(card, nullptr);
  Click(CentreOf(*card->GetNode()));
  RunFor(1.5);
  ASSERT_TRUE(card->GetIsResult());
  Draw();
  // The icons' left and right edges on the screen, in reading order.
  std::vector<std::pair<float, float>> icons;
  for (const engine::DrawCommand& command : DrawnBy(*card->ResultText->GetNode())) {
    if (command.Kind != engine::DrawKind::Picture) continue;
    const engine::Vec2 a = command.Transform.Apply({command.Rect.X, command.Rect.Y});
    const engine::Vec2 b = command.Transform.Apply({command.Rect.X + command.Rect.W, command.Rect.Y});
    icons.emplace_back(std::min(a.X, b.X), std::max(a.X, b.X));
  }
  ASSERT_EQ(icons.size(), 8u) << card->ResultText->Content;
  const float within = icons[1].first - icons[0].second;
  const float between = icons[2].first - icons[1].second;
  EXPECT_GT(within, 0.0f);
  EXPECT_GT(between, 2 * within) << "the hearts and the coins run together";
  for (std::size_t i = 3; i < icons.size(); ++i) {
    EXPECT_NEAR(icons[i].first - icons[i - 1].second, within, 1.0f) << "coin " << i;
  }
}

}  // namespace
}  // namespace quenwick::testing
