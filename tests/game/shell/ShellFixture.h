#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "core/rules/RandomSource.h"
#include "core/save/SaveLoadScript.h"
#include "core/state/GameManager.h"
#include "engine/app/Clock.h"
#include "engine/app/MainLoop.h"
#include "engine/app/Time.h"
#include "engine/audio/AudioBackend.h"
#include "engine/scene/Scene.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/FadeGroup.h"
#include "game/shell/GameCanvas.h"
#include "game/shell/SelectOnInput.h"
#include "game/shell/UIManager.h"

namespace quenwick::testing {

// An event screen that records what the canvas passes on.
class RecordingEventScreen : public EventScreenPort {
 public:
  explicit RecordingEventScreen(engine::Node* panel) : _panel(panel) {}
  engine::Node* Panel() override { return _panel; }
  void SetTitle(int num) override { Calls.push_back("SetTitle " + std::to_string(num)); }
  void SetEvent(bool first, bool cardsReset) override {
    Calls.push_back(std::string("SetEvent ") + (first ? "1" : "0") + (cardsReset ? "1" : "0"));
  }
  void SetEvent2(bool first, bool cardsReset) override {
    Calls.push_back(std::string("SetEvent2 ") + (first ? "1" : "0") + (cardsReset ? "1" : "0"));
  }
  void AddItem(int num) override { Calls.push_back("AddItem " + std::to_string(num)); }
  std::vector<std::string> Calls;

 private:
  engine::Node* _panel;
};

// A scene with the root canvas on a manual clock, frames of exactly one fixed
// step, the null audio backend on the same clock, and the panels the shell
// opens and closes. Fields are set before the canvas wakes, as the scene
// assembly does.
class ShellFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Time::ResetForTests();
    GameManager::ResetForTests();
    SaveLoadScript::ResetForTests();
    UIManager::ResetForTests();
    SelectOnInput::ResetForTests();
    GameCanvas::Bundle.reset();
    SaveLoadScript::NodesData = std::make_shared<NodesDataV1>();
    SaveLoadScript::NodesData->MusicVolume = 0.5f;
    SaveLoadScript::NodesData->SoundVolume = 0.5f;
    SaveLoadScript::NodesData->Language = "en_US";
    SaveLoadScript::Nodes = std::make_shared<NodesV2>();
    root = scene.CreateRoot("Canvas");
    root->SetActive(false);
  }

  void TearDown() override {
    scene.Routines().StopAll();
    GameManager::ResetForTests();
    SaveLoadScript::ResetForTests();
    UIManager::ResetForTests();
    SelectOnInput::ResetForTests();
    GameCanvas::Bundle.reset();
    RandomSource::Install(nullptr);
    engine::Time::ResetForTests();
  }

  engine::Node* Panel(const std::string& name) {
    engine::Node* node = root->AddChild(name);
    return node;
  }

  // Builds the usual panels and wakes the canvas.
  GameCanvas& Wake(bool withPanels = true) {
    scaler = root->AddBehaviour<engine::CanvasScaler>();
    canvas = root->AddBehaviour<GameCanvas>();
    canvas->Music.Audio = &audio;
    canvas->DisplaySize = [this] { return display; };
    canvas->Devices = &devices;
    if (withPanels) {
      eventPanel = Panel("UIPanel");
      eventScreen = std::make_unique<RecordingEventScreen>(eventPanel);
      canvas->SetEventScreen(eventScreen.get());
      canvas->MainMenuPanel = Panel("MainMenu");
      canvas->MenuPanel = Panel("Menu");
      canvas->SettingsPanel = Panel("Settings");
      canvas->MapMovingPointsPanel = Panel("MapMovingPoints");
      canvas->MapChaptersPanel = Panel("MapChapters");
      canvas->FinalPanel = Panel("Final");
      canvas->UIDarkness = Panel("UIDarkness");
      UIManager::Backdrop = canvas->UIDarkness;
      canvas->Fades.Darkness = Panel("Darkness");
      canvas->Fades.Darkness->AddBehaviour<engine::FadeGroup>();
      canvas->Fades.DarknessRandomEventText = canvas->Fades.Darkness->AddChild("RoadEventText");
      canvas->Fades.SaveDamagedText = Panel("SaveDamaged");
    }
    if (configure) configure(*canvas);
    root->SetActive(true);
    return *canvas;
  }

  // Runs frames of exactly one fixed step each for `seconds` of clock time.
  void RunFor(double seconds) {
    const int frames = static_cast<int>(seconds / engine::Time::FIXED_DELTA_TIME + 0.5);
    for (int i = 0; i < frames; ++i) {
      clock.Advance(engine::Time::FIXED_DELTA_TIME);
      loop.Tick();
    }
  }

  float DarknessAlpha() const { return canvas->Fades.Darkness->GetBehaviour<engine::FadeGroup>()->Alpha; }

  // The clock, the audio backend and the devices outlive the scene that uses them.
  engine::ManualClock clock;
  engine::NullAudioBackend audio{[this] { return clock.Now(); }};
  engine::InputDevices devices;
  engine::Scene scene;
  engine::MainLoop loop{scene, clock};
  std::pair<int, int> display{1920, 1080};
  // Scene data a test adds before the canvas wakes.
  std::function<void(GameCanvas&)> configure;
  engine::Node* root = nullptr;
  engine::CanvasScaler* scaler = nullptr;
  GameCanvas* canvas = nullptr;
  engine::Node* eventPanel = nullptr;
  std::unique_ptr<RecordingEventScreen> eventScreen;
};

}  // namespace quenwick::testing
