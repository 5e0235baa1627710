#pragma once

#include <memory>

#include "core/content/GameEventsAnswerResults.h"
#include "core/content/GameEventsAnswers.h"
#include "engine/anim/Animator.h"
#include "engine/scene/Behaviour.h"
#include "engine/ui/Image.h"
#include "game/shell/ScreenServices.h"

namespace quenwick {

class UIScript;

// The one large picture that stands in for the cards when an event has no
// text of its own. It grows in when shown (CardOpened at the end), is resolved
// by the next-event button (CardClose) and turns away (CardClosed at the end).
class BigCardScript : public engine::Cloneable<BigCardScript>, public engine::AnimationEventReceiver {
 public:
  explicit BigCardScript(ScreenServices& services) : _services(services) {}

  UIScript* UIPanel = nullptr;
  engine::Image* AnswerImage = nullptr;

  void SetCard(int eventNum, std::shared_ptr<GameEventsAnswers> answer);
  void CardOpened();
  void CardClose(bool cardsReset);
  void CardClosed();
  // What the close does once the next event is laid out: the big card again
  // for another big card, else the card slots turning in.
  void AfterNextLayout();

  int EventNum() const { return _eventNum; }
  const std::shared_ptr<GameEventsAnswers>& GetAnswer() const { return _answer; }
  const std::shared_ptr<GameEventsAnswerResults>& GetResult() const { return _result; }

  bool ReceiveAnimationEvent(const engine::AnimationEvent& event) override;

 protected:
  void Awake() override;

 private:
  int _eventNum = 0;
  std::shared_ptr<GameEventsAnswers> _answer;
  std::shared_ptr<GameEventsAnswerResults> _result;
  engine::Animator* _animator = nullptr;
  bool _cardsReset = false;
  ScreenServices& _services;
};

}  // namespace quenwick
