#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/content/GameEventsAnswerResults.h"
#include "core/content/GameEventsAnswers.h"
#include "engine/anim/Animator.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Node.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/shell/ScreenServices.h"

namespace quenwick {

class UIScript;

// One answer card slot of the event screen. It shows an answer, and when
// picked resolves it into the result fixed at the deal: the result is recorded
// as seen, the story moves on, the result's effects run one by one while the
// result face is built, and the card turns over. The turn callbacks
// (ChangeCard1 at edge-on, ChangeCard2 at the end of a turn-in) drive the flow.
class CardScript : public engine::Cloneable<CardScript>, public engine::AnimationEventReceiver {
 public:
  explicit CardScript(ScreenServices& services) : _services(services) {}

  static constexpr float RESULT_TEXT_HEIGHT_SMALL = 343.0f;
  static constexpr float RESULT_TEXT_HEIGHT_LARGE = 572.0f;
  static constexpr int ITEM_NAME_HEIGHT_MAX = 36;

  // The card last picked; 0 for none.
  static inline int PressedCardNum = 0;

  int CardNum = 1;
  UIScript* UIPanel = nullptr;
  engine::Image* CardBG = nullptr;
  engine::Node* Answer = nullptr;
  engine::Image* AnswerImage = nullptr;
  std::vector<engine::Image*> AnswerSubImages;
  engine::Text* AnswerText = nullptr;
  engine::Node* Result = nullptr;
  engine::RichText* ResultText = nullptr;
  CardScript* SecondCard = nullptr;
  CardScript* ThirdCard = nullptr;
  engine::Node* DeathIcon = nullptr;
  std::vector<engine::Image*> ItemImages;
  std::vector<engine::Node*> RedCrossIcons;
  std::vector<engine::Text*> ItemNames;
  engine::Node* ConsequencesButton = nullptr;
  // The gold frame shown while the card is hovered or selected.
  engine::Node* SelectFrame = nullptr;

  // How far a hovered card grows, and how fast: a slight lift with the
  // pointer or the keys, the pad's larger grow on top.
  static constexpr float HOVER_SCALE = 1.04f;
  static constexpr double HOVER_TIME = 0.12;
  static constexpr float PAD_HOVER_SCALE = 1.1f;
  static constexpr double PAD_HOVER_TIME = 0.2;

  void SetAnswer(int eventNum, std::shared_ptr<GameEventsAnswers> answer, bool first);
  void AnswerButton();
  void CardHover();
  void CardUnhover();
  bool CardHovered() const { return _cardHovered; }
  void CardRotate(bool death);
  void ChangeCard1();
  void ChangeCard2();
  void AfterCloseAction();
  void CardNormal();
  void StopAnswerImageAnim();
  void UpdateAnswerText();
  // The result face's text and the names under its icons, in the player's
  // language and font.
  void UpdateResultText();
  void SetBGColor();
  bool GetIsResult() const;
  void SetClosed(bool closed);
  bool IsClosed() const { return _closed; }
  engine::Node* GetConsequencesButton() const { return ConsequencesButton; }
  void ConsequencesButtonActive(bool active);
  void SetConsequencesButton();
  void SetConsequencesButtonDisable();
  engine::Animator* GetAnimator() const { return _animator; }
  const std::shared_ptr<GameEventsAnswers>& GetAnswer() const { return _answer; }
  const std::shared_ptr<GameEventsAnswerResults>& GetResult() const { return _result; }
  // The effect lines of the result face.
  const std::string& GetResultLines() const { return _resultTxt; }

  bool ReceiveAnimationEvent(const engine::AnimationEvent& event) override;

 protected:
  void Awake() override;
  void OnEnable() override;

 private:
  bool IsShown() const;
  void ShowAnswerFace();
  void SetAnswerPicture();
  int AnimTypeOf() const;
  void SetFonts();
  void ClearSlots();
  void ShowIcon(int& slot, const std::string& sprite, bool cross, int key, int value);
  void UpdateItemNames();
  void ApplyResultWithDisplay();
  void FinishResultFace();
  void OtherCards(std::vector<CardScript*>& out) const;
  engine::Routine FrameRoutine();
  engine::Routine ScaleRoutine(float target, double seconds);

  engine::Animator* _animator = nullptr;
  std::shared_ptr<GameEventsAnswers> _answer;
  std::shared_ptr<GameEventsAnswerResults> _result;
  int _eventNum = 1;
  bool _isResult = false;
  bool _hasResult = true;
  bool _cardHovered = false;
  bool _rotatingResult = false;
  bool _pauseBeforeEvent = false;
  bool _closing = false;
  bool _closed = false;
  bool _death = false;
  std::string _resultTxt;
  std::string _resultLocalization;
  // Each icon slot's caption and name keys, kept so a language change can
  // rewrite the names: the effect's own text cannot be asked again once applied.
  std::vector<std::pair<std::string, std::string>> _slotNameKeys;
  int _cardSubNum = 1;
  engine::RoutineHandle _frameRoutine;
  engine::RoutineHandle _hoverRoutine;
  ScreenServices& _services;
};

}  // namespace quenwick
