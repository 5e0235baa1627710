#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/ui/Image.h"
#include "game/shell/ScreenServices.h"

namespace quenwick {

class UIScript;

// The speaking hero's portrait beside the event text; pressing it opens the
// book on that hero once the hero has been met.
class ScrollHeroPanelScript : public engine::Cloneable<ScrollHeroPanelScript> {
 public:
  explicit ScrollHeroPanelScript(ScreenServices& services) : _services(services) {}

  UIScript* UIPanel = nullptr;
  engine::Image* HeroImg = nullptr;

  void SetHero(int heroNum);
  void HeroButton();
  int HeroNum() const { return _heroNum; }

 private:
  int _heroNum = 0;
  ScreenServices& _services;
};

}  // namespace quenwick
