#include "game/scene/WeatherAssembly.h"

#include <string>

#include "core/log/Log.h"
#include "engine/anim/Animator.h"
#include "engine/scene/ParticleEmitter.h"
#include "engine/ui/FadeGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/SoftLayer.h"
#include "game/event/AnimRandomFrameScript.h"

namespace quenwick {

using engine::Color;
using engine::Node;
using engine::ParticleSettings;

namespace {

constexpr float SCREEN_W = 1920, SCREEN_H = 1080;
// Particles are born this far above the top edge, so none pops into view.
constexpr float ABOVE_TOP = 60;
// The fog banks are wider than the screen by this much on each side, so their
// drift never shows an edge.
constexpr float FOG_MARGIN = 240;
constexpr int MAX_WEATHER_NUM = 64;
// Weather moves thirty times a second: the frames between draw nothing new,
// while the cards and panels over it keep every frame.
constexpr double AMBIENT_STEP = 1.0 / 30.0;
// The mist's banks are soft gradients hundreds of pixels wide: drawn at a
// quarter of the screen's resolution and scaled up smoothly they look the
// same, at a sixteenth of the pixels.
constexpr int FOG_DIVISOR = 4;

// Rain falls fast and a little slanted, its streaks upright: a turned
// particle is drawn as triangles, which the software renderer does slowly.
// Its cycle is short, so it stops within a second of being told to and the
// last drops land soon after.
ParticleSettings Rain() {
  ParticleSettings s;
  s.Duration = 1.0f;
  s.RatePerSecond = 180;
  s.MaxParticles = 400;
  s.EmitterSize = {SCREEN_W + 700, 0};
  s.Lifetime = {0.95f, 1.15f};
  s.Speed = {1300, 1500};
  s.DirectionDegrees = 96;
  s.Size = {7, 10};
  s.StartColor = {1, 1, 1, 0.7f};
  s.EndColor = {1, 1, 1, 0.35f};
  s.Seed = 11;
  return s;
}

// Snow drifts down slowly and is already falling when the place appears.
ParticleSettings Snow() {
  ParticleSettings s;
  s.Duration = 6.0f;
  s.RatePerSecond = 45;
  s.MaxParticles = 600;
  s.EmitterSize = {SCREEN_W + 400, 0};
  s.Lifetime = {9, 12};
  s.Speed = {90, 150};
  s.DirectionDegrees = 95;
  s.SpreadDegrees = 40;
  s.Size = {8, 20};
  s.StartColor = {1, 1, 1, 0.9f};
  s.EndColor = {1, 1, 1, 0.45f};
  s.Seed = 23;
  s.Prewarm = true;
  return s;
}

// Fireflies wander over the lower half and fade out as they go.
ParticleSettings Fireflies() {
  ParticleSettings s;
  s.Duration = 4.0f;
  s.RatePerSecond = 6;
  s.MaxParticles = 40;
  s.EmitterSize = {SCREEN_W - 100, 480};
  s.Lifetime = {4, 7};
  s.Speed = {8, 25};
  s.SpreadDegrees = 360;
  s.Gravity = {0, -2};
  s.Size = {14, 26};
  s.StartColor = {1, 1, 1, 0.95f};
  s.EndColor = {1, 1, 1, 0};
  s.Seed = 37;
  s.Prewarm = true;
  return s;
}

Node* Particles(Node* parent, const std::string& name, const ParticleSettings& settings, engine::Sprite picture,
                engine::Vec2 at, float aspect) {
  Node* node = parent->AddChild(name);
  node->Rect.Place(at, {0, 0});
  auto* emitter = node->AddBehaviour<engine::ParticleEmitter>(settings);
  emitter->AmbientStep = AMBIENT_STEP;
  emitter->Picture = std::move(picture);
  emitter->Aspect = aspect;
  return node;
}

engine::Image* FogBank(Node* fog, const std::string& name, const engine::Sprite& picture, float alpha, bool mirrored) {
  Node* bank = fog->AddChild(name);
  bank->Rect.Fill();
  bank->Rect.Size = {2 * FOG_MARGIN, 0};
  if (mirrored) bank->Rect.LocalScale.X = -1;
  auto* image = bank->AddBehaviour<engine::Image>();
  image->Picture = picture;
  image->Tint = Color{1, 1, 1, picture ? alpha : 0.0f};
  image->RaycastTarget = false;
  return image;
}

// Two banks of the same mist drift against each other; each showing starts
// somewhere else in the drift.
Node* Fog(Node* parent, const std::string& name, const SceneLook& look, const engine::Sprite& picture) {
  Node* fog = parent->AddChild(name);
  fog->Rect.Fill();
  auto* fade = fog->AddBehaviour<engine::FadeGroup>();
  fade->BlocksRaycasts = false;
  fog->AddBehaviour<engine::SoftLayer>()->Divisor = FOG_DIVISOR;
  FogBank(fog, "Far", picture, 0.55f, true);
  FogBank(fog, "Near", picture, 0.85f, false);
  auto* drift = fog->AddBehaviour<engine::Animator>(look.Controller ? look.Controller("WeatherFog") : nullptr);
  drift->AmbientStep = AMBIENT_STEP;
  fog->AddBehaviour<AnimRandomFrameScript>()->RandomFrame = true;
  return fog;
}

Node* WeatherEffect(Node* parent, int num, const std::string& kind, const SceneLook& look, const std::string& picture) {
  const std::string name = "Weather_" + std::to_string(num);
  engine::Sprite sprite = look.Picture && !picture.empty() ? look.Picture(picture) : nullptr;
  if (kind == "fog") return Fog(parent, name, look, sprite);
  if (kind == "rain") return Particles(parent, name, Rain(), sprite, {SCREEN_W / 2, -ABOVE_TOP}, 6.0f);
  if (kind == "snow") return Particles(parent, name, Snow(), sprite, {SCREEN_W / 2, -ABOVE_TOP}, 1.0f);
  if (kind == "fireflies") return Particles(parent, name, Fireflies(), sprite, {SCREEN_W / 2, SCREEN_H * 0.7f}, 1.0f);
  return nullptr;
}

void PlaceAboveBackground(Node* eventScreen, Node* weather) {
  const auto& children = eventScreen->Children();
  for (size_t i = 0; i < children.size(); ++i) {
    if (children[i]->Name == "Background") {
      weather->SetSiblingIndex(i + 1);
      return;
    }
  }
}

}  // namespace

std::vector<Node*> BuildWeatherEffects(Node* eventScreen, const SceneLook& look, const nlohmann::json& effects) {
  std::vector<Node*> list;
  if (eventScreen == nullptr) return list;
  Node* weather = eventScreen->AddChild("Weather");
  weather->Rect.Fill();
  PlaceAboveBackground(eventScreen, weather);
  if (!effects.is_array()) return list;
  for (const auto& entry : effects) {
    const int num = entry.value("Num", 0);
    const std::string kind = entry.value("Kind", std::string());
    if (num < 1 || num > MAX_WEATHER_NUM) {
      Log::Error("В настройках сцены неверный номер погоды " + std::to_string(num));
      continue;
    }
    Node* effect = WeatherEffect(weather, num, kind, look, entry.value("Picture", std::string()));
    if (effect == nullptr) {
      Log::Error("В настройках сцены неизвестный вид погоды \"" + kind + "\" у погоды " + std::to_string(num));
      continue;
    }
    effect->SetActive(false);
    if (list.size() < static_cast<size_t>(num)) list.resize(static_cast<size_t>(num), nullptr);
    list[static_cast<size_t>(num - 1)] = effect;
  }
  return list;
}

}  // namespace quenwick
