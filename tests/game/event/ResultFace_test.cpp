// The result face of the shipped story as it is drawn: the characteristic
// icons in its text, and slots that show only what this pick did.
#include <algorithm>
#include <cmath>

#include "ShippedScreen.h"
#include "core/l10n/Localize.h"
#include "core/state/GameManager.h"
#include "game/shell/GameCanvas.h"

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

}  // namespace
}  // namespace quenwick::testing
