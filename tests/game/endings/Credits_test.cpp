// The credits screen the main menu opens: read, not navigated; it goes by
// itself or on the second press.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EndingsTest.h"
#include "core/state/GameManager.h"
#include "engine/input/InputAction.h"
#include "engine/ui/FadeGroup.h"
#include "game/endings/CreditsPanel.h"
#include "game/menus/MainScreenScript.h"
#include "game/shell/GameCanvas.h"
#include "game/shell/QuenwickInputSystem.h"
#include "game/shell/UIManager.h"

namespace quenwick::testing {
namespace {

constexpr float NEAR = 0.03f;

class CreditsTest : public EndingsTest {
 protected:
  void SetUp() override {
    EndingsTest::SetUp();
    menu = game->Root->AddChild("MainMenu");
    menu->SetActive(false);
    game->Canvas->MainMenuPanel = menu;
  }

  // The main menu's credits button: the credits over the open menu.
  void OpenFromTheMenu() {
    UIManager::OpenInterface(menu);
    UIManager::OpenInterface(Credits());
  }
  engine::Node* Credits() { return game->Endings.Credits; }
  bool Shown() { return Credits()->ActiveSelf(); }
  float Alpha() { return game->Endings.CreditsScreen->Panel->Alpha; }
  bool ReadingEnabled() {
    auto ui = game->Canvas->GetNewInput()->UI();
    return ui.Navigate().Enabled() && ui.Submit().Enabled();
  }
  void PressOnce(const std::string& what) {
    if (what == "Click") {
      Click();
    } else {
      Tap(what.c_str());
    }
    RunFor(0.1);
  }

  engine::Node* menu = nullptr;
};

TEST_F(CreditsTest, FadesInOverTheDimmedMenuAndClosesByItselfAfterSixteenAndAHalfSeconds) {
  OpenFromTheMenu();
  RunFor(0.02);
  EXPECT_EQ(GameManager::GameState, States::Credits);
  EXPECT_TRUE(game->Endings.CreditsScreen->Darkness->ActiveSelf());
  EXPECT_FALSE(ReadingEnabled());
  RunFor(0.73);
  EXPECT_NEAR(Alpha(), 0.5f, NEAR);
  RunFor(0.75);
  EXPECT_FLOAT_EQ(Alpha(), 1.0f);

  RunFor(14.9);
  EXPECT_TRUE(Shown());
  RunFor(0.2);
  EXPECT_FALSE(Shown());
  EXPECT_EQ(GameManager::GameState, States::MainMenu);
  EXPECT_TRUE(ReadingEnabled());
  EXPECT_TRUE(menu->ActiveSelf());
  EXPECT_TRUE(UIManager::CheckIsHighInterface(menu));
  // What the credits close behind them: the run's screens.
  EXPECT_FALSE(EventScreenOpen());
  EXPECT_FALSE(EventScreenInStack());
  EXPECT_FALSE(EndingShown());
}

TEST_F(CreditsTest, TheBackdropIsShownOnlyOverTheMainMenu) {
  UIManager::OpenInterface(Credits());
  RunFor(0.02);
  EXPECT_TRUE(Shown());
  EXPECT_FALSE(game->Endings.CreditsScreen->Darkness->ActiveSelf());
}

// One cancel or click shows the player is there; the second closes.
struct PressCase {
  const char* Name;
  std::vector<std::string> Presses;
  bool Closes;
};

class CreditsPressTest : public CreditsTest, public ::testing::WithParamInterface<PressCase> {};

TEST_P(CreditsPressTest, ClosesOnTheSecondCancelOrClickOnly) {
  OpenFromTheMenu();
  RunFor(2.0);
  for (const std::string& press : GetParam().Presses) PressOnce(press);
  EXPECT_EQ(Shown(), !GetParam().Closes);
  if (!GetParam().Closes) {
    EXPECT_TRUE(game->Endings.CreditsScreen->EscPressed());
    // Submit is off while the credits are read.
    PressOnce("Return");
    EXPECT_TRUE(Shown());
  } else {
    EXPECT_EQ(GameManager::GameState, States::MainMenu);
    EXPECT_TRUE(ReadingEnabled());
  }
}

INSTANTIATE_TEST_SUITE_P(Presses, CreditsPressTest,
                         ::testing::Values(PressCase{"OneCancel", {"Escape"}, false},
                                           PressCase{"OneClick", {"Click"}, false},
                                           PressCase{"TwoCancels", {"Escape", "Escape"}, true},
                                           PressCase{"TwoClicks", {"Click", "Click"}, true},
                                           PressCase{"CancelThenClick", {"Escape", "Click"}, true}),
                         [](const auto& info) { return std::string(info.param.Name); });

// The shipped main menu's credits button, and back to that menu.
TEST_F(CreditsTest, TheMainMenusCreditsButtonOpensThemOverTheMenuAndTheyReturnToIt) {
  engine::Node* shipped = game->Menus.MainMenu;
  ASSERT_NE(shipped, nullptr);
  game->Canvas->MainMenuPanel = shipped;
  int quits = 0;
  game->Menus.Main->Quit = [&quits] { ++quits; };
  EXPECT_GT(Credits()->SiblingIndex(), shipped->SiblingIndex());
  UIManager::OpenInterface(shipped);
  RunFor(0.1);
  game->Menus.Main->CreditsButton();
  RunFor(0.02);
  ASSERT_TRUE(Shown());
  EXPECT_EQ(GameManager::GameState, States::Credits);
  PressOnce("Escape");
  PressOnce("Escape");
  EXPECT_FALSE(Shown());
  EXPECT_TRUE(shipped->ActiveSelf());
  EXPECT_TRUE(UIManager::CheckIsHighInterface(shipped));
  EXPECT_EQ(GameManager::GameState, States::MainMenu);
  // The cancel that closed the credits is not also the menu's quit.
  EXPECT_EQ(quits, 0);
}

TEST_F(CreditsTest, EachOpeningStartsAfresh) {
  OpenFromTheMenu();
  RunFor(2.0);
  PressOnce("Escape");
  PressOnce("Escape");
  ASSERT_FALSE(Shown());
  UIManager::OpenInterface(Credits());
  RunFor(0.02);
  EXPECT_FALSE(game->Endings.CreditsScreen->EscPressed());
  EXPECT_LT(Alpha(), NEAR);
  // A single press after reopening does not close it, and the timer is new.
  RunFor(10.0);
  PressOnce("Escape");
  RunFor(6.0);
  EXPECT_TRUE(Shown());
  RunFor(0.6);
  EXPECT_FALSE(Shown());
}

}  // namespace
}  // namespace quenwick::testing
