// The course of events on the shipped event screen: big cards between card
// events, pauses, death and the restart, checkpoints, chapter ends, the
// screen's own buttons, the title badge, and the map and back.
#include <gtest/gtest.h>

#include <memory>

#include "EventSceneTest.h"
#include "core/save/SaveLoadScript.h"
#include "core/state/GameManager.h"
#include "engine/anim/Animator.h"
#include "engine/ui/FadeGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/book/BookPanel.h"
#include "game/event/BigCardScript.h"
#include "game/event/BugPanel.h"
#include "game/event/CardScript.h"
#include "game/event/DeathPanelScript.h"
#include "game/event/ScreenRules.h"
#include "game/event/ScrollPanelScript.h"
#include "game/event/UIScript.h"
#include "game/menus/MenuScript.h"
#include "game/shell/GameCanvas.h"
#include "support/SceneFixture.h"
#include "support/ScriptedRandom.h"

namespace quenwick::testing {
namespace {

class FlowTest : public EventSceneTest {
 protected:
  engine::Node* BigCardNode() { return UI()->BigCard->GetNode(); }
  // Card event 1 leads to big-card event 3 (no text of its own), which
  // leads to `after` and gives item 8.
  void CardThenBigCard(int after) {
    story.Hero()
        .Table("items.txt", {"8"})
        .Event(1)
        .Answer(1, 1)
        .Result(1, 1, 11, 3, "", "", true)
        .Event(3, "", 1, 1, 0, false)
        .Answer(3, 31, "", "", "Card_key")
        .Result(3, 31, 31, after, "2;8");
  }
  // The path opens on big card 3, which leads to big card 5 (with `entry`
  // effects, showing Card_road; with two passing results when `twoResults`);
  // open and settled on big card 3 grown in.
  void OpenOnBigCardThenBigCard(const std::string& entry, bool twoResults) {
    story.Hero("", 3)
        .Event(3, "", 1, 1, 0, false)
        .Answer(3, 31)
        .Result(3, 31, 31, 5)
        .Event(5, entry, 1, 1, 0, false)
        .Answer(5, 51, "", "", "Card_road")
        .Result(5, 51, 51, 1);
    if (twoResults) story.Result(5, 51, 52, 1).Text("BUG_TYPE_4", "Two results for {0}");
    SceneSetup setup;
    setup.Content = story.Write();
    Open(setup);
    ASSERT_TRUE(RunUntil([&] { return Shown(BigCardNode()) && Shown(UI()->NextEventBtn); }, 3.0));
  }
  void PickAndWait(int slot = 0) {
    Card(slot)->AnswerButton();
    ASSERT_TRUE(RunUntil([&] { return Shown(UI()->NextEventBtn); }, 1.5));
  }
  void OpenSettled() {
    OpenStory(story);
    ASSERT_TRUE(RunUntil([&] { return Settled(); }, 3.0));
  }
  // Event `num` (with `entry` effects) of two answers, num x 10 + 1 and + 2,
  // whose results (numbered as their answers, each with its text) lead to event 1.
  void TwoAnswers(int num, const std::string& entry = "") {
    story.Event(num, entry);
    for (int answer = num * 10 + 1; answer <= num * 10 + 2; ++answer)
      story.Answer(num, answer).Result(num, answer, answer, 1, "", "", true);
  }

  StoryFolder story;
};

TEST_F(FlowTest, ABigCardFollowsACardEventAndTheCardsComeBackAfterIt) {
  CardThenBigCard(4);
  TwoAnswers(4);
  OpenSettled();
  PickAndWait();
  UI()->NextEventButton(false);
  EXPECT_TRUE(GameManager::AnswerBigCard);
  EXPECT_FALSE(Shown(BigCardNode()));  // until the picked card has turned away
  EXPECT_FALSE(UI()->ScrollOpen());
  ASSERT_TRUE(RunUntil([&] { return Shown(BigCardNode()); }, 1.0));
  EXPECT_EQ(CardScript::PressedCardNum, 0);
  EXPECT_EQ(PictureOf(UI()->BigCard->AnswerImage), "Card_key");
  EXPECT_FALSE(Shown(UI()->NextEventBtn));
  ASSERT_TRUE(RunUntil([&] { return Shown(UI()->NextEventBtn); }, 1.0));  // grown in
  EXPECT_FLOAT_EQ(BigCardNode()->Rect.LocalScale.X, 1.0f);

  UI()->NextEventButton(false);
  EXPECT_EQ(GameManager::CurrentEventNum, 4);
  EXPECT_EQ(*SaveLoadScript::Nodes->Items, (std::vector<int32_t>{8}));
  EXPECT_TRUE(screen::ListHas(SaveLoadScript::Nodes->OpenedResults, 31));
  ASSERT_TRUE(RunUntil([&] { return !Shown(BigCardNode()); }, 1.0));
  EXPECT_FALSE(GameManager::AnswerBigCard);
  ASSERT_TRUE(RunUntil([&] { return Settled() && State(1) == "Shown"; }, 2.0));
  EXPECT_TRUE(Shown(Card(0)->GetNode()));
  EXPECT_TRUE(Shown(Card(1)->GetNode()));
  EXPECT_EQ(Card(1)->GetResult()->ResultNum, 42);
  EXPECT_TRUE(UI()->ScrollOpen());
}

// The card event after the big card opens after a pause: the big card, put
// back while the old event still was a big card, must not stay over the cards.
TEST_F(FlowTest, ABigCardClosingIntoAPausedCardEventLeavesTheCards) {
  CardThenBigCard(4);
  TwoAnswers(4, "20;1");
  OpenSettled();
  PickAndWait();
  UI()->NextEventButton(false);
  ASSERT_TRUE(RunUntil([&] { return Shown(BigCardNode()) && Shown(UI()->NextEventBtn); }, 2.0));
  UI()->NextEventButton(false);
  RunFor(3.0);
  EXPECT_EQ(GameManager::CurrentEventNum, 4);
  EXPECT_FALSE(GameManager::PauseBeforeEvent);
  EXPECT_FALSE(Shown(BigCardNode()));
  EXPECT_FALSE(Shown(UI()->NextEventBtn));
  EXPECT_TRUE(Shown(Card(0)->GetNode()));
  EXPECT_TRUE(Shown(Card(1)->GetNode()));
}

TEST_F(FlowTest, ABigCardClosingIntoAPausedBigCardEventGrowsInWithTheNewPicture) {
  OpenOnBigCardThenBigCard("20;1", false);
  UI()->NextEventButton(false);
  RunFor(0.5);
  EXPECT_FALSE(Shown(BigCardNode()));  // nothing shows during the pause
  ASSERT_TRUE(RunUntil([&] { return Shown(BigCardNode()); }, 3.0));
  EXPECT_EQ(UI()->BigCard->EventNum(), 5);
  EXPECT_EQ(PictureOf(UI()->BigCard->AnswerImage), "Card_road");
  for (CardScript* card : game->Event.Cards) EXPECT_FALSE(Shown(card->GetNode()));
}

TEST_F(FlowTest, ABigCardAfterABigCardGrowsInAgainWithTheSlotsHidden) {
  OpenOnBigCardThenBigCard("", true);
  // A big card on a fresh layout grows in like any other.
  for (CardScript* card : game->Event.Cards) EXPECT_FALSE(Shown(card->GetNode()));

  UI()->NextEventButton(false);
  ASSERT_TRUE(RunUntil([&] { return UI()->BigCard->EventNum() == 5 && Shown(BigCardNode()); }, 1.0));
  EXPECT_LT(BigCardNode()->Rect.LocalScale.X, 1.0f);  // growing in anew
  ASSERT_TRUE(RunUntil([&] { return Shown(UI()->NextEventBtn); }, 1.0));
  UI()->NextEventButton(false);
  EXPECT_EQ(GameManager::CurrentEventNum, 1);
  EXPECT_EQ(game->Event.Bug->BugText->Content, "Two results for 51");
  for (CardScript* card : game->Event.Cards) EXPECT_FALSE(Shown(card->GetNode()));
}

TEST_F(FlowTest, DeathShowsThePanelThenRestartsTheRun) {
  // Characteristic 1's death background is 9, a picture of the shipped art.
  story.Hero()
      .Table("items.txt", {"5"})
      .Text("DEATH_TEXT_1_3", "Fell")
      .Event(1)
      .Answer(1, 1)
      .Result(1, 1, 11, 2, "1;-1003")
      .Answer(1, 2)
      .Result(1, 2, 12, 2);
  OpenSettled();
  SaveLoadScript::Nodes->DeathTextNums = NewIntStatMap();
  (*SaveLoadScript::Nodes->DeathTextNums)[1] = StatScript(2, 4);
  GameManager::ItemsAndSkillsOnInterface = true;
  UI()->AddItem(5);
  PickAndWait();
  EXPECT_TRUE(Shown(Card(0)->DeathIcon));

  auto random = std::make_shared<ScriptedRandom>(std::initializer_list<int32_t>{3});
  RandomSource::Install(random);
  UI()->NextEventButton(false);
  EXPECT_TRUE(Shown(UI()->DeathPanel));
  EXPECT_TRUE(UI()->IsDead());
  EXPECT_TRUE(Shown(UI()->NextEventBtn));
  EXPECT_EQ(UI()->DeathPanel->GetBehaviour<DeathPanelScript>()->DeathText->Content, "Fell");
  EXPECT_EQ(PictureOf(UI()->BackgroundNew), "Fon_9");  // the death background fades in
  EXPECT_TRUE(Shown(UI()->BackgroundNew->GetNode()));
  EXPECT_EQ(UI()->ItemsPanel->ChildCount(), 0u);
  EXPECT_FALSE(UI()->ScrollOpen());
  RunFor(0.5);
  EXPECT_EQ(State(0), "ClosedHold");
  EXPECT_EQ(State(1), "ClosedHold");

  UI()->NextEventButton(false);
  EXPECT_FALSE(Shown(UI()->DeathPanel));
  EXPECT_FALSE(UI()->IsDead());
  EXPECT_EQ(GameManager::CurrentEventNum, 1);
  EXPECT_EQ(GameManager::Parameters[0], 3);  // the first path restores health
  ASSERT_TRUE(RunUntil([&] { return Settled() && State(1) == "Shown"; }, 3.0));
  EXPECT_FALSE(Shown(Card(0)->Result));
}

TEST_F(FlowTest, ACheckpointRestartResumesAtTheCheckpointEvent) {
  story.Hero().Event(1).Answer(1, 1).Result(1, 1, 11, 2, "1;-1003", "", true);
  TwoAnswers(5);
  OpenSettled();
  GameManager::IsCheckpoint = true;
  GameManager::CheckpointEventNum = 5;
  // The checkpoint's save: the hero as it stood there.
  SaveLoadScript::Nodes->Parameters = std::make_shared<std::vector<int32_t>>(std::vector<int32_t>{2, 5});
  SaveLoadScript::Nodes->DieCount = 100;
  ASSERT_TRUE(SaveLoadScript::Save(SaveLoadScript::Nodes, true, 0));
  PickAndWait();
  UI()->NextEventButton(false);
  ASSERT_TRUE(UI()->IsDead());
  UI()->NextEventButton(false);
  EXPECT_EQ(SaveLoadScript::Nodes->DieCount, 100);  // the count stops at 100
  EXPECT_EQ(GameManager::CurrentEventNum, 5);
  EXPECT_EQ(GameManager::Parameters[0], 2);
  ASSERT_TRUE(RunUntil([&] { return Settled() && State(1) == "Shown"; }, 3.0));
  EXPECT_TRUE(Shown(Card(1)->GetNode()));  // two cards now where one was dealt
  EXPECT_EQ(Card(1)->GetResult()->ResultNum, 52);
}

TEST_F(FlowTest, AnImmortalHeroAtZeroGoesOn) {
  story.Hero()
      .Event(1)
      .Answer(1, 1)
      .Result(1, 1, 11, 2, "1;-1003", "", true)
      .Event(2)
      .Answer(2, 2)
      .Result(2, 2, 21, 1, "", "", true);
  OpenSettled();
  SaveLoadScript::Nodes->Immortal = true;
  PickAndWait();
  EXPECT_FALSE(Card(0)->DeathIcon->ActiveSelf());
  UI()->NextEventButton(false);
  EXPECT_FALSE(UI()->IsDead());
  EXPECT_EQ(Card(0)->GetResult()->ResultNum, 21);
}

TEST_F(FlowTest, TheNextPressStartsAChapterEndBeforeTheMap) {
  story.Hero()
      .Table("chapter_ends.txt", {"2\t0"})
      .Text("CHAPTER_END_2_1", "The first chapter ends.")
      .Event(1)
      .Answer(1, 1)
      .Result(1, 1, 11, 2, "", "", true)
      .Event(2)
      .Answer(2, 2)
      .Result(2, 2, 21, 1);
  OpenSettled();
  PickAndWait();
  GameManager::ChapterEndNum = 2;
  GameManager::OpenMap = true;
  UI()->NextEventButton(false);
  RunFor(0.1);
  EXPECT_TRUE(Shown(game->Canvas->FinalPanel)) << "the chapter end plays";
  auto* darkness = game->Canvas->Fades.Darkness->GetBehaviour<engine::FadeGroup>();
  EXPECT_FLOAT_EQ(darkness->Alpha, 0.0f) << "not yet the map";
  GameManager::ChapterEndNum = 0;
  UI()->NextEventButton(false);
  EXPECT_FALSE(GameManager::GameProcess);
  RunFor(0.3);
  EXPECT_GT(darkness->Alpha, 0.0f) << "the fade to the map has begun";
}

TEST_F(FlowTest, TheScreenButtons) {
  story.Hero().Event(1).Answer(1, 1).Result(1, 1, 11, 2, "", "", true);
  OpenSettled();
  BookPanel* book = game->Canvas->GetBookScreen();
  ASSERT_NE(book, nullptr);
  int clicks = SoundsStarted(GameManager::SOUND_CLICK);
  const auto opened = OpenInterfaces();
  UI()->MapButton();  // no opened path: nothing at all
  Frame();
  EXPECT_EQ(SoundsStarted(GameManager::SOUND_CLICK), clicks);
  EXPECT_EQ(OpenInterfaces(), opened);

  const struct {
    const char* Name;
    std::function<void()> Press;
    BookTabs Tab;
  } books[] = {
      {"the book button", [&] { UI()->BookButton(2); }, static_cast<BookTabs>(2)},
      {"the book button after a preselection",
       [&] {
         UI()->SetBookTabAndObjectNum(1, 7);
         UI()->BookButton(2);
       },
       static_cast<BookTabs>(1)},
      {"the title button", [&] { UI()->TitleButton(); }, static_cast<BookTabs>(3)},
  };
  for (const auto& c : books) {
    SCOPED_TRACE(c.Name);
    clicks = SoundsStarted(GameManager::SOUND_CLICK);
    c.Press();
    EXPECT_EQ(SoundsStarted(GameManager::SOUND_CLICK), clicks + 1);
    RunFor(0.1);
    ASSERT_TRUE(Shown(game->Canvas->BookPanel));
    EXPECT_EQ(book->SelectedTab(), c.Tab);
    game->Canvas->BookReturnButton();
    ASSERT_TRUE(RunUntil([&] { return !Shown(game->Canvas->BookPanel); }, 2.0));
  }

  clicks = SoundsStarted(GameManager::SOUND_CLICK);
  UI()->MenuButton();
  EXPECT_EQ(SoundsStarted(GameManager::SOUND_CLICK), clicks + 1);
  RunFor(0.1);
  ASSERT_TRUE(Shown(game->Canvas->MenuPanel));
  game->Canvas->MenuPanel->GetBehaviour<MenuScript>()->ReturnButton();
  RunFor(0.3);

  SaveLoadScript::Nodes->OpenedPaths = NewIntList();
  SaveLoadScript::Nodes->OpenedPaths->push_back(2);
  clicks = SoundsStarted(GameManager::SOUND_CLICK);
  UI()->MapButton();
  EXPECT_EQ(SoundsStarted(GameManager::SOUND_CLICK), clicks + 1);
  RunFor(0.1);
  EXPECT_TRUE(Shown(game->Canvas->GetMapPanel()));
  EXPECT_FALSE(Shown(game->Event.Screen));
}

TEST_F(FlowTest, TheTitleBadgeFadesToTheNewTitle) {
  story.Hero()
      .Table("titles.txt", {"4\t1"})
      .Text("TITLE_4", "Brave")
      .Text("NO_TITLE", "Nobody")
      .Event(1)
      .Answer(1, 1)
      .Result(1, 1, 11, 2, "", "", true);
  OpenSettled();
  UI()->SetTitle(0);
  EXPECT_EQ(PictureOf(UI()->TitleIcon), "NO_TITLE");
  EXPECT_EQ(UI()->TitleName->Content, "Nobody");
  UI()->SetTitle(4);
  RunFor(0.05);
  auto* fade = UI()->Title->GetBehaviour<engine::FadeGroup>();
  EXPECT_LT(fade->Alpha, 1.0f);
  ASSERT_TRUE(RunUntil([&] { return PictureOf(UI()->TitleIcon) == "TITLE_4" && fade->Alpha >= 1.0f; }, 2.0));
  EXPECT_EQ(UI()->TitleName->Content, "Brave");
  EXPECT_FLOAT_EQ(fade->Alpha, 1.0f);
}

// The map and back in the middle of an event: the screen comes back as it was
// left, the waiting card still turned away and the scroll still open, and the
// next press goes on from there. The chapter map is the one with a way back.
TEST_F(FlowTest, TheScreenComesBackFromTheMapAsItWasLeft) {
  story.Hero().Event(1).Answer(1, 1).Result(1, 1, 11, 2, "", "", true).Answer(1, 2).Result(1, 2, 12, 2, "", "", true);
  TwoAnswers(2);
  OpenSettled();
  SaveLoadScript::Nodes->OpenedPaths = NewIntList();
  SaveLoadScript::Nodes->OpenedPaths->push_back(2);
  GameManager::MapType = MapTypes::ChapterMap;
  PickAndWait();
  ASSERT_EQ(State(1), "ClosedHold");
  ASSERT_EQ(UI()->ScrollPanel->CurrentState(), "Shown");

  UI()->MapButton();
  RunFor(0.5);
  ASSERT_TRUE(Shown(game->Canvas->MapChaptersPanel));
  ASSERT_FALSE(Shown(game->Event.Screen));
  game->Canvas->MapChaptersReturnButton();
  RunFor(0.5);
  ASSERT_TRUE(Shown(game->Event.Screen));
  EXPECT_EQ(State(1), "ClosedHold");
  EXPECT_EQ(Card(1)->GetNode()->Rect.LocalRotation.Y, 90.0f);
  EXPECT_TRUE(Shown(Card(0)->Result));
  EXPECT_EQ(UI()->ScrollPanel->CurrentState(), "Shown");

  UI()->NextEventButton(false);
  ASSERT_TRUE(RunUntil([&] { return Settled() && State(1) == "Shown"; }, 3.0));
  EXPECT_EQ(Card(1)->GetResult()->ResultNum, 22);
  EXPECT_EQ(UI()->GetScrollPanel()->EventText->Content, "Event 2");
  EXPECT_EQ(UI()->ScrollPanel->CurrentState(), "Shown");
}

}  // namespace
}  // namespace quenwick::testing
