#pragma once

// Reads scene settings made of the fuzzer's bytes and builds the screens that
// take their sections as JSON (the map and the weather): shared by the fuzz
// target and by the ordinary test that replays the inputs the fuzzer kept.

#include <string_view>

#include "engine/scene/Scene.h"
#include "game/bindings/GameSettings.h"
#include "game/scene/EventScreenAssembly.h"
#include "game/scene/MapAssembly.h"
#include "game/scene/WeatherAssembly.h"
#include "game/shell/GameCanvas.h"

namespace quenwick::fuzzing {

inline void BuildFromSettings(std::string_view text) {
  const GameSettings settings = GameSettings::Parse(text);
  engine::Scene scene;
  engine::Node* root = scene.CreateRoot("Canvas");
  auto* canvas = root->AddBehaviour<GameCanvas>();
  settings.ApplyTo(*canvas);
  SceneLook look;
  look.Picture = [](const std::string&) { return engine::Sprite(); };
  look.Controller = [](const std::string&) { return nullptr; };
  look.Interface = settings.Interface;
  BuildMap(root, look, settings.Maps, *canvas);
  engine::Node* eventScreen = root->AddChild("EventScreen");
  eventScreen->AddChild("Background");
  BuildWeatherEffects(eventScreen, look, settings.WeatherEffects);
}

}  // namespace quenwick::fuzzing
