/*
 * Keeps the speaking hero's number and picture, and lets a press on the portrait open the book at
 * that number. SetHero has to come first, since HeroButton works from the number it stored.
 */
#include "game/event/ScrollHeroPanelScript.h"

#include <string>

#include "core/log/Log.h"
#include "core/state/GameManager.h"
#include "game/event/ScreenRules.h"
#include "game/event/UIScript.h"

namespace quenwick {

void ScrollHeroPanelScript::SetHero(int heroNum) {
  _heroNum = heroNum;
  const auto& characters = GameManager::CharactersText;
  // A hero missing from the table is logged but still kept and drawn; 0 means no speaker and is
  // not reported.
  if (heroNum > 0 && characters && !characters->contains(heroNum)) {
    Log::MissingContent("Персонажа '" + std::to_string(heroNum) + "' нет в таблице персонажей");
  }
  if (HeroImg != nullptr) {
    HeroImg->Picture = _services.GetSprite("HERO_" + std::to_string(heroNum));
    if (HeroImg->Picture == nullptr && heroNum > 0) {
      Log::MissingContent("Нет картинки 'HERO_" + std::to_string(heroNum) + "'");
    }
  }
}

void ScrollHeroPanelScript::HeroButton() {
  // The portrait follows the book button, so hiding that button, as the chapter map does, shuts
  // this way in too.
  if (UIPanel == nullptr || UIPanel->BookBtn == nullptr || !UIPanel->BookBtn->GetNode()->ActiveInHierarchy()) return;
  if (!SaveLoadScript::Nodes || !screen::ListHas(SaveLoadScript::Nodes->Characters, _heroNum)) return;
  ScreenServices& services = _services;
  services.PlaySound(GameManager::SOUND_CLICK, GameManager::SOUND_CLICK_VOLUME);
  services.OpenBook(static_cast<int>(BookTabs::Heroes), _heroNum);
}

}  // namespace quenwick
