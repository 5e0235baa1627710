/*
 * Lets the event screen reach the canvas without depending on it: the screen calls the abstract
 * services, and the overrides here carry each call over to the canvas or to game-wide state.
 */
#pragma once

#include "game/EventScreenServices.h"

namespace quenwick {

// A forward declaration is enough because the class holds only a reference; the source file
// includes the canvas's full header.
class GameCanvas;

// The event screen's services answered by the root canvas and the interface
// stack. The scene assembly installs one beside the canvas:
// EventScreenServices::Install(&services).
class CanvasEventScreenServices : public EventScreenServices {
 public:
  explicit CanvasEventScreenServices(GameCanvas& canvas) : _canvas(canvas) {}

  engine::Sprite GetSprite(const std::string& name) override;
  engine::Sprite GetIconsCharacteristicsAdd(int num) override;
  engine::Sprite GetIconsCharacteristicsRemove(int num) override;
  void PlaySound(int num, float volume) override;
  void ShuffleAnswers(std::vector<std::shared_ptr<GameEventsAnswers>>& answers) override;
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
  bool IsGamepadInterface() override;
  CardControlInput ReadCardControl() override;
  engine::Color CardNormalColor() override;
  engine::Color CardOpenedColor() override;
  engine::Color CardDeathColor() override;
  const std::vector<std::string>& Fonts() override;
  const std::vector<std::string>& RichTextFonts() override;

 private:
  // Not owned: the canvas must outlive this object. Being a reference, it cannot be pointed at
  // another canvas later, so a new canvas needs a new services object.
  GameCanvas& _canvas;
};

}  // namespace quenwick
