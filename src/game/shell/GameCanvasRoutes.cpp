// The root canvas's side of the screens: the handlers the interface stack
// routes input to. Screens that are not built yet are reported missing
// instead of doing something else.
#include "core/state/GameManager.h"
#include "game/book/BookPanel.h"
#include "game/book/TitlePanel.h"
#include "game/endings/FinalPanel.h"
#include "game/event/BugPanel.h"
#include "game/event/UIScript.h"
#include "game/map/MapChaptersPanel.h"
#include "game/map/MapMovingPointsPanel.h"
#include "game/map/OpenedPathsPanel.h"
#include "game/menus/MainScreenScript.h"
#include "game/menus/SettingsScript.h"
#include "game/shell/GameCanvas.h"

namespace quenwick {

// Turns the input the interface stack routes into calls on the screens' behaviours. Small getters
// look a behaviour up on its panel node at the time of the call and give null when the panel is
// unset or carries no such behaviour. Most commands on these screens then act or log the missing
// screen by name, while questions answer false. The event screen's handlers go through UIPanel
// instead, and without it they do nothing and log nothing.
void GameCanvas::MainMenuExit() {
  auto* menu = MainMenuPanel != nullptr ? MainMenuPanel->GetBehaviour<MainScreenScript>() : nullptr;
  if (menu != nullptr) {
    menu->ExitButton();
  } else {
    MissingScreen("MainMenuPanel");
  }
}
// Asks the panel's node, not the behaviour, so a settings panel that lacks its script still counts
// as shown.
bool GameCanvas::SettingsShown() { return SettingsPanel != nullptr && SettingsPanel->ActiveInHierarchy(); }
// Looked up anew on each call and not cached, so a panel assigned later by the scene assembly is
// picked up without further work. Callers must test for null.
SettingsScript* GameCanvas::GetSettingsScreen() const {
  return SettingsPanel != nullptr ? SettingsPanel->GetBehaviour<SettingsScript>() : nullptr;
}
// The close flag is passed through unchanged; what it means is decided by the settings screen.
void GameCanvas::SettingsOkButton(bool close) {
  if (SettingsScript* settings = GetSettingsScreen()) {
    settings->OkButton(close);
  } else {
    MissingScreen("SettingsPanel");
  }
}
void GameCanvas::SettingsGamepadLT() {
  if (SettingsScript* settings = GetSettingsScreen()) {
    settings->GamepadLT();
  } else {
    MissingScreen("SettingsPanel");
  }
}
void GameCanvas::SettingsGamepadRT() {
  if (SettingsScript* settings = GetSettingsScreen()) {
    settings->GamepadRT();
  } else {
    MissingScreen("SettingsPanel");
  }
}
// No null test is needed here, since OpenPanel takes the name to log a missing screen itself.
void GameCanvas::OpenPauseMenu() { OpenPanel(MenuPanel, "MenuPanel"); }
// The namespace prefix is required: inside GameCanvas the bare name MapChaptersPanel means the
// node member, which hides the class of the same name. The other getters whose panel and class
// share a name need it too.
quenwick::MapChaptersPanel* GameCanvas::GetChapterMapScreen() const {
  return MapChaptersPanel != nullptr ? MapChaptersPanel->GetBehaviour<quenwick::MapChaptersPanel>() : nullptr;
}
void GameCanvas::MapChaptersReturnButton() {
  if (quenwick::MapChaptersPanel* map = GetChapterMapScreen()) {
    map->ReturnButton();
  } else {
    MissingScreen("MapChaptersPanel");
  }
}
// A missing chapter map is passed over without a log entry, unlike in MapChaptersReturnButton:
// this sets a state on the screen and is not a player's press that would go unanswered.
void GameCanvas::SetReturnBtn(bool active) {
  if (quenwick::MapChaptersPanel* map = GetChapterMapScreen()) map->SetReturnBtn(active);
}
quenwick::MapMovingPointsPanel* GameCanvas::GetMapScreen() const {
  return MapMovingPointsPanel != nullptr ? MapMovingPointsPanel->GetBehaviour<quenwick::MapMovingPointsPanel>()
                                         : nullptr;
}
// The point number is not range-checked here; it reaches the map as the caller gave it.
void GameCanvas::MapPointButton(int num) {
  if (quenwick::MapMovingPointsPanel* map = GetMapScreen()) {
    map->PointButton(num);
  } else {
    MissingScreen("MapMovingPointsPanel");
  }
}
void GameCanvas::MapApplyButton() {
  if (quenwick::MapMovingPointsPanel* map = GetMapScreen()) {
    map->ApplyButton();
  } else {
    MissingScreen("MapMovingPointsPanel");
  }
}
// Skipped silently when the map is absent, so the pending flag is then dropped and not kept for a
// map that appears later.
void GameCanvas::SetRoadRandomEvent(bool pending) {
  if (quenwick::MapMovingPointsPanel* map = GetMapScreen()) map->SetRoadRandomEvent(pending);
}
void GameCanvas::MapSetButtonsEnabled() {
  if (quenwick::MapMovingPointsPanel* map = GetMapScreen()) {
    map->SetButtonsEnabled();
  } else {
    MissingScreen("MapMovingPointsPanel");
  }
}
quenwick::BookPanel* GameCanvas::GetBookScreen() const {
  return BookPanel != nullptr ? BookPanel->GetBehaviour<quenwick::BookPanel>() : nullptr;
}
quenwick::TitlePanel* GameCanvas::GetTitleScreen() const {
  return TitlePanel != nullptr ? TitlePanel->GetBehaviour<quenwick::TitlePanel>() : nullptr;
}
void GameCanvas::TitlePanelReturnButton() {
  if (quenwick::TitlePanel* titles = GetTitleScreen()) {
    titles->ReturnButton();
  } else {
    MissingScreen("TitlePanel");
  }
}
// The book's routed handlers: the book acts, or the log says it is missing.
template <typename Call>
static void WithBook(quenwick::BookPanel* book, Call call) {
  // The null test lives here once, so the lambdas receive a reference and need no test of their
  // own. A new book handler should go through this helper to keep the same log behaviour.
  if (book != nullptr) {
    call(*book);
  } else {
    // This is a free function, so it can reach MissingScreen just because that is a public static
    // member of the canvas.
    GameCanvas::MissingScreen("BookPanel");
  }
}
void GameCanvas::BookReturnButton() {
  WithBook(GetBookScreen(), [](quenwick::BookPanel& book) { book.ReturnButton(); });
}
void GameCanvas::BookSetTitle() {
  WithBook(GetBookScreen(), [](quenwick::BookPanel& book) { book.SetTitle(); });
}
void GameCanvas::BookGamepadLB() {
  WithBook(GetBookScreen(), [](quenwick::BookPanel& book) { book.GamepadLB(); });
}
void GameCanvas::BookGamepadRB() {
  WithBook(GetBookScreen(), [](quenwick::BookPanel& book) { book.GamepadRB(); });
}
void GameCanvas::BookGamepadLT() {
  WithBook(GetBookScreen(), [](quenwick::BookPanel& book) { book.GamepadLT(); });
}
void GameCanvas::BookGamepadRT() {
  WithBook(GetBookScreen(), [](quenwick::BookPanel& book) { book.GamepadRT(); });
}
quenwick::OpenedPathsPanel* GameCanvas::GetOpenedPathsScreen() const {
  return OpenedPathsPanel != nullptr ? OpenedPathsPanel->GetBehaviour<quenwick::OpenedPathsPanel>() : nullptr;
}
// The opened-paths panel's routed handlers: the panel acts, or the log says it is missing.
template <typename Call>
static void WithOpenedPaths(quenwick::OpenedPathsPanel* panel, Call call) {
  // Same contract as WithBook: the lambda runs at most once, before this returns, and not at all
  // when the panel is null.
  if (panel != nullptr) {
    call(*panel);
  } else {
    GameCanvas::MissingScreen("OpenedPathsPanel");
  }
}
void GameCanvas::OpenedPathsCloseButton() {
  WithOpenedPaths(GetOpenedPathsScreen(), [](quenwick::OpenedPathsPanel& panel) { panel.CloseButton(); });
}
void GameCanvas::OpenedPathsSetAllOpenedPaths() {
  WithOpenedPaths(GetOpenedPathsScreen(), [](quenwick::OpenedPathsPanel& panel) { panel.SetAllOpenedPaths(); });
}
void GameCanvas::OpenedPathsSetNewOpenedPaths() {
  WithOpenedPaths(GetOpenedPathsScreen(), [](quenwick::OpenedPathsPanel& panel) { panel.SetNewOpenedPaths(); });
}
quenwick::FinalPanel* GameCanvas::GetFinalScreen() const {
  return FinalPanel != nullptr ? FinalPanel->GetBehaviour<quenwick::FinalPanel>() : nullptr;
}
// A question and not a command, so a missing ending screen answers false without a log entry. It
// can be asked often without filling the log.
bool GameCanvas::FinalNextButtonShown() {
  const quenwick::FinalPanel* ending = GetFinalScreen();
  return ending != nullptr && ending->GetNextBtnActive();
}
void GameCanvas::FinalNextButton() {
  if (quenwick::FinalPanel* ending = GetFinalScreen()) {
    // The button's visibility is not tested again here; a caller that cares must ask
    // FinalNextButtonShown first.
    ending->NextButton();
  } else {
    MissingScreen("FinalPanel");
  }
}

// The event screen's handlers come in pairs, a question and an action. The question is false
// without a UIPanel, which lets the caller try another route for the same input.
bool GameCanvas::EventMapButtonUsable() { return UIPanel != nullptr && UIPanel->MapButtonUsable(); }
void GameCanvas::EventMapButton() {
  // Guards against a missing screen but not against an unusable button, so EventMapButtonUsable
  // has to be asked beforehand.
  if (UIPanel != nullptr) UIPanel->MapButton();
}
bool GameCanvas::EventBookButtonUsable() { return UIPanel != nullptr && UIPanel->BookButtonUsable(); }
void GameCanvas::EventBookButton(int tab) {
  // The tab number is handed on unchecked.
  if (UIPanel != nullptr) UIPanel->BookButton(tab);
}
bool GameCanvas::EventTitleShown() { return UIPanel != nullptr && UIPanel->TitleShown(); }
void GameCanvas::EventTitleButton() {
  if (UIPanel != nullptr) UIPanel->TitleButton();
}
bool GameCanvas::HoveredCardConsequencesReady() {
  return UIPanel != nullptr && UIPanel->HoveredCardConsequencesReady();
}
void GameCanvas::ShowHoveredCardConsequences() {
  // Readiness is not tested again at this level, so HoveredCardConsequencesReady should be asked
  // in the same step, before the hovered card can change.
  if (UIPanel != nullptr) UIPanel->ShowHoveredCardConsequences();
}
bool GameCanvas::ConsequencesPanelShown() { return UIPanel != nullptr && UIPanel->ConsequencesPanelShown(); }
void GameCanvas::HideConsequencesPanel() {
  if (UIPanel != nullptr) UIPanel->HideConsequencesPanel();
}
bool GameCanvas::EventHeroPanelSelected() { return UIPanel != nullptr && UIPanel->HeroPanelSelected(); }
void GameCanvas::EventLeaveHeroPanel() {
  if (UIPanel != nullptr) UIPanel->LeaveHeroPanel();
}
bool GameCanvas::EventBugPanelShown() {
  // The order matters: UIPanel is tested before its BugPanelScript is read, and that before its
  // node is asked for.
  return UIPanel != nullptr && UIPanel->BugPanelScript != nullptr &&
         UIPanel->BugPanelScript->GetNode()->ActiveInHierarchy();
}
void GameCanvas::EventCloseBugPanel() {
  // Repeating the question makes a close on a hidden or missing panel do nothing, and it also
  // proves both pointers on this line are set.
  if (EventBugPanelShown()) UIPanel->BugPanelScript->CloseButton();
}

}  // namespace quenwick
