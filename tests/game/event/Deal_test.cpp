#include <functional>

#include "ScreenFixture.h"

namespace quenwick::testing {
namespace {

class DealTest : public ScreenFixture {
 protected:
  void BugTexts() {
    for (int i = 1; i <= 5; ++i) Text("BUG_TYPE_" + std::to_string(i), "Bug " + std::to_string(i) + ": {0}");
  }
};

TEST_F(DealTest, EachBugTypeNamesItsNumberOnTheBugPanel) {
  struct Case {
    const char* Name;
    std::function<void(DealTest&)> Content;
    std::string Text;
    int Dealt;
  };
  const Case cases[] = {
      {"four passing answers",
       [](DealTest& t) {
         auto e = t.Event(1);
         for (int a = 1; a <= 4; ++a) t.Result(t.Answer(e, a), 10 + a, 1);
       },
       "Bug 1: 1", 3},
      {"no passing answer", [](DealTest& t) { t.Result(t.Answer(t.Event(1), 1, "3;99"), 11, 1); }, "Bug 2: 1", 0},
      {"an answer without a passing result", [](DealTest& t) { t.Result(t.Answer(t.Event(1), 6), 11, 1, "", "3;99"); },
       "Bug 3: 6", 1},
      {"an answer with two passing results",
       [](DealTest& t) {
         auto answer = t.Answer(t.Event(1), 7);
         t.Result(answer, 11, 1);
         t.Result(answer, 12, 1);
       },
       "Bug 4: 7", 1},
      {"an event missing from the table", [](DealTest&) { GameManager::CurrentEventNum = 42; }, "Bug 5: 42", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    TearDown();
    SetUp();
    BugTexts();
    GameManager::CurrentEventNum = 1;
    c.Content(*this);
    Start();
    EXPECT_TRUE(Shown(BugNode));
    EXPECT_EQ(BugText->Content, c.Text);
    EXPECT_EQ(GameManager::AswersCount, c.Dealt);
    int shown = 0;
    for (const auto& card : Cards) shown += Shown(card.Node) ? 1 : 0;
    EXPECT_EQ(shown, c.Dealt);
  }
}

TEST_F(DealTest, AMissingEventRestartsTheRunOnTheNextPress) {
  BugTexts();
  Result(Answer(Event(1), 1), 11, 42);
  GameManager::CurrentEventNum = 1;
  Start();
  Cards[0].Card->AnswerButton();
  Run(0.6);
  EXPECT_TRUE(Shown(BugNode));
  EXPECT_EQ(BugText->Content, "Bug 5: 42");
  ASSERT_TRUE(Shown(UI->NextEventBtn));
  Host.Calls.clear();
  UI->NextEventButton(false);
  EXPECT_EQ(Host.Calls, (std::vector<std::string>{"SetEvent false false"}));
  EXPECT_EQ(GameManager::CurrentEventNum, 1);  // the path's first event
  Run(0.6);
  EXPECT_EQ(State(0), "Shown");
  EXPECT_TRUE(Shown(UI->CardButtonsGO));
}

TEST_F(DealTest, EntryEffectsRunOnceForTheSameEventAndTheProgressIsRecorded) {
  auto one = Event(1, "2;5", 7);
  Result(Answer(one, 1), 11, 1, "", "", true, 1);  // names its own event
  GameManager::CurrentEventNum = 1;
  GameManager::MusicTracks = {3, 4};
  GameManager::RandomEventNums = {};
  Services.Sprites.insert("Fon_7");
  Start();
  EXPECT_EQ(*SaveLoadScript::Nodes->Items, (std::vector<int32_t>{5}));
  EXPECT_EQ(*SaveLoadScript::Nodes->FlagProgressData,
            (std::vector<std::string>{"1", "0", "0", "0", "0", "0", "", "3#4"}));
  EXPECT_TRUE(SaveLoadScript::Nodes->Parameters->empty() == false);
  ASSERT_NE(SaveLoadScript::MapCheckpointNodes, nullptr);
  ASSERT_NE(SaveLoadScript::MapCheckpointNodes->Items, nullptr);
  EXPECT_TRUE(SaveLoadScript::MapCheckpointNodes->Items->empty());  // taken before the entry effects
  EXPECT_EQ(PictureName(UI->Background), "Fon_7");                  // set at once on a fresh layout
  EXPECT_FALSE(Shown(UI->BackgroundNew->GetNode()));

  Cards[0].Card->AnswerButton();
  Run(0.6);
  SaveLoadScript::Nodes->Items->clear();
  UI->NextEventButton(false);
  Run(0.6);
  EXPECT_TRUE(SaveLoadScript::Nodes->Items->empty());
  EXPECT_EQ(ScrollAnimator->CurrentState(), "Shown");  // not rolled for the same event
}

TEST_F(DealTest, AnEventWithoutItsOwnLocationKeepsTheLastOne) {
  Result(Answer(Event(1, "", 7), 1), 11, 2);
  Result(Answer(Event(2), 1), 21, 1);
  GameManager::CurrentEventNum = 1;
  Start();
  EXPECT_EQ(GameManager::CurrentFonNum, 0);
  Cards[0].Card->AnswerButton();
  Run(0.6);  // no result face: event 2 follows at once
  EXPECT_EQ(Cards[0].Card->GetResult()->ResultNum, 21);
  EXPECT_EQ(GameManager::CurrentFonNum, 7);
}

TEST_F(DealTest, ARandomExcursionWithAChainedEventReturnsToTheStory) {
  Result(Answer(Event(1), 1), 11, 1);
  Result(Answer(Event(20, "", 0, 0, 7), 1), 201, 21, "", "", true, 20);
  Result(Answer(Event(21, "2;9", 0, 0, 0), 1), 211, 0, "", "", true, 21);
  Event(22, "", 0, 0, 7);  // already drawn in this run
  SaveLoadScript::Nodes->FinishedRandomEvents = NewIntList();
  SaveLoadScript::Nodes->FinishedRandomEvents->push_back(22);
  GameManager::CurrentEventNum = 1;
  GameManager::RandomEventsCount = 1;
  GameManager::RandomEventsType = 7;
  Random->Values = {0};
  Start();
  EXPECT_EQ(GameManager::RandomEventNums, (std::vector<int32_t>{20}));
  EXPECT_EQ(*SaveLoadScript::Nodes->FinishedRandomEvents, (std::vector<int32_t>{22, 20}));
  EXPECT_EQ(Cards[0].Card->GetResult()->ResultNum, 201);
  EXPECT_EQ(Scroll->EventText->Content, "Event 20");

  Cards[0].Card->AnswerButton();
  EXPECT_EQ(GameManager::RandomEventNums, (std::vector<int32_t>{21}));
  EXPECT_EQ(GameManager::PreviousRandomEventNum, 20);
  EXPECT_EQ(GameManager::CurrentEventNum, 1);
  Run(0.6);
  UI->NextEventButton(false);
  Run(0.6);
  EXPECT_EQ(*SaveLoadScript::Nodes->Items, (std::vector<int32_t>{9}));
  EXPECT_EQ(Cards[0].Card->GetResult()->ResultNum, 211);
  EXPECT_EQ(Scroll->EventText->Content, "Event 21");

  Cards[0].Card->AnswerButton();
  EXPECT_TRUE(GameManager::RandomEventNums.empty());
  Run(0.6);
  UI->NextEventButton(false);
  Run(0.6);
  EXPECT_EQ(Cards[0].Card->GetResult()->ResultNum, 11);
  EXPECT_EQ(Random->Draws, 1);
}

TEST_F(DealTest, ABattleDealsOneSafeAndOneHarmfulAnswerAndSometimesASecondHarmful) {
  Result(Answer(Event(1), 1), 11, 1);
  auto battle = Event(10, "", 0, 0, 5);
  Result(Answer(battle, 1), 101, 0, "1;1001", "", true, 10);
  Result(Answer(battle, 2), 102, 0, "1;-1001", "", true, 10);
  Result(Answer(battle, 3), 103, 0, "1;-1002", "", true, 10);
  GameManager::CurrentEventNum = 1;
  GameManager::BattleEventCount = 2;
  GameManager::BattleEventType = 5;
  // Draw event 10; the safe answer; harmful answer 2; a third card; answer 3; the shuffle keeps the order.
  Random->Values = {0, 0, 0, 0, 2, 1};
  Random->Floats = {0.75f};
  Start();
  EXPECT_EQ(GameManager::BattleEventNum, 10);
  EXPECT_EQ(GameManager::AswersCount, 3);
  EXPECT_EQ(Cards[0].Card->GetAnswer()->AnswerNum, 1);
  EXPECT_EQ(Cards[1].Card->GetAnswer()->AnswerNum, 2);
  EXPECT_EQ(Cards[2].Card->GetAnswer()->AnswerNum, 3);
  EXPECT_TRUE(SaveLoadScript::Nodes->Items == nullptr || SaveLoadScript::Nodes->Items->empty());

  Cards[1].Card->AnswerButton();
  EXPECT_EQ(GameManager::BattleEventNum, 0);
  EXPECT_EQ(GameManager::CurrentEventNum, 1);
  EXPECT_TRUE(SaveLoadScript::Nodes->OpenedResults == nullptr || SaveLoadScript::Nodes->OpenedResults->empty());
  Run(0.6);

  // The second battle of the series finds no battle left to draw: the story comes back.
  UI->NextEventButton(false);
  Run(0.6);
  EXPECT_EQ(GameManager::BattleEventNum, 0);
  EXPECT_FALSE(GameManager::BattleEvent);
  EXPECT_EQ(Cards[0].Card->GetResult()->ResultNum, 11);
  EXPECT_TRUE(Random->Values.empty());
}

TEST_F(DealTest, ABattleWithoutAThirdCardDealsTwo) {
  auto battle = Event(10, "", 0, 0, 5);
  Result(Answer(battle, 1), 101, 0, "1;1001");
  Result(Answer(battle, 2), 102, 0, "1;-1001");
  GameManager::BattleEventCount = 1;
  GameManager::BattleEventType = 5;
  Random->Values = {0, 0, 0, 0};
  Random->Floats = {0.9f};
  Start();
  EXPECT_EQ(GameManager::AswersCount, 2);
  EXPECT_FALSE(Shown(Cards[2].Node));
}

TEST_F(DealTest, APauseBeforeTheEventClosesTheCardsAndDealsLater) {
  auto one = Event(1);
  Result(Answer(one, 1), 11, 2, "", "", true, 1);
  Result(Answer(one, 2), 12, 2);
  auto two = Event(2, "20;2");
  Result(Answer(two, 1), 21, 1);
  Result(Answer(two, 2), 22, 1);
  GameManager::CurrentEventNum = 1;
  Start();
  Cards[0].Card->AnswerButton();
  Run(0.6);
  UI->NextEventButton(false);
  Run(0.5);
  EXPECT_EQ(State(0), "ClosedHold");
  EXPECT_EQ(State(1), "ClosedHold");
  EXPECT_EQ(Cards[1].Card->GetResult()->ResultNum, 12);  // nothing dealt yet
  Run(1.6);
  EXPECT_EQ(Cards[1].Card->GetResult()->ResultNum, 22);
  EXPECT_FALSE(GameManager::PauseBeforeEvent);
  Run(0.6);
  EXPECT_EQ(State(0), "Shown");
  EXPECT_EQ(State(1), "Shown");
  EXPECT_TRUE(Shown(Cards[0].Card->Answer));
  EXPECT_TRUE(Shown(UI->CardButtonsGO));
}

TEST_F(DealTest, DarknessBeforeTheEventHandsTheLayoutToTheFade) {
  Result(Answer(Event(1, "32;201"), 1), 11, 1);
  GameManager::CurrentEventNum = 1;
  Start();
  EXPECT_EQ(Services.Only("Darkness"), (std::vector<std::string>{"DarknessBeforeEvent 2 1 true"}));
  EXPECT_FALSE(Shown(Cards[0].Node) && Cards[0].Card->GetAnswer() != nullptr);
  UI->SetEvent2(true, true);  // what the fade calls at full dark
  Run(0.6);
  EXPECT_EQ(Cards[0].Card->GetResult()->ResultNum, 11);
  EXPECT_EQ(State(0), "Shown");
}

TEST_F(DealTest, DealtAnswersEffectsDoNotChangeTheFixedResults) {
  auto one = Event(1);
  auto answer = Answer(one, 1, "", "2;3");
  Result(answer, 11, 1, "", "4;3");  // without item 3
  Result(answer, 12, 1, "", "3;3");  // with item 3
  GameManager::CurrentEventNum = 1;
  Start();
  EXPECT_EQ(*SaveLoadScript::Nodes->Items, (std::vector<int32_t>{3}));
  EXPECT_EQ(GameManager::ActiveResultsNums, (std::vector<int32_t>{11}));
  EXPECT_EQ(Cards[0].Card->GetResult()->ResultNum, 11);
}

}  // namespace
}  // namespace quenwick::testing
