#pragma once

#include <string>
#include <vector>

#include "core/state/GameManager.h"
#include "engine/scene/Behaviour.h"
#include "game/shell/ScreenServices.h"

namespace quenwick {

namespace engine {
class Image;
class Node;
class RichText;
class Text;
class Toggle;
}  // namespace engine

class TitleScript;

// The codex: five tabs of what the player has met (the characters, items and
// skills of this run; every title and every ending of the profile), laid out
// page by page, with the chosen entry's picture, name and description beside
// the grid. An earned title can be worn from here, and a reached ending
// replayed. The book is prepared on a tab (and an entry) before it is opened.
class BookPanel : public engine::Cloneable<BookPanel> {
 public:
  explicit BookPanel(ScreenServices& services) : _services(services) {}

  // Scene settings: the grids hold exactly this many entries.
  int MaxCountOnPage = 12;
  int MaxCountTitlesOnPage = 18;

  // Widgets filled by the scene assembly; a missing one is skipped.
  engine::Text* TabNameText = nullptr;
  engine::Text* NoGridObjectsText = nullptr;
  // The large grid (characters, items, skills, endings) carries the toggle group.
  engine::Node* Grid = nullptr;
  engine::Node* GridSmall = nullptr;
  engine::Node* SelectedObjectDetail = nullptr;
  engine::Image* SelectedObjectDetailIcon = nullptr;
  engine::Text* SelectedObjectNameText = nullptr;
  engine::RichText* SelectedObjectDescriptionText = nullptr;
  engine::Node* SetTitleButton = nullptr;
  engine::Node* ArrowsPanel = nullptr;
  engine::Text* PageNumText = nullptr;
  engine::Node* PreviousPageButton = nullptr;
  engine::Node* NextPageButton = nullptr;
  // One per BookTabs value, in order. Each toggle's target graphic is its
  // background, on a node of its own: hidden while the tab is the open one.
  std::vector<engine::Toggle*> Tabs;
  std::vector<TitleScript*> GridObjects;
  std::vector<TitleScript*> GridObjectsSmall;

  // Prepares the book to open on `tab` with entry `num` chosen (num > 0);
  // the titles tab chooses the worn title instead.
  void SetTabBookTabs(BookTabs tab, int num);
  // A tab's toggle changed.
  void SetTabNum(int tab);
  void SetNextPageButton(bool next);
  // Wears the title the detail shows.
  void SetTitle();
  void ReturnButton();
  // The pad: previous and next tab, previous and next page.
  void GamepadLT() { StepTab(-1); }
  void GamepadRT() { StepTab(+1); }
  void GamepadLB() { StepPage(-1); }
  void GamepadRB() { StepPage(+1); }

  void SetTab();
  void SetPageData();
  void SetPageNum();
  // An entry was chosen: its detail, or for an ending its replay.
  void SetDetail(int num, BookTabs bookTab);

  // The view state, for the tests and the state dump.
  BookTabs SelectedTab() const { return _selectedTab; }
  int CurrentPage() const { return _currentPage; }
  int MaxPages() const { return _maxPages; }
  int TitleNum() const { return _titleNum; }
  States OldGameState() const { return _oldGameState; }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void PlayClick();
  void StepTab(int step);
  void StepPage(int step);
  void ShowTabBackgrounds();
  void ShowDetail(const std::string& picture, const std::string& nameKey, const std::string& description);
  std::string HeroDescription(int hero) const;
  std::string LockedTitleDescription(int title) const;
  // Consumes the pending preselection of the open tab: the slot it names, or -1.
  int PreselectedSlot();
  bool* PendingFor(BookTabs tab);
  engine::Node* OpenTab() const;
  void StartFrom(engine::Node* control);
  // A control that hid while it was selected (a page arrow at the last page,
  // the title button once used) hands the selection on.
  void KeepSelectionShown();
  const std::vector<TitleScript*>& Slots() const;

  States _oldGameState = States::Game;
  BookTabs _selectedTab = BookTabs::Heroes;
  int _currentPage = 1;
  int _maxPages = 0;
  int _titleNum = 0;
  int _selectActiveNum = 0;
  bool _selectActiveHero = false;
  bool _selectActiveItem = false;
  bool _selectActiveSkill = false;
  bool _selectActiveTitle = false;
  int _currentTitle = 0;
  bool _dontShowDetail = false;
  ScreenServices& _services;
};

}  // namespace quenwick
