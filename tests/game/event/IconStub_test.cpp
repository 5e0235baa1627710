// An item, skill or title the story drew no picture for shows the stub
// picture wherever the event screen shows it, and the log names the gap once.
#include <gtest/gtest.h>

#include <algorithm>

#include "core/save/SaveLoadScript.h"
#include "core/state/GameManager.h"
#include "engine/ui/Image.h"
#include "game/event/CardScript.h"
#include "game/event/ConsequencePrefab.h"
#include "game/event/ItemScript.h"
#include "game/event/UIScript.h"
#include "game/shell/GameCanvas.h"
#include "support/LogCapture.h"
#include "support/SceneFixture.h"
#include "support/ScreenChecks.h"

namespace quenwick::testing {
namespace {

// Event 1 deals one answer whose result gives item 17 and skill 18 and grants
// title 19, none of which has a picture, and comes back to itself.
class IconStubTest : public SceneTest {
 protected:
  void SetUp() override {
    story.Table("characteristics.txt", {"1\t1\t5\t0"})
        .Table("characters.txt", {"1\t1"})
        .Table("items.txt", {"17"})
        .Table("skills.txt", {"18\t1"})
        .Table("titles.txt", {"19\t1"})
        .Table("events.txt", {"1\t1\t\t0\t1\t0\t\t"})
        .Table("answers.txt", {"1\t11\tCard_key\t0\t\t"})
        .Table("results.txt", {"1\t11\t101\t1\t\t2;17$6;18"})
        .Table("paths.txt", {"1\t1\t\t"})
        .Text("EVENT_1", "A stall by the road.")
        .Text("EVENT_1_ANSWER_11", "Buy something")
        .Text("EVENT_1_RESULT_101", "You buy a trinket and a lesson.")
        .Text("ITEM_17", "Trinket")
        .Text("SKILL_18", "Juggling")
        .Text("TITLE_19", "Buyer");
    SceneSetup setup;
    setup.Content = story.Write();
    setup.Settle = 2.0;
    Open(setup);
    ASSERT_TRUE(game->ContentError.empty()) << game->ContentError;
    ASSERT_NE(game->Canvas->GetSprite(ScreenServices::ICON_STUB), nullptr) << "the game ships its stub picture";
    ASSERT_EQ(game->Canvas->GetSprite("ITEM_17"), nullptr);
  }

  CardScript* Dealt() {
    for (CardScript* card : game->Event.Cards) {
      if (Shown(card->GetNode()) && card->GetAnswer() != nullptr) return card;
    }
    return nullptr;
  }

  // The icons of a hero strip, as drawn.
  std::vector<std::string> StripPictures(engine::Node* strip) {
    std::vector<std::string> names;
    for (std::size_t i = 0; i < strip->ChildCount(); ++i) {
      auto* icon = strip->Child(i)->GetBehaviour<ItemScript>();
      if (icon == nullptr || !Shown(strip->Child(i))) continue;
      names.push_back(PictureOf(icon->ItemImage));
      EXPECT_FALSE(DrawnBy(*icon->ItemImage->GetNode()).empty()) << NameOf(icon->ItemImage->GetNode()) << " is drawn";
    }
    return names;
  }

  StoryFolder story;
};

TEST_F(IconStubTest, MissingPicturesShowTheStubEverywhereAndAreNamedOnce) {
  LogCapture log;
  CardScript* card = Dealt();
  ASSERT_NE(card, nullptr);
  Click(CentreOf(*card->GetNode()));
  RunFor(1.5);
  ASSERT_TRUE(Shown(card->Result));
  Draw();
  // Both slots of the face: the item and the skill, each drawn as the stub.
  for (std::size_t slot = 0; slot < 2; ++slot) {
    engine::Image* icon = card->ItemImages[slot];
    ASSERT_TRUE(Shown(icon->GetNode())) << "slot " << slot;
    EXPECT_EQ(PictureOf(icon), ScreenServices::ICON_STUB);
    EXPECT_FALSE(DrawnBy(*icon->GetNode()).empty()) << "slot " << slot;
  }
  // The hero's strips carry the same stub.
  EXPECT_EQ(StripPictures(game->Event.UI->ItemsPanel), std::vector<std::string>{ScreenServices::ICON_STUB});
  EXPECT_EQ(StripPictures(game->Event.UI->SkillsPanel), std::vector<std::string>{ScreenServices::ICON_STUB});

  // The consequences panel of the seen card lists the item with the stub too.
  game->Event.UI->SetConsequencesPanel(true, card->GetResult());
  Draw();
  int stubs = 0;
  engine::Node* grid = game->Event.UI->ConsequencesParent;
  for (std::size_t i = 2; i < grid->ChildCount(); ++i) {
    auto* entry = grid->Child(i)->GetBehaviour<ConsequencePrefab>();
    if (entry == nullptr || !Shown(grid->Child(i))) continue;
    EXPECT_EQ(PictureOf(entry->ConsequenceImage), ScreenServices::ICON_STUB);
    ++stubs;
  }
  EXPECT_EQ(stubs, 2);
  game->Event.UI->SetConsequencesPanel(false, nullptr);

  // The title badge shows the stub for a title without a picture.
  game->Event.UI->SetTitle(19);
  RunFor(0.5);
  EXPECT_EQ(PictureOf(game->Event.UI->TitleIcon), ScreenServices::ICON_STUB);

  const auto warnings = log.Warnings();
  for (const char* gap : {"Нет картинки 'ITEM_17', показана заглушка", "Нет картинки 'SKILL_18', показана заглушка",
                          "Нет картинки 'TITLE_19', показана заглушка"}) {
    EXPECT_EQ(std::count(warnings.begin(), warnings.end(), gap), 1) << gap;
  }
}

}  // namespace
}  // namespace quenwick::testing
