/*
 * Drives the settings screen: widgets are filled from the profile in memory when it opens, and the
 * change handlers write the player's choices back or pass them to the shared services. Update
 * turns left and right into steps on the selected row, while the pad's triggers move between tabs
 * through StepTab. Opening swaps GameManager::GameState for Menu and closing puts the earlier
 * state back, so the two must stay paired. Choices reach storage through OkButton; a failed save
 * leaves them in force and tells the player.
 */
#include "game/menus/SettingsScript.h"

#include <algorithm>

#include "core/content/LangSystem.h"
#include "core/l10n/Localize.h"
#include "core/log/Log.h"
#include "core/save/SaveLoadScript.h"
#include "engine/ui/EventSystem.h"
#include "game/bindings/LocalizeBehaviour.h"
#include "game/event/CardScript.h"
#include "game/event/ScrollPanelScript.h"
#include "game/event/UIScript.h"
#include "game/shell/QuenwickInputSystem.h"
#include "game/shell/SelectOnInput.h"
#include "game/shell/TextSize.h"
#include "game/shell/UIManager.h"
#include "game/shell/UINavi.h"

namespace quenwick {

void SettingsScript::PlayClick() const {
  _services.PlaySound(GameManager::SOUND_CLICK, GameManager::SOUND_CLICK_VOLUME);
}

void SettingsScript::OnEnable() {
  if (const auto& profile = SaveLoadScript::NodesData) {
    // Without notifying: showing the screen changes nothing it shows.
    if (MusicSlider != nullptr) MusicSlider->SetValueWithoutNotify(profile->MusicVolume);
    // Widgets are checked one by one, so a scene built with just some of the rows still opens.
    if (SoundSlider != nullptr) SoundSlider->SetValueWithoutNotify(profile->SoundVolume);
    if (ShowResultToggle != nullptr) ShowResultToggle->SetIsOnWithoutNotify(profile->ShowResults);
    if (WeatherEffectsToggle != nullptr) WeatherEffectsToggle->SetIsOnWithoutNotify(profile->WeatherEffects);
    if (FonAnimationsToggle != nullptr) FonAnimationsToggle->SetIsOnWithoutNotify(profile->FonAnimations);
    // The stored number forms the key, so FontNum 2 shows the text of FONT_TYPE_2. A new font
    // needs its own key.
    if (FontTypeText != nullptr)
      FontTypeText->Logic.SetLocalizationKey("FONT_TYPE_" + std::to_string(profile->FontNum));
    if (TextSizeText != nullptr)
      TextSizeText->Logic.SetLocalizationKey("TEXT_SIZE_" + std::to_string(profile->TextSize));
  }
  // Full screen is kept in GameManager, not in the profile, so it is shown even when no profile is
  // loaded.
  if (FullScreenToggle != nullptr) FullScreenToggle->SetIsOnWithoutNotify(GameManager::FullScreen);
  if (ResolutionRow != nullptr) ResolutionRow->SetActive(!_resolutions.empty());
  // The old state has to be read before the next line overwrites it; OnDisable would otherwise
  // restore Menu.
  _oldGameState = GameManager::GameState;
  GameManager::GameState = States::Menu;
  _buttonPressed = false;
  // The first tab waits for the end of the frame, so its selection of the OK button comes after
  // the rest of this frame's opening work.
  StartRoutine(AtEndOfFrame());
}

engine::Routine SettingsScript::AtEndOfFrame() {
  co_await engine::EndOfFrame{};
  FirstTab();
}

void SettingsScript::FirstTab() {
  if (Tabs.empty() || Tabs.front() == nullptr) return;
  // A first tab that is already on has no switch to make, so its navigation is set directly;
  // otherwise the switch does it through the binding.
  if (Tabs.front()->IsOn()) {
    SetOkButtonNavigate(0);
  } else {
    // The tab's own binding shows its page and calls SetOkButtonNavigate(0).
    Tabs.front()->SetIsOn(true);
  }
}

// ResetDataPanel, opened from here, saves and restores the state the same way, so stacked panels
// must close in reverse order of opening for the right state to come back.
void SettingsScript::OnDisable() { GameManager::GameState = _oldGameState; }

void SettingsScript::SetOkButtonNavigate(int tabNum) {
  PlayClick();
  if (OkBtn == nullptr) return;
  // A negative number turns into a huge index here, so both range checks fail and the old
  // neighbours stay.
  const auto entry = static_cast<std::size_t>(tabNum);
  // Up from OK enters the page at its lowest control and down comes round to its highest, which
  // closes the page into a ring.
  if (entry < TabsBottomObject.size()) OkBtn->SetUp(TabsBottomObject[entry]);
  if (entry < TabsTopObject.size()) OkBtn->SetDown(TabsTopObject[entry]);
  SelectOnInput::SetSelectedButton(OkBtn->GetNode());
}

int SettingsScript::CurrentTab() const {
  for (std::size_t i = 0; i < Tabs.size(); ++i) {
    if (Tabs[i] != nullptr && Tabs[i]->IsOn()) return static_cast<int>(i);
  }
  return -1;
}

void SettingsScript::Update() {
  auto* events = engine::EventSystem::Current();
  QuenwickInputSystem* controls = _services.Controls();
  if (events == nullptr || controls == nullptr) return;
  engine::Node* selected = events->Selected();
  // With nothing selected the push is not looked at, and _buttonPressed keeps its value.
  if (selected == nullptr) return;
  const float x = controls->UI().Navigate().ReadVector().X;
  bool right = false;
  if (x > 0 && !_buttonPressed) {
    right = true;
  } else if (x < 0 && !_buttonPressed) {
    right = false;
  } else {
    // Only an exact 0 rearms the step. A stick thrown from right to left without a reading of 0 in
    // between changes nothing.
    if (x == 0 && _buttonPressed) _buttonPressed = false;
    return;
  }
  // One change per push: the stick or key has to come back to the centre.
  _buttonPressed = true;
  if (selected->Name == LANGUAGE_ROW) {
    LanguageChange(right);
  } else if (selected->Name == RESOLUTION_ROW) {
    ResolutionChange(right);
  } else if (selected->Name == FONT_ROW) {
    FontChange(right);
  } else if (selected->Name == TEXT_SIZE_ROW) {
    TextSizeChange(right);
  } else {
    // Sliders are matched by node rather than by name. On any other control the push is used up
    // without effect.
    for (engine::Slider* slider : {MusicSlider, SoundSlider}) {
      if (slider != nullptr && slider->GetNode() == selected) slider->Step(right ? 1 : -1);
    }
  }
}

void SettingsScript::RefreshEventTexts() {
  UIScript* screen = _services.EventPanel();
  if (screen == nullptr || !screen->GetNode()->ActiveInHierarchy()) return;
  if (ScrollPanelScript* scroll = screen->GetScrollPanel()) {
    scroll->UpdateText();
    scroll->UpdateName();
  }
  for (CardScript* card : screen->GetCards()) {
    // The screen is known to be active at this point, so the card's own switch is enough to tell
    // whether it is in use.
    if (card == nullptr || !card->GetNode()->ActiveSelf()) continue;
    card->UpdateAnswerText();
    card->UpdateResultText();
  }
}

void SettingsScript::LanguageChange(bool right) {
  LangSystem::SwitchButton(right);
  RefreshEventTexts();
}

void SettingsScript::FontChange(bool right) {
  if (!SaveLoadScript::NodesData) return;
  const std::vector<std::string>& fonts = _services.Fonts();
  const int count = static_cast<int>(fonts.size());
  int& font = SaveLoadScript::NodesData->FontNum;
  font += right ? 1 : -1;
  // The number wraps at both ends: with 3 fonts, right from 2 gives 0 and left from 0 gives 2.
  if (font > count - 1) {
    font = 0;
  } else if (font < 0) {
    font = count - 1;
  }
  if (FontTypeText != nullptr) FontTypeText->Logic.SetLocalizationKey("FONT_TYPE_" + std::to_string(font));
  // ResolutionText is plain text with no localisation logic, so its font is set by hand.
  if (count > 0 && ResolutionText != nullptr) ResolutionText->Font = fonts[static_cast<std::size_t>(font)];
  RefreshEventTexts();
}

void SettingsScript::TextSizeChange(bool right) {
  if (!SaveLoadScript::NodesData) return;
  int& step = SaveLoadScript::NodesData->TextSize;
  // In C++ the remainder of a negative number is negative: left from 0 gives -1, and adding STEPS
  // before the second remainder turns that into STEPS - 1.
  step = ((step + (right ? 1 : -1)) % TextSize::STEPS + TextSize::STEPS) % TextSize::STEPS;
  // At once, on this screen and on the one under it.
  TextSize::Apply();
  if (TextSizeText != nullptr) TextSizeText->Logic.SetLocalizationKey("TEXT_SIZE_" + std::to_string(step));
}

void SettingsScript::SetResolutions(std::vector<DisplayMode> modes, int current) {
  _resolutions = std::move(modes);
  // An empty list is handled apart because std::clamp needs its lower bound not above its upper
  // one, and size - 1 would be -1. With 5 modes, 9 becomes 4 and -3 becomes 0.
  _currentResolution = _resolutions.empty() ? 0 : std::clamp(current, 0, static_cast<int>(_resolutions.size()) - 1);
  if (ResolutionRow != nullptr) ResolutionRow->SetActive(!_resolutions.empty());
  ShowResolution();
}

void SettingsScript::ResolutionChange(bool right) {
  if (_resolutions.empty()) return;
  const int count = static_cast<int>(_resolutions.size());
  // Left adds count - 1 instead of subtracting 1, so the value never goes below zero: with 4
  // modes, 0 becomes 3.
  _currentResolution = right ? (_currentResolution + 1) % count : (_currentResolution + count - 1) % count;
  ShowResolution();
}

void SettingsScript::ShowResolution() {
  if (ResolutionText == nullptr || _resolutions.empty()) return;
  const DisplayMode& mode = _resolutions[static_cast<std::size_t>(_currentResolution)];
  // The cast drops the fraction, so 1920 by 1080 at 59.94 reads 1920x1080x59.
  ResolutionText->Content = std::to_string(mode.Width) + "x" + std::to_string(mode.Height) + "x" +
                            std::to_string(static_cast<int>(mode.RefreshRate));
}

void SettingsScript::MusicChange() {
  if (MusicSlider == nullptr) return;
  _services.SetMusicVolume(MusicSlider->Value());
}

void SettingsScript::SoundChange() {
  if (SoundSlider == nullptr) return;
  _services.SetSoundVolume(SoundSlider->Value());
}

void SettingsScript::ShowResultsChange() {
  if (ShowResultToggle == nullptr || !SaveLoadScript::NodesData) return;
  SaveLoadScript::NodesData->ShowResults = ShowResultToggle->IsOn();
  // Marks are refreshed even on a hidden event screen, unlike the weather and animation handlers,
  // which wait for it to be active.
  if (UIScript* screen = _services.EventPanel()) screen->RefreshSeenMarks();
}

void SettingsScript::WeatherEffectsChange() {
  if (WeatherEffectsToggle == nullptr || !SaveLoadScript::NodesData) return;
  SaveLoadScript::NodesData->WeatherEffects = WeatherEffectsToggle->IsOn();
  UIScript* screen = _services.EventPanel();
  // A hidden event screen dresses itself when it next lays out an event.
  if (screen != nullptr && screen->GetNode()->ActiveInHierarchy()) screen->SetFonEffect();
}

void SettingsScript::FonAnimationsChange() {
  if (FonAnimationsToggle == nullptr || !SaveLoadScript::NodesData) return;
  SaveLoadScript::NodesData->FonAnimations = FonAnimationsToggle->IsOn();
  UIScript* screen = _services.EventPanel();
  if (screen != nullptr && screen->GetNode()->ActiveInHierarchy()) screen->SetFonAnimation();
}

void SettingsScript::FullScreenChange() {
  if (FullScreenToggle == nullptr) return;
  GameManager::FullScreen = FullScreenToggle->IsOn();
  if (ApplyFullScreen) ApplyFullScreen(GameManager::FullScreen);
}

// The direction must be -1 or 1; with 0 the loop would stay on the current tab for ever. Missing
// and hidden tabs are stepped over: from tab 1 going right with tab 2 hidden, tab 3 is switched
// on.
void SettingsScript::StepTab(int direction) {
  const int count = static_cast<int>(Tabs.size());
  const int current = CurrentTab();
  if (current < 0) return;
  // No wrapping round: the first and the last tab are ends.
  for (int i = current + direction; i >= 0 && i < count; i += direction) {
    engine::Toggle* tab = Tabs[static_cast<std::size_t>(i)];
    if (tab != nullptr && tab->GetNode()->ActiveInHierarchy() && !tab->IsOn()) {
      tab->SetIsOn(true);
      return;
    }
  }
}

void SettingsScript::GamepadLT() { StepTab(-1); }
void SettingsScript::GamepadRT() { StepTab(1); }

void SettingsScript::ResetDataButton() {
  PlayClick();
  _services.OpenPanel(ScreenServices::Panel::ResetData);
}

void SettingsScript::OkButton(bool isClose) {
  // The profile is stored on its own, with no run passed in. Saving comes before the isClose
  // check, so leaving the screen open stores it as well.
  if (!SaveLoadScript::Save(nullptr, false, 0)) {
    // The choices still hold for this session and reach storage with the next
    // profile save that works.
    Log::Error("Не удалось сохранить настройки в профиль; они действуют до выхода из игры");
    _services.ShowNotice(Localize::getLocalization("PROFILE_NOT_SAVED"));
  }
  if (!isClose) return;
  PlayClick();
  UIManager::CloseInterface(GetNode());
}

// A cloned screen must point at its own controls, not at those of the one it was copied from. The
// loops take references because Remap has to change the stored pointers. A new pointer field needs
// its line here.
void SettingsScript::RemapReferences(const engine::CloneMap& map) {
  for (auto& tab : Tabs) map.Remap(tab);
  for (auto& top : TabsTopObject) map.Remap(top);
  for (auto& bottom : TabsBottomObject) map.Remap(bottom);
  map.Remap(OkBtn);
  map.Remap(MusicSlider);
  map.Remap(SoundSlider);
  map.Remap(ShowResultToggle);
  map.Remap(WeatherEffectsToggle);
  map.Remap(FonAnimationsToggle);
  map.Remap(FullScreenToggle);
  map.Remap(FontTypeText);
  map.Remap(TextSizeText);
  map.Remap(ResolutionText);
  map.Remap(ResolutionRow);
}

}  // namespace quenwick
