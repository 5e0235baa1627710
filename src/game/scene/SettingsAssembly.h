#pragma once

#include <vector>

#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/scene/EventScreenAssembly.h"

namespace quenwick {

class GameCanvas;
class SettingsScript;

// The settings screen with the controls the tests and the scripts use.
struct SettingsParts {
  engine::Node* Screen = nullptr;
  SettingsScript* Settings = nullptr;
  // Game, sound and screen, in that order, and the page each tab shows.
  std::vector<engine::Toggle*> Tabs;
  std::vector<engine::Node*> Pages;
  engine::Button* Language = nullptr;
  engine::Button* LanguageLeft = nullptr;
  engine::Button* LanguageRight = nullptr;
  engine::Text* LanguageName = nullptr;
  engine::Button* Font = nullptr;
  engine::Button* FontLeft = nullptr;
  engine::Button* FontRight = nullptr;
  engine::Text* FontName = nullptr;
  engine::Toggle* ShowResults = nullptr;
  engine::Toggle* WeatherEffects = nullptr;
  engine::Toggle* FonAnimations = nullptr;
  engine::Button* ResetData = nullptr;
  engine::Slider* Music = nullptr;
  engine::Slider* Sound = nullptr;
  engine::Toggle* FullScreen = nullptr;
  engine::Button* Resolution = nullptr;
  engine::Button* TextSize = nullptr;
  engine::Button* Ok = nullptr;
};

// Builds the settings screen under `canvas` for the 1920x1080 reference,
// hidden, and hands it to the root canvas. It must come after the menus that
// open it and before the reset dialog it opens.
SettingsParts BuildSettings(engine::Node* canvas, const SceneLook& look, GameCanvas& game);

}  // namespace quenwick
