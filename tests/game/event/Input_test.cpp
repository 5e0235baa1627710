#include "ScreenFixture.h"

namespace quenwick::testing {
namespace {

class InputTest : public ScreenFixture {
 protected:
  void Cards3(int count) {
    auto one = Event(1);
    for (int a = 1; a <= count; ++a) Result(Answer(one, a), 10 + a, 2, "", "", true, 1);
    Event(2);
    GameManager::CurrentEventNum = 1;
    Start();
  }
  void Press(float horizontal, bool submit = false) {
    Services.Input.Horizontal = horizontal;
    Services.Input.NavigateTriggered = horizontal != 0.0f;
    Services.Input.SubmitTriggered = submit;
    Run(1.0 / 60.0);
    Services.Input = {};
    Run(1.0 / 60.0);
  }
  int Hovered() const {
    int hovered = -1;
    for (int i = 0; i < 3; ++i) {
      if (Cards[static_cast<size_t>(i)].Card->CardHovered()) hovered = i;
    }
    return hovered;
  }
};

TEST_F(InputTest, WithOneCardAnyPressPicksIt) {
  const struct {
    const char* Name;
    float Horizontal;
    bool Submit;
  } presses[] = {{"left", -1.0f, false}, {"right", 1.0f, false}, {"confirm", 0.0f, true}};
  for (const auto& press : presses) {
    SCOPED_TRACE(press.Name);
    TearDown();
    SetUp();
    Cards3(1);
    Press(press.Horizontal, press.Submit);
    EXPECT_EQ(CardScript::PressedCardNum, 1);
    EXPECT_EQ(GameManager::CurrentEventNum, 2);
  }
}

TEST_F(InputTest, KeysMoveOneHighlightAlongTheRowAndConfirmPicksIt) {
  Cards3(3);
  Press(0.0f, true);  // nothing hovered: the first card is hovered
  EXPECT_EQ(Hovered(), 0);
  Press(1.0f);
  EXPECT_EQ(Hovered(), 1);
  Press(1.0f);
  EXPECT_EQ(Hovered(), 2);
  Press(1.0f);  // the row ends here
  EXPECT_EQ(Hovered(), 2);
  Press(-1.0f);
  EXPECT_EQ(Hovered(), 1);
  EXPECT_EQ(GameManager::HoveredCardNum, 1);
  Press(0.0f, true);
  EXPECT_EQ(CardScript::PressedCardNum, 2);
  EXPECT_EQ(GameManager::CurrentEventNum, 2);
}

TEST_F(InputTest, RightWithNothingHoveredTakesTheLastCardAndAHeldStickMovesOnce) {
  Cards3(3);
  Services.Input.Horizontal = 1.0f;
  Run(0.2);  // held for several frames
  EXPECT_EQ(Hovered(), 2);
  Services.Input.Horizontal = -1.0f;  // straight across without resting: still latched
  Run(1.0 / 60.0);
  EXPECT_EQ(Hovered(), 2);
  Services.Input = {};
  Run(1.0 / 60.0);
  Press(-1.0f);
  EXPECT_EQ(Hovered(), 1);
}

TEST_F(InputTest, TheConfirmThatClosedTheMenuDoesNotPick) {
  Cards3(1);
  GameManager::MenuClosing = true;
  Services.Input.SubmitTriggered = true;
  Run(1.0 / 60.0);
  EXPECT_EQ(CardScript::PressedCardNum, 0);
  EXPECT_FALSE(GameManager::MenuClosing);
}

TEST_F(InputTest, NothingMovesWhileControlIsBlockedOrAnotherScreenIsUp) {
  Cards3(1);
  GameManager::ControlBlocked = true;
  Press(0.0f, true);
  GameManager::ControlBlocked = false;
  GameManager::GameState = States::Menu;
  Press(0.0f, true);
  EXPECT_EQ(CardScript::PressedCardNum, 0);
}

TEST_F(InputTest, ConfirmPressesTheNextEventButtonWhenItIsShown) {
  Cards3(2);
  Press(0.0f, true);
  Press(0.0f, true);
  ASSERT_EQ(CardScript::PressedCardNum, 1);
  Run(0.6);
  ASSERT_TRUE(Shown(UI->NextEventBtn));
  Press(0.0f, true);
  EXPECT_FALSE(Shown(UI->NextEventBtn));
  EXPECT_EQ(Cards[0].Card->GetResult(), nullptr);  // event 2 has no answers to deal
}

TEST_F(InputTest, WithThePadAHoveredCardGrowsAndTheOthersShrink) {
  Services.Pad = true;
  Cards3(2);
  Cards[0].Card->CardHover();
  Run(0.1);
  EXPECT_GT(Cards[0].Node->Rect.LocalScale.X, 1.0f);
  EXPECT_LT(Cards[0].Node->Rect.LocalScale.X, 1.1f);
  Run(0.2);
  EXPECT_FLOAT_EQ(Cards[0].Node->Rect.LocalScale.X, 1.1f);
  Cards[1].Card->CardHover();
  Run(0.3);
  EXPECT_FALSE(Cards[0].Card->CardHovered());
  EXPECT_FLOAT_EQ(Cards[0].Node->Rect.LocalScale.X, 1.0f);
  EXPECT_FLOAT_EQ(Cards[1].Node->Rect.LocalScale.X, 1.1f);
}

TEST_F(InputTest, WhileTheScrollOpensNoKeyPicksOrMovesAndLeftThenTakesTheFirstCard) {
  auto one = Event(1);
  for (int a = 1; a <= 3; ++a) Result(Answer(one, a), 10 + a, 2, "", "", true, 1);
  Event(2);
  GameManager::CurrentEventNum = 1;
  Screen->SetActive(true);
  Run(1.0 / 60.0);
  UI->SetEvent(true, false);  // a fresh layout: the cards take input while the scroll still unrolls
  Run(1.0 / 60.0);
  ASSERT_TRUE(Scroll->GetScrollOpening());
  ASSERT_TRUE(Shown(UI->CardButtonsGO));
  Press(0.0f, true);
  Press(-1.0f);
  Press(1.0f);
  EXPECT_EQ(Hovered(), -1);
  EXPECT_EQ(CardScript::PressedCardNum, 0);
  Run(0.5);
  ASSERT_FALSE(Scroll->GetScrollOpening());
  Press(-1.0f);  // nothing hovered: left takes the first card
  EXPECT_EQ(Hovered(), 0);
  EXPECT_EQ(CardScript::PressedCardNum, 0);
}

TEST_F(InputTest, ASideStepWithTheNextEventButtonShownPressesItAndUnhoversTheCards) {
  for (const float side : {-1.0f, 1.0f}) {
    SCOPED_TRACE(side);
    TearDown();
    SetUp();
    Cards3(2);
    Press(1.0f);
    ASSERT_EQ(Hovered(), 1);
    Press(0.0f, true);
    ASSERT_EQ(CardScript::PressedCardNum, 2);
    Run(0.6);
    ASSERT_TRUE(Shown(UI->NextEventBtn));
    EXPECT_TRUE(Cards[1].Card->CardHovered());  // the pick leaves the highlight where it was
    Press(side);
    EXPECT_FALSE(Shown(UI->NextEventBtn));
    EXPECT_EQ(Hovered(), -1);
  }
}

}  // namespace
}  // namespace quenwick::testing
