/*
 * Picks the event to show and lays its answers out on the table, as card slots or as one big card.
 * SetEvent2 drives it: it chooses the event, a deal method filters the answers by their
 * conditions, records each one's active result and hands it to its card, and then slots, scrolls
 * and background are brought into line. The steps communicate through GameManager's AswersCount
 * and AnswerBigCard and through _location, so the deal has to come before anything that shows or
 * closes slots. The flag `first` separates a fresh layout, set at once, from a change on a table
 * already in view, which is animated.
 */
#include <utility>

#include "core/l10n/Localize.h"
#include "core/rules/RandomSource.h"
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

// Only a negative addition to a characteristic counts as harm: a value of -1 does, while 0, a gain
// or an effect with another key does not.
bool HarmsHero(const GameEventsAnswerResults& result) {
  for (const StatScript& effect : result.Stats) {
    if (effect.Key == GameManager::STAT_CHARACTERISTICS_ADD && effect.Value < 0) return true;
  }
  return false;
}

// Whether the answer has a passing result that harms (or spares) the hero.
bool HasPassingResult(const GameEventsAnswers& answer, bool harmful) {
  for (const auto& result : answer.GameEventsAnswerResultsText) {
    if (GameController::CheckStat(result->Conditions) && HarmsHero(*result) == harmful) return true;
  }
  return false;
}

// The list must not be empty, since there would be no element to index; DealBattle checks that
// before each call.
template <class List>
typename List::value_type PickOne(const List& list) {
  return list[static_cast<size_t>(RandomSource::Current().Range(0, static_cast<int32_t>(list.size())))];
}

}  // namespace

// Collects the answers whose conditions pass and publishes their number in AswersCount, which the
// slot layout reads later. A missing event returns early and leaves that count as it was.
UIScript::AnswerList UIScript::PassingAnswers(int eventNum) {
  AnswerList answers;
  auto event = screen::FindEvent(eventNum);
  if (!event) return answers;
  for (const auto& [num, answer] : event->GameEventsAnswersText) {
    if (GameController::CheckStat(answer->Conditions)) answers.push_back(answer);
  }
  GameManager::AswersCount = static_cast<int32_t>(answers.size());
  // Answers beyond the slots are dropped and the count follows. With three slots and five passing
  // answers, the first three stay, AswersCount becomes 3 and bug 1 is reported; no passing answer
  // at all reports bug 2.
  if (answers.size() > Cards.size()) {
    answers.resize(Cards.size());
    GameManager::AswersCount = static_cast<int32_t>(Cards.size());
    ReportBug(1, eventNum);
  } else if (answers.empty()) {
    ReportBug(2, eventNum);
  }
  return answers;
}

void UIScript::DealCards(int eventNum, const AnswerList& answers, bool first, bool applyStats) {
  // Active results are settled before any effect is applied, so the conditions of every dealt
  // answer are judged on the same state. Effects then go slot by slot, each just ahead of its own
  // card being filled.
  SetActiveResults(answers);
  for (size_t i = 0; i < answers.size() && i < Cards.size(); ++i) {
    const std::shared_ptr<GameEventsAnswers> answer = answers[i];
    if (applyStats) screen::ApplyEffects(answer->Stats);
    if (Cards[i] != nullptr) Cards[i]->SetAnswer(eventNum, answer, first);
  }
  PrefetchNextBackgrounds(answers);
  PrefetchNextCards(answers);
}

// While the player reads, the faces the next events may deal are decoded
// (and made ready for their textures) beside the frame, so the frame that
// deals them does not decode them.
void UIScript::PrefetchNextCards(const AnswerList& answers) const {
  ScreenServices& services = _services;
  for (const auto& answer : answers) {
    if (!answer) continue;
    for (const auto& result : answer->GameEventsAnswerResultsText) {
      const auto next = result ? screen::FindEvent(result->NextEventNum) : nullptr;
      if (!next) continue;
      // Conditions are not checked here: which answers pass is decided only when that event is
      // dealt, and the state may have changed by then.
      for (const auto& [num, dealt] : next->GameEventsAnswersText) {
        if (!dealt || dealt->AnswerImage.empty()) continue;
        // A face drawn in frames or layers shows its first one first.
        for (const std::string& name : {dealt->AnswerImage, dealt->AnswerImage + "_1"}) {
          if (const engine::Sprite picture = services.GetSprite(name)) picture->Prefetch();
        }
      }
    }
  }
}

void UIScript::DealStory(int eventNum, bool first) {
  auto event = screen::FindEvent(eventNum);
  // An event without an "EVENT_n" text is shown as a big card; one that has the text goes to the
  // slots, with the text on the scroll.
  GameManager::AnswerBigCard = !Localize::containsLocalizationKey("EVENT_" + screen::Num(eventNum));
  AnswerList answers = PassingAnswers(eventNum);
  if (GameManager::AnswerBigCard) {
    // A big card carries a single answer, so the list is cut before the active results are
    // recorded. AswersCount is not cut with it, which is why the slot code tests AnswerBigCard as
    // well as the count.
    if (answers.size() > 1) answers.resize(1);
    if (answers.size() == 1) {
      SetActiveResults(answers);
      screen::ApplyEffects(answers.front()->Stats);
      if (BigCard != nullptr) BigCard->SetCard(eventNum, answers.front());
    }
    PrefetchNextBackgrounds(answers);
    PrefetchNextCards(answers);
  } else {
    DealCards(eventNum, answers, first, true);
  }
  _location = event->Location;
  _fonEffectsActive = event->LocationEffects;
  _fonAnimation = event->LocationAnimations;
}

void UIScript::DealRandom(int eventNum, bool first) {
  auto event = screen::FindEvent(eventNum);
  GameManager::AnswerBigCard = false;
  DealCards(eventNum, PassingAnswers(eventNum), first, true);
  _location = event->Location;
  _fonEffectsActive = event->LocationEffects;
  _fonAnimation = event->LocationAnimations;
}

// Deals up to three cards: one answer that can spare the hero, one that can harm, and on a roll
// above 0.5 a further harmful one. Location, weather and animation are not set here, so they keep
// the cleared values from SetEvent2.
void UIScript::DealBattle(int eventNum, bool first) {
  auto event = screen::FindEvent(eventNum);
  GameManager::AnswerBigCard = false;
  AnswerList safe, harmful, answers;
  for (const auto& [num, answer] : event->GameEventsAnswersText) {
    if (!GameController::CheckStat(answer->Conditions)) continue;
    // The two tests are independent: an answer with passing results of both kinds goes into both
    // lists.
    if (HasPassingResult(*answer, false)) safe.push_back(answer);
    if (HasPassingResult(*answer, true)) harmful.push_back(answer);
  }
  std::vector<int32_t> chosen;
  if (!safe.empty()) {
    answers.push_back(PickOne(safe));
    chosen.push_back(answers.back()->AnswerNum);
  }
  if (!harmful.empty()) {
    answers.push_back(PickOne(harmful));
    chosen.push_back(answers.back()->AnswerNum);
  }
  // With harmful answers 2 and 3, of which 2 was picked, a roll of 0.7 leaves only 3 in `rest` and
  // adds it; a roll of 0.3 adds nothing.
  if (RandomSource::Current().Value() > 0.5f) {
    AnswerList rest;
    for (const auto& answer : harmful) {
      if (std::find(chosen.begin(), chosen.end(), answer->AnswerNum) == chosen.end()) rest.push_back(answer);
    }
    if (!rest.empty()) answers.push_back(PickOne(rest));
  }
  if (answers.size() > Cards.size()) answers.resize(Cards.size());
  GameManager::AswersCount = static_cast<int32_t>(answers.size());
  // The shuffle has to precede DealCards, because active results and cards are matched by slot
  // position. Without it a spared answer, when there is one, would always lie first.
  _services.ShuffleAnswers(answers);
  // Unlike the story and random deals, this one does not apply the answers' own effects.
  DealCards(eventNum, answers, first, false);
}

void UIScript::SetEvent2(bool first, bool cardsReset) {
  _location = 0;
  _fonEffectsActive.clear();
  // The previous animation is kept before the reset so that SetFonAnimation can tell an unchanged
  // one and leave it running.
  _fonAnimationOld = _fonAnimation;
  _fonAnimation = 0;

  // A battle takes precedence over pending random events, and the last of those over the current
  // story event.
  const bool battle = GameManager::BattleEventNum >= 1;
  const bool random = !battle && !GameManager::RandomEventNums.empty();
  const int eventNum = battle   ? GameManager::BattleEventNum
                       : random ? GameManager::RandomEventNums.back()
                                : GameManager::CurrentEventNum;
  // The deal methods use the event they look up without testing it, so this check must stay ahead
  // of them.
  if (!screen::FindEvent(eventNum)) {
    // Dealing from nothing would strand the player on an empty table: the
    // writer is told, and the next press restarts the run.
    GameManager::AnswerBigCard = false;
    GameManager::AswersCount = 0;
    ReportBug(5, eventNum);
    // The cards go as at a death, so the restart deal brings them in again.
    if (first) {
      // With a count of zero this hides the slots and their layouts.
      SetAllCardButtons(true);
    } else {
      for (CardScript* card : Cards) {
        if (card != nullptr && card->GetNode()->ActiveSelf()) card->CardRotate(true);
      }
    }
    SetCardButtons(false);
    _bugRestart = true;
    Show(NextEventBtn, true);
    return;
  }
  if (battle) {
    DealBattle(eventNum, first);
  } else if (random) {
    DealRandom(eventNum, first);
  } else {
    DealStory(eventNum, first);
  }

  // Needs the count and the big card flag that the deal has just set.
  CloseUndealtSlots();

  // Coming from location 7 into an event without one stores 7; an event with its own location
  // stores 0.
  GameManager::CurrentFonNum = (_location == 0 && _oldLocation >= 1) ? _oldLocation : 0;
  if (_location < 1 && SaveLoadScript::Nodes->CurrentFonNum > 0) {
    // A background number held in the save fills in for a missing location once, and is then
    // cleared so later events do not reuse it.
    _location = SaveLoadScript::Nodes->CurrentFonNum;
    SaveLoadScript::Nodes->CurrentFonNum = 0;
  }

  if (first) {
    SetAllCardButtons(true);
    if (!GameManager::AnswerBigCard && !_scrollOpen) {
      _scrollOpen = true;
      if (ScrollPanel != nullptr) ScrollPanel->SetBool("Open", true);
    }
    if (_location > 0) {
      SetFonEffect();
      SetFonAnimation();
      SetBG(_location);
    }
    if (!GameManager::AnswerBigCard) {
      if (ScrollPanelScript* scroll = GetScrollPanel()) {
        scroll->SetFirst();
        scroll->SetText();
        scroll->SetEvent();
      }
    }
    // A big card laid out fresh has no turned-away card to bring it in.
    if (GameManager::AnswerBigCard && BigCard != nullptr && BigCard->GetAnswer() && !GetBigCard()->ActiveSelf()) {
      CardScript::PressedCardNum = 0;
      GetBigCard()->SetActive(true);
    }
  } else {
    RollScrollsAfterLayout();
    if (_location > 0) {
      SetFonEffect();
      SetFonAnimation();
      ChangeBG(_location);
    }
  }
  // A fresh layout shows the big card or the slots itself.
  if (BigCardScript* closed = std::exchange(_closedBigCard, nullptr); closed != nullptr && !first) {
    // The pending pointer is cleared even on a fresh layout, so no later layout finishes the same
    // close again.
    closed->AfterNextLayout();
  }
  // Updated only now, because the background choice above still needed the previous location.
  _oldLocation = _location;
  if (cardsReset || (_isDead && ShownSlots() != GameManager::AswersCount)) SetAllCardButtons(false);
}

void UIScript::CloseUndealtSlots() {
  // A big card leaves no slot in use, so closing starts at 0. With two dealt answers it starts at
  // index 2, the third slot.
  const size_t from = GameManager::AnswerBigCard ? 0 : static_cast<size_t>(GameManager::AswersCount);
  for (size_t i = from; i < Cards.size(); ++i) {
    if (Cards[i] != nullptr && Cards[i]->GetNode()->ActiveSelf()) Cards[i]->SetAnswer(0, nullptr, false);
  }
}

void UIScript::RollScrollsAfterLayout() {
  const auto& pending = GameManager::RandomEventNums;
  // The scrolls move only for a different event, a battle or Game21; laying out the same event
  // again leaves them still.
  const bool changed = (pending.empty() && GameManager::PreviousEventNum != GameManager::CurrentEventNum) ||
                       (!pending.empty() && GameManager::PreviousRandomEventNum != pending.back()) ||
                       GameManager::BattleEventNum > 0 || GameManager::Game21;
  if (!changed) return;
  if (ScrollHeroPanel != nullptr && ScrollHeroPanel->GetBool("Open")) {
    ScrollHeroPanel->SetTrigger("Scroll");
    ScrollHeroPanel->SetBool("Open", false);
  }
  // A big card rolls an open scroll shut. Otherwise an open scroll rolls and stays open for the
  // new text, and a closed one opens.
  if (GameManager::AnswerBigCard) {
    if (_scrollOpen) {
      _scrollOpen = false;
      if (ScrollPanel != nullptr) {
        ScrollPanel->SetTrigger("Scroll");
        ScrollPanel->SetBool("Open", false);
      }
    }
  } else if (_scrollOpen) {
    if (ScrollPanel != nullptr) ScrollPanel->SetTrigger("Scroll");
  } else {
    _scrollOpen = true;
    if (ScrollPanel != nullptr) ScrollPanel->SetBool("Open", true);
  }
}

// Fills two lists parallel to the slots: the index of each answer's first passing result, and that
// result's number. If results 11, 12 and 13 exist and the last two pass, the entries are 1 and 12,
// and bug 4 is reported. With none passing both stay 0 and bug 3 is reported.
void UIScript::SetActiveResults(const AnswerList& answers) {
  GameManager::ActiveResults.clear();
  GameManager::ActiveResultsNums.clear();
  for (const auto& answer : answers) {
    GameManager::ActiveResults.push_back(0);
    GameManager::ActiveResultsNums.push_back(0);
    int passing = 0;
    const auto& results = answer->GameEventsAnswerResultsText;
    for (size_t j = 0; j < results.size(); ++j) {
      if (!GameController::CheckStat(results[j]->Conditions)) continue;
      if (passing == 0) {
        GameManager::ActiveResults.back() = static_cast<int32_t>(j);
        GameManager::ActiveResultsNums.back() = results[j]->ResultNum;
      }
      ++passing;
    }
    if (passing == 0) ReportBug(3, answer->AnswerNum);
    if (passing > 1) ReportBug(4, answer->AnswerNum);
  }
}

void UIScript::SetAllCardButtons(bool first) {
  const int count = GameManager::AswersCount;
  if (CardsPanel != nullptr) {
    // Three cards get a wider panel at a slightly smaller scale; any other count keeps the size
    // last set.
    if (count == 1 || count == 2) {
      CardsPanel->Rect.Size = {1200.0f, 0.0f};
      CardsPanel->Rect.LocalScale = {1.0f, 1.0f};
    } else if (count == 3) {
      CardsPanel->Rect.Size = {1800.0f, 0.0f};
      CardsPanel->Rect.LocalScale = {0.9f, 0.9f};
    }
  }
  for (size_t i = 0; i < Cards.size(); ++i) {
    engine::Node* layout = i < CardButtons.size() ? CardButtons[i] : nullptr;
    CardScript* card = Cards[i];
    if (card == nullptr) continue;
    if (static_cast<int>(i) >= count || GameManager::AnswerBigCard) {
      card->GetNode()->SetActive(false);
      Show(layout, false);
      continue;
    }
    auto* animator = card->GetNode()->GetBehaviour<engine::Animator>();
    // A slot keeps its animator's state while hidden, and one hidden in the
    // middle of a turn would finish it when dealt again: it would turn away
    // on its own and lie closed under the player's pick. Its turn went with it.
    if (!card->GetNode()->ActiveSelf() && animator != nullptr) {
      animator->ResetTrigger("Close");
      animator->ResetTrigger("Open");
      if (animator->IsInState("Closing") || animator->IsInState("Opening")) animator->Play("ClosedHold");
    }
    // Turned 90 degrees the card stands edge-on, so it is not seen until it turns to face the
    // player.
    card->GetNode()->Rect.LocalRotation = {0.0f, -90.0f, 0.0f};
    card->GetNode()->SetActive(true);
    // Each layout node belongs to a card count, not to a card: with three answers only the third
    // is shown.
    Show(layout, count == static_cast<int>(i) + 1);
    if (first) {
      // A fresh layout marks the card open without the trigger; otherwise it starts closed and the
      // animator turns it over.
      card->SetClosed(false);
    } else {
      card->SetClosed(true);
      if (animator != nullptr) animator->SetTrigger("Open");
    }
  }
}

// SlotShown goes first because it also guards the index and the null card.
bool UIScript::SlotOpen(size_t index) const { return SlotShown(index) && !Cards[index]->IsClosed(); }

int UIScript::ShownSlots() const {
  int shown = 0;
  for (size_t i = 0; i < Cards.size(); ++i) shown += SlotShown(i) ? 1 : 0;
  return shown;
}

bool UIScript::SlotShown(size_t index) const {
  return index < Cards.size() && Cards[index] != nullptr && Cards[index]->GetNode()->ActiveSelf();
}

}  // namespace quenwick
