/*
 * Shows one answer as a single big picture and plays its result when the picture is closed.
 * SetCard loads the picture at zero scale, and the animation's CardOpened event then unlocks the
 * next-event and map buttons. CardClose chooses the result by its conditions, moves the event
 * numbers on, applies the effects and starts the closing turn. When CardClosed arrives the node is
 * switched off and UIScript deals the next event, with AfterNextLayout run at once or after a
 * delayed layout.
 */
#include "game/event/BigCardScript.h"

#include "core/log/Log.h"
#include "game/event/ScreenRules.h"
#include "game/event/UIScript.h"

namespace quenwick {

void BigCardScript::Awake() { _animator = GetNode()->GetBehaviour<engine::Animator>(); }

bool BigCardScript::ReceiveAnimationEvent(const engine::AnimationEvent& event) {
  if (event.Function == "CardOpened") {
    CardOpened();
  } else if (event.Function == "CardClosed") {
    CardClosed();
  } else {
    return false;
  }
  return true;
}

void BigCardScript::SetCard(int eventNum, std::shared_ptr<GameEventsAnswers> answer) {
  GetNode()->Rect.LocalScale = {0.0f, 0.0f};
  _answer = std::move(answer);
  _eventNum = eventNum;
  if (AnswerImage == nullptr || !_answer) return;
  ScreenServices& services = _services;
  AnswerImage->Picture = services.GetSprite(_answer->AnswerImage);
  if (AnswerImage->Picture == nullptr) {
    Log::MissingContent("Нет картинки карты '" + _answer->AnswerImage + "', показана заглушка");
    AnswerImage->Picture = services.GetSprite("Card_stub");
  }
  AnswerImage->GetNode()->Rect.LocalScale.X = _answer->Mirror ? -1.0f : 1.0f;
}

void BigCardScript::CardOpened() {
  if (UIPanel == nullptr) return;
  if (UIPanel->NextEventBtn != nullptr) UIPanel->NextEventBtn->SetActive(true);
  UIPanel->MapBtnInteractable(true);
}

void BigCardScript::CardClose(bool cardsReset) {
  _cardsReset = cardsReset;
  if (_answer) {
    const auto& results = _answer->GameEventsAnswerResultsText;
    int passing = 0;
    _result = nullptr;
    // The first result whose conditions pass is kept while the loop counts on, so that no match
    // (3) and several matches (4) can both be reported.
    for (const auto& result : results) {
      if (!GameController::CheckStat(result->Conditions)) continue;
      ++passing;
      if (!_result) _result = result;
    }
    // With no match the first listed result still runs, so the story moves on; an empty list
    // leaves _result null and just the closing turn plays.
    if (!_result && !results.empty()) _result = results.front();
    if (UIPanel != nullptr && passing == 0) UIPanel->ReportBug(3, _answer->AnswerNum);
    if (UIPanel != nullptr && passing > 1) UIPanel->ReportBug(4, _answer->AnswerNum);
  }
  if (_result) {
    const std::shared_ptr<GameEventsAnswerResults> result = _result;
    if (GameManager::BattleEventNum <= 0) screen::RecordSeenResult(result->ResultNum);
    GameManager::BattleEventNum = 0;
    // Must come before the next line, which overwrites the current number.
    GameManager::PreviousEventNum = GameManager::CurrentEventNum;
    GameManager::CurrentEventNum = result->NextEventNum;
    for (const StatScript& effect : result->Stats) {
      const bool skip = (effect.Key == GameManager::STAT_ITEM_REMOVE && !screen::HasItem(effect.Value)) ||
                        (effect.Key == GameManager::STAT_SKILL_REMOVE && !screen::HasSkill(effect.Value)) ||
                        (effect.Key == GameManager::STAT_TITLE_ADD && screen::HasTitle(effect.Value));
      if (!skip) GameController::SetStat(effect.Key, effect.Value);
    }
    screen::MusicCheck(result->Stats);
  }
  if (auto* animator = _animator != nullptr ? _animator : GetNode()->GetBehaviour<engine::Animator>()) {
    animator->SetTrigger("Close");
  }
}

void BigCardScript::CardClosed() {
  // Switched off before the deal, since AfterNextLayout switches it on again when the next event
  // also uses a big card.
  GetNode()->SetActive(false);
  if (UIPanel == nullptr) return;
  UIPanel->SetEvent(false, _cardsReset);
  // After a pause or under the darkness the next event is laid out later, and
  // until then AnswerBigCard still speaks of the event just closed.
  if (GameManager::PauseBeforeEvent || GameManager::DarknessBeforeEvent) {
    UIPanel->FinishAfterLayout(this);
    return;
  }
  AfterNextLayout();
}

void BigCardScript::AfterNextLayout() {
  if (UIPanel == nullptr) return;
  if (GameManager::AnswerBigCard) {
    GetNode()->SetActive(true);
  } else {
    UIPanel->SetAllCardButtons(false);
  }
}

}  // namespace quenwick
