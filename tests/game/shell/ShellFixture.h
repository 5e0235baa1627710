#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "core/content/GameEvents.h"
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
#include "engine/ui/Image.h"
#include "game/event/CardScript.h"
#include "game/event/UIScript.h"
#include "game/shell/GameCanvas.h"
#include "game/shell/SelectOnInput.h"
#include "game/shell/UIManager.h"

namespace quenwick::testing {

// A scene with the root canvas on a manual clock, frames of exactly one fixed
// step, the null audio backend on the same clock, and the panels the shell
// opens and closes, the event screen among them with one card over a
// one-event story. Fields are set before the canvas wakes, as the scene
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
      BuildEventScreen();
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

  // The event screen with one card and a title badge with its icon, and event 1 to deal:
  // one answer whose result is 11.
  void BuildEventScreen() {
    eventPanel = Panel("UIPanel");
    engine::Node* cardNode = eventPanel->AddChild("Card1");
    card = cardNode->AddBehaviour<CardScript>(canvas->Services);
    card->Answer = cardNode->AddChild("Answer");
    eventScreen = eventPanel->AddBehaviour<UIScript>(canvas->Services);
    eventScreen->Cards = {card};
    eventScreen->Title = eventPanel->AddChild("Title");
    eventScreen->TitleIcon = eventScreen->Title->AddChild("Icon")->AddBehaviour<engine::Image>();
    canvas->UIPanel = eventScreen;

    GameManager::GameEventsText = std::make_shared<ContentMap<GameEvents>>();
    GameManager::LocalizeText = std::make_shared<LocalizeTextMap>();
    auto event = std::make_shared<GameEvents>(1, 0, "", 0, 0, 0, "", "");
    auto answer = std::make_shared<GameEventsAnswers>(1, "Card", false, "", "");
    answer->GameEventsAnswerResultsText.push_back(std::make_shared<GameEventsAnswerResults>(11, 1, "", ""));
    event->GameEventsAnswersText[1] = answer;
    (*GameManager::GameEventsText)[1] = event;
    (*GameManager::LocalizeText)["EVENT_1"]["en_US"] = "Night";
    GameManager::CurrentEventNum = 1;
  }

  // The event screen has laid out an event: its card holds a result.
  bool EventDealt() const { return card->GetResult() != nullptr; }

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
  UIScript* eventScreen = nullptr;
  CardScript* card = nullptr;
};

}  // namespace quenwick::testing
