/*
 * Shows the titles table in pages of numbered entries. Opening the panel remembers the game state,
 * starts at page one and fills the grid; the two arrow handlers move the page, update which arrows
 * can be pressed and fill it again. FillPage reuses the grid's children and copies the template
 * only where one is lacking. ReturnButton closes the panel and puts the remembered state back.
 */
#include "game/book/TitlePanel.h"

#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "game/book/TitleScript.h"
#include "game/shell/UIManager.h"

namespace quenwick {

namespace {
int TitlesCount() { return GameManager::TitlesText ? static_cast<int>(GameManager::TitlesText->size()) : 0; }
}  // namespace

void TitlePanel::PlayClick() { _services.PlaySound(GameManager::SOUND_CLICK, GameManager::SOUND_CLICK_VOLUME); }

// The titles table is read once, before any screen wakes: its page count holds.
void TitlePanel::Awake() { _pagesCount = (TitlesCount() + TITLES_ON_PAGE - 1) / TITLES_ON_PAGE; }

void TitlePanel::OnEnable() {
  _oldGameState = GameManager::GameState;
  GameManager::GameState = States::Titles;
  _page = 1;
  if (PreviousBtn != nullptr) PreviousBtn->SetInteractable(false);
  // With one page or none, both arrows start disabled.
  if (NextBtn != nullptr) NextBtn->SetInteractable(_page < _pagesCount);
  FillPage();
}

void TitlePanel::OnDisable() {
  // The event screen beneath must not take this frame's press for a card.
  GameManager::MenuClosing = true;
}

void TitlePanel::FillPage() {
  if (Grid == nullptr) return;
  const int count = TitlesCount();
  for (int i = 0; i < TITLES_ON_PAGE; ++i) {
    // Titles count from 1, so page 2 starts at (2 - 1) * 18 + 0 + 1 = 19. With 20 titles it shows
    // 19 and 20 and hides any later children.
    const int number = (_page - 1) * TITLES_ON_PAGE + i + 1;
    const auto index = static_cast<std::size_t>(i);
    engine::Node* entry = index < Grid->ChildCount() ? Grid->Child(index) : nullptr;
    if (number > count) {
      if (entry != nullptr) entry->SetActive(false);
      continue;
    }
    if (entry == nullptr) {
      if (EntryTemplate == nullptr) return;
      entry = EntryTemplate->Clone(Grid);
    }
    // A reused entry may have been hidden by a shorter page.
    entry->SetActive(true);
    if (auto* title = entry->GetBehaviour<TitleScript>()) title->SetTitle(number, true);
  }
}

void TitlePanel::NextButton() {
  if (_page >= _pagesCount) return;
  PlayClick();
  ++_page;
  if (PreviousBtn != nullptr) PreviousBtn->SetInteractable(true);
  // The page has already moved, so this disables the arrow on arriving at the last page.
  if (_page >= _pagesCount && NextBtn != nullptr) NextBtn->SetInteractable(false);
  FillPage();
}

void TitlePanel::PreviousButton() {
  if (_page <= 1) return;
  PlayClick();
  --_page;
  if (NextBtn != nullptr) NextBtn->SetInteractable(true);
  if (_page <= 1 && PreviousBtn != nullptr) PreviousBtn->SetInteractable(false);
  FillPage();
}

void TitlePanel::ReturnButton() {
  PlayClick();
  UIManager::CloseInterface(GetNode());
  GameManager::GameState = _oldGameState;
}

void TitlePanel::RemapReferences(const engine::CloneMap& map) {
  map.Remap(Grid);
  map.Remap(EntryTemplate);
  map.Remap(NextBtn);
  map.Remap(PreviousBtn);
}

}  // namespace quenwick
