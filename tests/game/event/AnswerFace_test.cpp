// The answer side of the shipped cards and the speaker's ribbon: layered
// pictures that move, and texts in the player's font that fit their boxes.
#include "ShippedScreen.h"
#include "core/l10n/Localize.h"
#include "core/save/SaveLoadScript.h"
#include "core/state/GameManager.h"
#include "engine/ui/Image.h"
#include "game/event/ScrollPanelScript.h"
#include "game/shell/GameCanvas.h"
#include "support/LayoutChecks.h"

namespace quenwick::testing {
namespace {

using AnswerFaceTest = ShippedScreenTest;

// Where each shown layer of the card's picture is drawn now.
std::vector<engine::RectF> LayerPlaces(CardScript* card) {
  std::vector<engine::RectF> places;
  for (engine::Image* layer : card->AnswerSubImages) {
    if (layer->GetNode()->ActiveInHierarchy()) places.push_back(OnScreen(*layer->GetNode()));
  }
  return places;
}

bool Moved(const std::vector<engine::RectF>& a, const std::vector<engine::RectF>& b) {
  if (a.size() != b.size()) return true;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (std::abs(a[i].X - b[i].X) > 0.5f || std::abs(a[i].Y - b[i].Y) > 0.5f || std::abs(a[i].H - b[i].H) > 0.5f)
      return true;
  }
  return false;
}

// Event 3's river card is drawn in layers: they sway while the card is
// hovered, and hold still once it is not.
TEST_F(AnswerFaceTest, ALayeredCardPictureMovesWhileHovered) {
  Pick(CardOf(12));
  Next();
  Next();
  ASSERT_EQ(GameManager::CurrentEventNum, 3);
  CardScript* river = CardOf(31);
  ASSERT_NE(river, nullptr);
  ASSERT_EQ(river->GetAnswer()->AnswerImage, "Card_river");
  scene->Layout(Window);
  const std::vector<engine::RectF> still = LayerPlaces(river);
  ASSERT_EQ(still.size(), 3u) << "the river has three layers";
  RunFor(0.5);
  EXPECT_FALSE(Moved(still, LayerPlaces(river))) << "an unhovered card holds still";

  river->CardHover();
  RunFor(0.4);
  const std::vector<engine::RectF> first = LayerPlaces(river);
  EXPECT_TRUE(Moved(still, first));
  RunFor(0.4);
  EXPECT_TRUE(Moved(first, LayerPlaces(river)));

  river->CardUnhover();
  RunFor(0.3);  // past the card's shrink back
  const std::vector<engine::RectF> stopped = LayerPlaces(river);
  RunFor(0.5);
  EXPECT_FALSE(Moved(stopped, LayerPlaces(river)));
}

// With the accessible font chosen, the answer cards and the speaker's name
// use it too, and a Russian name is drawn without a letter the faces lack.
TEST_F(AnswerFaceTest, TheAnswerCardsAndTheNameRibbonFollowThePlayersFont) {
  const std::vector<std::string>& fonts = game->Canvas->Fonts;
  ASSERT_GE(fonts.size(), 3u);
  SaveLoadScript::NodesData->FontNum = 2;
  SaveLoadScript::NodesData->Language = "ru_RU";
  // Event 1's speaker, shown again in the font and language now chosen.
  ScrollPanelScript* scroll = Screen().GetScrollPanel();
  ASSERT_NE(scroll, nullptr);
  scroll->SetEvent();
  engine::Text* name = scroll->ScrollHeroName;
  EXPECT_EQ(name->Font, fonts[2]);
  ASSERT_FALSE(name->Content.empty());
  for (const engine::PlacedRun& run : name->Block().Runs) {
    const std::string& face = run.Font.empty() ? name->Font : run.Font;
    EXPECT_EQ(this->fonts.Covered(face, run.Text), run.Text.size()) << run.Text;
  }
  EXPECT_FALSE(name->Block().Overflows) << name->Content;
  Pick(CardOf(12));
  Next();
  Next();
  ASSERT_EQ(GameManager::CurrentEventNum, 3);
  for (CardScript* card : game->Event.Cards) {
    if (card->GetNode()->ActiveSelf() && card->GetAnswer() != nullptr) {
      EXPECT_EQ(card->AnswerText->Font, fonts[2]);
    }
  }
  for (CardScript* card : game->Event.Cards) {
    if (!card->GetNode()->ActiveSelf()) continue;
    for (const engine::PlacedRun& run : card->AnswerText->Block().Runs) {
      const std::string& face = run.Font.empty() ? card->AnswerText->Font : run.Font;
      EXPECT_EQ(this->fonts.Covered(face, run.Text), run.Text.size()) << run.Text;
    }
  }
}

// Every speaker's name, known or not, fits the ribbon's body in each
// language and each of the player's fonts.
TEST_F(AnswerFaceTest, EverySpeakersNameFitsTheRibbonInEveryLanguageAndFont) {
  ScrollPanelScript* scroll = Screen().GetScrollPanel();
  ASSERT_NE(scroll, nullptr);
  engine::Text* name = scroll->ScrollHeroName;
  scene->Layout(Window);
  // On the ribbon's body: the picture's folded ends take 24 of its 320 px a side.
  const engine::RectF ribbon = OnScreen(*name->GetNode()->Parent());
  const float end = ribbon.W * 24 / 320;
  EXPECT_TRUE(Inside(OnScreen(*name->GetNode()), {ribbon.X + end, ribbon.Y, ribbon.W - 2 * end, ribbon.H}))
      << "the name runs onto the ribbon's folded ends";
  std::vector<std::string> cut;
  int names = 0;
  for (const auto& [key, languages] : *GameManager::LocalizeText) {
    if (!key.starts_with("HERO_") || key.find("_DESCRIPTION") != std::string::npos) continue;
    ++names;
    for (const auto& [language, text] : languages) {
      for (const std::string& font : game->Canvas->Fonts) {
        name->Font = font;
        name->Content = text;
        if (name->Block().Overflows) cut.push_back(key + " " + language + " " + font + ": " + name->Content);
      }
    }
  }
  EXPECT_GT(names, 0);
  EXPECT_TRUE(cut.empty()) << ::testing::PrintToString(cut);
}

}  // namespace
}  // namespace quenwick::testing
