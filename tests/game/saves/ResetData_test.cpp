// The progress reset: what each switch forgets, that nothing is stored when
// neither is on, the cards on the event screen losing their seen colour at
// once, its game state, and a profile store that fails.
#include <gtest/gtest.h>

#include "engine/ui/Image.h"
#include "game/event/CardScript.h"
#include "game/event/UIScript.h"
#include "game/saves/PanelsTest.h"
#include "game/saves/ResetDataPanel.h"
#include "support/LogCapture.h"

namespace quenwick::testing {
namespace {

// Works the progress reset through the menu buttons and checks the profile, the run's counts, the
// cards and the stored data afterwards. A test opens the game, writes titles or seen results
// straight into the records that SaveLoadScript holds, brings the panel up, flips switches with
// OnSubmit and presses Ok, Cancel or Escape. Those records are shared with the running game, so a
// change made by either side is seen by the other. The store's count of writes and its failure
// switch show whether the reset tried to store the profile and what happens when it can't.
class ResetDataTest : public PanelsTest {
 protected:
  SavePanelParts& Panels() { return game->SavePanels; }
  // Looks the record up anew on each call, so the same expression used after Restart() reads the
  // record in place by then.
  NodesDataV1& Profile() { return *SaveLoadScript::NodesData; }
  // Starts from the main menu's settings button, so it fits tests that have called Open(); a test
  // inside a run goes through the pause menu instead.
  void OpenReset() {
    game->Menus.Settings->Press();
    RunFor(0.1);
    game->SettingsScreen.ResetData->Press();
    ASSERT_TRUE(Panels().Reset->ActiveSelf());
  }
  // Titles 1 (earned at the first grant) and 3 and 5 (two grants each)
  // earned, with progress counted towards each and towards skill 9.
  void EarnTitles() {
    Profile().Titles = std::make_shared<std::vector<int32_t>>(std::vector<int32_t>{1, 3, 5});
    Profile().LastTitle = 5;
    auto& progress = *SaveLoadScript::Nodes->StatsProgress;
    progress[1] = 1;
    progress[3] = 2;
    progress[5] = 1;
    // Number 9 is not among the titles, so its count must outlive a titles reset.
    progress[9] = 4;
  }
};

TEST_F(ResetDataTest, ShownItSetsItsStateAndBothSwitchesStartOff) {
  Open();
  OpenReset();
  EXPECT_EQ(GameManager::GameState, States::ResetData);
  // The panel remembers the state it was opened from, here the settings' Menu, and puts it back
  // when cancelled.
  EXPECT_EQ(Panels().ResetScreen->OldGameState(), States::Menu);
  EXPECT_FALSE(Panels().ResetTitles->IsOn());
  EXPECT_FALSE(Panels().ResetMarks->IsOn());
  // Left on before the cancel, so that the second opening has something to clear.
  Panels().ResetTitles->OnSubmit();
  Panels().ResetCancel->Press();
  EXPECT_EQ(GameManager::GameState, States::Menu);
  EXPECT_EQ(OpenInterfaces(), (std::vector<std::string>{"MainMenu", "SettingsPanel"}));
  // The settings are still open after the cancel, so their button is pressed directly; OpenReset
  // would press the main menu's button again.
  game->SettingsScreen.ResetData->Press();
  EXPECT_FALSE(Panels().ResetTitles->IsOn()) << "a switch left on last time is off again";
}

TEST_F(ResetDataTest, WithBothSwitchesOffNothingIsForgottenOrStored) {
  Open();
  EarnTitles();
  Profile().OpenedResults = std::make_shared<std::vector<int32_t>>(std::vector<int32_t>{12});
  OpenReset();
  // Counted once the panel is up, so writes made on the way there don't matter. A key that was
  // never written reads as 0.
  const int before = writes->Writes["Data"];
  Panels().ResetOk->Press();
  EXPECT_EQ(writes->Writes["Data"], before);
  EXPECT_EQ(*Profile().Titles, (std::vector<int32_t>{1, 3, 5}));
  EXPECT_EQ(*Profile().OpenedResults, std::vector<int32_t>{12});
  EXPECT_FALSE(Panels().Reset->ActiveSelf());
}

TEST_F(ResetDataTest, TheTitlesSwitchForgetsTitlesAndTheCountsOfThoseEarnedOverSeveralGrants) {
  Open();
  EarnTitles();
  Profile().OpenedResults = std::make_shared<std::vector<int32_t>>(std::vector<int32_t>{12});
  OpenReset();
  Panels().ResetTitles->OnSubmit();
  Panels().ResetOk->Press();
  EXPECT_TRUE(Profile().Titles->empty());
  EXPECT_EQ(Profile().LastTitle, 0);
  // Of the counts 1, 3, 5 and 9, the reset drops 3 and 5 and leaves 1 and 9, so the map is
  // filtered and not emptied.
  const auto& progress = *SaveLoadScript::Nodes->StatsProgress;
  EXPECT_TRUE(progress.contains(1)) << "a one-grant title has no count of its own";
  EXPECT_FALSE(progress.contains(3));
  EXPECT_FALSE(progress.contains(5));
  EXPECT_EQ(progress.at(9), 4);
  EXPECT_EQ(*Profile().OpenedResults, std::vector<int32_t>{12}) << "the marks are the other switch's";
  // Stored: a restart finds the titles gone.
  Restart();
  EXPECT_TRUE(Profile().Titles->empty());
  EXPECT_EQ(*Profile().OpenedResults, std::vector<int32_t>{12});
}

TEST_F(ResetDataTest, TheMarksSwitchRepaintsTheCardsStillShowingTheirAnswers) {
  StartRun();
  std::vector<CardScript*> shown;
  for (CardScript* card : game->Event.Cards) {
    if (card->GetNode()->ActiveSelf()) shown.push_back(card);
  }
  // Two cards at least, so that a reset that repaints just the first one fails.
  ASSERT_GE(shown.size(), 2u);
  // Every dealt result already seen: the cards wear the seen colour.
  Profile().OpenedResults = std::make_shared<std::vector<int32_t>>(GameManager::ActiveResultsNums);
  // The seen list was changed behind the cards' backs, so they are painted by hand here; after the
  // reset the repainting is left to the game.
  for (CardScript* card : shown) card->SetBGColor();
  const auto opened = game->Canvas->CardOpenedColor;
  // Makes sure the seen colour is really showing, or the check for the normal colour below could
  // pass without any repaint.
  ASSERT_EQ(shown[0]->CardBG->Tint, engine::Color::FromBytes(opened.R, opened.G, opened.B, opened.A));

  // In a run the settings are reached through the pause menu, which Escape opens.
  Press("Escape");
  game->Menus.PauseSettings->Press();
  RunFor(0.1);
  game->SettingsScreen.ResetData->Press();
  Panels().ResetMarks->OnSubmit();
  Panels().ResetOk->Press();
  EXPECT_TRUE(Profile().OpenedResults->empty());
  const auto normal = game->Canvas->CardNormalColor;
  for (CardScript* card : shown) {
    EXPECT_EQ(card->CardBG->Tint, engine::Color::FromBytes(normal.R, normal.G, normal.B, normal.A));
    // The card's consequences button goes with the mark: once the result counts as unseen, it must
    // be hidden again.
    ASSERT_NE(card->GetConsequencesButton(), nullptr);
    EXPECT_FALSE(card->GetConsequencesButton()->ActiveSelf());
  }
  EXPECT_EQ(OpenInterfaces(), (std::vector<std::string>{"EventScreen", "PauseMenu", "SettingsPanel"}));
}

TEST_F(ResetDataTest, EscapeClosesOnlyTheReset) {
  Open();
  OpenReset();
  Panels().ResetTitles->OnSubmit();
  // Earned after the switch is turned on, so Escape has both a chosen switch and titles that could
  // be lost.
  EarnTitles();
  Press("Escape");
  EXPECT_FALSE(Panels().Reset->ActiveSelf());
  EXPECT_TRUE(game->SettingsScreen.Screen->ActiveSelf());
  EXPECT_EQ(Profile().Titles->size(), 3u) << "cancel forgets nothing";
}

TEST_F(ResetDataTest, AProfileTheStoreRefusesIsReported) {
  Open();
  EarnTitles();
  OpenReset();
  Panels().ResetTitles->OnSubmit();
  // Writes fail from here on and the log is captured from here on, so opening the game and the
  // panel is not affected and the captured text belongs to the reset.
  writes->FailWrites = true;
  LogCapture log;
  Panels().ResetOk->Press();
  EXPECT_TRUE(Profile().Titles->empty()) << "the reset holds for the session";
  EXPECT_EQ(Notice(), "Your choices could not be stored. They stay in force until you quit.");
  // The whole list is compared, so a second log entry would fail as well as a missing one.
  EXPECT_EQ(log.Texts(), std::vector<std::string>{
                             "Не удалось сохранить профиль после сброса прогресса; сброс действует до выхода из игры"});
  EXPECT_FALSE(Panels().Reset->ActiveSelf());
}

}  // namespace
}  // namespace quenwick::testing
