#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

#include "core/save/SaveLoadScript.h"
#include "core/state/GameManager.h"
#include "engine/anim/Animator.h"
#include "engine/scene/ParticleEmitter.h"
#include "engine/ui/FadeGroup.h"
#include "engine/ui/Image.h"
#include "game/event/CardScript.h"
#include "game/event/UIScript.h"
#include "game/shell/GameCanvas.h"
#include "game/shell/SelectOnInput.h"
#include "support/BundlePictures.h"
#include "support/SceneFixture.h"

namespace quenwick::testing {

// The shipped scene on a story of dressed events: locations, weather and
// background animations, with the shipped weather effects of the scene
// settings and the shipped clips, on frames of a sixtieth of a second.
// Backgrounds 7, 1 and 6 are three layers in the shipped art; 8, 9 and 20
// one picture each; pictures the art lacks come with a bundle.
class DressingTest : public SceneTest {
 public:
  // Effects 1 rain, 2 fog, 3 fireflies, 4 snow, as the shipped settings list them.
  static constexpr int RAIN = 0, FOG = 1, FIREFLIES = 2, SNOW = 3;

 protected:
  void SetUp() override {
    frameSeconds = 1.0 / 60.0;
    story = std::make_unique<StoryFolder>();
    story->Table("characteristics.txt", {"1\t1\t3\t9"}).Table("characters.txt", {"1\t1"}).Text("HERO_1", "Mira");
  }
  void TearDown() override {
    GameCanvas::Bundle.reset();
    SelectOnInput::IsGamepadInterface = false;
    SceneTest::TearDown();
  }

  // A story event with `answers` cards, at a location, with weather and an animation.
  void Event(int num, int location, const std::string& effects = "", int animation = 0, int answers = 1) {
    story->Table("events.txt", {std::to_string(num) + "\t" + std::to_string(location) + "\t" + effects + "\t" +
                                std::to_string(animation) + "\t1\t0\t\t"});
    story->Text("EVENT_" + std::to_string(num), "Event " + std::to_string(num));
    for (int a = 1; a <= answers; ++a) story->Answer(num, num * 10 + a).Result(num, num * 10 + a, num * 10 + a, 0);
  }
  // Pictures the bundle brings.
  void Pictures(std::initializer_list<std::string> names) { bundle.insert(names.begin(), names.end()); }
  // Opens a new run whose path starts on `eventNum` and waits until it is laid out.
  void Open(int eventNum) {
    GameCanvas::Bundle = std::make_shared<BundlePictures>(bundle);
    SceneSetup setup;
    setup.Content = WriteWithPath(eventNum);
    Open(setup);
    ASSERT_TRUE(game->ContentError.empty()) << game->ContentError;
    ASSERT_TRUE(SaveLoadScript::NodesData->WeatherEffects);
    ASSERT_TRUE(SaveLoadScript::NodesData->FonAnimations);
    ASSERT_TRUE(RunUntil([&] { return Laid(eventNum); }, 5.0)) << "event " << eventNum << " laid out";
  }
  using SceneTest::Open;
  // Lays out `eventNum` during play, as the rules do when the story moves on.
  void Next(int eventNum) {
    GameManager::PreviousEventNum = GameManager::CurrentEventNum;
    GameManager::CurrentEventNum = eventNum;
    UI()->SetEvent(false, false);
  }
  // The screen shown again and `eventNum` laid out fresh, as a load does.
  void Reshow(int eventNum) {
    Screen()->SetActive(true);
    Run(1.0 / 60.0);
    GameManager::CurrentEventNum = eventNum;
    UI()->SetEvent(true, false);
  }
  void Run(double seconds) { RunFor(seconds); }
  // Another case of a table: the scene goes, and a new story and bundle start.
  void Fresh() {
    Close();
    GameCanvas::Bundle.reset();
    bundle.clear();
    SetUp();
  }

  UIScript* UI() const { return game->Event.UI; }
  engine::Node* Screen() const { return game->Event.Screen; }
  const std::vector<CardScript*>& Cards() const { return game->Event.Cards; }
  const std::vector<engine::Node*>& Weather() const { return game->Canvas->WeatherEffects; }
  static std::string PictureName(const engine::Image* image) { return PictureOf(image); }
  static bool Set(const engine::Node* node) { return node != nullptr && node->ActiveSelf(); }
  static bool Set(const engine::Image* image) { return image != nullptr && Set(image->GetNode()); }
  static float X(const engine::Image* image) { return image->GetNode()->Rect.AnchoredPosition.X; }
  engine::Node* Effect(int index) const { return Weather()[static_cast<size_t>(index)]; }
  engine::FadeGroup* EffectFade(int index) const { return Effect(index)->GetBehaviour<engine::FadeGroup>(); }
  engine::ParticleSystem& EffectParticles(int index) const {
    return Effect(index)->GetBehaviour<engine::ParticleEmitter>()->System;
  }
  float BackgroundAlpha() const { return UI()->Background->GetNode()->GetBehaviour<engine::FadeGroup>()->Alpha; }
  engine::Animator* BackgroundAnimator() const { return UI()->Background->GetNode()->GetBehaviour<engine::Animator>(); }

  std::unique_ptr<StoryFolder> story;
  std::set<std::string> bundle;

 private:
  // The first layout of the event has run: the run is on it and its scroll unrolls.
  bool Laid(int eventNum) {
    return Screen()->ActiveInHierarchy() && GameManager::CurrentEventNum == eventNum &&
           UI()->ScrollPanel->CurrentState() != "Hidden";
  }
  const std::filesystem::path& WriteWithPath(int eventNum) {
    story->Table("paths.txt", {"1\t" + std::to_string(eventNum) + "\t\t"});
    return story->Write();
  }
};

}  // namespace quenwick::testing
