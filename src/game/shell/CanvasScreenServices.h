#pragma once

#include <memory>
#include <string>
#include <vector>

#include "game/shell/ScreenServices.h"

namespace quenwick {

class GameCanvas;

// The screens' services as the root canvas and the interface stack answer
// them. The canvas owns one and the scene assembly hands it to every screen
// it builds.
class CanvasScreenServices : public ScreenServices {
 public:
  explicit CanvasScreenServices(GameCanvas& canvas) : _canvas(canvas) {}

  engine::Sprite GetSprite(const std::string& name) override;
  engine::Sprite GetIconsCharacteristicsAdd(int num) override;
  engine::Sprite GetIconsCharacteristicsRemove(int num) override;
  void PlaySound(int num, float volume) override;

  void DarknessGoMap() override;
  void DarknessBeforeEvent(float time, float delay, bool cardReset) override;

  void OpenInterface(engine::Node* screen) override;
  void CloseInterface(engine::Node* screen) override;
  void OpenMenu() override;
  void OpenMapPanel() override;
  void SetMapReturnBtn(bool active) override;
  void OpenBook(int tab, int object) override;
  void OpenTitlesPanel() override;
  void ChapterEnd() override;
  void GameFinal() override;
  void ShowTopUIPanel(bool shown) override;

  void OpenScreen(GameHost::Screen screen) override;
  void CloseScreen(GameHost::Screen screen) override;
  void ReturnToMainMenu() override;
  bool MainMenuShown() override;
  void MapSetButtonsEnabled() override;
  EventScreenHost* EventScreen() override;
  FinalPanel* EndingScreen() override;
  void DarknessGameEnd() override;
  void ShowNotice(const std::string& text) override;

  void OpenPanel(Panel panel) override;
  bool HasPanel(Panel panel) override;
  void PlayNewGame() override;
  void LeaveRun() override;
  void LoadGameWithDarkness(int saveNum) override;
  UIScript* EventPanel() override;
  void NewMusicTrack(int num, float volume, bool loop) override;
  void SetMusicVolume(float value) override;
  void SetSoundVolume(float value) override;

  QuenwickInputSystem* Controls() override;
  bool IsGamepadInterface() override;
  CardControlInput ReadCardControl() override;

  engine::Color CardNormalColor() override;
  engine::Color CardOpenedColor() override;
  engine::Color CardDeathColor() override;
  const std::vector<std::string>& Fonts() override;
  const std::vector<std::string>& RichTextFonts() override;
  const std::vector<engine::Node*>& WeatherEffects() override;

  // A text with a localised-text component follows the language from now on;
  // a bare one gets the text once.
  void SetLocalizationKey(engine::TextGraphic& text, const std::string& key) override;

 private:
  engine::Node* PanelNode(Panel panel) const;
  GameCanvas& _canvas;
};

}  // namespace quenwick
