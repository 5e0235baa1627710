// The black fades of the shipped scene: what each changes while the screen is
// dark, how long it holds, and that the controls stay deaf until it clears.
#include <algorithm>
#include <vector>

#include "core/save/SaveLoadScript.h"
#include "core/state/GameManager.h"
#include "engine/anim/Animator.h"
#include "engine/app/Time.h"
#include "engine/ui/FadeGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/event/CardScript.h"
#include "game/event/UIScript.h"
#include "game/shell/GameCanvas.h"
#include "game/shell/UIManager.h"
#include "support/LogCapture.h"
#include "support/SceneFixture.h"
#include "support/ScreenChecks.h"

namespace quenwick::testing {
namespace {

// Event 1 deals answer 1 (result 11); event 2, the one a fade deals, answer
// 21 (result 201). Frames are of exactly one fixed step.
class ScreenFadesTest : public SceneTest {
 protected:
  void SetUp() override {
    frameSeconds = engine::Time::FIXED_DELTA_TIME;
    story.Hero().Event(1).Answer(1, 1).Result(1, 1, 11, 1).Event(2).Answer(2, 21).Result(2, 21, 201, 1);
  }

  // A new run settled on event 1.
  GameCanvas& OpenRun() {
    OpenStory(story);
    EXPECT_EQ(DealtResult(), 11);
    return *game->Canvas;
  }
  // The main menu, nothing dealt.
  GameCanvas& OpenMenu() {
    SceneSetup setup;
    setup.NewGame = false;
    setup.Content = story.Write();
    Open(setup);
    return *game->Canvas;
  }

  engine::Node* EventPanel() { return game->Event.UI->GetNode(); }
  // The result the event screen's first card holds: what was dealt last, 0 for nothing.
  int DealtResult() {
    const auto result = game->Event.Cards[0]->GetResult();
    return result != nullptr ? result->ResultNum : 0;
  }
  float DarknessAlpha() { return game->Canvas->Fades.Darkness->GetBehaviour<engine::FadeGroup>()->Alpha; }

  StoryFolder story;
};

TEST_F(ScreenFadesTest, DarknessBeforeEventIsDarkAfterOneHoldsOneAndClearsOneLater) {
  GameCanvas& canvas = OpenRun();
  GameManager::CurrentEventNum = 2;
  GameManager::DarknessBeforeEvent = true;
  canvas.Fades.DarknessBeforeEvent(2.0f, 1.0f, true);
  EXPECT_TRUE(GameManager::ControlBlocked);
  EXPECT_TRUE(canvas.Fades.Darkness->ActiveSelf());
  EXPECT_FALSE(canvas.Fades.DarknessRandomEventText->ActiveSelf()) << "only the road event shows its text";
  RunFor(0.5);
  EXPECT_NEAR(DarknessAlpha(), 0.5f, 1e-4);
  EXPECT_EQ(DealtResult(), 11) << "nothing of the next event before the black";
  RunFor(0.5);
  EXPECT_FLOAT_EQ(DarknessAlpha(), 1.0f);
  EXPECT_EQ(DealtResult(), 201) << "the event is laid out on the black";
  RunFor(1.0);
  EXPECT_FLOAT_EQ(DarknessAlpha(), 1.0f) << "held black for the delay";
  RunFor(0.5);
  EXPECT_NEAR(DarknessAlpha(), 0.5f, 0.03);
  EXPECT_TRUE(GameManager::DarknessBeforeEvent);
  RunFor(0.5);
  EXPECT_FLOAT_EQ(DarknessAlpha(), 0.0f);
  EXPECT_FALSE(canvas.Fades.Darkness->ActiveSelf());
  EXPECT_FALSE(GameManager::ControlBlocked);
  EXPECT_FALSE(GameManager::DarknessBeforeEvent);
}

TEST_F(ScreenFadesTest, CancelDuringAFadeDoesNotOpenThePauseMenu) {
  GameCanvas& canvas = OpenRun();
  GameManager::MapType = MapTypes::MovingPointsMap;
  GameManager::GameState = States::Game;
  canvas.Fades.DarknessGoMap();
  UIManager::InputFrame cancel;
  cancel.Cancel = true;
  UIManager::RouteInput(cancel, canvas);
  EXPECT_FALSE(canvas.MenuPanel->ActiveSelf());
  RunFor(1.0);
  EXPECT_FALSE(GameManager::ControlBlocked);
  UIManager::RouteInput(cancel, canvas);
  EXPECT_TRUE(canvas.MenuPanel->ActiveSelf());
}

// A road event whose event asks for a dark pause: the pause's fade starts on
// the road's black and outlasts it. The black stays shown and the controls
// deaf until the last of the two has cleared, and the road's text stays on
// the black while the road's fade holds it.
TEST_F(ScreenFadesTest, TwoFadesAtOnceKeepTheBlackAndTheControlsUntilTheLastEnds) {
  story.Event(3, "32;401").Answer(3, 31).Result(3, 31, 301, 1);
  GameCanvas& canvas = OpenRun();
  GameManager::MapType = MapTypes::MovingPointsMap;
  canvas.Fades.DarknessGoMap();
  RunFor(1.0);
  ASSERT_TRUE(UIManager::CheckIsHighInterface(canvas.MapMovingPointsPanel));
  ASSERT_FALSE(GameManager::ControlBlocked);
  GameManager::GameState = States::Map;
  GameManager::CurrentEventNum = 3;
  canvas.Fades.DarknessRandomRoadEvent();
  RunFor(1.5);
  ASSERT_TRUE(EventPanel()->ActiveSelf());
  ASSERT_TRUE(GameManager::DarknessBeforeEvent) << "the road's event asked for its dark pause";
  RunFor(0.5);
  EXPECT_TRUE(Shown(canvas.Fades.DarknessRandomEventText)) << "the road's fade still holds the black";
  EXPECT_GT(DarknessAlpha(), 0.6f) << "the pause's fade starting does not lift the road's black";

  // The road's fade is over; the pause's is still on its way to black.
  RunFor(1.2);
  EXPECT_TRUE(GameManager::ControlBlocked);
  EXPECT_TRUE(Shown(canvas.Fades.Darkness));
  EXPECT_FALSE(Shown(canvas.Fades.DarknessRandomEventText));
  EXPECT_GT(DarknessAlpha(), 0.8f);
  Draw();
  const engine::Node* top = TopmostDrawnAt(*scene, ScreenCentre(*EventPanel()));
  bool black = false;
  for (const engine::Node* node = top; node != nullptr; node = node->Parent()) black |= node == canvas.Fades.Darkness;
  EXPECT_TRUE(black) << "the black is drawn over the screen, not " << NameOf(top);
  Press("Escape");
  Press("Return");
  EXPECT_EQ(OpenInterfaces(), std::vector<std::string>{"EventScreen"}) << "no pause menu under the black";
  EXPECT_EQ(CardScript::PressedCardNum, 0) << "no card picked under the black";

  // The pause lays its event out on its own black, holds and clears.
  ASSERT_TRUE(RunUntil([&] { return !Shown(canvas.Fades.Darkness); }, 4.0));
  EXPECT_FALSE(GameManager::ControlBlocked);
  EXPECT_EQ(DealtResult(), 301);
  Press("Escape");
  EXPECT_EQ(OpenInterfaces(), (std::vector<std::string>{"EventScreen", "PauseMenu"}));
}

TEST_F(ScreenFadesTest, GoMapSwapsTheEventScreenForTheMapAtTheDarkPoint) {
  GameCanvas& canvas = OpenRun();
  GameManager::MapType = MapTypes::MovingPointsMap;
  ASSERT_TRUE(UIManager::CheckIsHighInterface(EventPanel()));
  canvas.Fades.DarknessGoMap();
  RunFor(0.48);
  EXPECT_TRUE(EventPanel()->ActiveSelf());
  RunFor(0.02);
  EXPECT_FALSE(EventPanel()->ActiveSelf());
  EXPECT_TRUE(canvas.MapMovingPointsPanel->ActiveSelf());
  EXPECT_TRUE(UIManager::CheckIsHighInterface(canvas.MapMovingPointsPanel));
  EXPECT_TRUE(GameManager::ControlBlocked);
  RunFor(0.5);
  EXPECT_FALSE(GameManager::ControlBlocked);
}

TEST_F(ScreenFadesTest, RoadEventShowsItsTextAndOpensTheEventScreen) {
  GameCanvas& canvas = OpenRun();
  GameManager::MapType = MapTypes::MovingPointsMap;
  canvas.Fades.DarknessGoMap();
  RunFor(1.0);
  ASSERT_TRUE(UIManager::CheckIsHighInterface(canvas.MapMovingPointsPanel));
  GameManager::GameState = States::Map;
  // A badge that is not the no-title one, so its reset shows.
  UIScript& screen = *game->Event.UI;
  screen.TitleIcon->Picture = engine::Picture::Solid("Other", 2, 2, 0xffffffff);
  GameManager::CurrentEventNum = 2;
  canvas.Fades.DarknessRandomRoadEvent();
  EXPECT_TRUE(canvas.Fades.DarknessRandomEventText->ActiveSelf());
  RunFor(1.5);
  EXPECT_FALSE(canvas.MapMovingPointsPanel->ActiveSelf());
  EXPECT_TRUE(EventPanel()->ActiveSelf());
  EXPECT_EQ(DealtResult(), 201) << "the road's event is dealt on the black";
  EXPECT_EQ(PictureOf(screen.TitleIcon), "NO_TITLE") << "the badge is reset: no title earned yet";
  EXPECT_EQ(GameManager::GameState, States::Game);
  RunFor(1.5);
  EXPECT_FALSE(canvas.Fades.Darkness->ActiveSelf());
}

TEST_F(ScreenFadesTest, NewMapHidesTheMapForOneStepAndGameEndReturnsToTheMenu) {
  GameCanvas& canvas = OpenRun();
  GameManager::MapType = MapTypes::ChapterMap;
  UIManager::OpenInterface(canvas.MapChaptersPanel);
  canvas.Fades.DarknessNewMap();
  RunFor(1.0);
  EXPECT_FALSE(canvas.MapChaptersPanel->ActiveSelf());
  RunFor(0.02);
  EXPECT_TRUE(canvas.MapChaptersPanel->ActiveSelf());
  RunFor(1.0);
  EXPECT_FALSE(GameManager::ControlBlocked);

  canvas.FinalPanel->SetActive(true);
  canvas.Fades.DarknessGameEnd();
  RunFor(2.0);
  EXPECT_FALSE(canvas.FinalPanel->ActiveSelf());
  EXPECT_TRUE(canvas.MainMenuPanel->ActiveSelf());
  RunFor(0.5);
  EXPECT_FALSE(GameManager::ControlBlocked);
}

TEST_F(ScreenFadesTest, SeveralSlotsAndNoChoiceStartFromAnEmptyRecord) {
  GameCanvas& canvas = OpenMenu();
  ASSERT_TRUE(UIManager::CheckIsHighInterface(canvas.MainMenuPanel));
  GameManager::SavesCount = 4;
  auto old = SaveLoadScript::Nodes;
  canvas.Fades.LoadGameWithDarkness(-1);
  RunFor(0.5);
  EXPECT_NE(SaveLoadScript::Nodes, old);
  EXPECT_FALSE(canvas.MainMenuPanel->ActiveSelf());
  EXPECT_TRUE(EventPanel()->ActiveSelf()) << "a fresh run opens on the event screen";
  RunFor(0.5);
  EXPECT_FALSE(GameManager::ControlBlocked);
}

// The pictures the whole scene shows now.
void ShownPictures(const engine::Node& node, std::vector<engine::Sprite>& out) {
  if (!node.ActiveInHierarchy()) return;
  if (const auto* image = node.GetBehaviour<engine::Image>(); image != nullptr && image->Picture) {
    out.push_back(image->Picture);
  }
  for (const auto& child : node.Children()) ShownPictures(*child, out);
}

// A run laid out on the black shows no picture before it is made: its first
// screen's pictures are made beside the frames while the black holds through
// the first steps of its fall, which still ends when it always did.
TEST_F(ScreenFadesTest, ARunLaidOutOnTheBlackShowsOnceItsPicturesAreMade) {
  GameCanvas& canvas = OpenMenu();
  canvas.Fades.LoadGameWithDarkness(-1);
  int frames = 0;
  while (!EventPanel()->ActiveSelf() && frames < 100) {
    Frame();
    ++frames;
  }
  ASSERT_TRUE(EventPanel()->ActiveSelf());
  std::vector<engine::Sprite> laidOut;
  ShownPictures(*canvas.GetNode(), laidOut);
  const auto made = [](const engine::Sprite& picture) { return picture->Ready(); };
  ASSERT_GT(std::count_if(laidOut.begin(), laidOut.end(),
                          [](const engine::Sprite& picture) { return picture->Name().starts_with("Fon_"); }),
            0)
      << "the place is among them";
  Frame();
  EXPECT_FLOAT_EQ(DarknessAlpha(), 1.0f) << "the black holds while they are made";
  double dark = 0.0;
  while (canvas.Fades.Darkness->ActiveSelf() && dark < 2.0) {
    if (DarknessAlpha() < 1.0f) {
      std::vector<engine::Sprite> shown;
      ShownPictures(*canvas.GetNode(), shown);
      EXPECT_TRUE(std::all_of(shown.begin(), shown.end(), made)) << "a picture shows before it is made";
      EXPECT_TRUE(std::all_of(laidOut.begin(), laidOut.end(), made));
    }
    Frame();
    dark += frameSeconds;
  }
  EXPECT_NEAR(frames * frameSeconds + dark, 1.0, 2.5 * frameSeconds) << "the fade is as long as it was";
  EXPECT_FALSE(GameManager::ControlBlocked);
}

TEST_F(ScreenFadesTest, ADamagedSlotShowsTheMessageAndLeavesTheRunAsItWas) {
  LogCapture log;
  GameCanvas& canvas = OpenMenu();
  auto* label = canvas.Fades.SaveDamagedText->GetBehaviour<engine::Text>();
  ASSERT_NE(label, nullptr);
  ASSERT_TRUE(UIManager::CheckIsHighInterface(canvas.MainMenuPanel));
  counting->Strings[SaveLoadScript::SlotKey(2)] = "not a save at all";
  auto old = SaveLoadScript::Nodes;
  canvas.Fades.LoadGameWithDarkness(2);
  RunFor(0.5);
  EXPECT_EQ(SaveLoadScript::Nodes, old);
  EXPECT_TRUE(Shown(canvas.Fades.SaveDamagedText));
  EXPECT_EQ(label->Content, SaveLoadScript::SaveDamagedText(2));
  EXPECT_TRUE(canvas.MainMenuPanel->ActiveSelf()) << "the player stays where the load was asked";
  EXPECT_FALSE(EventPanel()->ActiveSelf());
  EXPECT_TRUE(GameManager::ControlBlocked);
  RunFor(3.5);
  EXPECT_FALSE(GameManager::ControlBlocked);
  EXPECT_FALSE(canvas.Fades.Darkness->ActiveSelf());
  EXPECT_EQ(DealtResult(), 0);
}

TEST_F(ScreenFadesTest, SaveGameSetsTheIconTrigger) {
  GameCanvas& canvas = OpenRun();
  ASSERT_NE(canvas.Fades.SaveGameIcon, nullptr);
  auto* animator = canvas.Fades.SaveGameIcon->GetBehaviour<engine::Animator>();
  ASSERT_NE(animator, nullptr);
  EXPECT_FALSE(animator->IsTriggerSet("Save"));
  canvas.ShowSaveIndicator();
  EXPECT_TRUE(animator->IsTriggerSet("Save"));
}

}  // namespace
}  // namespace quenwick::testing
