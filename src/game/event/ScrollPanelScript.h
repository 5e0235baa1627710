#pragma once

#include "engine/anim/Animator.h"
#include "engine/scene/Behaviour.h"
#include "engine/ui/Text.h"
#include "game/shell/ScreenServices.h"

namespace quenwick {

class ScrollHeroPanelScript;

// The event text on its scroll, and the hero portrait beside it. The scroll's
// clip calls Open, SetEvent and Opened in that order; the text is exchanged
// while the scroll is rolled.
class ScrollPanelScript : public engine::Cloneable<ScrollPanelScript>, public engine::AnimationEventReceiver {
 public:
  explicit ScrollPanelScript(ScreenServices& services) : _services(services) {}

  engine::RichText* EventText = nullptr;
  engine::Animator* ScrollHeroPanel = nullptr;
  engine::Text* ScrollHeroName = nullptr;

  void SetText();
  void SetEvent();
  void UpdateText();
  // The speaker's name on the ribbon, in the player's language and font.
  void UpdateName();
  void Open();
  void Opened();
  void SetFirst() { _first = true; }
  bool GetScrollOpening() const { return _opening; }
  int EventNum() const { return _eventNum; }
  int HeroImg() const { return _heroImg; }

  bool ReceiveAnimationEvent(const engine::AnimationEvent& event) override;

 protected:
  void Awake() override;
  void OnEnable() override;

 private:
  ScrollHeroPanelScript* Portrait() const;

  bool _first = false;
  bool _opening = false;
  int _heroImg = 0;
  int _eventNum = 0;
  ScreenServices& _services;
};

}  // namespace quenwick
