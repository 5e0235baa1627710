/*
 * Runs the event screen: wires the cards and panels to itself, resets what is shown each time the
 * screen appears, and moves the run on to its next event. SetEvent draws a battle or random event
 * when one is due, records the checkpoint, applies the event's entry effects, and then goes on to
 * SetEvent2 at once, after a pause, or hands over to the darkness service. These steps talk to
 * each other through GameManager's shared fields, so their order matters.
 */
#include "game/event/UIScript.h"

#include "core/log/Log.h"
#include "core/rules/RandomSource.h"
#include "engine/ui/FadeGroup.h"
#include "game/event/BigCardScript.h"
#include "game/event/BugPanel.h"
#include "game/event/CardScript.h"
#include "game/event/DeathPanelScript.h"
#include "game/event/ScreenRules.h"
#include "game/event/ScrollHeroPanelScript.h"
#include "game/event/ScrollPanelScript.h"

namespace quenwick {

namespace {

void Show(engine::Node* node, bool shown) {
  if (node != nullptr) node->SetActive(shown);
}

// Numbers 4 and 9 become "4#9"; an empty list becomes an empty string.
std::string JoinNumbers(const std::vector<int32_t>& numbers) {
  std::string text;
  for (size_t i = 0; i < numbers.size(); ++i) {
    if (i > 0) text += "#";
    text += std::to_string(numbers[i]);
  }
  return text;
}

// A uniform pick among the candidates, or 0 when there is none.
int32_t DrawEvent(int32_t eventType, const std::vector<int32_t>& done) {
  std::vector<int32_t> candidates;
  if (GameManager::GameEventsText) {
    for (const auto& [num, event] : *GameManager::GameEventsText) {
      // Events already done are left out, so a type can run dry, and the caller must expect the 0
      // that follows.
      if (event->EventType == eventType && std::find(done.begin(), done.end(), num) == done.end()) {
        candidates.push_back(num);
      }
    }
  }
  if (candidates.empty()) return 0;
  // The size is passed as the upper end, which relies on Range leaving that end out: three
  // candidates need an index from 0 to 2.
  const int32_t index = RandomSource::Current().Range(0, static_cast<int32_t>(candidates.size()));
  return candidates[static_cast<size_t>(index)];
}

}  // namespace

void UIScript::Awake() {
  // The screen comes back from the map as it was left: a waiting card stays
  // turned away and the scroll stays open, so their animators keep their
  // state while hidden. The big card grows in anew each time it is shown.
  auto keepState = [](engine::Animator* animator) {
    if (animator != nullptr) animator->KeepStateOnDisable = true;
  };
  keepState(ScrollPanel);
  keepState(ScrollHeroPanel);
  for (size_t i = 0; i < Cards.size(); ++i) {
    if (Cards[i] == nullptr) continue;
    keepState(Cards[i]->GetNode()->GetBehaviour<engine::Animator>());
    // A link that is already set is kept; this fills in the empty ones, here and for the panels
    // below.
    if (Cards[i]->UIPanel == nullptr) Cards[i]->UIPanel = this;
    // The first card keeps its state, and the others start hidden.
    if (i >= 1) Cards[i]->GetNode()->SetActive(false);
  }
  if (BigCard != nullptr) {
    if (BigCard->UIPanel == nullptr) BigCard->UIPanel = this;
    BigCard->GetNode()->SetActive(false);
  }
  if (DeathPanel != nullptr) {
    if (auto* death = DeathPanel->GetBehaviour<DeathPanelScript>(); death != nullptr && death->UIPanel == nullptr) {
      death->UIPanel = this;
    }
  }
  if (ScrollHeroPanel != nullptr) {
    if (auto* portrait = ScrollHeroPanel->GetNode()->GetBehaviour<ScrollHeroPanelScript>();
        portrait != nullptr && portrait->UIPanel == nullptr) {
      portrait->UIPanel = this;
    }
  }
  if (BackgroundNew != nullptr) BackgroundNew->GetNode()->SetActive(false);
  Show(NextEventBtn, false);
  GameManager::ControlBlocked = false;
}

void UIScript::OnEnable() {
  ScreenServices& services = _services;
  _oldLocation = 0;
  GameManager::GameProcess = true;
  _isDead = false;
  Show(DeathPanel, false);
  services.ShowTopUIPanel(true);
  GameManager::AnswerBigCard = false;
  if (BigCard != nullptr) BigCard->GetNode()->SetActive(false);
  Show(ConsequencesPanel, false);
  const auto& run = SaveLoadScript::Nodes;
  if (GameManager::MapType == MapTypes::ChapterMap) {
    // On the chapter map the map button and the title wait for path 2 to be opened. The book
    // button is hidden there, which also stops the portrait from opening the book.
    const bool pathTwo = run && screen::ListHas(run->OpenedPaths, 2);
    if (MapBtn != nullptr) MapBtn->GetNode()->SetActive(pathTwo);
    Show(Title, pathTwo);
    if (BookBtn != nullptr) BookBtn->GetNode()->SetActive(false);
  } else {
    if (MapBtn != nullptr) MapBtn->GetNode()->SetActive(false);
    if (BookBtn != nullptr) BookBtn->GetNode()->SetActive(true);
    const auto& profile = SaveLoadScript::NodesData;
    Show(Title, profile && profile->Titles && !profile->Titles->empty());
  }
  if (Background != nullptr) {
    if (auto* fade = Background->GetNode()->GetBehaviour<engine::FadeGroup>()) fade->Alpha = 1.0f;
  }
  Show(UsedItemPanel, false);
  GameManager::GameState = States::Game;
  if (GameManager::ItemsAndSkillsOnInterface) {
    // This hides an empty strip but does not switch a filled one on, so a strip with icons keeps
    // the state it had.
    if (ItemsPanel != nullptr && ItemsPanel->ChildCount() == 0) ItemsPanel->SetActive(false);
    if (SkillsPanel != nullptr && SkillsPanel->ChildCount() == 0) SkillsPanel->SetActive(false);
  } else {
    Show(ItemsPanel, false);
    Show(SkillsPanel, false);
  }
}

void UIScript::OnDisable() {
  GameManager::GameProcess = false;
  // The background numbers go back to 0 together, the shared one and the screen's own, so no
  // location or effect is remembered from before the screen was hidden.
  GameManager::CurrentFonNum = 0;
  _location = _oldLocation = 0;
  HideFonEffects();
  _fonAnimation = _fonAnimationOld = 0;
  // A cross-fade cut short by hiding the screen leaves the incoming set behind.
  CutCrossFade();
  UnhoverAll();
  _services.ShowTopUIPanel(false);
}

void UIScript::SetEvent(bool first, bool cardsReset) {
  // Everything below writes into the run's record, so without one the call ends before any shared
  // state is touched.
  if (!SaveLoadScript::Nodes) {
    Log::Error("Экран события: нет записи забега, играть нечего");
    return;
  }
  NodesV2& run = *SaveLoadScript::Nodes;
  GameManager::HoveredCardNum = -1;
  if (first) {
    // With the previous number at 0, a current event above 0 counts as new further down, and its
    // entry effects are applied.
    GameManager::PreviousEventNum = 0;
    Show(NextEventBtn, false);
  }

  // A battle goes before random events and draws when no battle event is standing. A count of 3
  // drops to 2 with the draw, and the finished list, cleared as the battle begins, keeps an event
  // from coming twice in it.
  if (GameManager::BattleEventCount > 0 && GameManager::BattleEventNum == 0) {
    if (!GameManager::BattleEvent) {
      GameManager::BattleEvent = true;
      GameManager::FinishedBattleEvents.clear();
    }
    --GameManager::BattleEventCount;
    GameManager::BattleEventNum = DrawEvent(GameManager::BattleEventType, GameManager::FinishedBattleEvents);
    if (GameManager::BattleEventNum != 0) GameManager::FinishedBattleEvents.push_back(GameManager::BattleEventNum);
    // When the type has run dry the battle flag drops, so the next battle draw starts with a
    // cleared list.
    if (GameManager::BattleEventNum < 1) GameManager::BattleEvent = false;
  } else if (GameManager::BattleEventNum == 0 && GameManager::RandomEventsCount > 0 &&
             GameManager::RandomEventNums.empty()) {
    // Forgetting the previous random event makes the drawn one count as new when the entry effects
    // are chosen.
    GameManager::PreviousRandomEventNum = 0;
    // The count is spent even if nothing is found. The list of finished events belongs to the run,
    // so a drawn event is not drawn again while it stays listed there.
    --GameManager::RandomEventsCount;
    if (!run.FinishedRandomEvents) run.FinishedRandomEvents = NewIntList();
    const int32_t drawn = DrawEvent(GameManager::RandomEventsType, *run.FinishedRandomEvents);
    if (drawn != 0) {
      GameManager::RandomEventNums.push_back(drawn);
      run.FinishedRandomEvents->push_back(drawn);
    }
  }

  // The strings carry no names, so their order is what tells them apart. They are gathered after
  // the draws, so the record already holds the event just drawn.
  run.FlagProgressData = std::make_shared<std::vector<std::string>>(
      std::vector<std::string>{screen::Num(GameManager::CurrentEventNum), screen::Num(GameManager::BattleEventCount),
                               screen::Num(GameManager::BattleEventType), screen::Num(GameManager::BattleEventNum),
                               screen::Num(GameManager::RandomEventsCount), screen::Num(GameManager::RandomEventsType),
                               JoinNumbers(GameManager::RandomEventNums), JoinNumbers(GameManager::MusicTracks)});

  GameManager::CheckpointChapterNum = GameManager::ChapterNum;
  // The parameters go into the run before the checkpoint is made from it, and both steps come
  // before ApplyEffects, so the checkpoint's parameters are those from before the event's entry
  // effects.
  run.Parameters = std::make_shared<std::vector<int32_t>>(GameManager::Parameters);
  SaveLoadScript::MapCheckpointNodes = std::make_shared<NodesV2>(run);

  // The entry stays null when a random or story event is the same as the previous one, so calling
  // again for it does not apply its effects twice. While random events are pending, the story's
  // current event is not considered.
  std::shared_ptr<GameEvents> entry;
  if (GameManager::BattleEventNum >= 1) {
    entry = screen::FindEvent(GameManager::BattleEventNum);
  } else if (!GameManager::RandomEventNums.empty()) {
    if (GameManager::PreviousRandomEventNum != GameManager::RandomEventNums.back()) {
      entry = screen::FindEvent(GameManager::RandomEventNums.back());
    }
  } else if (GameManager::PreviousEventNum != GameManager::CurrentEventNum) {
    entry = screen::FindEvent(GameManager::CurrentEventNum);
  }
  if (entry) screen::ApplyEffects(entry->Stats);

  // The pause wins when both flags are set. On the darkness way SetEvent2 is not called from here;
  // the service takes over with the given time and delay.
  if (GameManager::PauseBeforeEvent) {
    StartRoutine(DalayedEvent(first, cardsReset));
  } else if (GameManager::DarknessBeforeEvent) {
    _services.DarknessBeforeEvent(GameManager::DarknessBeforeEventTime, GameManager::DarknessBeforeEventDelay, true);
  } else {
    SetEvent2(first, cardsReset);
  }
}

engine::Routine UIScript::DalayedEvent(bool first, bool cardsReset) {
  CloseScroll();
  for (CardScript* card : Cards) {
    if (card == nullptr || !card->GetNode()->ActiveSelf()) continue;
    engine::Animator* animator = card->GetAnimator();
    if (animator == nullptr) animator = card->GetNode()->GetBehaviour<engine::Animator>();
    // A card already turned away is passed over, since it has nothing left to close.
    if (animator != nullptr && !animator->GetBool("Closed")) animator->SetTrigger("Close");
  }
  co_await engine::WaitSeconds{GameManager::PauseSeconds};
  for (CardScript* card : Cards) {
    if (card == nullptr || !card->GetNode()->ActiveSelf()) continue;
    auto* animator = card->GetNode()->GetBehaviour<engine::Animator>();
    // A card that is closed by now has its trigger withdrawn, so no leftover request to close
    // outlasts the pause.
    if (animator != nullptr && animator->GetBool("Closed")) animator->ResetTrigger("Close");
  }
  SetEvent2(first, cardsReset);
  // The flag is lowered last, so it is still up while SetEvent2 runs.
  GameManager::PauseBeforeEvent = false;
}

void UIScript::CloseScroll() {
  // The scroll stays open while the event is the same. The card game is the exception: its text
  // carries the card totals, which change under one event number.
  if (GameManager::PreviousEventNum == GameManager::CurrentEventNum && !GameManager::Game21) return;
  if (ScrollHeroPanel != nullptr && ScrollHeroPanel->GetBool("Open")) {
    ScrollHeroPanel->SetTrigger("Scroll");
    ScrollHeroPanel->SetBool("Open", false);
  }
  // The flag is lowered at once, so a second call does not roll the scroll again.
  if (_scrollOpen) {
    _scrollOpen = false;
    if (ScrollPanel != nullptr) {
      ScrollPanel->SetBool("Open", false);
      ScrollPanel->SetTrigger("Scroll");
    }
  }
}

void UIScript::SetCardButtons(bool active) {
  Show(CardButtonsGO, active);
  MapBtnInteractable(active);
}

// The book button is locked and freed together with the map button, so SetCardButtons governs
// both.
void UIScript::MapBtnInteractable(bool active) {
  if (MapBtn != nullptr) MapBtn->SetInteractable(active);
  if (BookBtn != nullptr) BookBtn->SetInteractable(active);
}

void UIScript::ReportBug(int bugType, int number) {
  if (BugPanelScript != nullptr) {
    BugPanelScript->SetBug(bugType, number);
  } else {
    // Without a panel the report goes to the log, type first: type 2 with number 15 reads
    // "BUG_TYPE_2 15".
    Log::Error("BUG_TYPE_" + std::to_string(bugType) + " " + std::to_string(number));
  }
}

engine::Node* UIScript::GetBigCard() const { return BigCard != nullptr ? BigCard->GetNode() : nullptr; }

ScrollPanelScript* UIScript::GetScrollPanel() const {
  return ScrollPanel != nullptr ? ScrollPanel->GetNode()->GetBehaviour<ScrollPanelScript>() : nullptr;
}

bool UIScript::BookButtonActive() const { return BookBtn != nullptr && BookBtn->GetNode()->ActiveInHierarchy(); }

// A missing button or animator is passed over quietly, so callers need not check for either.
void UIScript::BookButtonTrigger(const std::string& trigger) {
  if (BookBtn == nullptr) return;
  if (auto* animator = BookBtn->GetNode()->GetBehaviour<engine::Animator>()) animator->SetTrigger(trigger);
}

}  // namespace quenwick
