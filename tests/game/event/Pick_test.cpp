#include "ScreenFixture.h"

namespace quenwick::testing {
namespace {

class PickTest : public ScreenFixture {
 protected:
  // Event 1 with two answers leading to event 2, which has two answers of its own.
  void TwoEvents(bool resultText, const std::string& resultStats) {
    auto one = Event(1);
    auto first = Answer(one, 1);
    Result(first, 11, 2, resultStats, "", resultText, 1);
    Result(Answer(one, 2), 12, 2);
    auto two = Event(2);
    Result(Answer(two, 1), 21, 3);
    Result(Answer(two, 2), 22, 3);
    GameManager::CurrentEventNum = 1;
  }
};

TEST_F(PickTest, AResultFaceTurnsInWhileTheOtherCardWaitsAndTheNextDealTurnsEveryCardIn) {
  TwoEvents(true, "1;1001");
  Start();
  ASSERT_TRUE(Shown(Cards[0].Node));
  ASSERT_TRUE(Shown(Cards[1].Node));
  EXPECT_FALSE(Shown(Cards[2].Node));
  EXPECT_EQ(Cards[0].Card->AnswerText->Content, "Answer 1");
  EXPECT_TRUE(Shown(UI->CardButtons[1]));
  EXPECT_FALSE(Shown(UI->CardButtons[0]));
  EXPECT_EQ(Scroll->EventText->Content, "Event 1");

  Services.Calls.clear();
  Cards[0].Card->AnswerButton();
  EXPECT_EQ(Services.Only("PlaySound"), (std::vector<std::string>{"PlaySound 0"}));
  EXPECT_EQ(CardScript::PressedCardNum, 1);
  EXPECT_EQ(GameManager::CurrentEventNum, 2);
  EXPECT_EQ(GameManager::PreviousEventNum, 1);
  EXPECT_EQ(GameManager::Parameters[0], 4);
  EXPECT_EQ(*SaveLoadScript::Nodes->OpenedResults, (std::vector<int32_t>{11}));
  EXPECT_EQ(*SaveLoadScript::NodesData->OpenedResults, (std::vector<int32_t>{11}));
  EXPECT_FALSE(Shown(UI->CardButtonsGO));
  EXPECT_EQ(Cards[0].Card->ResultText->Content, "Result 11\r\n<sprite name=\"AddParameter_1\">");
  EXPECT_FLOAT_EQ(Cards[0].Card->ResultText->GetNode()->Rect.Size.Y, 572.0f);

  Run(0.25);  // both reach edge-on: the pick turns in with its result, the other waits closed
  EXPECT_TRUE(Shown(Cards[0].Card->Result));
  EXPECT_FALSE(Shown(Cards[0].Card->Answer));
  EXPECT_EQ(State(1), "ClosedHold");
  EXPECT_TRUE(Cards[1].Card->IsClosed());
  Run(0.3);
  EXPECT_EQ(State(0), "Shown");
  EXPECT_TRUE(Shown(UI->NextEventBtn));
  EXPECT_EQ(State(1), "ClosedHold");

  UI->NextEventBtn->GetBehaviour<engine::Button>()->Press();
  EXPECT_FALSE(Shown(UI->NextEventBtn));
  EXPECT_EQ(Cards[1].Card->AnswerText->Content, "Answer 2");
  Run(0.25);  // the picked card turns away, puts its answer face back and every card turns in
  EXPECT_TRUE(Shown(Cards[0].Card->Answer));
  EXPECT_FALSE(Shown(Cards[0].Card->Result));
  EXPECT_EQ(State(0), "Opening");
  EXPECT_EQ(State(1), "Opening");
  Run(0.3);
  EXPECT_EQ(State(0), "Shown");
  EXPECT_EQ(State(1), "Shown");
  EXPECT_FALSE(Cards[0].Card->IsClosed());
  EXPECT_TRUE(Shown(UI->CardButtonsGO));
  EXPECT_EQ(Cards[0].Card->GetResult()->ResultNum, 21);
  EXPECT_EQ(Scroll->EventText->Content, "Event 2");
}

TEST_F(PickTest, APickWithoutAResultFaceGoesStraightOnAndReopensEveryCard) {
  TwoEvents(false, "1;-1001");
  Start();
  Cards[0].Card->AnswerButton();
  EXPECT_EQ(GameManager::Parameters[0], 2);
  Run(0.25);  // edge-on without a face: the next event is dealt at once
  EXPECT_FALSE(Shown(UI->NextEventBtn));
  EXPECT_EQ(Cards[0].Card->GetResult()->ResultNum, 21);
  Run(0.3);
  EXPECT_EQ(State(0), "Shown");
  EXPECT_EQ(State(1), "Shown");
  EXPECT_TRUE(Shown(Cards[0].Card->Answer));
  EXPECT_TRUE(Shown(UI->CardButtonsGO));
  EXPECT_FALSE(Shown(UI->NextEventBtn));
}

TEST_F(PickTest, APickWhileTheScrollOpensIsIgnored) {
  TwoEvents(true, "");
  Screen->SetActive(true);
  Run(1.0 / 60.0);
  UI->SetEvent(true, false);
  ScrollAnimator->Play("Opening");
  Run(0.05);
  ASSERT_TRUE(Scroll->GetScrollOpening());
  Services.Calls.clear();
  Cards[0].Card->AnswerButton();
  EXPECT_TRUE(Services.Calls.empty());
  EXPECT_EQ(GameManager::CurrentEventNum, 1);
}

TEST_F(PickTest, ItemIconsOwnedFilterAndTheUsedItemNote) {
  Text("ITEM_ADD", "Got");
  Text("ITEM_7", "Key");
  Services.Sprites.insert("ITEM_7");
  auto one = Event(1);
  auto answer = Answer(one, 1);
  Result(answer, 11, 2, "2;7", "3;4", true, 1);
  Event(2);
  SaveLoadScript::Nodes->Items = NewIntList();
  SaveLoadScript::Nodes->Items->push_back(4);
  GameManager::CurrentEventNum = 1;
  Start();
  Cards[0].Card->AnswerButton();
  ASSERT_TRUE(Shown(Cards[0].Card->ItemImages[0]->GetNode()));
  EXPECT_EQ(Cards[0].Card->ItemImages[0]->Picture->Name(), "ITEM_7");
  EXPECT_FALSE(Shown(Cards[0].Card->RedCrossIcons[0]));
  EXPECT_EQ(Cards[0].Card->ItemNames[0]->Content, "Got\r\nKey");
  EXPECT_FLOAT_EQ(Cards[0].Card->ItemNames[0]->GetNode()->Rect.Size.X, 430.0f);
  EXPECT_FLOAT_EQ(Cards[0].Card->ResultText->GetNode()->Rect.Size.Y, 343.0f);
  EXPECT_TRUE(Shown(UI->UsedItemPanel));
  EXPECT_EQ(UI->UsedItem->Picture, nullptr);  // no picture named ITEM_4 in this fixture

  // The same result when the item is already carried: neither shown nor applied.
  Run(0.6);
  GameManager::CurrentEventNum = 1;
  GameManager::PreviousEventNum = 0;
  UI->SetEvent(true, false);
  Run(0.5);
  EXPECT_FALSE(Scroll->GetScrollOpening()) << ScrollAnimator->CurrentState();
  EXPECT_EQ(GameManager::CurrentEventNum, 1);
  Cards[0].Card->AnswerButton();
  EXPECT_EQ(GameManager::CurrentEventNum, 2);
  EXPECT_FALSE(Shown(Cards[0].Card->ItemImages[0]->GetNode()));
  EXPECT_FLOAT_EQ(Cards[0].Card->ResultText->GetNode()->Rect.Size.Y, 572.0f);
  EXPECT_EQ(*SaveLoadScript::Nodes->Items, (std::vector<int32_t>{4, 7}));
}

TEST_F(PickTest, AKillingEffectStopsTheListAndMarksTheCard) {
  auto one = Event(1);
  Result(Answer(one, 1), 11, 2, "2;5$1;-1003$2;6", "", false, 1);
  Event(2);
  GameManager::CurrentEventNum = 1;
  Start();
  Cards[0].Card->AnswerButton();
  EXPECT_EQ(GameManager::Parameters[0], 0);
  EXPECT_EQ(*SaveLoadScript::Nodes->Items, (std::vector<int32_t>{5}));  // the third effect never ran
  EXPECT_TRUE(Shown(Cards[0].Card->DeathIcon));
  EXPECT_FALSE(Shown(Cards[0].Card->ItemImages[0]->GetNode()));
  EXPECT_EQ(SaveLoadScript::NodesData->DieCount, 1);
  Run(0.25);
  EXPECT_TRUE(Shown(Cards[0].Card->Result));  // a death always has a face
}

TEST_F(PickTest, ASkillIsShownOnlyWhenThisCollectionCompletesIt) {
  Text("SKILL_ADD", "Learnt");
  Text("SKILL_4", "Climbing");
  (*GameManager::SkillsText)[4] = 3;
  auto one = Event(1);
  Result(Answer(one, 1), 11, 1, "6;4", "", true, 1);
  SaveLoadScript::Nodes->StatsProgress = NewIntIntMap();
  (*SaveLoadScript::Nodes->StatsProgress)[4] = 1;
  GameManager::CurrentEventNum = 1;
  Start();
  Cards[0].Card->AnswerButton();
  EXPECT_FALSE(Shown(Cards[0].Card->ItemImages[0]->GetNode()));
  EXPECT_EQ((*SaveLoadScript::Nodes->StatsProgress)[4], 2);
  Run(0.6);
  UI->NextEventButton(false);
  Run(0.6);
  Cards[0].Card->AnswerButton();
  EXPECT_TRUE(Shown(Cards[0].Card->ItemImages[0]->GetNode()));
}

TEST_F(PickTest, AResultWithoutTextSendingToTheMapSavesAndFadesWithoutTurning) {
  auto one = Event(1);
  Result(Answer(one, 1), 11, 2, "14;0", "", false, 1);
  GameManager::CurrentEventNum = 1;
  Start();
  Services.Calls.clear();
  Cards[0].Card->AnswerButton();
  EXPECT_EQ(Services.Only("Darkness"), (std::vector<std::string>{"DarknessGoMap"}));
  EXPECT_FALSE(GameManager::GameProcess);
  EXPECT_TRUE(SaveLoadScript::Nodes->FlagProgressData->empty());
  Run(0.5);
  EXPECT_EQ(State(0), "Shown");
}

}  // namespace
}  // namespace quenwick::testing
