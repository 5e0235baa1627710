#pragma once

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "core/content/GameEvents.h"
#include "core/rules/RandomSource.h"
#include "core/save/SaveLoadScript.h"
#include "core/state/GameManager.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorControllerLibrary.h"
#include "engine/app/Clock.h"
#include "engine/app/MainLoop.h"
#include "engine/scene/ParticleEmitter.h"
#include "engine/scene/Scene.h"
#include "engine/ui/FadeGroup.h"
#include "engine/ui/Image.h"
#include "game/event/CardScript.h"
#include "game/event/UIScript.h"
#include "game/scene/EventScreenAssembly.h"
#include "game/shell/ScreenServices.h"

namespace quenwick::testing {

// Pictures from a list of names, the weather list the screen reads, and the
// pad flag that lets a hovered card shift the layers.
class DressingServices : public ScreenServices {
 public:
  std::set<std::string> Sprites;
  std::vector<engine::Node*> Weather;
  bool Pad = false;

  engine::Sprite GetSprite(const std::string& name) override;
  const std::vector<engine::Node*>& WeatherEffects() override { return Weather; }
  bool IsGamepadInterface() override { return Pad; }

 private:
  std::map<std::string, engine::Sprite> _cache;
};

// The event screen as the game assembles it, with the weather effects of the
// shipped scene settings and the shipped background and fog animations, run
// on a manual clock.
class DressingFixture : public ::testing::Test {
 public:
  // Effects 1 rain, 2 fog, 3 fireflies, 4 snow, as the shipped settings list them.
  static constexpr int RAIN = 0, FOG = 1, FIREFLIES = 2, SNOW = 3;

  void SetUp() override;
  void TearDown() override;

  // A story event with `answers` cards, at a location, with weather and an animation.
  void Event(int num, int location, const std::string& effects = "", int animation = 0, int answers = 1);
  // Pictures for a background of three layers.
  void Layered(int location);
  // Shows the screen and lays out `eventNum` fresh.
  void Open(int eventNum);
  // Lays out `eventNum` during play, as the next-event button does.
  void Next(int eventNum);
  void Run(double seconds);

  static std::string PictureName(const engine::Image* image);
  static bool Shown(const engine::Node* node) { return node != nullptr && node->ActiveSelf(); }
  static bool Shown(const engine::Image* image) { return image != nullptr && Shown(image->GetNode()); }
  static float X(const engine::Image* image) { return image->GetNode()->Rect.AnchoredPosition.X; }
  engine::Node* Effect(int index) const { return Services.Weather[static_cast<size_t>(index)]; }
  engine::FadeGroup* EffectFade(int index) const { return Effect(index)->GetBehaviour<engine::FadeGroup>(); }
  engine::ParticleSystem& EffectParticles(int index) const {
    return Effect(index)->GetBehaviour<engine::ParticleEmitter>()->System;
  }
  float BackgroundAlpha() const { return UI->Background->GetNode()->GetBehaviour<engine::FadeGroup>()->Alpha; }
  engine::Animator* BackgroundAnimator() const { return UI->Background->GetNode()->GetBehaviour<engine::Animator>(); }

  static nlohmann::json ShippedSettings();
  static std::shared_ptr<const engine::AnimatorController> ShippedController(const std::string& name);

  engine::ManualClock Clock;
  std::unique_ptr<engine::Scene> Scene;
  std::unique_ptr<engine::MainLoop> Loop;
  DressingServices Services;
  SceneLook Look;
  EventScreenParts Parts;
  UIScript* UI = nullptr;
};

}  // namespace quenwick::testing
