/*
 * Runs the turning of one answer card: which face it shows, when it may be picked and when the
 * next event is asked for. SetAnswer fills the slot and, for the picked card, starts the turn away
 * or resumes it. The animation then calls ChangeCard1, which swaps the face and hands on to
 * AfterCloseAction, and ChangeCard2 once the card has turned in. PressedCardNum, shared by the
 * cards, decides which one drives UIScript; _closed, _closing and the pause flags remember where a
 * turn was left between those calls.
 */
#include "game/event/CardScript.h"

#include "core/l10n/Localize.h"
#include "core/log/Log.h"
#include "engine/app/Ramp.h"
#include "game/event/ScreenRules.h"
#include "game/event/UIScript.h"

namespace quenwick {

using screen::Num;

namespace {

bool HasSprite(ScreenServices& services, const std::string& name) { return services.GetSprite(name) != nullptr; }

void Show(engine::Node* node, bool shown) {
  if (node != nullptr) node->SetActive(shown);
}

}  // namespace

void CardScript::Awake() {
  for (engine::Image* sub : AnswerSubImages) {
    if (sub != nullptr) sub->GetNode()->SetActive(false);
  }
  _animator = GetNode()->GetBehaviour<engine::Animator>();
  _isResult = false;
  _hasResult = true;
  _closing = false;
  _rotatingResult = false;
  Show(Answer, true);
  Show(Result, false);
}

void CardScript::OnEnable() {
  _resultLocalization.clear();
  // _closing is set by ChangeCard1 and cleared when the card has turned in; a card enabled between
  // the two has its animator told again that it is closed.
  if (_closing) SetClosed(true);
}

bool CardScript::ReceiveAnimationEvent(const engine::AnimationEvent& event) {
  if (event.Function == "ChangeCard1") {
    ChangeCard1();
  } else if (event.Function == "ChangeCard2") {
    ChangeCard2();
  } else if (event.Function == "AfterCloseAction") {
    AfterCloseAction();
  } else {
    return false;
  }
  return true;
}

bool CardScript::IsShown() const { return GetNode() != nullptr && GetNode()->ActiveSelf(); }

void CardScript::SetClosed(bool closed) {
  _closed = closed;
  if (auto* animator = GetNode()->GetBehaviour<engine::Animator>()) animator->SetBool("Closed", closed);
}

void CardScript::CardNormal() {
  if (auto* animator = GetNode()->GetBehaviour<engine::Animator>()) animator->SetTrigger("Open");
}

bool CardScript::GetIsResult() const { return Result != nullptr && Result->ActiveSelf(); }

void CardScript::ShowAnswerFace() {
  ConsequencesButtonActive(true);
  Show(Answer, true);
  Show(Result, false);
}

int CardScript::AnimTypeOf() const {
  // Type 0 stands for a still picture: no answer, no table and no entry all give it.
  if (!_answer || !GameManager::CardsText) return 0;
  const auto found = GameManager::CardsText->find(_answer->AnswerImage);
  return found == GameManager::CardsText->end() ? 0 : found->second->AnimType;
}

void CardScript::SetAnswer(int eventNum, std::shared_ptr<GameEventsAnswers> answer, bool first) {
  _eventNum = eventNum;
  _answer = std::move(answer);
  _isResult = false;
  _result = nullptr;
  if (_answer) {
    // CardNum counts from 1, so card 2 reads ActiveResults[1]. A slot past the list's end falls
    // back to index 0, while an index outside the results leaves _result null, and AnswerButton
    // then refuses the pick.
    const size_t slot = static_cast<size_t>(CardNum - 1);
    const auto& results = _answer->GameEventsAnswerResultsText;
    const int index = slot < GameManager::ActiveResults.size() ? GameManager::ActiveResults[slot] : 0;
    if (index >= 0 && static_cast<size_t>(index) < results.size()) _result = results[static_cast<size_t>(index)];
  }
  ConsequencesButtonActive(false);
  if (_closing && first) _closing = false;

  if (!_answer) {
    if (CardNum == PressedCardNum) {
      // An empty slot can still be the picked card, which must finish its turn: one already
      // edge-on continues at AfterCloseAction, one still facing the player starts to close.
      if (_closed && (_pauseBeforeEvent || GameManager::AnswerBigCard)) {
        AfterCloseAction();
      } else if (!_closed) {
        if (auto* animator = GetNode()->GetBehaviour<engine::Animator>()) animator->SetTrigger("Close");
      }
    }
    _rotatingResult = false;
    _pauseBeforeEvent = false;
    return;
  }

  if (AnswerText != nullptr) UpdateAnswerText();
  SetAnswerPicture();

  auto* animator = GetNode()->GetBehaviour<engine::Animator>();
  // A first deal, a hidden card and a card turned away by death take the answer face at once. So
  // do cards that were not picked, and the picked one when AfterCloseAction itself asked for this
  // event (_rotatingResult). Otherwise the picked card has to turn away first, or take up the step
  // a pause held back.
  if (first) {
    _death = false;
    SetBGColor();
    if (UIPanel != nullptr) UIPanel->SetCardButtons(true);
    ShowAnswerFace();
  } else if (!IsShown()) {
    _death = false;
    ShowAnswerFace();
  } else if (_death) {
    _death = false;
    ShowAnswerFace();
    if (_closed && animator != nullptr) animator->SetTrigger("Open");
  } else if (CardNum != PressedCardNum || _rotatingResult) {
    ShowAnswerFace();
  } else if (_closed) {
    if (_pauseBeforeEvent) AfterCloseAction();
  } else if (animator != nullptr) {
    animator->SetTrigger("Close");
  }
  _rotatingResult = false;
  _pauseBeforeEvent = false;
}

void CardScript::SetAnswerPicture() {
  if (AnswerImage == nullptr) return;
  ScreenServices& services = _services;
  const std::string& name = _answer->AnswerImage;
  AnswerImage->Picture = services.GetSprite(name);
  _cardSubNum = 1;
  const int animType = AnimTypeOf();
  const bool animated = animType > 0 && HasSprite(services, name + "_1");
  if (animated && animType == 1) {
    AnswerImage->Picture = services.GetSprite(name + "_1");
  } else if (animated) {
    if (AnswerImage->Picture == nullptr) AnswerImage->Picture = services.GetSprite("Card_0");
    size_t k = 1;
    // k carries over between the two loops: with four layer nodes and sprites up to _2, the first
    // stops at k = 3 and the second hides nodes 3 and 4.
    for (; k <= AnswerSubImages.size(); ++k) {
      engine::Sprite layer = services.GetSprite(name + "_" + Num(static_cast<int>(k)));
      if (layer == nullptr) break;
      engine::Image* sub = AnswerSubImages[k - 1];
      if (sub == nullptr) continue;
      sub->Picture = layer;
      // The layer nodes keep their own names: the sway animation finds them by those.
      sub->GetNode()->SetActive(true);
    }
    for (; k <= AnswerSubImages.size(); ++k) {
      if (AnswerSubImages[k - 1] != nullptr) AnswerSubImages[k - 1]->GetNode()->SetActive(false);
    }
    if (auto* animator = AnswerImage->GetNode()->GetBehaviour<engine::Animator>()) animator->SetEnabled(false);
    AnswerImage->GetNode()->SetActive(false);
    AnswerImage->GetNode()->SetActive(true);
  } else {
    for (engine::Image* sub : AnswerSubImages) {
      if (sub != nullptr) sub->GetNode()->SetActive(false);
    }
    if (AnswerImage->Picture == nullptr) {
      Log::MissingContent("Нет картинки карты '" + name + "', показана заглушка");
      AnswerImage->Picture = services.GetSprite("Card_stub");
    }
  }
  AnswerImage->GetNode()->Rect.LocalScale.X = _answer->Mirror ? -1.0f : 1.0f;
  // A face the last event began to decode is waited for here, where it is
  // nearly always made already: left out of the frame that deals it, the
  // card would show a frame without its picture.
  const auto settle = [](const engine::Image* image) {
    if (image != nullptr && image->Picture != nullptr && image->Picture->UnderWay()) image->Picture->Surface();
  };
  settle(AnswerImage);
  for (const engine::Image* sub : AnswerSubImages) {
    if (sub != nullptr && sub->GetNode()->ActiveSelf()) settle(sub);
  }
}

void CardScript::UpdateAnswerText() {
  if (_isResult || !_answer || AnswerText == nullptr) return;
  screen::UsePlayersFont(_services.Fonts(), AnswerText->Font);
  _services.SetLocalizationKey(*AnswerText, "EVENT_" + Num(_eventNum) + "_ANSWER_" + Num(_answer->AnswerNum));
}

void CardScript::UpdateResultText() {
  if (!_result) return;
  UpdateItemNames();
  if (ResultText == nullptr) return;
  const auto& fonts = _services.RichTextFonts();
  const int fontNum = SaveLoadScript::NodesData ? SaveLoadScript::NodesData->FontNum : 0;
  if (!fonts.empty() && fontNum >= 0 && static_cast<size_t>(fontNum) < fonts.size()) {
    ResultText->Font = fonts[static_cast<size_t>(fontNum)];
  }
  // The leading text is looked up afresh, while the effect lines in _resultTxt stay as the pick
  // built them.
  std::string text = _resultLocalization.empty() ? std::string() : Localize::getLocalization(_resultLocalization);
  ResultText->Content = text + _resultTxt;
}

void CardScript::SetBGColor() {
  if (CardBG == nullptr) return;
  ScreenServices& services = _services;
  const auto& profile = SaveLoadScript::NodesData;
  const size_t slot = static_cast<size_t>(CardNum - 1);
  // The tint gives away a result that is on the profile's opened list, and only with ShowResults
  // set; a missing profile or slot means the normal colour.
  const bool known = _answer && profile && profile->ShowResults && slot < GameManager::ActiveResultsNums.size() &&
                     screen::ListHas(profile->OpenedResults, GameManager::ActiveResultsNums[slot]);
  CardBG->Tint = known ? services.CardOpenedColor() : services.CardNormalColor();
}

void CardScript::CardRotate(bool death) {
  // Stored even for a card already closed, because SetAnswer reads it to turn the card back in.
  _death = death;
  if (_closed) return;
  if (auto* animator = GetNode()->GetBehaviour<engine::Animator>()) animator->SetTrigger("Close");
}

void CardScript::ChangeCard1() {
  ScreenServices& services = _services;
  if (_isResult && !GameManager::PauseBeforeEvent && !_death) {
    if (CardBG != nullptr) CardBG->Tint = services.CardNormalColor();
    // Without a result face _isResult drops here, which sends AfterCloseAction down its answer
    // branch to ask for the next event.
    _isResult = _hasResult;
    if (_hasResult) {
      Show(Answer, false);
      ConsequencesButtonActive(false);
      Show(Result, true);
      if (CardBG != nullptr && DeathIcon != nullptr && DeathIcon->ActiveSelf())
        CardBG->Tint = services.CardDeathColor();
    }
  }
  // Set before AfterCloseAction asks UIPanel for the next event, as SetAnswer chooses its path by
  // _closed.
  SetClosed(true);
  _closing = true;
  if (_death) return;
  if (!GameManager::PauseBeforeEvent) {
    AfterCloseAction();
  } else {
    // The turn is held here; SetAnswer sees the flag and calls AfterCloseAction when the next
    // event is dealt.
    _pauseBeforeEvent = true;
  }
}

void CardScript::AfterCloseAction() {
  if (GameManager::AnswerBigCard) {
    _closing = false;
    PressedCardNum = 0;
    if (UIPanel != nullptr && UIPanel->GetBigCard() != nullptr && !UIPanel->GetBigCard()->ActiveSelf()) {
      UIPanel->GetBigCard()->SetActive(true);
    }
    return;
  }
  if (_isResult) {
    if (auto* animator = GetNode()->GetBehaviour<engine::Animator>()) animator->SetTrigger("Open");
    return;
  }
  // The answer face is still up on the other cards, which just wait, and on a picked card without
  // a result face, which asks for the next event.
  if (Answer != nullptr && Answer->ActiveSelf()) {
    if (CardNum == PressedCardNum) {
      // Raised before the call, so the answer dealt next replaces this one without another turn
      // away.
      _rotatingResult = true;
      if (UIPanel != nullptr) UIPanel->NextEventButton(true);
    }
    return;
  }
  // A result face has turned away: the answer face goes back on, and the picked card alone passes
  // the word to the panel.
  ShowAnswerFace();
  if (CardNum == PressedCardNum && UIPanel != nullptr) UIPanel->SetAllCardButtons(false);
}

void CardScript::ChangeCard2() {
  SetClosed(false);
  _closing = false;
  _isResult = false;
  // The face that turned in decides what the player may do: pick a card from an answer face, or
  // move on from a result face.
  if (Answer == nullptr || Answer->ActiveSelf()) {
    SetBGColor();
    if (UIPanel != nullptr) UIPanel->SetCardButtons(true);
  } else if (UIPanel != nullptr) {
    if (UIPanel->NextEventBtn != nullptr) UIPanel->NextEventBtn->SetActive(true);
    UIPanel->MapBtnInteractable(true);
  }
}

void CardScript::ConsequencesButtonActive(bool active) {
  if (ConsequencesButton == nullptr) return;
  const auto& profile = SaveLoadScript::NodesData;
  const size_t slot = static_cast<size_t>(CardNum - 1);
  bool shown = active && profile && profile->ShowResults && slot < GameManager::ActiveResultsNums.size() &&
               screen::ListHas(profile->OpenedResults, GameManager::ActiveResultsNums[slot]) && _result;
  // Seen before is not enough: one of these five effects must be listed. A result that just adds a
  // title keeps the button hidden.
  if (shown) {
    shown = false;
    for (const StatScript& effect : _result->Stats) {
      const int key = effect.Key;
      if (key == GameManager::STAT_CHARACTERISTICS_ADD || key == GameManager::STAT_ITEM_ADD ||
          key == GameManager::STAT_ITEM_REMOVE || key == GameManager::STAT_SKILL_ADD ||
          key == GameManager::STAT_SKILL_REMOVE) {
        shown = true;
        break;
      }
    }
  }
  ConsequencesButton->SetActive(shown);
}

void CardScript::SetConsequencesButton() {
  if (UIPanel == nullptr) return;
  // Filled first: how tall the panel stands depends on what it lists.
  UIPanel->SetConsequencesPanel(true, _result);
  if (UIPanel->PlaceConsequences) UIPanel->PlaceConsequences(CardNum);
}

void CardScript::SetConsequencesButtonDisable() {
  if (UIPanel != nullptr) UIPanel->SetConsequencesPanel(false, _result);
}

}  // namespace quenwick
