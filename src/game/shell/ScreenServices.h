#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/content/GameEventsAnswers.h"
#include "core/state/GameHost.h"
#include "engine/render/Picture.h"
#include "engine/scene/Math.h"

namespace quenwick {

class FinalPanel;
class QuenwickInputSystem;
class UIScript;

namespace engine {
class Node;
class TextGraphic;
}  // namespace engine

// What the event screen's keyboard and pad control reads each frame.
struct CardControlInput {
  bool NavigateTriggered = false;
  float Horizontal = 0.0f;
  bool SubmitTriggered = false;
  // Up is positive, as the navigation reads it.
  float Vertical = 0.0f;
};

// The few services of the root canvas and the interface stack the screens'
// behaviours use, handed to each when the scene assembly builds it. A plain
// ScreenServices answers every call with the quiet defaults below, for a
// screen run headless in a test or a tool.
class ScreenServices {
 public:
  virtual ~ScreenServices() = default;

  // Pictures by name; null when there is none.
  virtual engine::Sprite GetSprite(const std::string& /*name*/) { return nullptr; }
  virtual engine::Sprite GetIconsCharacteristicsAdd(int /*num*/) { return nullptr; }
  virtual engine::Sprite GetIconsCharacteristicsRemove(int /*num*/) { return nullptr; }
  // An item's, skill's or title's picture; the stub picture in its place when
  // the story has none, the gap named once in the log.
  engine::Sprite GetIconOrStub(const std::string& name);
  static constexpr const char* ICON_STUB = "Icon_stub";
  virtual void PlaySound(int /*num*/, float /*volume*/) {}
  // Shuffles the dealt answers in place (Fisher-Yates over the game's random source).
  virtual void ShuffleAnswers(std::vector<std::shared_ptr<GameEventsAnswers>>& answers);

  // Fades.
  virtual void DarknessGoMap() {}
  virtual void DarknessBeforeEvent(float /*time*/, float /*delay*/, bool /*cardReset*/) {}

  // Interface stack and the screens the event screen opens.
  // Without a stack the screen is simply shown and hidden.
  virtual void OpenInterface(engine::Node* screen);
  virtual void CloseInterface(engine::Node* screen);
  virtual void OpenMenu() {}
  // Opens the map panel and closes the event screen.
  virtual void OpenMapPanel() {}
  virtual void SetMapReturnBtn(bool /*active*/) {}
  virtual void OpenBook(int /*tab*/, int /*object*/) {}
  virtual void OpenTitlesPanel() {}
  virtual void ChapterEnd() {}
  virtual void GameFinal() {}
  virtual void ShowTopUIPanel(bool /*shown*/) {}

  // The rules' two screens through the stack, as the rules switch them.
  virtual void OpenScreen(GameHost::Screen /*screen*/) {}
  virtual void CloseScreen(GameHost::Screen /*screen*/) {}
  // The credits are over: the event screen and the ending close and the main
  // menu opens.
  virtual void ReturnToMainMenu() {}
  virtual bool MainMenuShown() { return false; }
  // The moving-points map takes its own input again (the book closed over it).
  virtual void MapSetButtonsEnabled() {}
  // The event screen as the rules see it, and the ending screen the codex
  // replays an ending on; null when there is none.
  virtual EventScreenHost* EventScreen() { return nullptr; }
  virtual FinalPanel* EndingScreen() { return nullptr; }
  virtual void DarknessGameEnd() {}
  // A line for the player over everything for a few seconds.
  virtual void ShowNotice(const std::string& /*text*/) {}

  // The menus' panels, opened through the interface stack; one the scene
  // lacks is named in the log and nothing opens.
  enum class Panel { MainMenu, Settings, SaveGame, ResetData, Credits };
  virtual void OpenPanel(Panel /*panel*/) {}
  virtual bool HasPanel(Panel /*panel*/) { return false; }
  // A fresh run from the first path, through the load fade.
  virtual void PlayNewGame() {}
  // The run's screens go (the map, the event screen and the status list
  // beside them), as when the player leaves the run for the main menu.
  virtual void LeaveRun() {}
  // The slot loads behind the black fade.
  virtual void LoadGameWithDarkness(int /*saveNum*/) {}
  // The event screen itself, for what a setting changes on it; null when
  // there is none.
  virtual UIScript* EventPanel() { return nullptr; }

  // Music and sound volumes: by default only the profile takes them.
  virtual void NewMusicTrack(int /*num*/, float /*volume*/, bool /*loop*/) {}
  virtual void SetMusicVolume(float value);
  virtual void SetSoundVolume(float value);

  // Input and the pad interface flag; the program's input actions, null
  // without them.
  virtual QuenwickInputSystem* Controls() { return nullptr; }
  virtual bool IsGamepadInterface() { return false; }
  virtual CardControlInput ReadCardControl() { return {}; }

  // Card tints and fonts (plain and rich text lists, indexed by the profile's FontNum).
  virtual engine::Color CardNormalColor() { return engine::Color::FromBytes(140, 116, 106); }
  virtual engine::Color CardOpenedColor() { return engine::Color::FromBytes(68, 126, 13); }
  virtual engine::Color CardDeathColor() { return engine::Color::FromBytes(140, 116, 106); }
  virtual const std::vector<std::string>& Fonts();
  virtual const std::vector<std::string>& RichTextFonts();

  // Points a text widget at a localisation key (the localised-text widget when
  // the scene gave it one); by default the text is looked up once.
  virtual void SetLocalizationKey(engine::TextGraphic& text, const std::string& key);

  // The weather effect objects; element i is effect i + 1 of the content, and
  // an unassigned element is null.
  virtual const std::vector<engine::Node*>& WeatherEffects();
};

}  // namespace quenwick
