// The pause menu over a run: the state it keeps and gives back, its buttons,
// and leaving the run for the main menu.
#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "game/event/UIScript.h"
#include "game/menus/MenuSceneTest.h"
#include "game/shell/UINavi.h"
#include "support/LogCapture.h"

namespace quenwick::testing {
namespace {

// Opens the pause menu over a freshly started run and follows the game state, the open interfaces
// and the nodes through opening, closing and leaving. Tests begin with StartRun, which waits until
// the controls are free, and then open the menu by key or through the canvas. Closing puts back
// the state found on opening, while leaving for the main menu drops the run and clears its screens
// and music.
class PauseMenuTest : public MenuSceneTest {
 protected:
  // A new run on its first event, its cards dealt.
  void StartRun() {
    Open({}, true);
    RunFor(3.0);
    // A failed assertion here returns from StartRun only, and the calling test goes on, so a first
    // failure at this point explains those after it.
    ASSERT_EQ(GameManager::GameState, States::Game);
    ASSERT_FALSE(GameManager::ControlBlocked);
  }
  engine::Node* PauseNode() { return game->Menus.PauseMenu; }
};

TEST_F(PauseMenuTest, EscapeOpensItOverTheRunAndAgainClosesIt) {
  StartRun();
  Press("Escape");
  EXPECT_TRUE(PauseNode()->ActiveSelf());
  EXPECT_EQ(GameManager::GameState, States::Menu);
  EXPECT_EQ(OpenInterfaces(), (std::vector<std::string>{"EventScreen", "PauseMenu"}));
  EXPECT_TRUE(game->Canvas->UIDarkness->ActiveSelf()) << "the run is dimmed beneath";
  // The darkness must be the sibling right before the pause menu, so that it covers the run but
  // not the menu.
  EXPECT_EQ(game->Canvas->UIDarkness->SiblingIndex() + 1, PauseNode()->SiblingIndex());
  Press("Escape");
  EXPECT_FALSE(PauseNode()->ActiveSelf());
  EXPECT_EQ(GameManager::GameState, States::Game);
  EXPECT_EQ(OpenInterfaces(), std::vector<std::string>{"EventScreen"});
}

// The state found on showing comes back on hiding, whichever screen was under
// it, and closing tells the event screen to let that frame's press go.
class PauseStateTest : public PauseMenuTest, public ::testing::WithParamInterface<States> {};

TEST_P(PauseStateTest, HidingGivesBackTheStateItFoundAndFlagsTheClosing) {
  StartRun();
  // The state is set by hand, so the Map case needs no map on screen; only the value kept and
  // given back matters here.
  GameManager::GameState = GetParam();
  game->Canvas->OpenPauseMenu();
  EXPECT_EQ(GameManager::GameState, States::Menu);
  EXPECT_EQ(Pause().OldGameState(), GetParam());
  // Lowered first, so that finding it raised below can only come from the closing. No frame is run
  // in between, as the event screen would take it down.
  GameManager::MenuClosing = false;
  UIManager::CloseHighInterface();
  EXPECT_EQ(GameManager::GameState, GetParam());
  EXPECT_TRUE(GameManager::MenuClosing);
}

INSTANTIATE_TEST_SUITE_P(FromGameAndMap, PauseStateTest, ::testing::Values(States::Game, States::Map),
                         [](const ::testing::TestParamInfo<States>& info) {
                           // Every state but Game is named Map, so a third value would need a name
                           // of its own: GoogleTest refuses duplicate names in a suite.
                           return info.param == States::Game ? std::string("Game") : std::string("Map");
                         });

TEST_F(PauseMenuTest, TheEventScreenLetsTheClosingFrameGo) {
  StartRun();
  Press("Escape");
  // Called directly, not by key: Press runs two frames, and the flag would be down again before it
  // could be seen.
  Pause().ReturnButton();
  EXPECT_EQ(GameManager::GameState, States::Game);
  EXPECT_TRUE(GameManager::MenuClosing);
  RunFor(engine::Time::FIXED_DELTA_TIME);
  EXPECT_FALSE(GameManager::MenuClosing) << "the event screen took the flag down";
}

TEST_F(PauseMenuTest, SaveAndLoadSetWhatThePanelWillDoAndEveryButtonClicks) {
  StartRun();
  // Without the slot list and the settings in the scene, each is reported missing.
  game->Canvas->SaveGamePanel = nullptr;
  game->Canvas->SettingsPanel = nullptr;
  Press("Escape");
  LogCapture log;
  const std::size_t soundsBefore = game->Canvas->Music.PlayingSounds().size();
  game->Menus.Save->Press();
  EXPECT_EQ(GameManager::SaveGameState, SaveStates::Save);
  game->Menus.Load->Press();
  EXPECT_EQ(GameManager::SaveGameState, SaveStates::Load);
  game->Menus.PauseSettings->Press();
  EXPECT_EQ(log.Texts(),
            (std::vector<std::string>{"Экран SaveGamePanel ещё не собран", "Экран SaveGamePanel ещё не собран",
                                      "Экран SettingsPanel ещё не собран"}));
  // Three presses, three more sounds: no frame runs between them, so none has had time to end and
  // leave the list.
  EXPECT_EQ(game->Canvas->Music.PlayingSounds().size(), soundsBefore + 3);
  EXPECT_TRUE(PauseNode()->ActiveSelf()) << "a missing screen leaves the pause menu up";
  EXPECT_EQ(GameManager::GameState, States::Menu);
}

TEST_F(PauseMenuTest, MainMenuLeavesTheRunWithoutSavingAndAFreshRunFollows) {
  StartRun();
  const int first = GameManager::CurrentEventNum;
  // May be empty if nothing is saved; comparing the optional values covers both cases.
  const std::optional<std::string> savedBefore = store->GetString(SaveLoadScript::SlotKey(0));
  // Shown by hand so that the check below proves that leaving hides it.
  game->Event.StatusesNode->SetActive(true);
  Press("Escape");
  game->Menus.ToMainMenu->Press();

  EXPECT_EQ(OpenInterfaces(), std::vector<std::string>{"MainMenu"});
  EXPECT_EQ(GameManager::GameState, States::MainMenu);
  EXPECT_FALSE(game->Event.Screen->ActiveSelf());
  EXPECT_FALSE(game->Event.TopBar->ActiveSelf());
  EXPECT_FALSE(game->Event.StatusesNode->ActiveSelf());
  EXPECT_FALSE(PauseNode()->ActiveSelf());
  EXPECT_FALSE(game->Canvas->UIDarkness->ActiveSelf());
  EXPECT_TRUE(game->Menus.MainMenu->ActiveSelf());
  EXPECT_TRUE(GameManager::MusicTracks.empty());
  EXPECT_EQ(game->Canvas->Music.CurrentTrack(), Main().GetMainMenuTrackNum());
  EXPECT_EQ(store->GetString(SaveLoadScript::SlotKey(0)), savedBefore) << "leaving saves nothing";

  RunFor(2.5);
  EXPECT_TRUE(game->Canvas->MusicLooping());
  game->Menus.Play->Press();
  RunFor(1.2);
  EXPECT_EQ(GameManager::GameState, States::Game);
  EXPECT_EQ(OpenInterfaces(), std::vector<std::string>{"EventScreen"});
  // The same event as in the first run, so nothing of the run that was left carries over into the
  // new one.
  EXPECT_EQ(GameManager::CurrentEventNum, first) << "a new run starts at the story's start";
}

TEST_F(PauseMenuTest, KeysLeaveForTheMainMenu) {
  StartRun();
  Press("Escape");
  RunFor(0.1);
  EXPECT_EQ(events->FirstSelected, game->Menus.Return->GetNode());
  // Nothing is framed yet, so this push only frames the first button; the next one moves.
  Press("Up");
  EXPECT_EQ(Selected(), game->Menus.Return->GetNode());
  Press("Up");
  EXPECT_EQ(Selected(), game->Menus.ToMainMenu->GetNode()) << "up from the top goes round to the bottom";
  // This is the key, not the button called Return: it presses the framed ToMainMenu.
  Press("Return");
  EXPECT_EQ(GameManager::GameState, States::MainMenu);
  EXPECT_TRUE(game->Menus.MainMenu->ActiveSelf());
  RunFor(0.1);
  EXPECT_EQ(Selected(), nullptr) << "the pause menu's frame does not follow onto the main menu";
  // Either button is right: Continue comes first when it is shown, Play when it is hidden.
  EXPECT_EQ(events->FirstSelected, game->Menus.Continue->GetNode()->ActiveSelf() ? game->Menus.Continue->GetNode()
                                                                                 : game->Menus.Play->GetNode());
}

}  // namespace
}  // namespace quenwick::testing
