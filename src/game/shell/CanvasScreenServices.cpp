/*
 * Answers the screens' requests by passing them to the root canvas, its fades and music, or the
 * interface stack. The object holds no state but a reference to the canvas and reads the canvas's
 * members at the time of each call, so a panel set later is still found. Where a screen may be
 * absent, a request is either skipped or logged under the screen's name.
 */
#include "game/shell/CanvasScreenServices.h"

#include "core/state/GameManager.h"
#include "engine/scene/Node.h"
#include "engine/ui/Text.h"
#include "game/bindings/LocalizeBehaviour.h"
#include "game/book/BookPanel.h"
#include "game/endings/FinalPanel.h"
#include "game/shell/GameCanvas.h"
#include "game/shell/QuenwickInputSystem.h"
#include "game/shell/SelectOnInput.h"

namespace quenwick {

namespace {
engine::Color ToColor(const CardColor& color) { return engine::Color::FromBytes(color.R, color.G, color.B, color.A); }
}  // namespace

engine::Sprite CanvasScreenServices::GetSprite(const std::string& name) { return _canvas.GetSprite(name); }

engine::Sprite CanvasScreenServices::GetIconsCharacteristicsAdd(int num) {
  return _canvas.GetIconsCharacteristicsAdd(num);
}

engine::Sprite CanvasScreenServices::GetIconsCharacteristicsRemove(int num) {
  return _canvas.GetIconsCharacteristicsRemove(num);
}

void CanvasScreenServices::PlaySound(int num, float volume) { _canvas.PlaySound(num, volume); }

void CanvasScreenServices::DarknessGoMap() { _canvas.Fades.DarknessGoMap(); }

void CanvasScreenServices::DarknessBeforeEvent(float time, float delay, bool cardReset) {
  _canvas.Fades.DarknessBeforeEvent(time, delay, cardReset);
}

// The caller already has the node, so this goes straight to the interface stack, without the null
// check and the log entry of GameCanvas::OpenPanel.
void CanvasScreenServices::OpenInterface(engine::Node* screen) { UIManager::OpenInterface(screen); }

void CanvasScreenServices::CloseInterface(engine::Node* screen) { UIManager::CloseInterface(screen); }

void CanvasScreenServices::OpenMenu() { _canvas.OpenPauseMenu(); }

void CanvasScreenServices::OpenMapPanel() { _canvas.SwapEventScreenForMap(); }

void CanvasScreenServices::SetMapReturnBtn(bool active) { _canvas.SetReturnBtn(active); }

void CanvasScreenServices::OpenBook(int tab, int object) {
  // The tab is chosen before the panel opens, so the book comes up on the right page. `tab` must
  // be the number of a BookTabs value, since the cast does not check it.
  if (BookPanel* book = _canvas.GetBookScreen()) book->SetTabBookTabs(static_cast<BookTabs>(tab), object);
  _canvas.OpenPanel(_canvas.BookPanel, "BookPanel");
}

void CanvasScreenServices::OpenTitlesPanel() { _canvas.OpenPanel(_canvas.TitlePanel, "TitlePanel"); }

void CanvasScreenServices::ChapterEnd() {
  // Without an ending screen the call changes nothing and leaves an error in the log; GameFinal
  // does the same.
  if (FinalPanel* ending = _canvas.GetFinalScreen()) {
    ending->ChapterEnd();
  } else {
    GameCanvas::MissingScreen("FinalPanel");
  }
}

void CanvasScreenServices::GameFinal() {
  if (FinalPanel* ending = _canvas.GetFinalScreen()) {
    ending->GameFinal();
  } else {
    GameCanvas::MissingScreen("FinalPanel");
  }
}

void CanvasScreenServices::ShowTopUIPanel(bool shown) {
  if (_canvas.TopUIPanel != nullptr) _canvas.TopUIPanel->SetActive(shown);
}

void CanvasScreenServices::OpenScreen(GameHost::Screen screen) { _canvas.OpenInterface(screen); }

void CanvasScreenServices::CloseScreen(GameHost::Screen screen) { _canvas.CloseInterface(screen); }

void CanvasScreenServices::ReturnToMainMenu() {
  // The run's own screens are closed before the menu is opened on the interface stack.
  _canvas.CloseInterface(GameHost::Screen::EventScreen);
  _canvas.ClosePanel(_canvas.FinalPanel);
  _canvas.OpenPanel(_canvas.MainMenuPanel, "MainMenuPanel");
}

bool CanvasScreenServices::MainMenuShown() {
  // The whole parent chain counts: a menu that is itself active under a hidden parent is not
  // shown.
  return _canvas.MainMenuPanel != nullptr && _canvas.MainMenuPanel->ActiveInHierarchy();
}

void CanvasScreenServices::MapSetButtonsEnabled() { _canvas.MapSetButtonsEnabled(); }

EventScreenHost* CanvasScreenServices::EventScreen() { return _canvas.EventScreen(); }

FinalPanel* CanvasScreenServices::EndingScreen() { return _canvas.GetFinalScreen(); }

void CanvasScreenServices::DarknessGameEnd() { _canvas.Fades.DarknessGameEnd(); }

void CanvasScreenServices::ShowNotice(const std::string& text) { _canvas.Fades.ShowNotice(text); }

// Gives null both for a panel the canvas does not have and for a value outside the cases. HasPanel
// relies on the first, and a new Panel value needs a case here as well as a name in OpenPanel.
engine::Node* CanvasScreenServices::PanelNode(Panel panel) const {
  switch (panel) {
    case Panel::MainMenu:
      return _canvas.MainMenuPanel;
    case Panel::Settings:
      return _canvas.SettingsPanel;
    case Panel::SaveGame:
      return _canvas.SaveGamePanel;
    case Panel::ResetData:
      return _canvas.ResetDataPanel;
    case Panel::Credits:
      return _canvas.CreditsPanel;
  }
  return nullptr;
}

void CanvasScreenServices::OpenPanel(Panel panel) {
  // Indexed by the number of the Panel value, so the names must keep the enum's order: index 2
  // gives "SaveGamePanel". A name is used just for the log entry when the node is null.
  static constexpr const char* NAMES[] = {"MainMenuPanel", "SettingsPanel", "SaveGamePanel", "ResetDataPanel",
                                          "CreditsPanel"};
  _canvas.OpenPanel(PanelNode(panel), NAMES[static_cast<int>(panel)]);
}

bool CanvasScreenServices::HasPanel(Panel panel) { return PanelNode(panel) != nullptr; }

void CanvasScreenServices::PlayNewGame() { _canvas.PlayNewGame(); }

void CanvasScreenServices::LeaveRun() {
  // Which map is closed depends on GameManager::MapType at this moment, so the type must not be
  // changed before this call.
  _canvas.ClosePanel(_canvas.GetMapPanel());
  _canvas.CloseInterface(GameHost::Screen::EventScreen);
  // The status list opens beside the stack; it must not stay up over the menu.
  if (_canvas.StatusesPanel != nullptr) _canvas.StatusesPanel->SetActive(false);
}

void CanvasScreenServices::LoadGameWithDarkness(int saveNum) { _canvas.Fades.LoadGameWithDarkness(saveNum); }

UIScript* CanvasScreenServices::EventPanel() { return _canvas.UIPanel; }

void CanvasScreenServices::NewMusicTrack(int num, float volume, bool loop) {
  _canvas.Music.NewMusicTrack(num, volume, loop);
}

void CanvasScreenServices::SetMusicVolume(float value) { _canvas.Music.SetMusicVolume(value); }

void CanvasScreenServices::SetSoundVolume(float value) { _canvas.Music.SetSoundVolume(value); }

QuenwickInputSystem* CanvasScreenServices::Controls() { return _canvas.GetNewInput(); }

bool CanvasScreenServices::IsGamepadInterface() { return SelectOnInput::IsGamepadInterface; }

CardControlInput CanvasScreenServices::ReadCardControl() {
  // Without loaded controls the answer is a value-initialised input, so callers need no check of
  // their own.
  QuenwickInputSystem* controls = _canvas.GetNewInput();
  if (controls == nullptr) return {};
  auto ui = controls->UI();
  const engine::InputVector move = ui.Navigate().ReadVector();
  // The values are matched by position: navigation performed, horizontal move, submit performed,
  // vertical move. A change in the order of CardControlInput's fields must be repeated here.
  return {ui.Navigate().WasPerformedThisFrame(), move.X, ui.Submit().WasPerformedThisFrame(), move.Y};
}

engine::Color CanvasScreenServices::CardNormalColor() { return ToColor(_canvas.CardNormalColor); }

engine::Color CanvasScreenServices::CardOpenedColor() { return ToColor(_canvas.CardOpenedColor); }

engine::Color CanvasScreenServices::CardDeathColor() { return ToColor(_canvas.CardDeathColor); }

// This and the two lists below are references into the canvas, not copies, so they must not be
// kept longer than the canvas lives.
const std::vector<std::string>& CanvasScreenServices::Fonts() { return _canvas.Fonts; }

const std::vector<std::string>& CanvasScreenServices::RichTextFonts() { return _canvas.RichTextFonts; }

const std::vector<engine::Node*>& CanvasScreenServices::WeatherEffects() { return _canvas.WeatherEffects; }

void CanvasScreenServices::SetLocalizationKey(engine::TextGraphic& text, const std::string& key) {
  engine::Node* node = text.GetNode();
  // A text without a node is treated like one without the component.
  if (auto* localize = node != nullptr ? node->GetBehaviour<LocalizeBehaviour>() : nullptr) {
    localize->Logic.SetLocalizationKey(key);
  } else {
    // The call names the base class because a plain call would reach this override again and never
    // end.
    ScreenServices::SetLocalizationKey(text, key);
  }
}

}  // namespace quenwick
