#pragma once

#include <functional>
#include <vector>

#include "core/state/GameManager.h"
#include "engine/scene/Behaviour.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/shell/ScreenServices.h"

namespace quenwick {

class LocalizeBehaviour;
class UINavi;

// The settings screen over the main menu or the pause menu. Every change
// takes effect at once on what is on screen and is written into the profile
// in memory; OK (and Cancel, which keeps the screen open) stores the profile.
// Rows are driven by the pointer or, selected, by left and right on the keys
// or a pad; the pad's triggers switch tabs.
class SettingsScript : public engine::Cloneable<SettingsScript> {
 public:
  // A display mode the display row steps through.
  struct DisplayMode {
    int Width = 0;
    int Height = 0;
    float RefreshRate = 0.0f;
  };

  explicit SettingsScript(ScreenServices& services) : _services(services) {}

  // The tab headers (exactly one on) and, per tab, the control down from the
  // OK button and the one up from it.
  std::vector<engine::Toggle*> Tabs;
  std::vector<engine::Selectable*> TabsTopObject;
  std::vector<engine::Selectable*> TabsBottomObject;
  UINavi* OkBtn = nullptr;
  engine::Slider* MusicSlider = nullptr;
  engine::Slider* SoundSlider = nullptr;
  engine::Toggle* ShowResultToggle = nullptr;
  engine::Toggle* WeatherEffectsToggle = nullptr;
  engine::Toggle* FonAnimationsToggle = nullptr;
  engine::Toggle* FullScreenToggle = nullptr;
  LocalizeBehaviour* FontTypeText = nullptr;
  LocalizeBehaviour* TextSizeText = nullptr;
  engine::Text* ResolutionText = nullptr;
  // The display row: shown only when there are modes to step through.
  engine::Node* ResolutionRow = nullptr;
  // Puts the window in or out of full screen; without it the switch only
  // records the wish (tests, tools).
  std::function<void(bool)> ApplyFullScreen;

  // Names of the rows that left and right step through.
  static constexpr const char* LANGUAGE_ROW = "FlagBG";
  static constexpr const char* RESOLUTION_ROW = "ResolutionBG";
  static constexpr const char* FONT_ROW = "FontBG";
  static constexpr const char* TEXT_SIZE_ROW = "TextSizeBG";

  void MusicChange();
  void SoundChange();
  void ShowResultsChange();
  void WeatherEffectsChange();
  void FonAnimationsChange();
  void FullScreenChange();
  void LanguageChange(bool right);
  void FontChange(bool right);
  void TextSizeChange(bool right);
  void ResolutionChange(bool right);
  void SetOkButtonNavigate(int tabNum);
  void ResetDataButton();
  // Stores the profile; with isClose the screen closes too.
  void OkButton(bool isClose);
  void GamepadLT();
  void GamepadRT();

  void SetResolutions(std::vector<DisplayMode> modes, int current);
  int CurrentResolution() const { return _currentResolution; }
  // The tab that is on, or -1.
  int CurrentTab() const;
  States OldGameState() const { return _oldGameState; }

  void RemapReferences(const engine::CloneMap& map) override;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  void PlayClick() const;
  void FirstTab();
  void StepTab(int direction);
  void RefreshEventTexts();
  void ShowResolution();
  engine::Routine AtEndOfFrame();

  States _oldGameState = States::MainMenu;
  int _currentResolution = 0;
  std::vector<DisplayMode> _resolutions;
  bool _buttonPressed = false;
  ScreenServices& _services;
};

}  // namespace quenwick
