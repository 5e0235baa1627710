#include "ScreenFixture.h"

namespace quenwick::testing {
namespace {

class FlowTest : public ScreenFixture {
 protected:
  // Card event 1 leads to big-card event 3, which leads to `after`.
  void CardThenBigCard(int after) {
    Result(Answer(Event(1), 1), 11, 3, "", "", true, 1);
    Result(Answer(Event(3, "", 0, 0, 0, false), 1, "", "", "Big"), 31, after, "2;8");
  }
  void PickAndWait(int slot = 0) {
    Cards[static_cast<size_t>(slot)].Card->AnswerButton();
    Run(0.6);
  }
};

TEST_F(FlowTest, ABigCardFollowsACardEventAndTheCardsComeBackAfterIt) {
  Services.Sprites.insert("Big");
  CardThenBigCard(4);
  auto four = Event(4);
  Result(Answer(four, 1), 41, 1, "", "", true, 4);
  Result(Answer(four, 2), 42, 1, "", "", true, 4);
  GameManager::CurrentEventNum = 1;
  Start();
  PickAndWait();
  UI->NextEventButton(false);
  EXPECT_TRUE(GameManager::AnswerBigCard);
  EXPECT_FALSE(Shown(BigCardNode));  // until the picked card has turned away
  EXPECT_FALSE(UI->ScrollOpen());
  Run(0.25);
  ASSERT_TRUE(Shown(BigCardNode));
  EXPECT_EQ(CardScript::PressedCardNum, 0);
  EXPECT_EQ(UI->BigCard->AnswerImage->Picture->Name(), "Big");
  EXPECT_FALSE(Shown(UI->NextEventBtn));
  Run(0.4);  // grown in
  EXPECT_FLOAT_EQ(BigCardNode->Rect.LocalScale.X, 1.0f);
  ASSERT_TRUE(Shown(UI->NextEventBtn));

  UI->NextEventButton(false);
  EXPECT_EQ(GameManager::CurrentEventNum, 4);
  EXPECT_EQ(*SaveLoadScript::Nodes->Items, (std::vector<int32_t>{8}));
  EXPECT_TRUE(screen::ListHas(SaveLoadScript::Nodes->OpenedResults, 31));
  Run(0.3);
  EXPECT_FALSE(Shown(BigCardNode));
  EXPECT_FALSE(GameManager::AnswerBigCard);
  Run(0.5);
  EXPECT_TRUE(Shown(Cards[0].Node));
  EXPECT_TRUE(Shown(Cards[1].Node));
  EXPECT_EQ(State(0), "Shown");
  EXPECT_EQ(State(1), "Shown");
  EXPECT_EQ(Cards[1].Card->GetResult()->ResultNum, 42);
  EXPECT_TRUE(UI->ScrollOpen());
}

// The card event after the big card opens after a pause: the big card, put
// back while the old event still was a big card, must not stay over the cards.
TEST_F(FlowTest, ABigCardClosingIntoAPausedCardEventLeavesTheCards) {
  Services.Sprites.insert("Big");
  CardThenBigCard(4);
  auto four = Event(4, "20;1");
  Result(Answer(four, 1), 41, 1, "", "", true, 4);
  Result(Answer(four, 2), 42, 1, "", "", true, 4);
  GameManager::CurrentEventNum = 1;
  Start();
  PickAndWait();
  UI->NextEventButton(false);
  Run(0.8);
  ASSERT_TRUE(Shown(BigCardNode));
  ASSERT_TRUE(Shown(UI->NextEventBtn));
  UI->NextEventButton(false);
  Run(3.0);
  EXPECT_EQ(GameManager::CurrentEventNum, 4);
  EXPECT_FALSE(GameManager::PauseBeforeEvent);
  EXPECT_FALSE(Shown(BigCardNode));
  EXPECT_FALSE(Shown(UI->NextEventBtn));
  EXPECT_TRUE(Shown(Cards[0].Node));
  EXPECT_TRUE(Shown(Cards[1].Node));
}

TEST_F(FlowTest, ABigCardClosingIntoAPausedBigCardEventGrowsInWithTheNewPicture) {
  Services.Sprites.insert("Second");
  Result(Answer(Event(3, "", 0, 0, 0, false), 1), 31, 5);
  Result(Answer(Event(5, "20;1", 0, 0, 0, false), 1, "", "", "Second"), 51, 1);
  GameManager::CurrentEventNum = 3;
  Start();
  ASSERT_TRUE(Shown(BigCardNode));
  UI->NextEventButton(false);
  Run(0.5);
  EXPECT_FALSE(Shown(BigCardNode));  // nothing shows during the pause
  Run(2.0);
  ASSERT_TRUE(Shown(BigCardNode));
  EXPECT_EQ(UI->BigCard->EventNum(), 5);
  EXPECT_EQ(UI->BigCard->AnswerImage->Picture->Name(), "Second");
  for (const auto& card : Cards) EXPECT_FALSE(Shown(card.Node));
}

TEST_F(FlowTest, ABigCardAfterABigCardGrowsInAgainWithTheSlotsHidden) {
  Result(Answer(Event(3, "", 0, 0, 0, false), 1), 31, 5);
  auto answer = Answer(Event(5, "", 0, 0, 0, false), 1, "", "", "Second");
  Result(answer, 51, 1);
  Result(answer, 52, 1);  // two pass: the first is used and reported
  Text("BUG_TYPE_4", "Two results for {0}");
  GameManager::CurrentEventNum = 3;
  Start();  // a big card on a fresh layout grows in like any other
  ASSERT_TRUE(Shown(BigCardNode));
  EXPECT_TRUE(Shown(UI->NextEventBtn));
  for (const auto& card : Cards) EXPECT_FALSE(Shown(card.Node));

  UI->NextEventButton(false);
  Run(0.25);
  EXPECT_TRUE(Shown(BigCardNode));
  EXPECT_EQ(UI->BigCard->EventNum(), 5);
  EXPECT_LT(BigCardNode->Rect.LocalScale.X, 1.0f);  // growing in anew
  Run(0.5);
  EXPECT_TRUE(Shown(UI->NextEventBtn));
  UI->NextEventButton(false);
  EXPECT_EQ(GameManager::CurrentEventNum, 1);
  EXPECT_EQ(BugText->Content, "Two results for 1");
  for (const auto& card : Cards) EXPECT_FALSE(Shown(card.Node));
}

TEST_F(FlowTest, DeathShowsThePanelThenRestartsTheRun) {
  Text("DEATH_TEXT_1_3", "Fell");
  Services.Sprites.insert("Fon_9");
  auto one = Event(1);
  Result(Answer(one, 1), 11, 2, "1;-1003", "", false, 1);
  Result(Answer(one, 2), 12, 2);
  SaveLoadScript::Nodes->DeathTextNums = NewIntStatMap();
  (*SaveLoadScript::Nodes->DeathTextNums)[1] = StatScript(2, 4);
  SaveLoadScript::Nodes->Items = NewIntList();
  GameManager::ItemsAndSkillsOnInterface = true;
  GameManager::CurrentEventNum = 1;
  Start();
  UI->AddItem(5);
  PickAndWait();
  ASSERT_TRUE(Shown(UI->NextEventBtn));
  EXPECT_TRUE(Shown(Cards[0].Card->DeathIcon));

  Random->Values = {3};
  Services.Calls.clear();
  UI->NextEventButton(false);
  EXPECT_TRUE(Shown(UI->DeathPanel));
  EXPECT_TRUE(UI->IsDead());
  EXPECT_TRUE(Shown(UI->NextEventBtn));
  EXPECT_EQ(DeathText->Content, "Fell");
  EXPECT_EQ(PictureName(UI->BackgroundNew), "Fon_9");  // the death background fades in
  EXPECT_TRUE(Shown(UI->BackgroundNew->GetNode()));
  EXPECT_EQ(UI->ItemsPanel->ChildCount(), 0u);
  EXPECT_FALSE(UI->ScrollOpen());
  Run(0.5);
  EXPECT_EQ(State(0), "ClosedHold");
  EXPECT_EQ(State(1), "ClosedHold");

  Host.Calls.clear();
  UI->NextEventButton(false);
  EXPECT_FALSE(Shown(UI->DeathPanel));
  EXPECT_FALSE(UI->IsDead());
  EXPECT_EQ(Host.Calls, (std::vector<std::string>{"SetEvent false false"}));
  EXPECT_EQ(GameManager::Parameters[0], 3);  // the first path restores health
  Run(0.6);
  EXPECT_EQ(State(0), "Shown");
  EXPECT_EQ(State(1), "Shown");
  EXPECT_FALSE(Shown(Cards[0].Card->Result));
  EXPECT_TRUE(Shown(UI->CardButtonsGO));
}

TEST_F(FlowTest, ACheckpointRestartResumesAtTheCheckpointEvent) {
  Result(Answer(Event(1), 1), 11, 2, "1;-1003", "", true, 1);
  auto five = Event(5);
  Result(Answer(five, 1), 51, 1, "", "", true, 5);
  Result(Answer(five, 2), 52, 1, "", "", true, 5);
  GameManager::IsCheckpoint = true;
  GameManager::CheckpointEventNum = 5;
  // The checkpoint's save: the hero as it stood there.
  SaveLoadScript::Store = std::make_shared<MemoryStore>();
  SaveLoadScript::Nodes->Parameters = std::make_shared<std::vector<int32_t>>(std::vector<int32_t>{2, 5});
  SaveLoadScript::Nodes->DieCount = 100;
  ASSERT_TRUE(SaveLoadScript::Save(SaveLoadScript::Nodes, true, 0));
  GameManager::CurrentEventNum = 1;
  Start();
  PickAndWait();
  UI->NextEventButton(false);
  ASSERT_TRUE(UI->IsDead());
  UI->NextEventButton(false);
  EXPECT_EQ(SaveLoadScript::Nodes->DieCount, 100);  // the count stops at 100
  EXPECT_EQ(GameManager::CurrentEventNum, 5);
  EXPECT_EQ(GameManager::Parameters[0], 2);
  Run(0.6);
  EXPECT_TRUE(Shown(Cards[1].Node));  // two cards now where one was dealt
  EXPECT_EQ(State(0), "Shown");
  EXPECT_EQ(State(1), "Shown");
  EXPECT_EQ(Cards[1].Card->GetResult()->ResultNum, 52);
}

TEST_F(FlowTest, AnImmortalHeroAtZeroGoesOn) {
  Result(Answer(Event(1), 1), 11, 2, "1;-1003", "", true, 1);
  Result(Answer(Event(2), 1), 21, 1, "", "", true, 2);
  SaveLoadScript::Nodes->Immortal = true;
  GameManager::CurrentEventNum = 1;
  Start();
  PickAndWait();
  EXPECT_FALSE(Shown(Cards[0].Card->DeathIcon));
  UI->NextEventButton(false);
  EXPECT_FALSE(UI->IsDead());
  EXPECT_EQ(Cards[0].Card->GetResult()->ResultNum, 21);
}

TEST_F(FlowTest, TheNextPressStartsAChapterEndBeforeTheMap) {
  Result(Answer(Event(1), 1), 11, 2, "", "", true, 1);
  GameManager::CurrentEventNum = 1;
  Start();
  PickAndWait();
  GameManager::ChapterEndNum = 2;
  GameManager::OpenMap = true;
  Services.Calls.clear();
  UI->NextEventButton(false);
  EXPECT_EQ(Services.Calls, (std::vector<std::string>{"ChapterEnd"}));
  GameManager::ChapterEndNum = 0;
  UI->NextEventButton(false);
  EXPECT_EQ(Services.Calls, (std::vector<std::string>{"ChapterEnd", "DarknessGoMap"}));
  EXPECT_FALSE(GameManager::GameProcess);
}

TEST_F(FlowTest, TheScreenButtons) {
  Result(Answer(Event(1), 1), 11, 2, "", "", true, 1);
  GameManager::CurrentEventNum = 1;
  Start();
  Services.Calls.clear();
  UI->MapButton();  // no opened path: nothing at all
  EXPECT_TRUE(Services.Calls.empty());
  SaveLoadScript::Nodes->OpenedPaths = NewIntList();
  SaveLoadScript::Nodes->OpenedPaths->push_back(2);
  UI->MapButton();
  UI->BookButton(2);
  UI->SetBookTabAndObjectNum(1, 7);
  UI->BookButton(2);
  UI->TitleButton();
  UI->MenuButton();
  EXPECT_EQ(Services.Calls,
            (std::vector<std::string>{"PlaySound 1", "OpenMapPanel", "PlaySound 1", "OpenBook 2 0", "PlaySound 1",
                                      "OpenBook 1 7", "PlaySound 1", "OpenBook 3 0", "PlaySound 1", "OpenMenu"}));
}

TEST_F(FlowTest, TheTitleBadgeFadesToTheNewTitle) {
  Services.Sprites.insert("TITLE_4");
  Text("TITLE_4", "Brave");
  Text("NO_TITLE", "Nobody");
  Result(Answer(Event(1), 1), 11, 2, "", "", true, 1);
  GameManager::CurrentEventNum = 1;
  Start();
  UI->SetTitle(0);
  EXPECT_EQ(UI->TitleIcon->Picture->Name(), "NO_TITLE");
  EXPECT_EQ(UI->TitleName->Content, "Nobody");
  UI->SetTitle(4);
  Run(0.05);
  auto* fade = UI->Title->GetBehaviour<engine::FadeGroup>();
  EXPECT_LT(fade->Alpha, 1.0f);
  Run(0.3);
  EXPECT_EQ(UI->TitleIcon->Picture->Name(), "TITLE_4");
  EXPECT_EQ(UI->TitleName->Content, "Brave");
  EXPECT_FLOAT_EQ(fade->Alpha, 1.0f);
}

// The map and back in the middle of an event: the screen comes back as it was
// left, the waiting card still turned away and the scroll still open, and the
// next press goes on from there.
TEST_F(FlowTest, TheScreenComesBackFromTheMapAsItWasLeft) {
  auto one = Event(1);
  Result(Answer(one, 1), 11, 2, "", "", true, 1);
  Result(Answer(one, 2), 12, 2, "", "", true, 1);
  auto two = Event(2);
  Result(Answer(two, 1), 21, 1, "", "", true, 2);
  Result(Answer(two, 2), 22, 1, "", "", true, 2);
  SaveLoadScript::Nodes->OpenedPaths = NewIntList();
  SaveLoadScript::Nodes->OpenedPaths->push_back(2);
  GameManager::CurrentEventNum = 1;
  Start();
  PickAndWait();
  ASSERT_TRUE(Shown(UI->NextEventBtn));
  ASSERT_EQ(State(1), "ClosedHold");
  ASSERT_EQ(ScrollAnimator->CurrentState(), "Shown");

  UI->MapButton();
  Services.CloseInterface(Screen);  // what the stack does when the map opens over the screen
  Run(0.5);
  Services.OpenInterface(Screen);  // and when the map's return button closes it again
  Run(0.5);
  EXPECT_EQ(State(1), "ClosedHold");
  EXPECT_EQ(Cards[1].Node->Rect.LocalRotation.Y, 90.0f);
  EXPECT_TRUE(Shown(Cards[0].Card->Result));
  EXPECT_EQ(ScrollAnimator->CurrentState(), "Shown");

  UI->NextEventButton(false);
  Run(1.0);
  EXPECT_EQ(State(0), "Shown");
  EXPECT_EQ(State(1), "Shown");
  EXPECT_EQ(Cards[1].Card->GetResult()->ResultNum, 22);
  EXPECT_EQ(Scroll->EventText->Content, "Event 2");
  EXPECT_EQ(ScrollAnimator->CurrentState(), "Shown");
}

}  // namespace
}  // namespace quenwick::testing
