// The root canvas's side of the screens: the rules' calls passed on to the
// event screen, and the handlers the interface stack routes input to. Screens
// that are not built yet are reported missing instead of doing something else.
#include "core/state/GameManager.h"
#include "game/book/BookPanel.h"
#include "game/book/TitlePanel.h"
#include "game/endings/FinalPanel.h"
#include "game/map/MapMovingPointsPanel.h"
#include "game/menus/MainScreenScript.h"
#include "game/menus/SettingsScript.h"
#include "game/shell/GameCanvas.h"

namespace quenwick {

void GameCanvas::AddItem(int num) {
  if (_eventScreen) _eventScreen->AddItem(num);
}
void GameCanvas::RemoveItem(int num) {
  if (_eventScreen) _eventScreen->RemoveItem(num);
}
void GameCanvas::RemoveAllItems() {
  if (_eventScreen) _eventScreen->RemoveAllItems();
}
void GameCanvas::AddSkill(int num) {
  if (_eventScreen) _eventScreen->AddSkill(num);
}
void GameCanvas::RemoveSkill(int num) {
  if (_eventScreen) _eventScreen->RemoveSkill(num);
}
void GameCanvas::RemoveAllSkills() {
  if (_eventScreen) _eventScreen->RemoveAllSkills();
}
void GameCanvas::UpdateParameters() {
  if (_eventScreen) _eventScreen->UpdateParameters();
}
void GameCanvas::SetTitle(int num) {
  if (_eventScreen) _eventScreen->SetTitle(num);
}
bool GameCanvas::BookButtonActive() { return _eventScreen && _eventScreen->BookButtonActive(); }
void GameCanvas::SetBookTabAndObjectNum(int bookTab, int bookObject) {
  if (_eventScreen) _eventScreen->SetBookTabAndObjectNum(bookTab, bookObject);
}
void GameCanvas::BookButtonTrigger(const std::string& trigger) {
  if (_eventScreen) _eventScreen->BookButtonTrigger(trigger);
}
void GameCanvas::SetEvent(bool first, bool cardsReset) {
  if (_eventScreen) _eventScreen->SetEvent(first, cardsReset);
}

void GameCanvas::MainMenuExit() {
  auto* menu = MainMenuPanel != nullptr ? MainMenuPanel->GetBehaviour<MainScreenScript>() : nullptr;
  if (menu != nullptr) {
    menu->ExitButton();
  } else {
    MissingScreen("MainMenuPanel");
  }
}
bool GameCanvas::SettingsShown() { return SettingsPanel != nullptr && SettingsPanel->ActiveInHierarchy(); }
SettingsScript* GameCanvas::GetSettingsScreen() const {
  return SettingsPanel != nullptr ? SettingsPanel->GetBehaviour<SettingsScript>() : nullptr;
}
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
void GameCanvas::OpenPauseMenu() { OpenPanel(MenuPanel, "MenuPanel"); }
void GameCanvas::MapChaptersReturnButton() { MissingScreen("MapChaptersPanel"); }
quenwick::MapMovingPointsPanel* GameCanvas::GetMapScreen() const {
  return MapMovingPointsPanel != nullptr ? MapMovingPointsPanel->GetBehaviour<quenwick::MapMovingPointsPanel>()
                                         : nullptr;
}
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
  if (book != nullptr) {
    call(*book);
  } else {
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
void GameCanvas::OpenedPathsCloseButton() { MissingScreen("OpenedPathsPanel"); }
void GameCanvas::OpenedPathsSetAllOpenedPaths() { MissingScreen("OpenedPathsPanel"); }
void GameCanvas::OpenedPathsSetNewOpenedPaths() { MissingScreen("OpenedPathsPanel"); }
quenwick::FinalPanel* GameCanvas::GetFinalScreen() const {
  return FinalPanel != nullptr ? FinalPanel->GetBehaviour<quenwick::FinalPanel>() : nullptr;
}
bool GameCanvas::FinalNextButtonShown() {
  const quenwick::FinalPanel* ending = GetFinalScreen();
  return ending != nullptr && ending->GetNextBtnActive();
}
void GameCanvas::FinalNextButton() {
  if (quenwick::FinalPanel* ending = GetFinalScreen()) {
    ending->NextButton();
  } else {
    MissingScreen("FinalPanel");
  }
}

bool GameCanvas::EventMapButtonUsable() { return _eventScreen && _eventScreen->MapButtonUsable(); }
void GameCanvas::EventMapButton() {
  if (_eventScreen) _eventScreen->MapButton();
}
bool GameCanvas::EventBookButtonUsable() { return _eventScreen && _eventScreen->BookButtonUsable(); }
void GameCanvas::EventBookButton(int tab) {
  if (_eventScreen) _eventScreen->BookButton(tab);
}
bool GameCanvas::EventTitleShown() { return _eventScreen && _eventScreen->TitleShown(); }
void GameCanvas::EventTitleButton() {
  if (_eventScreen) _eventScreen->TitleButton();
}
bool GameCanvas::HoveredCardConsequencesReady() {
  return GameManager::HoveredCardNum >= 0 && _eventScreen && _eventScreen->HoveredCardConsequencesReady();
}
void GameCanvas::ShowHoveredCardConsequences() {
  if (_eventScreen) _eventScreen->ShowHoveredCardConsequences();
}
bool GameCanvas::ConsequencesPanelShown() { return _eventScreen && _eventScreen->ConsequencesPanelShown(); }
void GameCanvas::HideConsequencesPanel() {
  if (_eventScreen) _eventScreen->HideConsequencesPanel();
}

}  // namespace quenwick
