// The book's tabs and pages: which entries a page shows and which is chosen.
#include "game/book/BookPanel.h"

#include <string>

#include "core/save/SaveLoadScript.h"
#include "engine/scene/Node.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/book/TitleScript.h"
#include "game/shell/SelectOnInput.h"
#include "game/shell/UIManager.h"

namespace quenwick {

namespace {

constexpr int TAB_COUNT = 5;

void Show(engine::Node* node, bool shown) {
  if (node != nullptr) node->SetActive(shown);
}

void Show(engine::Graphic* graphic, bool shown) {
  if (graphic != nullptr) Show(graphic->GetNode(), shown);
}

// The run's list a tab of met things shows; none for titles and endings.
IntList RunList(BookTabs tab) {
  const auto& run = SaveLoadScript::Nodes;
  if (!run) return nullptr;
  switch (tab) {
    case BookTabs::Heroes:
      return run->Characters;
    case BookTabs::Items:
      return run->Items;
    case BookTabs::Skills:
      return run->Skills;
    default:
      return nullptr;
  }
}

int Count(const IntList& list) { return list ? static_cast<int>(list->size()) : 0; }

int PagesFor(int count, int perPage) { return perPage > 0 && count > 0 ? (count + perPage - 1) / perPage : 0; }

// The entry's place in the list, counted from 1; 0 when it is not there.
int Position(const IntList& list, int num) {
  if (!list) return 0;
  for (std::size_t i = 0; i < list->size(); ++i) {
    if ((*list)[i] == num) return static_cast<int>(i) + 1;
  }
  return 0;
}

int TitlesCount() { return GameManager::TitlesText ? static_cast<int>(GameManager::TitlesText->size()) : 0; }
int FinalsCount() { return GameManager::GameFinalsText ? static_cast<int>(GameManager::GameFinalsText->size()) : 0; }
int LastTitle() { return SaveLoadScript::NodesData ? SaveLoadScript::NodesData->LastTitle : 0; }

void SwitchOff(TitleScript* entry) {
  if (engine::Toggle* toggle = entry->GetToggle()) toggle->SetIsOn(false);
}

// Fills the entries of one page: `fill` sets the entry for slot i and says
// whether the page has an entry there.
template <typename Fill>
void FillSlots(const std::vector<TitleScript*>& slots, int perPage, Fill fill) {
  const int shown = std::min(perPage, static_cast<int>(slots.size()));
  for (int i = 0; i < static_cast<int>(slots.size()); ++i) {
    TitleScript* entry = slots[static_cast<std::size_t>(i)];
    if (entry == nullptr) continue;
    const bool used = i < shown && fill(*entry, i);
    SwitchOff(entry);
    Show(entry->GetNode(), used);
  }
}

}  // namespace

void BookPanel::PlayClick() { _services.PlaySound(GameManager::SOUND_CLICK, GameManager::SOUND_CLICK_VOLUME); }

void BookPanel::OnEnable() {
  _currentTitle = LastTitle();
  _oldGameState = GameManager::GameState;
  GameManager::GameState = States::Book;
}

void BookPanel::OnDisable() {
  // The event screen beneath must not take this frame's press for a card.
  GameManager::MenuClosing = true;
  for (engine::Toggle* tab : Tabs) {
    if (tab == nullptr) continue;
    tab->SetIsOn(false);
    Show(tab->TargetGraphic, true);
  }
  // A title worn from the book is kept with the profile, once, as the book closes.
  if (SaveLoadScript::NodesData && LastTitle() != _currentTitle) SaveLoadScript::Save(nullptr, false, 0);
  if (_oldGameState == States::Map && GameManager::MapType == MapTypes::MovingPointsMap) {
    _services.MapSetButtonsEnabled();
  }
}

void BookPanel::ReturnButton() {
  PlayClick();
  UIManager::CloseInterface(GetNode());
  GameManager::GameState = _oldGameState;
}

void BookPanel::SetTabBookTabs(BookTabs tab, int num) {
  const int index = static_cast<int>(tab);
  // A tab number from outside the five opens the first, as a missing one does.
  if (index < 0 || index >= TAB_COUNT) tab = BookTabs::Heroes;
  _selectedTab = tab;
  _selectActiveNum = num;
  _selectActiveHero = tab == BookTabs::Heroes && num > 0;
  _selectActiveItem = tab == BookTabs::Items && num > 0;
  _selectActiveSkill = tab == BookTabs::Skills && num > 0;
  _selectActiveTitle = tab == BookTabs::Titles;
  const auto chosen = static_cast<std::size_t>(tab);
  for (std::size_t i = 0; i < Tabs.size(); ++i) {
    if (i != chosen && Tabs[i] != nullptr) Tabs[i]->SetIsOn(false);
  }
  if (chosen < Tabs.size() && Tabs[chosen] != nullptr && !Tabs[chosen]->IsOn()) {
    Tabs[chosen]->SetIsOn(true);
  } else {
    // Already open on that tab (or no toggle for it): lay it out all the same.
    _selectedTab = tab;
    ShowTabBackgrounds();
    SetTab();
  }
}

void BookPanel::SetTabNum(int tab) {
  if (tab < 0 || tab >= static_cast<int>(Tabs.size()) || Tabs[static_cast<std::size_t>(tab)] == nullptr) return;
  if (!Tabs[static_cast<std::size_t>(tab)]->IsOn()) return;
  if (GetNode()->ActiveInHierarchy()) {
    PlayClick();
  } else if (tab != static_cast<int>(_selectedTab)) {
    // While the book is being prepared only the tab it opens on counts.
    return;
  }
  _selectedTab = static_cast<BookTabs>(tab);
  ShowTabBackgrounds();
  SetTab();
}

void BookPanel::ShowTabBackgrounds() {
  for (std::size_t i = 0; i < Tabs.size(); ++i) {
    if (Tabs[i] != nullptr) Show(Tabs[i]->TargetGraphic, i != static_cast<std::size_t>(_selectedTab));
  }
}

void BookPanel::SetTab() {
  _currentPage = 1;
  Show(SelectedObjectDetail, false);
  auto* group = Grid != nullptr ? Grid->GetBehaviour<engine::ToggleGroup>() : nullptr;
  static const char* const NAMES[TAB_COUNT] = {"CHARACTERS", "ITEMS", "SKILLS", "TITLES", "FINALS"};
  static const char* const EMPTY[3] = {"NO_CHARACTERS", "NO_ITEMS", "NO_SKILLS"};
  const int tab = static_cast<int>(_selectedTab);
  TitleScript::SetKey(TabNameText, NAMES[tab]);
  int count = 0;
  bool large = false;
  if (_selectedTab == BookTabs::Titles) {
    count = TitlesCount();
    _maxPages = PagesFor(count, MaxCountTitlesOnPage);
    Show(NoGridObjectsText, false);
  } else if (_selectedTab == BookTabs::Endings) {
    count = FinalsCount();
    _maxPages = PagesFor(count, MaxCountOnPage);
    Show(NoGridObjectsText, false);
    // Choosing an ending plays it and lets go of it again.
    if (group != nullptr) group->AllowSwitchOff = true;
    large = true;
  } else {
    count = Count(RunList(_selectedTab));
    _maxPages = PagesFor(count, MaxCountOnPage);
    TitleScript::SetKey(NoGridObjectsText, EMPTY[tab]);
    Show(NoGridObjectsText, count == 0);
    if (group != nullptr) group->AllowSwitchOff = false;
    large = count > 0;
  }

  // The page of the entry the book opens on.
  if (bool* pending = PendingFor(_selectedTab); pending != nullptr && *pending) {
    const int position = Position(RunList(_selectedTab), _selectActiveNum);
    if (position > 0) {
      _currentPage = PagesFor(position, MaxCountOnPage);
    } else {
      // Gone from the list since (sold, forgotten): the first page, its first entry.
      *pending = false;
    }
  } else if (_selectedTab == BookTabs::Titles && _selectActiveTitle) {
    // A worn title past the table's end (an older story's profile) has no page.
    const int last = LastTitle();
    if (last <= 0 || last > count) {
      _selectActiveTitle = false;
    } else {
      _currentPage = PagesFor(last, MaxCountTitlesOnPage);
    }
  }
  SetPageData();
  // Shown once filled, so no entry shows (or asks for) the names of another tab.
  Show(Grid, large);
  Show(GridSmall, _selectedTab == BookTabs::Titles);
  if (_maxPages <= 1) {
    Show(ArrowsPanel, false);
    KeepSelectionShown();
  } else {
    SetPageNum();
    Show(ArrowsPanel, true);
  }
}

bool* BookPanel::PendingFor(BookTabs tab) {
  switch (tab) {
    case BookTabs::Heroes:
      return &_selectActiveHero;
    case BookTabs::Items:
      return &_selectActiveItem;
    case BookTabs::Skills:
      return &_selectActiveSkill;
    default:
      return nullptr;
  }
}

const std::vector<TitleScript*>& BookPanel::Slots() const {
  return _selectedTab == BookTabs::Titles ? GridObjectsSmall : GridObjects;
}

void BookPanel::SetPageData() {
  const int first = (_currentPage - 1);
  if (_selectedTab == BookTabs::Titles) {
    const int count = TitlesCount();
    FillSlots(GridObjectsSmall, MaxCountTitlesOnPage, [&](TitleScript& entry, int i) {
      const int number = first * MaxCountTitlesOnPage + i + 1;
      if (number > count) return false;
      entry.SetTitle(number, false);
      return true;
    });
  } else if (_selectedTab == BookTabs::Endings) {
    const int count = FinalsCount();
    _dontShowDetail = true;
    FillSlots(GridObjects, MaxCountOnPage, [&](TitleScript& entry, int i) {
      const int number = first * MaxCountOnPage + i + 1;
      if (number > count) return false;
      entry.SetEnding(number);
      return true;
    });
    _dontShowDetail = false;
    // Nothing is chosen here: choosing an ending plays it.
    TitleScript* firstEntry = GridObjects.empty() ? nullptr : GridObjects.front();
    const bool shown = firstEntry != nullptr && firstEntry->GetNode()->ActiveSelf();
    StartFrom(shown ? firstEntry->GetNode() : OpenTab());
    return;
  } else {
    const IntList list = RunList(_selectedTab);
    const int count = Count(list);
    FillSlots(GridObjects, MaxCountOnPage, [&](TitleScript& entry, int i) {
      const int position = first * MaxCountOnPage + i;
      if (position >= count) return false;
      const int num = (*list)[static_cast<std::size_t>(position)];
      if (_selectedTab == BookTabs::Heroes) {
        entry.SetCharacter(num);
      } else if (_selectedTab == BookTabs::Items) {
        entry.SetItem(num);
      } else {
        entry.SetSkill(num);
      }
      return true;
    });
  }

  const std::vector<TitleScript*>& slots = Slots();
  int slot = PreselectedSlot();
  if (slot < 0) slot = 0;
  TitleScript* entry = slot < static_cast<int>(slots.size()) ? slots[static_cast<std::size_t>(slot)] : nullptr;
  if (entry != nullptr && entry->GetNode()->ActiveSelf()) {
    if (engine::Toggle* toggle = entry->GetToggle()) toggle->SetIsOn(true);
    StartFrom(entry->GetNode());
  } else {
    StartFrom(OpenTab());
  }
}

int BookPanel::PreselectedSlot() {
  int position = 0;
  int perPage = MaxCountOnPage;
  if (_selectedTab == BookTabs::Titles) {
    if (!_selectActiveTitle) return -1;
    _selectActiveTitle = false;
    position = LastTitle();
    perPage = MaxCountTitlesOnPage;
  } else {
    bool* pending = PendingFor(_selectedTab);
    if (pending == nullptr || !*pending) return -1;
    *pending = false;
    position = Position(RunList(_selectedTab), _selectActiveNum);
  }
  if (position <= 0 || perPage <= 0) return -1;
  const int k = position % perPage;
  return k > 0 ? k - 1 : perPage - 1;
}

engine::Node* BookPanel::OpenTab() const {
  const auto tab = static_cast<std::size_t>(_selectedTab);
  return tab < Tabs.size() && Tabs[tab] != nullptr ? Tabs[tab]->GetNode() : nullptr;
}

// Where the keys and a pad start on this page: the chosen entry. With the pad
// in use it is selected at once; a pointer or keyboard player keeps what is
// selected, and the first push starts from here.
void BookPanel::StartFrom(engine::Node* control) {
  if (auto* select = GetNode()->GetBehaviour<SelectOnInput>()) select->selectedObject = control;
  // A book being prepared is shown afterwards, and its opening selects this.
  if (!GetNode()->ActiveInHierarchy()) return;
  auto* events = engine::EventSystem::Current();
  if (events == nullptr) return;
  events->FirstSelected = control;
  if (SelectOnInput::IsGamepadInterface) events->SetSelected(control);
}

void BookPanel::SetPageNum() {
  if (PageNumText != nullptr) PageNumText->Content = std::to_string(_currentPage) + "/" + std::to_string(_maxPages);
  Show(PreviousPageButton, _currentPage > 1);
  Show(NextPageButton, _currentPage < _maxPages);
  KeepSelectionShown();
}

void BookPanel::KeepSelectionShown() {
  auto* events = engine::EventSystem::Current();
  if (events == nullptr || !GetNode()->ActiveInHierarchy()) return;
  engine::Node* lost = events->Selected();
  if (lost == nullptr || !SelectOnInput::Unusable(lost)) return;
  bool ours = false;
  for (const engine::Node* node = lost; node != nullptr && !ours; node = node->Parent()) ours = node == GetNode();
  if (!ours) return;
  // The other arrow, else the chosen entry, else the open tab.
  std::vector<engine::Node*> candidates;
  if (lost == NextPageButton) candidates.push_back(PreviousPageButton);
  if (lost == PreviousPageButton) candidates.push_back(NextPageButton);
  for (TitleScript* entry : Slots()) {
    engine::Toggle* toggle = entry != nullptr ? entry->GetToggle() : nullptr;
    if (toggle != nullptr && toggle->IsOn()) candidates.push_back(entry->GetNode());
  }
  candidates.push_back(OpenTab());
  for (engine::Node* candidate : candidates) {
    if (!SelectOnInput::Unusable(candidate)) {
      events->SetSelected(candidate);
      return;
    }
  }
}

void BookPanel::SetNextPageButton(bool next) {
  const int page = _currentPage + (next ? 1 : -1);
  if (page < 1 || page > _maxPages) return;
  _currentPage = page;
  SetPageData();
  SetPageNum();
}

void BookPanel::StepPage(int step) {
  if (ArrowsPanel == nullptr || !ArrowsPanel->ActiveSelf()) return;
  engine::Node* arrow = step < 0 ? PreviousPageButton : NextPageButton;
  if (arrow == nullptr || !arrow->ActiveSelf()) return;
  PlayClick();
  _currentPage += step;
  SetPageData();
  SetPageNum();
}

void BookPanel::StepTab(int step) {
  const int tab = static_cast<int>(_selectedTab) + step;
  if (tab < 0 || tab >= TAB_COUNT || tab >= static_cast<int>(Tabs.size())) return;
  engine::Toggle* toggle = Tabs[static_cast<std::size_t>(tab)];
  if (toggle == nullptr) return;
  PlayClick();
  toggle->SetIsOn(true);
  Show(toggle->TargetGraphic, false);
}

}  // namespace quenwick
