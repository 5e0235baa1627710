/*
 * Checks which pictures a location puts on the event screen and how one location gives way to the
 * next. A change fills the BackgroundNew set, which lies behind the shown one, while the shown set
 * fades over it; at the end the pictures move into the shown set, its alpha returns to 1 and the
 * incoming set is hidden. Events must be declared before Open lays out the first, and Next moves
 * on from there. Timings are counted as WAIT plus a share of the 0.6 s fade.
 */
#include "DressingScene.h"

namespace quenwick::testing {

namespace {

class BackgroundTest : public DressingTest {};

// The fade starts three frames after the change, while the shown set is
// flattened into one picture beside the frame.
constexpr double WAIT = 3.0 / 60.0;

// One location with the pictures expected on the shown set; an empty name means that layer has no
// picture.
struct PictureCase {
  const char* Why;
  int Location;
  // Comes on top of what is found without it: location 7 has its three layers even when this is
  // empty, location 31 has nothing.
  std::set<std::string> Bundle;
  // The layer suffix counts from the front: _3 is the back, _2 the middle, _1 the front.
  std::string Back, Middle, Front;
};

TEST_F(BackgroundTest, AFreshLayoutSetsThePicturesAndShowsOnlyTheLayersThatHaveOne) {
  const PictureCase cases[] = {
      {"one picture wins over layers", 7, {"Fon_7"}, "Fon_7", "", ""},
      {"three layers", 7, {}, "Fon_7_3", "Fon_7_2", "Fon_7_1"},
      {"no front layer", 30, {"Fon_30_3", "Fon_30_2"}, "Fon_30_3", "Fon_30_2", ""},
      {"nothing at all", 31, {}, "", "", ""},
  };
  for (const PictureCase& c : cases) {
    SCOPED_TRACE(c.Why);
    // Starts each case over, so that its Open is a first layout and not a change from the previous
    // case's location.
    Fresh();
    bundle = c.Bundle;
    Event(1, c.Location);
    Open(1);
    EXPECT_EQ(PictureName(UI()->Background), c.Back);
    EXPECT_EQ(PictureName(UI()->Background_Layer_2), c.Middle);
    EXPECT_EQ(PictureName(UI()->Background_Layer_1), c.Front);
    EXPECT_EQ(Set(UI()->Background_Layer_2), !c.Middle.empty());
    EXPECT_EQ(Set(UI()->Background_Layer_1), !c.Front.empty());
    // Without a picture the back draws nothing rather than a flat block.
    EXPECT_EQ(UI()->Background->Tint.A, c.Back.empty() ? 0.0f : 1.0f);
    EXPECT_FALSE(Set(UI()->BackgroundNew));
    EXPECT_EQ(BackgroundAlpha(), 1.0f);
  }
}

TEST_F(BackgroundTest, TheSameLocationAgainDoesNotCrossFade) {
  Pictures({"Fon_7"});
  Event(1, 7);
  Event(2, 7);
  Open(1);
  Run(0.5);
  Next(2);
  // A fade started by mistake would last 0.65 s with its wait, so it would still show here.
  Run(0.3);
  EXPECT_FALSE(Set(UI()->BackgroundNew));
  EXPECT_EQ(BackgroundAlpha(), 1.0f);
  EXPECT_EQ(PictureName(UI()->Background), "Fon_7");
}

TEST_F(BackgroundTest, ANewLocationCrossFadesOverSixTenthsAndKeepsTheShift) {
  Event(1, 7);
  Event(2, 6);
  Open(1);
  Run(0.5);
  // Leaning toward a hovered card when the next event comes.
  UI()->Background_Layer_2->GetNode()->Rect.AnchoredPosition.X = 5;
  UI()->Background_Layer_1->GetNode()->Rect.AnchoredPosition.X = 10;

  Next(2);
  EXPECT_TRUE(Set(UI()->BackgroundNew));
  EXPECT_EQ(PictureName(UI()->BackgroundNew), "Fon_6_3");
  EXPECT_EQ(PictureName(UI()->BackgroundNew_Layer_2), "Fon_6_2");
  EXPECT_EQ(PictureName(UI()->BackgroundNew_Layer_1), "Fon_6_1");
  // The incoming layers take over the current shift, so the view does not jump when they replace
  // the old ones.
  EXPECT_EQ(X(UI()->BackgroundNew_Layer_2), 5.0f);
  EXPECT_EQ(X(UI()->BackgroundNew_Layer_1), 10.0f);

  Run(WAIT + 0.3);
  // Half of the 0.6 s fade has passed after the wait. The tolerance of 0.034 in alpha equals about
  // 0.02 s of it.
  EXPECT_NEAR(BackgroundAlpha(), 0.5f, 0.034f);         // within one fixed step
  EXPECT_EQ(PictureName(UI()->Background), "Fon_7_3");  // the old one is still fading
  Run(0.3);
  EXPECT_EQ(BackgroundAlpha(), 1.0f);
  EXPECT_FALSE(Set(UI()->BackgroundNew));
  EXPECT_EQ(PictureName(UI()->Background), "Fon_6_3");
  EXPECT_EQ(PictureName(UI()->Background_Layer_2), "Fon_6_2");
  EXPECT_EQ(PictureName(UI()->Background_Layer_1), "Fon_6_1");
  EXPECT_TRUE(Set(UI()->Background_Layer_2));
  // The shift survives the exchange of pictures as well.
  EXPECT_EQ(X(UI()->Background_Layer_2), 5.0f);
  EXPECT_EQ(X(UI()->Background_Layer_1), 10.0f);
}

TEST_F(BackgroundTest, AOnePictureLocationAfterALayeredOneHidesTheLayersAtTheEnd) {
  Event(1, 7);
  Event(2, 9);
  Open(1);
  Next(2);
  EXPECT_FALSE(Set(UI()->BackgroundNew_Layer_2));
  Run(WAIT + 0.3);
  // The old layers have to stay until the fade ends, or they would vanish while the old back
  // picture is still visible.
  EXPECT_EQ(PictureName(UI()->Background_Layer_2), "Fon_7_2");  // still the old picture
  Run(0.3);
  EXPECT_FALSE(Set(UI()->Background_Layer_2));
  EXPECT_FALSE(Set(UI()->Background_Layer_1));
  EXPECT_EQ(PictureName(UI()->Background), "Fon_9");
}

TEST_F(BackgroundTest, AnEventWithoutALocationKeepsThePreviousBackground) {
  Pictures({"Fon_7"});
  Event(1, 7);
  Event(2, 0);
  Open(1);
  Next(2);
  // Longer than wait and fade together, so a change of picture would have been completed by now.
  Run(0.7);
  EXPECT_EQ(PictureName(UI()->Background), "Fon_7");
  EXPECT_FALSE(Set(UI()->BackgroundNew));
  EXPECT_EQ(GameManager::CurrentFonNum, 7);
}

TEST_F(BackgroundTest, TheDeathBackgroundCrossFadesAndStopsWeatherAndAnimation) {
  Pictures({"Fon_7"});
  Event(1, 7, "2", 1);
  Open(1);
  Run(1.0);
  // Both must be running beforehand, otherwise finding them stopped later would say nothing.
  ASSERT_TRUE(Set(Effect(FOG)));
  ASSERT_EQ(BackgroundAnimator()->CurrentState(), "Breeze");

  UI()->SetDeathFon(20);
  EXPECT_TRUE(BackgroundAnimator()->IsTriggerSet("FonAnim0"));
  // The fog is only marked as going at this point; it is switched off by the time the fade is
  // over.
  EXPECT_EQ(UI()->FonEffectsDeactivating(), (std::vector<int>{FOG}));
  EXPECT_EQ(PictureName(UI()->BackgroundNew), "Fon_20");
  Run(WAIT + 0.6);
  EXPECT_EQ(PictureName(UI()->Background), "Fon_20");
  EXPECT_FALSE(Set(Effect(FOG)));
  EXPECT_EQ(BackgroundAnimator()->CurrentState(), "Still");
}

TEST_F(BackgroundTest, TheIncomingSetIsDrawnBehindTheShownOne) {
  Event(1, 7);
  Open(1);
  const auto& children = Screen()->Children();
  // Place among the screen's direct children, where later ones are drawn over earlier ones; -1 if
  // the node is not one of them.
  auto index = [&children](const engine::Node* node) {
    for (size_t i = 0; i < children.size(); ++i) {
      if (children[i].get() == node) return static_cast<int>(i);
    }
    return -1;
  };
  EXPECT_LT(index(UI()->BackgroundNew->GetNode()), index(UI()->Background->GetNode()));
  EXPECT_EQ(index(Screen()->Find("Weather")), index(UI()->Background->GetNode()) + 1);
  // As a child of the back picture the layer moves and fades together with it.
  EXPECT_EQ(UI()->Background_Layer_2->GetNode()->Parent(), UI()->Background->GetNode());
}

TEST_F(BackgroundTest, HidingTheScreenMidFadeLeavesNoIncomingSetBehind) {
  Pictures({"Fon_7"});
  Event(1, 7, "1");
  Event(2, 9, "1");
  Open(1);
  Next(2);
  // After the 0.05 s wait this is 0.15 s into the fade, a quarter of the way, so the shown set is
  // partly transparent when the screen goes.
  Run(0.2);
  Screen()->SetActive(false);
  EXPECT_FALSE(Set(UI()->BackgroundNew));
  EXPECT_FALSE(Set(Effect(RAIN)));
  Screen()->SetActive(true);
  // A leftover alpha from the broken-off fade would leave the background see-through on the next
  // showing.
  EXPECT_EQ(BackgroundAlpha(), 1.0f);
}

}  // namespace

}  // namespace quenwick::testing
