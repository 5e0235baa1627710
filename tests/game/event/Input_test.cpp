// The keyboard and the pad on the shipped event screen: one highlight along
// the row of cards, confirm to pick it, the next-event button, and what
// blocks them.
#include <gtest/gtest.h>

#include "EventSceneTest.h"
#include "core/state/GameManager.h"
#include "engine/anim/Animator.h"
#include "game/event/CardScript.h"
#include "game/event/ScrollPanelScript.h"
#include "game/event/UIScript.h"
#include "game/shell/GameCanvas.h"
#include "game/shell/SelectOnInput.h"
#include "support/SceneFixture.h"
#include "support/ScreenChecks.h"

namespace quenwick::testing {
namespace {

class InputTest : public EventSceneTest {
 protected:
  void TearDown() override {
    SelectOnInput::IsGamepadInterface = false;
    EventSceneTest::TearDown();
  }
  // Event 1 deals `count` answers that lead to event 2, which has none.
  void WriteCards(StoryFolder& story, int count) {
    story.Hero().Event(1).Event(2);
    for (int a = 1; a <= count; ++a) story.Answer(1, a).Result(1, a, 10 + a, 2, "", "", true);
  }
  void Cards3(int count) {
    StoryFolder story;
    WriteCards(story, count);
    OpenStory(story);
    ASSERT_TRUE(RunUntil([&] { return Settled(); }, 3.0));
  }
  int Hovered() {
    int hovered = -1;
    for (int i = 0; i < 3; ++i) {
      if (Card(i)->CardHovered()) hovered = i;
    }
    return hovered;
  }
  // The pad's stick (its cross) held to one side, or let go with 0, on one frame.
  void Stick(int side) {
    input.Devices.FeedGamepadButton(SDL_CONTROLLER_BUTTON_DPAD_LEFT, side < 0);
    input.Devices.FeedGamepadButton(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, side > 0);
    Frame();
  }
};

TEST_F(InputTest, WithOneCardAnyPressPicksIt) {
  for (const char* key : {"Left", "Right", "Return"}) {
    SCOPED_TRACE(key);
    Cards3(1);
    Press(key);
    EXPECT_EQ(CardScript::PressedCardNum, 1);
    EXPECT_EQ(GameManager::CurrentEventNum, 2);
    Close();
  }
}

TEST_F(InputTest, KeysMoveOneHighlightAlongTheRowAndConfirmPicksIt) {
  Cards3(3);
  Press("Return");  // nothing hovered: the first card is hovered
  EXPECT_EQ(Hovered(), 0);
  Press("Right");
  EXPECT_EQ(Hovered(), 1);
  Press("Right");
  EXPECT_EQ(Hovered(), 2);
  Press("Right");  // the row ends here
  EXPECT_EQ(Hovered(), 2);
  Press("Left");
  EXPECT_EQ(Hovered(), 1);
  EXPECT_EQ(GameManager::HoveredCardNum, 1);
  Press("Return");
  EXPECT_EQ(CardScript::PressedCardNum, 2);
  EXPECT_EQ(GameManager::CurrentEventNum, 2);
}

TEST_F(InputTest, RightWithNothingHoveredTakesTheLastCardAndAHeldStickMovesOnce) {
  Cards3(3);
  Stick(1);
  RunFor(0.2);  // held for several frames
  EXPECT_EQ(Hovered(), 2);
  Stick(-1);  // straight across without resting: still latched
  EXPECT_EQ(Hovered(), 2);
  Stick(0);
  Stick(-1);
  Stick(0);
  EXPECT_EQ(Hovered(), 1);
}

TEST_F(InputTest, TheConfirmThatClosedTheMenuDoesNotPick) {
  Cards3(1);
  GameManager::MenuClosing = true;
  Tap("Return");
  Frame();
  EXPECT_EQ(CardScript::PressedCardNum, 0);
  EXPECT_FALSE(GameManager::MenuClosing);
}

TEST_F(InputTest, NothingMovesWhileControlIsBlockedOrAnotherScreenIsUp) {
  Cards3(1);
  GameManager::ControlBlocked = true;
  Press("Return");
  GameManager::ControlBlocked = false;
  const States before = GameManager::GameState;
  GameManager::GameState = States::Menu;
  Press("Return");
  EXPECT_EQ(CardScript::PressedCardNum, 0);
  GameManager::GameState = before;
}

TEST_F(InputTest, ConfirmPressesTheNextEventButtonWhenItIsShown) {
  Cards3(2);
  Press("Return");
  Press("Return");
  ASSERT_EQ(CardScript::PressedCardNum, 1);
  ASSERT_TRUE(RunUntil([&] { return Shown(UI()->NextEventBtn); }, 1.5));
  Press("Return");
  EXPECT_FALSE(Shown(UI()->NextEventBtn));
  EXPECT_EQ(Card(0)->GetResult(), nullptr);  // event 2 has no answers to deal
}

TEST_F(InputTest, WithThePadAHoveredCardGrowsAndTheOthersShrink) {
  Cards3(2);
  SelectOnInput::IsGamepadInterface = true;
  engine::Node* first = Card(0)->GetNode();
  Card(0)->CardHover();
  RunFor(0.1);
  EXPECT_GT(first->Rect.LocalScale.X, 1.0f);
  EXPECT_LT(first->Rect.LocalScale.X, 1.1f);
  RunFor(0.2);
  EXPECT_FLOAT_EQ(first->Rect.LocalScale.X, 1.1f);
  Card(1)->CardHover();
  RunFor(0.3);
  EXPECT_FALSE(Card(0)->CardHovered());
  EXPECT_FLOAT_EQ(first->Rect.LocalScale.X, 1.0f);
  EXPECT_FLOAT_EQ(Card(1)->GetNode()->Rect.LocalScale.X, 1.1f);
}

TEST_F(InputTest, WhileTheScrollOpensNoKeyPicksOrMovesAndLeftThenTakesTheFirstCard) {
  // A fresh layout's scroll unrolls while its cards are already up; the
  // run's own first one does so under the black, which keeps the keys
  // anyway, so the scroll's roll is started here in the open, as its clip
  // starts it.
  StoryFolder story;
  WriteCards(story, 3);
  OpenStory(story);
  ASSERT_TRUE(RunUntil([&] { return Settled() && !GameManager::ControlBlocked; }, 3.0));
  Scroll()->Open();
  ASSERT_TRUE(Shown(UI()->CardButtonsGO));
  Tap("Return");
  Frame();
  Tap("Left");
  Frame();
  Tap("Right");
  Frame();
  ASSERT_TRUE(UI()->GetScrollPanel()->GetScrollOpening()) << "the presses fell while the scroll opened";
  EXPECT_EQ(Hovered(), -1);
  EXPECT_EQ(CardScript::PressedCardNum, 0);
  Scroll()->Opened();
  Press("Left");  // nothing hovered: left takes the first card
  EXPECT_EQ(Hovered(), 0);
  EXPECT_EQ(CardScript::PressedCardNum, 0);
}

TEST_F(InputTest, ASideStepWithTheNextEventButtonShownPressesItAndUnhoversTheCards) {
  for (const char* side : {"Left", "Right"}) {
    SCOPED_TRACE(side);
    Cards3(2);
    Press("Right");
    ASSERT_EQ(Hovered(), 1);
    Press("Return");
    ASSERT_EQ(CardScript::PressedCardNum, 2);
    ASSERT_TRUE(RunUntil([&] { return Shown(UI()->NextEventBtn); }, 1.5));
    // The shipped hit areas go with the card buttons, and the highlight with
    // them, as a pointer leaving would; the pad's focus may still come back
    // to a card while the next-event button shows.
    EXPECT_EQ(Hovered(), -1);
    Card(1)->CardHover();
    ASSERT_EQ(Hovered(), 1);
    Press(side);
    EXPECT_FALSE(Shown(UI()->NextEventBtn));
    EXPECT_EQ(Hovered(), -1);
    Close();
  }
}

// The pad's own Back button is the keys' Escape: over the event it opens the
// pause menu, in the menu it backs out, over the book it closes the book. Each
// screen is checked as drawn on top, not only as open.
TEST_F(InputTest, ThePadsBackButtonDoesWhatEscapeDoes) {
  Cards3(2);
  GameCanvas& canvas = *game->Canvas;
  const struct {
    const char* Name;
    bool Pad;
  } presses[] = {{"Escape", false}, {"back", true}};
  for (const auto& press : presses) {
    SCOPED_TRACE(press.Name);
    auto back = [&] {
      if (press.Pad) {
        PressPad(press.Name);
      } else {
        Press(press.Name);
      }
      RunFor(0.5);
    };
    ASSERT_EQ(OpenInterfaces(), std::vector<std::string>{"EventScreen"});
    back();
    EXPECT_EQ(OpenInterfaces(), (std::vector<std::string>{"EventScreen", "PauseMenu"}));
    Draw();
    EXPECT_EQ(CoveredAtCentre(*scene, events.get(), *canvas.MenuPanel), "");
    back();
    EXPECT_EQ(OpenInterfaces(), std::vector<std::string>{"EventScreen"});
    EXPECT_EQ(CardScript::PressedCardNum, 0) << "backing out of the menu picks no card";

    UI()->BookButton(0);
    ASSERT_TRUE(RunUntil([&] { return Shown(canvas.BookPanel); }, 1.0));
    Draw();
    EXPECT_EQ(CoveredAtCentre(*scene, events.get(), *canvas.BookPanel), "");
    back();
    EXPECT_TRUE(RunUntil([&] { return !Shown(canvas.BookPanel); }, 2.0));
    RunFor(0.2);
    EXPECT_EQ(OpenInterfaces(), std::vector<std::string>{"EventScreen"}) << "the same press opens no pause menu";
  }
}

}  // namespace
}  // namespace quenwick::testing
