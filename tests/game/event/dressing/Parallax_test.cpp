/*
 * Checks how hovering a card slides the middle and front background layers sideways while the
 * gamepad interface is on. Each test deals a number of cards, hovers one by its slot, runs some
 * frames and reads the layers' offsets. The shown and the incoming set are expected to lean alike.
 */
#include "DressingScene.h"

namespace quenwick::testing {

namespace {

class ParallaxTest : public DressingTest {
 protected:
  void Deal(int cards) {
    Event(1, 7, "", 0, cards);
    Open(1);
    Run(0.5);
    SelectOnInput::IsGamepadInterface = true;
  }
  void Lean(float middle, float front) {
    for (engine::Image* layer : {UI()->Background_Layer_2, UI()->BackgroundNew_Layer_2}) {
      layer->GetNode()->Rect.AnchoredPosition.X = middle;
    }
    for (engine::Image* layer : {UI()->Background_Layer_1, UI()->BackgroundNew_Layer_1}) {
      layer->GetNode()->Rect.AnchoredPosition.X = front;
    }
  }
};

TEST_F(ParallaxTest, HoveringTheThirdOfThreeCardsLeansTheLayersRightInAThirdOfASecond) {
  Deal(3);
  // A height other than zero, so a lean that rewrote the whole position would show.
  UI()->Background_Layer_1->GetNode()->Rect.AnchoredPosition.Y = 3;
  Cards()[2]->CardHover();
  Run(0.1);
  // On the way, the front layer twice as far as the middle one.
  EXPECT_GT(X(UI()->Background_Layer_2), 1.0f);
  EXPECT_LT(X(UI()->Background_Layer_2), 4.0f);
  EXPECT_NEAR(X(UI()->Background_Layer_1), 2 * X(UI()->Background_Layer_2), 1e-4f);
  Run(0.2);
  for (engine::Image* layer : {UI()->Background_Layer_2, UI()->BackgroundNew_Layer_2}) EXPECT_EQ(X(layer), 5.0f);
  for (engine::Image* layer : {UI()->Background_Layer_1, UI()->BackgroundNew_Layer_1}) EXPECT_EQ(X(layer), 10.0f);
  EXPECT_EQ(UI()->Background_Layer_1->GetNode()->Rect.AnchoredPosition.Y, 3.0f);  // only sideways
  Run(0.5);
  EXPECT_EQ(X(UI()->Background_Layer_2), 5.0f);
}

TEST_F(ParallaxTest, TheDealtCountAndTheHoveredSlotChooseTheLean) {
  struct Case {
    int Cards, Slot;
    float Middle, Front;
  };
  // The outer slots lean to their own side; the middle of three and a single card bring the layers
  // back to the centre.
  const Case cases[] = {{3, 0, -5, -10}, {3, 1, 0, 0}, {3, 2, 5, 10}, {2, 0, -5, -10}, {2, 1, 5, 10}, {1, 0, 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.Cards) + " cards, slot " + std::to_string(c.Slot));
    Fresh();
    Deal(c.Cards);
    // Starts off every expected value, so the rows that end at zero have to move too.
    Lean(3, 6);
    Cards()[static_cast<size_t>(c.Slot)]->CardHover();
    Run(0.3);
    EXPECT_EQ(X(UI()->Background_Layer_2), c.Middle);
    EXPECT_EQ(X(UI()->Background_Layer_1), c.Front);
    EXPECT_EQ(X(UI()->BackgroundNew_Layer_1), c.Front);
  }
}

TEST_F(ParallaxTest, WithoutThePadOrAHoveredCardNothingMoves) {
  Deal(3);
  SelectOnInput::IsGamepadInterface = false;
  Cards()[2]->CardHover();  // the pointer's hover leaves the layers alone
  Run(0.3);
  EXPECT_EQ(X(UI()->Background_Layer_2), 0.0f);
  Cards()[2]->CardUnhover();
  UI()->CardHover();
  Run(0.3);
  EXPECT_EQ(X(UI()->Background_Layer_1), 0.0f);
}

TEST_F(ParallaxTest, ANewerLeanTakesOverFromWhereTheLayersAre) {
  Deal(3);
  Cards()[2]->CardHover();
  // Half of the 0.3 seconds a lean takes, so the second hover arrives while the first is still
  // moving.
  Run(0.15);
  Cards()[0]->CardHover();
  Run(0.3);
  EXPECT_EQ(X(UI()->Background_Layer_2), -5.0f);
  EXPECT_EQ(X(UI()->Background_Layer_1), -10.0f);
}

}  // namespace

}  // namespace quenwick::testing
