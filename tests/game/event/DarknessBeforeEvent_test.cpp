// An event that asks for darkness before it, on the shipped scene: the fade
// takes the screen to black before the event's cards are dealt, deals them on
// the black, and clears over them.
#include <gtest/gtest.h>

#include "core/state/GameManager.h"
#include "engine/ui/FadeGroup.h"
#include "game/event/CardScript.h"
#include "game/event/UIScript.h"
#include "game/shell/GameCanvas.h"
#include "support/SceneFixture.h"
#include "support/ScreenChecks.h"

namespace quenwick::testing {
namespace {

// Event 1's one answer leads to event 2, whose entry effect fades through
// black for two seconds after a second's delay.
class DarknessBeforeEventTest : public SceneTest {
 protected:
  void SetUp() override {
    story.Table("characteristics.txt", {"1\t1\t5\t0"})
        .Table("characters.txt", {"1\t1"})
        .Table("events.txt", {"1\t1\t\t0\t1\t0\t\t", "2\t1\t\t0\t1\t0\t\t32;201"})
        .Table("answers.txt", {"1\t11\tCard_key\t0\t\t", "2\t21\tCard_road\t0\t\t"})
        .Table("results.txt", {"1\t11\t101\t2\t\t", "2\t21\t201\t1\t\t"})
        .Table("paths.txt", {"1\t1\t\t"})
        .Text("EVENT_1", "Dusk.")
        .Text("EVENT_1_ANSWER_11", "Walk on")
        .Text("EVENT_1_RESULT_101", "The light goes.")
        .Text("EVENT_2", "Night.")
        .Text("EVENT_2_ANSWER_21", "Sleep");
    OpenStory(story);
    ASSERT_EQ(GameManager::CurrentEventNum, 1);
  }

  float DarknessAlpha() { return game->Canvas->Fades.Darkness->GetBehaviour<engine::FadeGroup>()->Alpha; }
  int DealtAnswer() {
    CardScript* card = game->Event.Cards[0];
    return card->GetAnswer() != nullptr ? card->GetAnswer()->AnswerNum : 0;
  }

  StoryFolder story;
};

TEST_F(DarknessBeforeEventTest, TheCardsAreDealtOnTheBlackAndShowWhenItClears) {
  Press("Return");  // the only card is picked at once
  RunFor(1.5);
  ASSERT_TRUE(game->Event.Cards[0]->GetIsResult());
  ASSERT_TRUE(Shown(game->Event.UI->NextEventBtn));

  Press("Return");  // on to event 2
  EXPECT_EQ(DealtAnswer(), 11) << "nothing of event 2 is dealt before the black";
  RunFor(0.8);
  EXPECT_EQ(DealtAnswer(), 11);
  EXPECT_GT(DarknessAlpha(), 0.0f) << "the fade has begun";
  RunFor(0.4);  // dark after one second: the event is laid out fresh
  EXPECT_EQ(DealtAnswer(), 21);
  EXPECT_EQ(game->Event.Cards[0]->GetResult()->ResultNum, 201);
  EXPECT_TRUE(GameManager::DarknessBeforeEvent);
  EXPECT_FLOAT_EQ(DarknessAlpha(), 1.0f);

  RunFor(3.0);  // black for a second, clear a second later
  EXPECT_FALSE(GameManager::DarknessBeforeEvent);
  EXPECT_FLOAT_EQ(DarknessAlpha(), 0.0f);
  // What the player sees is the new card, not the black.
  CardScript* card = game->Event.Cards[0];
  ASSERT_TRUE(Shown(card->Answer));
  Draw();
  EXPECT_EQ(CoveredAtCentre(*scene, nullptr, *card->AnswerText->GetNode()), "");
  EXPECT_EQ(card->AnswerText->Content, "Sleep");
}

}  // namespace
}  // namespace quenwick::testing
