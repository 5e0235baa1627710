/*
 * Checks the black fades of the game shell against the clock. A fade test wakes the canvas, starts
 * a fade, steps time with RunFor and looks at the alpha, the control lock and the open panels
 * around the dark point, where the screens are swapped unseen. The calls recorded by eventScreen
 * show what was laid out and in which order. The load tests add a store in memory, so that a slot
 * can be missing or damaged. Static game state is set by each test before the fade that reads it.
 */
#include "core/save/SaveFakes.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/ui/Text.h"
#include "game/shell/ShellFixture.h"
#include "support/LogCapture.h"

namespace quenwick::testing {
namespace {

class GameCanvasFadesTest : public ShellFixture {
 protected:
  // Runs a short step after waking, so the times in the tests count from the call that starts the
  // fade and not from the canvas's first frame.
  GameCanvas& WakeShell() {
    GameCanvas& game = Wake();
    RunFor(0.02);
    return game;
  }
};

// The alpha rises over the first second, stays at 1 for the next and falls over the third: 0.5 at
// 0.5 s, 1 from 1 s to 2 s, 0.5 at 2.5 s and 0 at 3 s.
TEST_F(GameCanvasFadesTest, DarknessBeforeEventIsDarkAfterOneHoldsOneAndClearsOneLater) {
  GameCanvas& game = WakeShell();
  GameManager::DarknessBeforeEvent = true;
  game.DarknessBeforeEvent(2.0f, 1.0f, true);
  EXPECT_TRUE(GameManager::ControlBlocked);
  EXPECT_TRUE(game.Darkness->ActiveSelf());
  EXPECT_FALSE(game.DarknessRandomEventText->ActiveSelf()) << "only the road event shows its text";
  RunFor(0.5);
  EXPECT_NEAR(DarknessAlpha(), 0.5f, 1e-4);
  EXPECT_TRUE(eventScreen->Calls.empty());
  RunFor(0.5);
  EXPECT_FLOAT_EQ(DarknessAlpha(), 1.0f);
  EXPECT_EQ(eventScreen->Calls, std::vector<std::string>{"SetEvent2 11"}) << "the event is laid out on the black";
  RunFor(1.0);
  EXPECT_FLOAT_EQ(DarknessAlpha(), 1.0f) << "held black for the delay";
  RunFor(0.5);
  // The alpha moves by one a second here, so 0.03 allows for 0.03 s of frame rounding gathered
  // over the hold.
  EXPECT_NEAR(DarknessAlpha(), 0.5f, 0.03);
  // The flag stays up while the screen clears and drops only with the control lock, once the fade
  // has ended.
  EXPECT_TRUE(GameManager::DarknessBeforeEvent);
  RunFor(0.5);
  EXPECT_FLOAT_EQ(DarknessAlpha(), 0.0f);
  EXPECT_FALSE(game.Darkness->ActiveSelf());
  EXPECT_FALSE(GameManager::ControlBlocked);
  EXPECT_FALSE(GameManager::DarknessBeforeEvent);
}

TEST_F(GameCanvasFadesTest, CancelDuringAFadeDoesNotOpenThePauseMenu) {
  GameCanvas& game = WakeShell();
  GameManager::GameState = States::Game;
  game.DarknessGoMap();
  UIManager::InputFrame cancel;
  cancel.Cancel = true;
  // Routed by hand while the fade holds the control lock, so the press has to be swallowed. The
  // same frame opens the menu once the lock is gone.
  UIManager::RouteInput(cancel, game);
  EXPECT_FALSE(game.MenuPanel->ActiveSelf());
  RunFor(1.0);
  EXPECT_FALSE(GameManager::ControlBlocked);
  UIManager::RouteInput(cancel, game);
  EXPECT_TRUE(game.MenuPanel->ActiveSelf());
}

TEST_F(GameCanvasFadesTest, GoMapSwapsTheEventScreenForTheMapAtTheDarkPoint) {
  GameCanvas& game = WakeShell();
  GameManager::MapType = MapTypes::MovingPointsMap;
  UIManager::OpenInterface(eventPanel);
  game.DarknessGoMap();
  // Stops just short of the dark point at 0.5 s. The next 0.02 s crosses it and both panels change
  // together.
  RunFor(0.48);
  EXPECT_TRUE(eventPanel->ActiveSelf());
  RunFor(0.02);
  EXPECT_FALSE(eventPanel->ActiveSelf());
  EXPECT_TRUE(game.MapMovingPointsPanel->ActiveSelf());
  EXPECT_TRUE(UIManager::CheckIsHighInterface(game.MapMovingPointsPanel));
  // The map is already on top, but input stays locked until the second half of the fade has
  // cleared.
  EXPECT_TRUE(GameManager::ControlBlocked);
  RunFor(0.5);
  EXPECT_FALSE(GameManager::ControlBlocked);
}

TEST_F(GameCanvasFadesTest, RoadEventShowsItsTextAndOpensTheEventScreen) {
  GameCanvas& game = WakeShell();
  GameManager::MapType = MapTypes::MovingPointsMap;
  GameManager::GameState = States::Map;
  UIManager::OpenInterface(game.MapMovingPointsPanel);
  game.DarknessRandomRoadEvent();
  EXPECT_TRUE(game.DarknessRandomEventText->ActiveSelf());
  RunFor(1.5);
  EXPECT_FALSE(game.MapMovingPointsPanel->ActiveSelf());
  EXPECT_TRUE(eventPanel->ActiveSelf());
  // The road event goes through SetTitle and then SetEvent, not through the SetEvent2 call that
  // DarknessBeforeEvent makes.
  EXPECT_EQ(eventScreen->Calls, (std::vector<std::string>{"SetTitle 0", "SetEvent 10"}));
  EXPECT_EQ(GameManager::GameState, States::Game);
  RunFor(1.5);
  EXPECT_FALSE(game.Darkness->ActiveSelf());
}

TEST_F(GameCanvasFadesTest, NewMapHidesTheMapForOneStepAndGameEndReturnsToTheMenu) {
  GameCanvas& game = WakeShell();
  GameManager::MapType = MapTypes::ChapterMap;
  UIManager::OpenInterface(game.MapChaptersPanel);
  game.DarknessNewMap();
  RunFor(1.0);
  // The panel is switched off at the dark point and back on a step later, so the map goes through
  // a real hide and show while the screen is black.
  EXPECT_FALSE(game.MapChaptersPanel->ActiveSelf());
  RunFor(0.02);
  EXPECT_TRUE(game.MapChaptersPanel->ActiveSelf());
  RunFor(1.0);
  EXPECT_FALSE(GameManager::ControlBlocked);

  game.FinalPanel->SetActive(true);
  game.DarknessGameEnd();
  RunFor(2.0);
  EXPECT_FALSE(game.FinalPanel->ActiveSelf());
  EXPECT_TRUE(game.MainMenuPanel->ActiveSelf());
  RunFor(0.5);
  EXPECT_FALSE(GameManager::ControlBlocked);
}

class GameCanvasLoadTest : public GameCanvasFadesTest {
 protected:
  void SetUp() override {
    GameCanvasFadesTest::SetUp();
    store = std::make_shared<MemoryPrefsStore>();
    // Put in after the base SetUp, so this store is the one in use when the canvas wakes.
    SaveLoadScript::Store = store;
  }
  std::shared_ptr<MemoryPrefsStore> store;
};

TEST_F(GameCanvasLoadTest, SeveralSlotsAndNoChoiceStartFromAnEmptyRecord) {
  GameCanvas& game = WakeShell();
  UIManager::OpenInterface(game.MainMenuPanel);
  // With several slots, -1 means that none was chosen, and the run starts from a new record
  // instead of a stored one.
  GameManager::SavesCount = 4;
  auto old = SaveLoadScript::Nodes;
  game.LoadGameWithDarkness(-1);
  RunFor(0.5);
  EXPECT_NE(SaveLoadScript::Nodes, old);
  EXPECT_FALSE(game.MainMenuPanel->ActiveSelf());
  EXPECT_TRUE(eventPanel->ActiveSelf()) << "a fresh run opens on the event screen";
  RunFor(0.5);
  EXPECT_FALSE(GameManager::ControlBlocked);
}

TEST_F(GameCanvasLoadTest, ADamagedSlotShowsTheMessageAndLeavesTheRunAsItWas) {
  LogCapture log;
  GameCanvas& game = WakeShell();
  auto* label = game.SaveDamagedText->AddBehaviour<engine::Text>();
  UIManager::OpenInterface(game.MainMenuPanel);
  // Slot 2 is kept under the key "Game2". The text is planted raw, so reading it as a save has to
  // fail.
  store->Values["Game2"] = std::string("not a save at all");
  auto old = SaveLoadScript::Nodes;
  game.LoadGameWithDarkness(2);
  RunFor(0.5);
  EXPECT_EQ(SaveLoadScript::Nodes, old);
  EXPECT_TRUE(game.SaveDamagedText->ActiveSelf());
  EXPECT_EQ(label->Content, SaveLoadScript::SaveDamagedText(2));
  EXPECT_TRUE(game.MainMenuPanel->ActiveSelf()) << "the player stays where the load was asked";
  EXPECT_FALSE(eventPanel->ActiveSelf());
  // Control stays locked while the message is up. By 4 s in all, the message time and the fade are
  // both over.
  EXPECT_TRUE(GameManager::ControlBlocked);
  RunFor(3.5);
  EXPECT_FALSE(GameManager::ControlBlocked);
  EXPECT_FALSE(game.Darkness->ActiveSelf());
  EXPECT_TRUE(eventScreen->Calls.empty());
}

TEST_F(GameCanvasFadesTest, SaveGameSetsTheIconTrigger) {
  GameCanvas& game = WakeShell();
  game.SaveGameIcon = root->AddChild("SaveIcon");
  // The only state has no transition that could use up the trigger, so it stays set and can be
  // read straight after the call.
  auto controller = engine::AnimatorController::FromJson(
      R"({"parameters": [{"name": "Save", "type": "trigger"}], "states": [{"name": "Idle", "clip": "Idle"}],
          "clips": {"Idle": {"length": 0, "curves": []}}})");
  ASSERT_NE(controller, nullptr);
  auto* animator = game.SaveGameIcon->AddBehaviour<engine::Animator>(controller);
  game.ShowSaveIndicator();
  EXPECT_TRUE(animator->IsTriggerSet("Save"));
}

}  // namespace
}  // namespace quenwick::testing
