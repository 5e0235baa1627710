#include "core/save/SaveFakes.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/ui/Text.h"
#include "game/shell/ShellFixture.h"
#include "support/LogCapture.h"

namespace quenwick::testing {
namespace {

class ScreenFadesTest : public ShellFixture {
 protected:
  GameCanvas& WakeShell() {
    GameCanvas& game = Wake();
    RunFor(0.02);
    return game;
  }
};

TEST_F(ScreenFadesTest, DarknessBeforeEventIsDarkAfterOneHoldsOneAndClearsOneLater) {
  GameCanvas& game = WakeShell();
  GameManager::DarknessBeforeEvent = true;
  game.Fades.DarknessBeforeEvent(2.0f, 1.0f, true);
  EXPECT_TRUE(GameManager::ControlBlocked);
  EXPECT_TRUE(game.Fades.Darkness->ActiveSelf());
  EXPECT_FALSE(game.Fades.DarknessRandomEventText->ActiveSelf()) << "only the road event shows its text";
  RunFor(0.5);
  EXPECT_NEAR(DarknessAlpha(), 0.5f, 1e-4);
  EXPECT_FALSE(EventDealt());
  RunFor(0.5);
  EXPECT_FLOAT_EQ(DarknessAlpha(), 1.0f);
  EXPECT_TRUE(EventDealt()) << "the event is laid out on the black";
  EXPECT_EQ(card->GetResult()->ResultNum, 11);
  RunFor(1.0);
  EXPECT_FLOAT_EQ(DarknessAlpha(), 1.0f) << "held black for the delay";
  RunFor(0.5);
  EXPECT_NEAR(DarknessAlpha(), 0.5f, 0.03);
  EXPECT_TRUE(GameManager::DarknessBeforeEvent);
  RunFor(0.5);
  EXPECT_FLOAT_EQ(DarknessAlpha(), 0.0f);
  EXPECT_FALSE(game.Fades.Darkness->ActiveSelf());
  EXPECT_FALSE(GameManager::ControlBlocked);
  EXPECT_FALSE(GameManager::DarknessBeforeEvent);
}

TEST_F(ScreenFadesTest, CancelDuringAFadeDoesNotOpenThePauseMenu) {
  GameCanvas& game = WakeShell();
  GameManager::GameState = States::Game;
  game.Fades.DarknessGoMap();
  UIManager::InputFrame cancel;
  cancel.Cancel = true;
  UIManager::RouteInput(cancel, game);
  EXPECT_FALSE(game.MenuPanel->ActiveSelf());
  RunFor(1.0);
  EXPECT_FALSE(GameManager::ControlBlocked);
  UIManager::RouteInput(cancel, game);
  EXPECT_TRUE(game.MenuPanel->ActiveSelf());
}

TEST_F(ScreenFadesTest, GoMapSwapsTheEventScreenForTheMapAtTheDarkPoint) {
  GameCanvas& game = WakeShell();
  GameManager::MapType = MapTypes::MovingPointsMap;
  UIManager::OpenInterface(eventPanel);
  game.Fades.DarknessGoMap();
  RunFor(0.48);
  EXPECT_TRUE(eventPanel->ActiveSelf());
  RunFor(0.02);
  EXPECT_FALSE(eventPanel->ActiveSelf());
  EXPECT_TRUE(game.MapMovingPointsPanel->ActiveSelf());
  EXPECT_TRUE(UIManager::CheckIsHighInterface(game.MapMovingPointsPanel));
  EXPECT_TRUE(GameManager::ControlBlocked);
  RunFor(0.5);
  EXPECT_FALSE(GameManager::ControlBlocked);
}

// The picture the title badge shows before any title is earned.
class NoTitlePicture : public PictureLookup {
 public:
  engine::Sprite Find(const std::string& name) override {
    return name == "NO_TITLE" ? engine::Picture::Solid(name, 2, 2, 0xffffffff) : nullptr;
  }
};

TEST_F(ScreenFadesTest, RoadEventShowsItsTextAndOpensTheEventScreen) {
  configure = [](GameCanvas& c) { c.Resources = std::make_shared<NoTitlePicture>(); };
  GameCanvas& game = WakeShell();
  GameManager::MapType = MapTypes::MovingPointsMap;
  GameManager::GameState = States::Map;
  UIManager::OpenInterface(game.MapMovingPointsPanel);
  game.Fades.DarknessRandomRoadEvent();
  EXPECT_TRUE(game.Fades.DarknessRandomEventText->ActiveSelf());
  RunFor(1.5);
  EXPECT_FALSE(game.MapMovingPointsPanel->ActiveSelf());
  EXPECT_TRUE(eventPanel->ActiveSelf());
  EXPECT_TRUE(EventDealt()) << "the road's event is dealt on the black";
  ASSERT_NE(eventScreen->TitleIcon->Picture, nullptr);
  EXPECT_EQ(eventScreen->TitleIcon->Picture->Name(), "NO_TITLE") << "the badge is reset: no title earned yet";
  EXPECT_EQ(GameManager::GameState, States::Game);
  RunFor(1.5);
  EXPECT_FALSE(game.Fades.Darkness->ActiveSelf());
}

TEST_F(ScreenFadesTest, NewMapHidesTheMapForOneStepAndGameEndReturnsToTheMenu) {
  GameCanvas& game = WakeShell();
  GameManager::MapType = MapTypes::ChapterMap;
  UIManager::OpenInterface(game.MapChaptersPanel);
  game.Fades.DarknessNewMap();
  RunFor(1.0);
  EXPECT_FALSE(game.MapChaptersPanel->ActiveSelf());
  RunFor(0.02);
  EXPECT_TRUE(game.MapChaptersPanel->ActiveSelf());
  RunFor(1.0);
  EXPECT_FALSE(GameManager::ControlBlocked);

  game.FinalPanel->SetActive(true);
  game.Fades.DarknessGameEnd();
  RunFor(2.0);
  EXPECT_FALSE(game.FinalPanel->ActiveSelf());
  EXPECT_TRUE(game.MainMenuPanel->ActiveSelf());
  RunFor(0.5);
  EXPECT_FALSE(GameManager::ControlBlocked);
}

class ScreenFadesLoadTest : public ScreenFadesTest {
 protected:
  void SetUp() override {
    ScreenFadesTest::SetUp();
    store = std::make_shared<MemoryPrefsStore>();
    SaveLoadScript::Store = store;
  }
  std::shared_ptr<MemoryPrefsStore> store;
};

TEST_F(ScreenFadesLoadTest, SeveralSlotsAndNoChoiceStartFromAnEmptyRecord) {
  GameCanvas& game = WakeShell();
  UIManager::OpenInterface(game.MainMenuPanel);
  GameManager::SavesCount = 4;
  auto old = SaveLoadScript::Nodes;
  game.Fades.LoadGameWithDarkness(-1);
  RunFor(0.5);
  EXPECT_NE(SaveLoadScript::Nodes, old);
  EXPECT_FALSE(game.MainMenuPanel->ActiveSelf());
  EXPECT_TRUE(eventPanel->ActiveSelf()) << "a fresh run opens on the event screen";
  RunFor(0.5);
  EXPECT_FALSE(GameManager::ControlBlocked);
}

TEST_F(ScreenFadesLoadTest, ADamagedSlotShowsTheMessageAndLeavesTheRunAsItWas) {
  LogCapture log;
  GameCanvas& game = WakeShell();
  auto* label = game.Fades.SaveDamagedText->AddBehaviour<engine::Text>();
  UIManager::OpenInterface(game.MainMenuPanel);
  store->Values["Game2"] = std::string("not a save at all");
  auto old = SaveLoadScript::Nodes;
  game.Fades.LoadGameWithDarkness(2);
  RunFor(0.5);
  EXPECT_EQ(SaveLoadScript::Nodes, old);
  EXPECT_TRUE(game.Fades.SaveDamagedText->ActiveSelf());
  EXPECT_EQ(label->Content, SaveLoadScript::SaveDamagedText(2));
  EXPECT_TRUE(game.MainMenuPanel->ActiveSelf()) << "the player stays where the load was asked";
  EXPECT_FALSE(eventPanel->ActiveSelf());
  EXPECT_TRUE(GameManager::ControlBlocked);
  RunFor(3.5);
  EXPECT_FALSE(GameManager::ControlBlocked);
  EXPECT_FALSE(game.Fades.Darkness->ActiveSelf());
  EXPECT_FALSE(EventDealt());
}

TEST_F(ScreenFadesTest, SaveGameSetsTheIconTrigger) {
  GameCanvas& game = WakeShell();
  game.Fades.SaveGameIcon = root->AddChild("SaveIcon");
  auto controller = engine::AnimatorController::FromJson(
      R"({"parameters": [{"name": "Save", "type": "trigger"}], "states": [{"name": "Idle", "clip": "Idle"}],
          "clips": {"Idle": {"length": 0, "curves": []}}})");
  ASSERT_NE(controller, nullptr);
  auto* animator = game.Fades.SaveGameIcon->AddBehaviour<engine::Animator>(controller);
  game.ShowSaveIndicator();
  EXPECT_TRUE(animator->IsTriggerSet("Save"));
}

}  // namespace
}  // namespace quenwick::testing
