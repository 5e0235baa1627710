#include "game/menus/MainScreenScript.h"

#include <spdlog/spdlog.h>

#include <algorithm>

#include "core/log/Log.h"
#include "core/rules/RandomSource.h"
#include "core/save/SaveLoadScript.h"
#include "core/state/GameManager.h"
#include "engine/app/Ramp.h"
#include "engine/platform/SystemShell.h"
#include "engine/scene/Node.h"
#include "engine/ui/FadeGroup.h"

namespace quenwick {

namespace {

const engine::Color WHITE{1, 1, 1, 1};
// The rim round the name and version: dark under light letters, pale under
// dark ones, passing through grey while the colours change.
const engine::Color DARK_RIM{0.05f, 0.03f, 0.02f, 0.8f};
const engine::Color PALE_RIM{0.91f, 0.85f, 0.71f, 0.8f};

engine::Color Mix(engine::Color from, engine::Color to, float f) {
  return {from.R + (to.R - from.R) * f, from.G + (to.G - from.G) * f, from.B + (to.B - from.B) * f,
          from.A + (to.A - from.A) * f};
}

void SetAlpha(engine::Image* image, float alpha) {
  if (image == nullptr) return;
  if (auto* group = image->GetNode()->GetBehaviour<engine::FadeGroup>()) group->Alpha = alpha;
}

// An image without a picture would draw as a flat block: it draws nothing.
void SetPicture(engine::Image* image, engine::Sprite sprite) {
  if (image == nullptr) return;
  image->Tint = WHITE.WithAlpha(sprite != nullptr ? 1.0f : 0.0f);
  image->Picture = std::move(sprite);
}

void ShowIfPictured(engine::Image* layer) {
  if (layer != nullptr) layer->GetNode()->SetActive(layer->Picture != nullptr);
}

}  // namespace

void MainScreenScript::PlayClick() const {
  _services.PlaySound(GameManager::SOUND_CLICK, GameManager::SOUND_CLICK_VOLUME);
}

void MainScreenScript::Awake() {
  if (VersionText != nullptr) VersionText->Content = Version;
}

void MainScreenScript::OnEnable() {
  if (GameManager::SavesCount > 1 && LoadBtn != nullptr) {
    bool saved = false;
    for (int slot = 0; slot < GameManager::SavesCount && !saved; ++slot) saved = SaveLoadScript::SaveExists(true, slot);
    LoadBtn->GetNode()->SetActive(saved);
  }
  GameManager::GameState = States::MainMenu;
  ChooseFon();
  // The run's playlist ends here: with none, the menu's own track loops.
  GameManager::MusicTracks.clear();
  GameManager::NewMusicTracks.clear();
  _services.NewMusicTrack(MainMenuTrackNum, 1.0f, false);
  if (ChangeFonSeconds > 0.0f) StartRoutine(ChangeNowAndThen());
}

engine::Routine MainScreenScript::ChangeNowAndThen() {
  for (;;) {
    co_await engine::WaitSeconds{ChangeFonSeconds};
    ChangeFon();
  }
}

engine::Color MainScreenScript::TextColorOf(int index) const {
  if (index >= 0 && index < static_cast<int>(FonTextColor.size())) return FonTextColor[static_cast<size_t>(index)];
  // A background without a colour of its own keeps the letters as they are.
  return GameName != nullptr ? GameName->Tint : WHITE;
}

void MainScreenScript::SetTextColor(engine::Color color) {
  const float light = 0.299f * color.R + 0.587f * color.G + 0.114f * color.B;
  const engine::Color rim = Mix(DARK_RIM, PALE_RIM, std::clamp((0.5f - light) * 4.0f + 0.5f, 0.0f, 1.0f));
  for (engine::TextGraphic* text : {GameName, VersionText}) {
    if (text == nullptr) continue;
    text->Tint = color;
    text->OutlineColor = rim;
  }
}

// Background n is one picture "Fon_n", or, when there is none such, a base
// "Fon_n_3" with the layers "Fon_n_2" and "Fon_n_1" that exist.
void MainScreenScript::PutFon(int index, engine::Image* back, engine::Image* middle, engine::Image* front) {
  engine::Sprite single, base, layer2, layer1;
  if (index >= 0 && index < static_cast<int>(Fons.size())) {
    const std::string name = "Fon_" + std::to_string(Fons[static_cast<size_t>(index)]);
    single = _services.GetSprite(name);
    if (single == nullptr) {
      base = _services.GetSprite(name + "_3");
      layer2 = _services.GetSprite(name + "_2");
      layer1 = _services.GetSprite(name + "_1");
    }
  }
  SetPicture(back, single != nullptr ? single : base);
  SetPicture(middle, layer2);
  SetPicture(front, layer1);
  ShowIfPictured(middle);
  ShowIfPictured(front);
}

void MainScreenScript::ChooseFon() {
  _change.Stop();
  _incoming = -1;
  _currentfonNum = Fons.empty() ? 0 : RandomSource::Current().Range(0, static_cast<int>(Fons.size()));
  PutFon(Fons.empty() ? -1 : _currentfonNum, BG1, BG1_Layer_2, BG1_Layer_1);
  SetAlpha(BG1, 1.0f);
  SetAlpha(BG2, 0.0f);
  SetTextColor(TextColorOf(_currentfonNum));
}

void MainScreenScript::ChangeFon() {
  if (Fons.empty()) return;
  // A change asked for during another lands the one under way first, so the
  // two never fade the same picture against each other.
  if (_change.Running()) {
    _change.Stop();
    EndChange(_incoming);
  }
  const int count = static_cast<int>(Fons.size());
  int next = RandomSource::Current().Range(0, count);
  while (next == _currentfonNum && count > 1) next = RandomSource::Current().Range(0, count);
  const engine::Color from = GameName != nullptr ? GameName->Tint : WHITE;
  const engine::Color to = TextColorOf(next);
  PutFon(next, BG2, BG2_Layer_2, BG2_Layer_1);
  SetAlpha(BG2, 1.0f);
  if (!GetNode()->ActiveInHierarchy()) {
    // Nothing would run the fade on a hidden menu.
    EndChange(next);
    return;
  }
  _incoming = next;
  _change = StartRoutine(CrossFade(next, from, to));
}

engine::Routine MainScreenScript::CrossFade(int index, engine::Color from, engine::Color to) {
  const std::function<void(float)> step = [this, from, to](float shown) {
    SetAlpha(BG1, shown);
    SetTextColor(Mix(from, to, std::clamp(1.0f - shown, 0.0f, 1.0f)));
  };
  engine::Routine fade = engine::Ramp(CHANGE_FON_SECONDS, engine::RampDirection::Falling, step);
  co_await std::move(fade);
  EndChange(index);
}

void MainScreenScript::EndChange(int index) {
  if (index < 0) return;
  PutFon(index, BG1, BG1_Layer_2, BG1_Layer_1);
  SetAlpha(BG1, 1.0f);
  SetAlpha(BG2, 0.0f);
  SetTextColor(TextColorOf(index));
  _currentfonNum = index;
  _incoming = -1;
}

void MainScreenScript::LoadButton() {
  PlayClick();
  GameManager::SaveGameState = SaveStates::Load;
  _services.OpenPanel(ScreenServices::Panel::SaveGame);
}

void MainScreenScript::PlayButton() {
  PlayClick();
  _services.PlayNewGame();
}

void MainScreenScript::SettingsButton() {
  PlayClick();
  _services.OpenPanel(ScreenServices::Panel::Settings);
}

void MainScreenScript::CreditsButton() {
  PlayClick();
  // Without a credits screen the menu stays: closing it would leave nothing up.
  if (_services.HasPanel(ScreenServices::Panel::Credits)) _services.CloseInterface(GetNode());
  _services.OpenPanel(ScreenServices::Panel::Credits);
}

void MainScreenScript::ExitButton() {
  PlayClick();
  if (Quit) {
    Quit();
  } else {
    engine::SystemShell::Quit();
  }
}

bool MainScreenScript::IsWebAddress(const std::string& address) {
  if (!address.starts_with("https://") && !address.starts_with("http://")) return false;
  // Whatever the settings say, nothing but one plain address reaches the browser.
  return std::none_of(address.begin(), address.end(),
                      [](char c) { return static_cast<unsigned char>(c) <= ' ' || c == '\x7f'; });
}

void MainScreenScript::OpenPage(const std::string& address) const {
  if (address.empty()) return;
  if (!IsWebAddress(address)) {
    Log::Error("Адрес страницы студии не открыт: это не адрес http или https: " + address);
    return;
  }
  if (OpenUrl) {
    OpenUrl(address);
  } else if (!engine::SystemShell::OpenUrl(address)) {
    spdlog::info("Браузер не открыл страницу {}", address);
  }
}

void MainScreenScript::ButtonVk() { OpenPage(PageVk); }
void MainScreenScript::ButtonFacebook() { OpenPage(PageFacebook); }
void MainScreenScript::ButtonTwitter() { OpenPage(PageTwitter); }
void MainScreenScript::ButtonSteam() { OpenPage(PageStore); }

void MainScreenScript::RemapReferences(const engine::CloneMap& map) {
  for (engine::Image** image : {&BG1, &BG1_Layer_2, &BG1_Layer_1, &BG2, &BG2_Layer_2, &BG2_Layer_1}) map.Remap(*image);
  map.Remap(GameName);
  map.Remap(VersionText);
  map.Remap(LoadBtn);
  map.Remap(ExitBtn);
}

}  // namespace quenwick
