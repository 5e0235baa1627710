// Dealing an event's answers on the shipped event screen: the bug panel for
// a story fault, entry effects, backgrounds, random excursions, battles, a
// pause and darkness before an event.
#include <SDL.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "EventSceneTest.h"
#include "core/rules/GameController.h"
#include "core/save/SaveLoadScript.h"
#include "core/state/GameManager.h"
#include "engine/anim/Animator.h"
#include "engine/ui/FadeGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/event/BugPanel.h"
#include "game/event/CardScript.h"
#include "game/event/ScrollPanelScript.h"
#include "game/event/UIScript.h"
#include "game/shell/GameCanvas.h"
#include "support/SceneFixture.h"
#include "support/ScriptedRandom.h"

namespace quenwick::testing {
namespace {

class DealTest : public EventSceneTest {
 protected:
  static void BugTexts(StoryFolder& story) {
    for (int i = 1; i <= 5; ++i) story.Text("BUG_TYPE_" + std::to_string(i), "Bug " + std::to_string(i) + ": {0}");
  }
  std::string BugText() { return game->Event.Bug->BugText->Content; }
  std::string EventText() { return UI()->GetScrollPanel()->EventText->Content; }
  // Picks the card in the slot and waits for the next event to be dealt and settled.
  void PickAndGoOn(int slot = 0) {
    Card(slot)->AnswerButton();
    if (RunUntil([&] { return Shown(UI()->NextEventBtn); }, 1.5)) UI()->NextEventButton(false);
    ASSERT_TRUE(RunUntil([&] { return Settled(); }, 4.0));
  }
  // The game's random source from now on, as the test scripts it.
  void ScriptRandom() { RandomSource::Install(random); }

  StoryFolder story;
  std::shared_ptr<ScriptedRandom> random = std::make_shared<ScriptedRandom>();
};

TEST_F(DealTest, EachBugTypeNamesItsNumberOnTheBugPanel) {
  struct Case {
    const char* Name;
    std::function<void(StoryFolder&)> Content;
    std::string Text;
    int Dealt;
  };
  const Case cases[] = {
      {"four passing answers",
       [](StoryFolder& s) {
         s.Hero().Event(1);
         for (int a = 1; a <= 4; ++a) s.Answer(1, a).Result(1, a, 10 + a, 1);
       },
       "Bug 1: 1", 3},
      {"no passing answer", [](StoryFolder& s) { s.Hero().Event(1).Answer(1, 1, "3;99").Result(1, 1, 11, 1); },
       "Bug 2: 1", 0},
      {"an answer without a passing result",
       [](StoryFolder& s) { s.Hero().Event(1).Answer(1, 6).Result(1, 6, 11, 1, "", "3;99"); }, "Bug 3: 6", 1},
      {"an answer with two passing results",
       [](StoryFolder& s) { s.Hero().Event(1).Answer(1, 7).Result(1, 7, 11, 1).Result(1, 7, 12, 1); }, "Bug 4: 7", 1},
      {"an event missing from the table",
       [](StoryFolder& s) {
         s.Table("characteristics.txt", {"1\t1\t3\t9"}).Table("paths.txt", {"1\t42\t\t"}).Event(1);
       },
       "Bug 5: 42", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    StoryFolder own;
    BugTexts(own);
    c.Content(own);
    SceneSetup setup;
    setup.Content = own.Write();
    setup.Settle = 2.0;
    Open(setup);
    EXPECT_TRUE(Shown(game->Event.BugNode));
    EXPECT_EQ(BugText(), c.Text);
    EXPECT_EQ(GameManager::AswersCount, c.Dealt);
    int shown = 0;
    for (CardScript* card : game->Event.Cards) shown += Shown(card->GetNode()) ? 1 : 0;
    EXPECT_EQ(shown, c.Dealt);
    Close();
  }
}

TEST_F(DealTest, AMissingEventRestartsTheRunOnTheNextPress) {
  BugTexts(story);
  story.Hero().Event(1).Answer(1, 1).Result(1, 1, 11, 42);
  OpenStory(story);
  Card(0)->AnswerButton();
  RunFor(0.6);
  EXPECT_TRUE(Shown(game->Event.BugNode));
  EXPECT_EQ(BugText(), "Bug 5: 42");
  ASSERT_TRUE(Shown(UI()->NextEventBtn));
  UI()->NextEventButton(false);
  EXPECT_EQ(GameManager::CurrentEventNum, 1);  // the path's first event
  ASSERT_TRUE(RunUntil([&] { return State(0) == "Shown" && Shown(UI()->CardButtonsGO); }, 2.0));
  EXPECT_EQ(Card(0)->GetResult()->ResultNum, 11);
}

TEST_F(DealTest, EntryEffectsRunOnceForTheSameEventAndTheProgressIsRecorded) {
  // Background 8 is one picture of the shipped art.
  story.Hero().Table("items.txt", {"5"}).Event(1, "2;5", 8).Answer(1, 1).Result(1, 1, 11, 1, "", "", true);
  OpenStory(story);
  EXPECT_EQ(*SaveLoadScript::Nodes->Items, (std::vector<int32_t>{5}));
  const auto& progress = *SaveLoadScript::Nodes->FlagProgressData;
  ASSERT_EQ(progress.size(), 8u);
  EXPECT_EQ(progress[0], "1");
  EXPECT_EQ(std::vector<std::string>(progress.begin() + 1, progress.begin() + 6),
            (std::vector<std::string>{"0", "0", "0", "0", "0"}));
  EXPECT_FALSE(SaveLoadScript::Nodes->Parameters->empty());
  ASSERT_NE(SaveLoadScript::MapCheckpointNodes, nullptr);
  ASSERT_NE(SaveLoadScript::MapCheckpointNodes->Items, nullptr);
  EXPECT_TRUE(SaveLoadScript::MapCheckpointNodes->Items->empty());  // taken before the entry effects
  EXPECT_EQ(PictureOf(UI()->Background), "Fon_8");                  // set at once on a fresh layout
  EXPECT_FALSE(Shown(UI()->BackgroundNew->GetNode()));

  Card(0)->AnswerButton();
  RunFor(0.6);
  SaveLoadScript::Nodes->Items->clear();
  UI()->NextEventButton(false);
  RunFor(0.6);
  EXPECT_TRUE(SaveLoadScript::Nodes->Items->empty());
  EXPECT_EQ(UI()->ScrollPanel->CurrentState(), "Shown");  // not rolled for the same event
}

// While the cards are read, the faces the events they lead to may deal are
// made beside the frame, ready for their textures; the frame that deals
// them finds them made.
TEST_F(DealTest, TheFacesTheNextEventsDealAreMadeWhileTheCardsAreRead) {
  story.Hero().Event(1).Answer(1, 1).Result(1, 1, 11, 2).Answer(1, 2).Result(1, 2, 12, 3);
  story.Event(2).Answer(2, 3, "", "", "Card_dawn").Result(2, 3, 21, 1);
  story.Answer(2, 4, "", "", "Card_river").Result(2, 4, 22, 1);
  story.Event(3).Answer(3, 5, "", "", "Card_reeds").Result(3, 5, 31, 4);
  story.Event(4).Answer(4, 6, "", "", "Card_ferry").Result(4, 6, 41, 1);
  OpenStory(story);
  for (const char* name : {"Card_dawn", "Card_river", "Card_reeds"}) {
    SCOPED_TRACE(name);
    const engine::Sprite face = game->Canvas->GetSprite(name);
    ASSERT_NE(face, nullptr);
    EXPECT_TRUE(face->Ready() || face->UnderWay()) << "asked for";
    SDL_Surface* ready = face->TexturePixels();
    ASSERT_NE(ready, nullptr);
    EXPECT_EQ(ready->format->format, engine::Picture::TEXTURE_FORMAT);
  }
  // Two events on is too far to look.
  const engine::Sprite farther = game->Canvas->GetSprite("Card_ferry");
  ASSERT_NE(farther, nullptr);
  EXPECT_FALSE(farther->Ready() || farther->UnderWay());

  const engine::Sprite dawn = game->Canvas->GetSprite("Card_dawn");
  PickAndGoOn(0);
  ASSERT_EQ(GameManager::CurrentEventNum, 2);
  EXPECT_EQ(Card(0)->AnswerImage->Picture, dawn);
  EXPECT_TRUE(dawn->Ready());
}

TEST_F(DealTest, AnEventWithoutItsOwnLocationKeepsTheLastOne) {
  story.Hero().Event(1, "", 8).Answer(1, 1).Result(1, 1, 11, 2).Event(2, "", 0).Answer(2, 2).Result(2, 2, 21, 1);
  OpenStory(story);
  EXPECT_EQ(GameManager::CurrentFonNum, 0);
  Card(0)->AnswerButton();
  RunFor(0.6);  // no result face: event 2 follows at once
  EXPECT_EQ(Card(0)->GetResult()->ResultNum, 21);
  EXPECT_EQ(GameManager::CurrentFonNum, 8);
  EXPECT_EQ(PictureOf(UI()->Background), "Fon_8") << "event 2 keeps event 1's place";
}

// Event 1 sends the hero on one excursion of type 7: event 20, which chains
// to event 21, after which the story comes back to event 1. Event 22 of the
// same type was drawn earlier in the run.
TEST_F(DealTest, ARandomExcursionWithAChainedEventReturnsToTheStory) {
  story.Hero()
      .Table("items.txt", {"9"})
      .Event(1)
      .Answer(1, 1)
      .Result(1, 1, 11, 1, "11;701")
      .Event(20, "", 1, 1, 7)
      .Answer(20, 2)
      .Result(20, 2, 201, 21, "", "", true)
      .Event(21, "2;9", 1, 1, 0)
      .Answer(21, 3)
      .Result(21, 3, 211, 0, "", "", true)
      .Event(22, "", 1, 1, 7);
  OpenStory(story);
  SaveLoadScript::Nodes->FinishedRandomEvents = NewIntList();
  SaveLoadScript::Nodes->FinishedRandomEvents->push_back(22);
  ScriptRandom();
  random->Values = {0};
  Card(0)->AnswerButton();
  ASSERT_TRUE(RunUntil([&] { return Settled(); }, 4.0));
  EXPECT_EQ(GameManager::RandomEventNums, (std::vector<int32_t>{20}));
  EXPECT_EQ(*SaveLoadScript::Nodes->FinishedRandomEvents, (std::vector<int32_t>{22, 20}));
  EXPECT_EQ(Card(0)->GetResult()->ResultNum, 201);
  EXPECT_EQ(EventText(), "Event 20");

  Card(0)->AnswerButton();
  EXPECT_EQ(GameManager::RandomEventNums, (std::vector<int32_t>{21}));
  EXPECT_EQ(GameManager::PreviousRandomEventNum, 20);
  EXPECT_EQ(GameManager::CurrentEventNum, 1);
  ASSERT_TRUE(RunUntil([&] { return Shown(UI()->NextEventBtn); }, 1.5));
  UI()->NextEventButton(false);
  ASSERT_TRUE(RunUntil([&] { return Settled(); }, 4.0));
  EXPECT_EQ(*SaveLoadScript::Nodes->Items, (std::vector<int32_t>{9}));
  EXPECT_EQ(Card(0)->GetResult()->ResultNum, 211);
  EXPECT_EQ(EventText(), "Event 21");

  Card(0)->AnswerButton();
  EXPECT_TRUE(GameManager::RandomEventNums.empty());
  ASSERT_TRUE(RunUntil([&] { return Shown(UI()->NextEventBtn); }, 1.5));
  UI()->NextEventButton(false);
  ASSERT_TRUE(RunUntil([&] { return Settled(); }, 4.0));
  EXPECT_EQ(Card(0)->GetResult()->ResultNum, 11);
  EXPECT_EQ(random->Draws, 1);
}

// Event 1 starts a series of two battles of type 5; battle 10 has one safe
// and two harmful answers.
TEST_F(DealTest, ABattleDealsOneSafeAndOneHarmfulAnswerAndSometimesASecondHarmful) {
  story.Hero()
      .Event(1)
      .Answer(1, 1)
      .Result(1, 1, 11, 1, "21;502")
      .Event(10, "", 1, 1, 5)
      .Answer(10, 101)
      .Result(10, 101, 101, 0, "1;1001", "", true)
      .Answer(10, 102)
      .Result(10, 102, 102, 0, "1;-1001", "", true)
      .Answer(10, 103)
      .Result(10, 103, 103, 0, "1;-1002", "", true);
  OpenStory(story);
  ScriptRandom();
  // Draw event 10; the safe answer; harmful answer 2; a third card; answer 3; the shuffle keeps the order.
  random->Values = {0, 0, 0, 0, 2, 1};
  random->Floats = {0.75f};
  Card(0)->AnswerButton();
  ASSERT_TRUE(RunUntil([&] { return GameManager::BattleEventNum == 10 && Settled(); }, 4.0));
  EXPECT_EQ(GameManager::AswersCount, 3);
  EXPECT_EQ(Card(0)->GetAnswer()->AnswerNum, 101);
  EXPECT_EQ(Card(1)->GetAnswer()->AnswerNum, 102);
  EXPECT_EQ(Card(2)->GetAnswer()->AnswerNum, 103);
  const auto openedBefore = SaveLoadScript::Nodes->OpenedResults ? SaveLoadScript::Nodes->OpenedResults->size() : 0u;

  Card(1)->AnswerButton();
  EXPECT_EQ(GameManager::BattleEventNum, 0);
  EXPECT_EQ(GameManager::CurrentEventNum, 1);
  EXPECT_EQ(SaveLoadScript::Nodes->OpenedResults ? SaveLoadScript::Nodes->OpenedResults->size() : 0u, openedBefore)
      << "a battle's results are not marked seen";
  ASSERT_TRUE(RunUntil([&] { return Shown(UI()->NextEventBtn); }, 1.5));

  // The second battle of the series finds no battle left to draw: the story comes back.
  UI()->NextEventButton(false);
  ASSERT_TRUE(RunUntil([&] { return Settled(); }, 4.0));
  EXPECT_EQ(GameManager::BattleEventNum, 0);
  EXPECT_FALSE(GameManager::BattleEvent);
  EXPECT_EQ(Card(0)->GetResult()->ResultNum, 11);
  EXPECT_TRUE(random->Values.empty());
}

TEST_F(DealTest, ABattleWithoutAThirdCardDealsTwo) {
  story.Hero()
      .Event(1)
      .Answer(1, 1)
      .Result(1, 1, 11, 1, "21;501")
      .Event(10, "", 1, 1, 5)
      .Answer(10, 101)
      .Result(10, 101, 101, 0, "1;1001")
      .Answer(10, 102)
      .Result(10, 102, 102, 0, "1;-1001");
  OpenStory(story);
  ScriptRandom();
  random->Values = {0, 0, 0, 0};
  random->Floats = {0.9f};
  Card(0)->AnswerButton();
  ASSERT_TRUE(RunUntil([&] { return GameManager::BattleEventNum == 10 && Settled(); }, 4.0));
  EXPECT_EQ(GameManager::AswersCount, 2);
  EXPECT_FALSE(Shown(Card(2)->GetNode()));
}

TEST_F(DealTest, APauseBeforeTheEventClosesTheCardsAndDealsLater) {
  story.Hero()
      .Event(1)
      .Answer(1, 1)
      .Result(1, 1, 11, 2, "", "", true)
      .Answer(1, 2)
      .Result(1, 2, 12, 2)
      .Event(2, "20;2")
      .Answer(2, 3)
      .Result(2, 3, 21, 1)
      .Answer(2, 4)
      .Result(2, 4, 22, 1);
  OpenStory(story);
  Card(0)->AnswerButton();
  ASSERT_TRUE(RunUntil([&] { return Shown(UI()->NextEventBtn); }, 1.5));
  UI()->NextEventButton(false);
  RunFor(0.5);
  EXPECT_EQ(State(0), "ClosedHold");
  EXPECT_EQ(State(1), "ClosedHold");
  EXPECT_EQ(Card(1)->GetResult()->ResultNum, 12);  // nothing dealt yet
  RunFor(1.6);
  EXPECT_EQ(Card(1)->GetResult()->ResultNum, 22);
  EXPECT_FALSE(GameManager::PauseBeforeEvent);
  ASSERT_TRUE(RunUntil([&] { return State(0) == "Shown" && State(1) == "Shown"; }, 1.0));
  Frame();
  EXPECT_TRUE(Shown(Card(0)->Answer));
  EXPECT_TRUE(Shown(UI()->CardButtonsGO));
}

TEST_F(DealTest, DarknessBeforeTheEventHandsTheLayoutToTheFade) {
  story.Hero().Event(1, "32;201").Answer(1, 1).Result(1, 1, 11, 1);
  SceneSetup setup;
  setup.Content = story.Write();
  Open(setup);
  auto* darkness = game->Canvas->Fades.Darkness->GetBehaviour<engine::FadeGroup>();
  ASSERT_TRUE(RunUntil([&] { return GameManager::DarknessBeforeEvent || darkness->Alpha > 0.0f; }, 2.0));
  EXPECT_FALSE(Shown(Card(0)->GetNode()) && Card(0)->GetAnswer() != nullptr) << "nothing is dealt before the black";
  // Two seconds of fade after a second's delay; the cards are dealt on the black.
  ASSERT_TRUE(RunUntil([&] { return darkness->Alpha >= 1.0f; }, 4.0));
  ASSERT_TRUE(RunUntil([&] { return Card(0)->GetAnswer() != nullptr; }, 1.0));
  EXPECT_EQ(Card(0)->GetResult()->ResultNum, 11);
  ASSERT_TRUE(RunUntil([&] { return darkness->Alpha <= 0.0f && State(0) == "Shown"; }, 4.0));
}

TEST_F(DealTest, DealtAnswersEffectsDoNotChangeTheFixedResults) {
  story.Hero()
      .Table("items.txt", {"3"})
      .Event(1)
      .Answer(1, 1, "", "2;3")
      .Result(1, 1, 11, 1, "", "4;3")   // without item 3
      .Result(1, 1, 12, 1, "", "3;3");  // with item 3
  OpenStory(story);
  EXPECT_EQ(*SaveLoadScript::Nodes->Items, (std::vector<int32_t>{3}));
  EXPECT_EQ(GameManager::ActiveResultsNums, (std::vector<int32_t>{11}));
  EXPECT_EQ(Card(0)->GetResult()->ResultNum, 11);
}

TEST_F(DealTest, ASlotHiddenInTheMiddleOfATurnIsDealtOpenInANewRun) {
  // Event 1's results have no face, so the picked card's turn deals event 2
  // on the frame the cards go edge-on; its two answers hide the third slot
  // before that slot's own turn got there. A new run (as from the final)
  // then lays event 1 out afresh, the third slot among its cards.
  story.Hero().Event(1).Event(2);
  for (int answer = 11; answer <= 13; ++answer) story.Answer(1, answer).Result(1, answer, answer, 2);
  for (int answer = 21; answer <= 22; ++answer) story.Answer(2, answer).Result(2, answer, answer, 1);
  OpenStory(story);
  ASSERT_TRUE(RunUntil([&] { return Settled() && State(2) == "Shown"; }, 3.0));
  Card(1)->AnswerButton();
  ASSERT_TRUE(RunUntil([&] { return GameManager::CurrentEventNum == 2 && Settled(); }, 4.0));
  ASSERT_FALSE(Set(Card(2)->GetNode()));

  GameController::ResetSettings(true, 0);
  ASSERT_EQ(GameManager::CurrentEventNum, 1);
  ASSERT_TRUE(Set(Card(2)->GetNode()));
  RunFor(1.5);
  for (int slot = 0; slot < 3; ++slot) {
    EXPECT_EQ(State(slot), "Shown") << "slot " << slot;
    EXPECT_FALSE(Card(slot)->IsClosed()) << "slot " << slot;
    EXPECT_TRUE(Shown(Card(slot)->Answer)) << "slot " << slot;
  }
  EXPECT_TRUE(Shown(UI()->CardButtonsGO));
  Card(2)->AnswerButton();
  EXPECT_TRUE(RunUntil([&] { return GameManager::CurrentEventNum == 2 && Settled(); }, 4.0))
      << "the third card's pick must lead on";
}

}  // namespace
}  // namespace quenwick::testing
