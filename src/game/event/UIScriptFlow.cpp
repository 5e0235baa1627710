/*
 * Steers the game screen from one event to the next and answers its menu, map, book, title and
 * death buttons. A next-event press is resolved in a fixed order: a pending bug restart, then
 * death, then chapter end, game final, map, and last the next event. Death takes two presses, with
 * _isDead remembering that the first has already put the death panel up. Run state is read from
 * the GameManager and SaveLoadScript statics, while sounds, panels and sprites go through
 * _services. Title changes run as a routine that fades the plate around the swap.
 */
#include "engine/app/Ramp.h"
#include "engine/ui/FadeGroup.h"
#include "game/event/BigCardScript.h"
#include "game/event/CardScript.h"
#include "game/event/ScreenRules.h"
#include "game/event/ScrollPanelScript.h"
#include "game/event/UIScript.h"

namespace quenwick {

namespace {

void Show(engine::Node* node, bool shown) {
  if (node != nullptr) node->SetActive(shown);
}

void PlayFlip(ScreenServices& services) {
  services.PlaySound(GameManager::SOUND_CARD_FLIP, GameManager::SOUND_CARD_FLIP_VOLUME);
}

void PlayClick(ScreenServices& services) {
  services.PlaySound(GameManager::SOUND_CLICK, GameManager::SOUND_CLICK_VOLUME);
}

}  // namespace

// Characteristic numbers start at 1 while Parameters starts at 0, so characteristic 3 is read from
// Parameters[2], and a 0 there ends the run. Only visible characteristics with IsDeath equal to 1
// count, and an immortal run never dies.
bool UIScript::DeathTest() const {
  const auto& table = GameManager::CharacteristicsText;
  const auto& run = SaveLoadScript::Nodes;
  if (!table || !run || run->Immortal) return false;
  for (const auto& [c, definition] : *table) {
    if (!screen::ListHas(run->VisibleParameters, c) || definition->IsDeath != 1) continue;
    const auto index = static_cast<size_t>(c - 1);
    if (c >= 1 && index < GameManager::Parameters.size() && GameManager::Parameters[index] <= 0) return true;
  }
  return false;
}

void UIScript::GoToMap() {
  GameManager::GameProcess = false;
  // The flag progress is replaced before the save, so the saved run carries the new list.
  SaveLoadScript::Nodes->FlagProgressData = NewStringList();
  SaveLoadScript::SaveGame(SaveLoadScript::Nodes, true);
  if (GameManager::MapType == MapTypes::ChapterMap) _services.SetMapReturnBtn(false);
  _services.DarknessGoMap();
}

void UIScript::RefreshSeenMarks() {
  if (!GetNode()->ActiveInHierarchy()) return;
  for (CardScript* card : Cards) {
    // A card turned to its result is skipped, so its face stays as it is.
    if (card == nullptr || !card->GetNode()->ActiveSelf() || card->GetIsResult()) continue;
    card->SetBGColor();
    card->ConsequencesButtonActive(true);
  }
}

void UIScript::NextEventButton(bool cardsReset) {
  // Hidden first on every path; ShowDeath shows it again because the restart needs a second press.
  Show(NextEventBtn, false);
  if (_bugRestart) {
    BugRestart();
    return;
  }
  const bool dead = DeathTest();
  if (!dead) {
    ScreenServices& services = _services;
    if (GameManager::ChapterEndNum > 0) {
      services.ChapterEnd();
    } else if (GameManager::GameFinalNum > 0) {
      services.GameFinal();
    } else if (GameManager::OpenMap) {
      GoToMap();
    } else {
      MapBtnInteractable(false);
      if (!cardsReset && !GameManager::DarknessBeforeEvent) PlayFlip(_services);
      // A big card still up is closed instead of setting the event here, and cardsReset is handed
      // on to it.
      if (GetBigCard() != nullptr && GetBigCard()->ActiveSelf()) {
        BigCard->CardClose(cardsReset);
      } else {
        SetEvent(false, cardsReset);
      }
    }
  } else if (!_isDead) {
    ShowDeath();
  } else {
    RestartAfterDeath();
  }
}

void UIScript::ShowDeath() {
  Show(NextEventBtn, true);
  PlayFlip(_services);
  if (ScrollHeroPanel != nullptr && ScrollHeroPanel->GetBool("Open")) {
    ScrollHeroPanel->SetTrigger("Scroll");
    ScrollHeroPanel->SetBool("Open", false);
  }
  _scrollOpen = false;
  if (ScrollPanel != nullptr) {
    ScrollPanel->SetBool("Open", false);
    ScrollPanel->SetTrigger("Scroll");
  }
  for (CardScript* card : Cards) {
    if (card != nullptr && card->GetNode()->ActiveSelf()) card->CardRotate(true);
  }
  RemoveAllItems();
  RemoveAllSkills();
  Show(DeathPanel, true);
  _isDead = true;
}

void UIScript::RestartAfterDeath() {
  // The count stops at 100: 99 still goes up, 100 stays.
  if (SaveLoadScript::Nodes->DieCount <= 99) ++SaveLoadScript::Nodes->DieCount;
  Show(DeathPanel, false);
  PlayFlip(_services);
  GameController::ResetSettings(false, GameManager::LastSaveNum);
  // Cleared only after ResetSettings, which therefore runs with the flag still up.
  _isDead = false;
}

void UIScript::BugRestart() {
  // Dropped before the reset, so the next press takes the ordinary route.
  _bugRestart = false;
  PlayFlip(_services);
  // Dealt as after a death: cards that were hidden come back posed.
  _isDead = true;
  GameController::ResetSettings(false, GameManager::LastSaveNum);
  _isDead = false;
}

// The panel's own button restarts exactly as the second press of the
// next-event button does: a restart that left the panel up (and the death
// uncounted) would cover the new run with the old death.
void UIScript::DeathButton() {
  PlayClick(_services);
  RestartAfterDeath();
}

void UIScript::MenuButton() {
  PlayClick(_services);
  _services.OpenMenu();
}

void UIScript::MapButton() {
  const auto& run = SaveLoadScript::Nodes;
  // With no opened path the press does nothing, not even click.
  if (!run || !run->OpenedPaths || run->OpenedPaths->empty()) return;
  PlayClick(_services);
  ScreenServices& services = _services;
  if (GameManager::MapType == MapTypes::ChapterMap) services.SetMapReturnBtn(true);
  services.OpenMapPanel();
}

void UIScript::BookButton(int tab) {
  PlayClick(_services);
  ScreenServices& services = _services;
  // A target left by SetBookTabAndObjectNum wins over the button's own tab, and either number is
  // enough: tab 0 with object 5 opens that object. It is not cleared here, so it holds until it is
  // set back to 0, 0.
  if (_bookTab != 0 || _bookObject != 0) {
    services.OpenBook(_bookTab, _bookObject);
  } else {
    services.OpenBook(tab, 0);
  }
}

void UIScript::SetBookTabAndObjectNum(int bookTab, int bookObject) {
  _bookTab = bookTab;
  _bookObject = bookObject;
}

void UIScript::TitleButton() {
  PlayClick(_services);
  ScreenServices& services = _services;
  if (BookBtn != nullptr && BookBtn->GetNode()->ActiveInHierarchy()) {
    services.OpenBook(static_cast<int>(BookTabs::Titles), 0);
  } else {
    services.OpenTitlesPanel();
  }
}

// A num of 0 or less means "show the last title earned". With LastTitle 4, nothing happens if
// TITLE_4 is already up; otherwise the plate is hidden and the routine runs with 4. With no last
// title either, NO_TITLE is put in place without a fade.
void UIScript::SetTitle(int num) {
  ScreenServices& services = _services;
  const int lastTitle = SaveLoadScript::NodesData ? SaveLoadScript::NodesData->LastTitle : 0;
  auto shows = [this](const std::string& name) {
    return TitleIcon != nullptr && TitleIcon->Picture != nullptr && TitleIcon->Picture->Name() == name;
  };
  if (num <= 0 && lastTitle <= 0) {
    if (shows("NO_TITLE")) return;
    engine::Sprite none = services.GetSprite("NO_TITLE");
    if (none == nullptr) {
      Show(Title, false);
      return;
    }
    if (TitleIcon != nullptr) TitleIcon->Picture = none;
    if (TitleName != nullptr) services.SetLocalizationKey(*TitleName, "NO_TITLE");
    return;
  }
  if (num <= 0) {
    if (shows("TITLE_" + screen::Num(lastTitle))) return;
    // Hiding the plate makes the routine skip its fade-out, so the old title is not seen again.
    Show(Title, false);
    if (!GetNode()->ActiveInHierarchy()) return;
    num = lastTitle;
  }
  if (Title != nullptr && GetNode()->ActiveInHierarchy()) StartRoutine(TitleRoutine(num));
}

engine::Routine UIScript::TitleRoutine(int num) {
  ScreenServices& services = _services;
  engine::FadeGroup* fade = Title->GetBehaviour<engine::FadeGroup>();
  if (Title->ActiveSelf() && fade != nullptr) {
    co_await engine::Ramp(0.1, engine::RampDirection::Falling, [fade](float alpha) { fade->Alpha = alpha; });
  }
  const std::string key = num <= 0 ? std::string("NO_TITLE") : "TITLE_" + screen::Num(num);
  if (num > 0 && !Title->ActiveSelf()) {
    // Made transparent before it is activated, so the plate does not flash at its former opacity.
    if (fade != nullptr) fade->Alpha = 0.0f;
    Title->SetActive(true);
  }
  if (TitleIcon != nullptr) TitleIcon->Picture = num <= 0 ? services.GetSprite(key) : services.GetIconOrStub(key);
  if (TitleName != nullptr) services.SetLocalizationKey(*TitleName, key);
  if (fade != nullptr) {
    co_await engine::Ramp(0.1, engine::RampDirection::Rising, [fade](float alpha) { fade->Alpha = alpha; });
  }
}

void UIScript::SetDeathFon(int num) {
  _fonEffectsActive.clear();
  // The animation to stop is the one shown now, as a layout compares it; the
  // number from the layout before would leave it running under the death.
  _fonAnimationOld = _fonAnimation;
  _fonAnimation = 0;
  // This call and the next take no arguments, so the fields above must be set first.
  SetFonEffect();
  SetFonAnimation();
  // Old and current numbers now both stand at 0, leaving no earlier animation on record.
  _fonAnimationOld = 0;
  ChangeBG(num);
}

}  // namespace quenwick
