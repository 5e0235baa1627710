/*
 * Chooses which event the scroll tells and who speaks it, then fills in the text, the portrait and
 * the name. SetText settles the two numbers and SetEvent shows them, so SetText has to run first;
 * the scroll's clip sees to that through Open. The first showing after enabling opens the portrait
 * without rolling it, and later ones roll it.
 */
#include "game/event/ScrollPanelScript.h"

#include <numeric>
#include <string>

#include "core/l10n/Localize.h"
#include "engine/scene/Node.h"
#include "game/event/ScreenRules.h"
#include "game/event/ScrollHeroPanelScript.h"

namespace quenwick {

namespace {

int32_t Sum(const std::vector<int32_t>& cards) { return std::accumulate(cards.begin(), cards.end(), 0); }

// The mini-game's event texts carry two numbers: {0} and {1}.
std::string FormatTwo(std::string text, int32_t first, int32_t second) {
  const std::string values[2] = {std::to_string(first), std::to_string(second)};
  for (int i = 0; i < 2; ++i) {
    const std::string placeholder = "{" + std::to_string(i) + "}";
    // The search goes on behind the inserted digits, so a placeholder may stand in the text
    // several times.
    for (size_t at = text.find(placeholder); at != std::string::npos;
         at = text.find(placeholder, at + values[i].size())) {
      text.replace(at, placeholder.size(), values[i]);
    }
  }
  return text;
}

// A hero's name is known when the run says so, else when the character table does.
bool HeroKnown(int32_t hero) {
  const auto& run = SaveLoadScript::Nodes;
  if (run && run->HeroKnown) {
    const auto found = run->HeroKnown->find(hero);
    // The run's entry wins even when it says unknown. The table is asked only if the run has none
    // for this hero, and a hero found in neither counts as known.
    if (found != run->HeroKnown->end()) return found->second == 1;
  }
  const auto& characters = GameManager::CharactersText;
  if (characters) {
    const auto found = characters->find(hero);
    if (found != characters->end()) return found->second == 1;
  }
  return true;
}

}  // namespace

void ScrollPanelScript::Awake() {
  if (EventText != nullptr) EventText->Content.clear();
}

void ScrollPanelScript::OnEnable() {
  _first = true;
  // Here the text is shown straight away from the numbers already held, without waiting for the
  // clip.
  if (GameManager::MapType == MapTypes::ChapterMap) SetEvent();
}

bool ScrollPanelScript::ReceiveAnimationEvent(const engine::AnimationEvent& event) {
  if (event.Function == "Open") {
    Open();
  } else if (event.Function == "SetEvent") {
    SetEvent();
  } else if (event.Function == "Opened") {
    Opened();
  } else {
    return false;
  }
  return true;
}

ScrollHeroPanelScript* ScrollPanelScript::Portrait() const {
  return ScrollHeroPanel != nullptr ? ScrollHeroPanel->GetNode()->GetBehaviour<ScrollHeroPanelScript>() : nullptr;
}

void ScrollPanelScript::SetText() {
  _heroImg = 0;
  // A battle event comes before the random ones, and the last pending random event before the
  // story's current one. With none of them the old number stays. A battle event names no speaker,
  // so the hero starts from 0.
  if (GameManager::BattleEventNum < 1) {
    const auto& pending = GameManager::RandomEventNums;
    if (pending.empty() && GameManager::CurrentEventNum > 0) {
      _eventNum = GameManager::CurrentEventNum;
    } else if (!pending.empty()) {
      _eventNum = pending.back();
    }
    if (auto event = screen::FindEvent(_eventNum)) _heroImg = event->Hero;
  } else {
    _eventNum = GameManager::BattleEventNum;
  }
  const auto& run = SaveLoadScript::Nodes;
  // The swap is looked up once and not followed further: with 3 to 5 and 5 to 8 in the table, hero
  // 3 becomes 5.
  if (run && run->HeroChange) {
    const auto found = run->HeroChange->find(_heroImg);
    if (found != run->HeroChange->end()) _heroImg = found->second;
  }
}

void ScrollPanelScript::UpdateName() {
  if (_heroImg <= 0 || ScrollHeroName == nullptr) return;
  const std::string hero = std::to_string(_heroImg);
  screen::UsePlayersFont(_services.Fonts(), ScrollHeroName->Font);
  // An unknown hero 3 is shown under HERO_UNKNOWN_3 instead of HERO_3.
  _services.SetLocalizationKey(*ScrollHeroName, HeroKnown(_heroImg) ? "HERO_" + hero : "HERO_UNKNOWN_" + hero);
}

void ScrollPanelScript::SetEvent() {
  UpdateText();
  if (_heroImg > 0) {
    if (ScrollHeroPanelScript* portrait = Portrait()) portrait->SetHero(_heroImg);
    UpdateName();
    if (ScrollHeroPanel != nullptr) {
      if (!_first) ScrollHeroPanel->SetTrigger("Scroll");
      ScrollHeroPanel->SetBool("Open", true);
    }
  } else if (_first && ScrollHeroPanel != nullptr && ScrollHeroPanel->GetBool("Open")) {
    ScrollHeroPanel->SetBool("Open", false);
  }
  _first = false;
}

void ScrollPanelScript::UpdateText() {
  if (_eventNum <= 0) return;
  const std::string key = "EVENT_" + std::to_string(_eventNum);
  // An event without a text leaves the previous one on the scroll.
  if (!Localize::containsLocalizationKey(key)) return;
  std::string text = Localize::getLocalization(key);
  if (GameManager::Game21) {
    const auto& player = GameManager::Game21PlayerCards;
    const auto& enemy = GameManager::Game21EnemyCards;
    // Until the enemy has cards, the text gets the player's last card and total: 10 and 7 give 7
    // and 17. After that it gets the two totals.
    if (enemy.empty()) {
      text = FormatTwo(text, player.empty() ? 0 : player.back(), Sum(player));
    } else {
      text = FormatTwo(text, Sum(player), Sum(enemy));
    }
  }
  if (EventText == nullptr) return;
  const auto& fonts = _services.RichTextFonts();
  const int fontNum = SaveLoadScript::NodesData ? SaveLoadScript::NodesData->FontNum : 0;
  if (fontNum >= 0 && static_cast<size_t>(fontNum) < fonts.size())
    EventText->Font = fonts[static_cast<size_t>(fontNum)];
  EventText->Content = text;
}

void ScrollPanelScript::Open() {
  // The flag stays up until the clip reaches Opened, and GetScrollOpening reports it meanwhile.
  _opening = true;
  SetText();
}

void ScrollPanelScript::Opened() { _opening = false; }

}  // namespace quenwick
