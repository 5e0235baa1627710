// Picking a card on the shipped event screen: the turn to the result face,
// the other cards waiting edge-on, the next deal, and what the result face
// lists of the picked result's effects.
#include <gtest/gtest.h>

#include "EventSceneTest.h"
#include "core/save/SaveLoadScript.h"
#include "core/state/GameManager.h"
#include "engine/anim/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/FadeGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/event/CardScript.h"
#include "game/event/ScrollPanelScript.h"
#include "game/event/UIScript.h"
#include "game/shell/GameCanvas.h"
#include "support/SceneFixture.h"

namespace quenwick::testing {
namespace {

class PickTest : public EventSceneTest {
 protected:
  // Event 1 with two answers leading to event 2, which has two answers of its own.
  void TwoEvents(bool resultText, const std::string& resultStats) {
    story.Hero()
        .Event(1)
        .Answer(1, 1)
        .Result(1, 1, 11, 2, resultStats, "", resultText)
        .Answer(1, 2)
        .Result(1, 2, 12, 2)
        .Event(2)
        .Answer(2, 3)
        .Result(2, 3, 21, 3)
        .Answer(2, 4)
        .Result(2, 4, 22, 3);
  }

  StoryFolder story;
};

TEST_F(PickTest, AResultFaceTurnsInWhileTheOtherCardWaitsAndTheNextDealTurnsEveryCardIn) {
  TwoEvents(true, "1;1001");
  OpenStory(story);
  ASSERT_TRUE(Shown(Card(0)->GetNode()));
  ASSERT_TRUE(Shown(Card(1)->GetNode()));
  EXPECT_FALSE(Shown(Card(2)->GetNode()));
  EXPECT_EQ(Card(0)->AnswerText->Content, "Answer 1");
  EXPECT_TRUE(Shown(UI()->CardButtons[1]));
  EXPECT_FALSE(Shown(UI()->CardButtons[0]));
  EXPECT_EQ(Scroll()->EventText->Content, "Event 1");

  const int clicks = SoundsStarted(GameManager::SOUND_CARD_FLIP);
  Card(0)->AnswerButton();
  EXPECT_EQ(SoundsStarted(GameManager::SOUND_CARD_FLIP), clicks + 1);
  EXPECT_EQ(CardScript::PressedCardNum, 1);
  EXPECT_EQ(GameManager::CurrentEventNum, 2);
  EXPECT_EQ(GameManager::PreviousEventNum, 1);
  EXPECT_EQ(GameManager::Parameters[0], 4);
  EXPECT_EQ(*SaveLoadScript::Nodes->OpenedResults, (std::vector<int32_t>{11}));
  EXPECT_EQ(*SaveLoadScript::NodesData->OpenedResults, (std::vector<int32_t>{11}));
  EXPECT_FALSE(Shown(UI()->CardButtonsGO));
  EXPECT_EQ(Card(0)->ResultText->Content, "Result 11\r\n<sprite name=\"AddParameter_1\">");
  EXPECT_FLOAT_EQ(Card(0)->ResultText->GetNode()->Rect.Size.Y, 572.0f);

  // Both reach edge-on: the pick turns in with its result, the other waits closed.
  ASSERT_TRUE(RunUntil([&] { return State(0) == "Opening"; }, 1.0));
  EXPECT_TRUE(Shown(Card(0)->Result));
  EXPECT_FALSE(Shown(Card(0)->Answer));
  EXPECT_EQ(State(1), "ClosedHold");
  EXPECT_TRUE(Card(1)->IsClosed());
  ASSERT_TRUE(RunUntil([&] { return State(0) == "Shown"; }, 1.0));
  Frame();
  EXPECT_TRUE(Shown(UI()->NextEventBtn));
  EXPECT_EQ(State(1), "ClosedHold");

  UI()->NextEventBtn->GetBehaviour<engine::Button>()->Press();
  EXPECT_FALSE(Shown(UI()->NextEventBtn));
  EXPECT_EQ(Card(1)->AnswerText->Content, "Answer 4");
  // The picked card turns away, puts its answer face back and every card turns in.
  ASSERT_TRUE(RunUntil([&] { return State(1) == "Opening"; }, 1.0));
  EXPECT_TRUE(Shown(Card(0)->Answer));
  EXPECT_FALSE(Shown(Card(0)->Result));
  EXPECT_EQ(State(0), "Opening");
  ASSERT_TRUE(RunUntil([&] { return State(0) == "Shown" && State(1) == "Shown"; }, 1.0));
  Frame();
  EXPECT_FALSE(Card(0)->IsClosed());
  EXPECT_TRUE(Shown(UI()->CardButtonsGO));
  EXPECT_EQ(Card(0)->GetResult()->ResultNum, 21);
  EXPECT_EQ(Scroll()->EventText->Content, "Event 2");
}

TEST_F(PickTest, APickWithoutAResultFaceGoesStraightOnAndReopensEveryCard) {
  TwoEvents(false, "1;-1001");
  OpenStory(story);
  Card(0)->AnswerButton();
  EXPECT_EQ(GameManager::Parameters[0], 2);
  // Edge-on without a face: the next event is dealt at once.
  ASSERT_TRUE(RunUntil([&] { return State(0) == "Opening"; }, 1.0));
  EXPECT_FALSE(Shown(UI()->NextEventBtn));
  EXPECT_EQ(Card(0)->GetResult()->ResultNum, 21);
  ASSERT_TRUE(RunUntil([&] { return State(0) == "Shown" && State(1) == "Shown"; }, 1.0));
  Frame();
  EXPECT_TRUE(Shown(Card(0)->Answer));
  EXPECT_TRUE(Shown(UI()->CardButtonsGO));
  EXPECT_FALSE(Shown(UI()->NextEventBtn));
}

TEST_F(PickTest, APickWhileTheScrollOpensIsIgnored) {
  TwoEvents(true, "");
  SceneSetup setup;
  setup.Content = story.Write();
  Open(setup);
  ASSERT_TRUE(RunUntil([&] { return Scroll()->GetScrollOpening() && Card(0)->GetAnswer() != nullptr; }, 3.0));
  const int clicks = SoundsStarted(GameManager::SOUND_CARD_FLIP);
  Card(0)->AnswerButton();
  EXPECT_EQ(SoundsStarted(GameManager::SOUND_CARD_FLIP), clicks);
  EXPECT_EQ(GameManager::CurrentEventNum, 1);
}

// Item 101 has a picture in the shipped art, item 4 none; the path's start
// gives the hero item 4, which result 11 asks for.
TEST_F(PickTest, ItemIconsOwnedFilterAndTheUsedItemNote) {
  story.Hero("2;4")
      .Table("items.txt", {"4", "101"})
      .Event(1)
      .Answer(1, 1)
      .Result(1, 1, 11, 1, "2;101", "3;4", true)
      .Text("ITEM_ADD", "Got")
      .Text("ITEM_101", "Key");
  OpenStory(story);
  ASSERT_EQ(*SaveLoadScript::Nodes->Items, (std::vector<int32_t>{4}));
  Card(0)->AnswerButton();
  ASSERT_TRUE(Set(Card(0)->ItemImages[0]->GetNode()));
  EXPECT_EQ(PictureOf(Card(0)->ItemImages[0]), "ITEM_101");
  EXPECT_FALSE(Set(Card(0)->RedCrossIcons[0]));
  EXPECT_EQ(Card(0)->ItemNames[0]->Content, "Got\r\nKey");
  EXPECT_FLOAT_EQ(Card(0)->ItemNames[0]->GetNode()->Rect.Size.X, 430.0f);
  EXPECT_FLOAT_EQ(Card(0)->ResultText->GetNode()->Rect.Size.Y, 343.0f);
  EXPECT_TRUE(Shown(UI()->UsedItemPanel));
  // No picture named ITEM_4: the stub stands in.
  EXPECT_EQ(PictureOf(UI()->UsedItem), ScreenServices::ICON_STUB);

  // The same result when the item is already carried: neither shown nor applied.
  ASSERT_TRUE(RunUntil([&] { return Shown(UI()->NextEventBtn); }, 2.0));
  UI()->NextEventButton(false);
  ASSERT_TRUE(RunUntil([&] { return Settled(); }, 3.0));
  Card(0)->AnswerButton();
  EXPECT_FALSE(Set(Card(0)->ItemImages[0]->GetNode()));
  EXPECT_FLOAT_EQ(Card(0)->ResultText->GetNode()->Rect.Size.Y, 572.0f);
  EXPECT_EQ(*SaveLoadScript::Nodes->Items, (std::vector<int32_t>{4, 101}));
}

TEST_F(PickTest, AKillingEffectStopsTheListAndMarksTheCard) {
  story.Hero().Table("items.txt", {"5", "6"}).Event(1).Answer(1, 1).Result(1, 1, 11, 2, "2;5$1;-1003$2;6").Event(2);
  OpenStory(story);
  Card(0)->AnswerButton();
  EXPECT_EQ(GameManager::Parameters[0], 0);
  EXPECT_EQ(*SaveLoadScript::Nodes->Items, (std::vector<int32_t>{5}));  // the third effect never ran
  EXPECT_TRUE(Set(Card(0)->DeathIcon));
  EXPECT_FALSE(Set(Card(0)->ItemImages[0]->GetNode()));
  EXPECT_EQ(SaveLoadScript::NodesData->DieCount, 1);
  ASSERT_TRUE(RunUntil([&] { return State(0) == "Opening"; }, 1.0));
  EXPECT_TRUE(Shown(Card(0)->Result));  // a death always has a face
}

// Skill 4 takes three grants; the path's start gives the first.
TEST_F(PickTest, ASkillIsShownOnlyWhenThisCollectionCompletesIt) {
  story.Hero("6;4")
      .Table("skills.txt", {"4\t3"})
      .Event(1)
      .Answer(1, 1)
      .Result(1, 1, 11, 1, "6;4", "", true)
      .Text("SKILL_ADD", "Learnt")
      .Text("SKILL_4", "Climbing");
  OpenStory(story);
  ASSERT_EQ((*SaveLoadScript::Nodes->StatsProgress)[4], 1);
  Card(0)->AnswerButton();
  EXPECT_FALSE(Set(Card(0)->ItemImages[0]->GetNode()));
  EXPECT_EQ((*SaveLoadScript::Nodes->StatsProgress)[4], 2);
  ASSERT_TRUE(RunUntil([&] { return Shown(UI()->NextEventBtn); }, 2.0));
  UI()->NextEventButton(false);
  ASSERT_TRUE(RunUntil([&] { return Settled(); }, 3.0));
  Card(0)->AnswerButton();
  EXPECT_TRUE(Set(Card(0)->ItemImages[0]->GetNode()));
}

TEST_F(PickTest, AResultWithoutTextSendingToTheMapSavesAndFadesWithoutTurning) {
  story.Hero().Event(1).Answer(1, 1).Result(1, 1, 11, 2, "14;0");
  OpenStory(story);
  auto* darkness = game->Canvas->Fades.Darkness->GetBehaviour<engine::FadeGroup>();
  ASSERT_FLOAT_EQ(darkness->Alpha, 0.0f);
  Card(0)->AnswerButton();
  EXPECT_FALSE(GameManager::GameProcess);
  EXPECT_TRUE(SaveLoadScript::Nodes->FlagProgressData->empty());
  RunFor(0.3);
  EXPECT_GT(darkness->Alpha, 0.0f) << "the fade to the map has begun";
  RunFor(0.2);
  EXPECT_EQ(State(0), "Shown");
  EXPECT_TRUE(Set(Card(0)->Answer));
  EXPECT_TRUE(RunUntil([&] { return !Shown(game->Event.Screen); }, 2.0)) << "the map takes the event screen's place";
}

}  // namespace
}  // namespace quenwick::testing
