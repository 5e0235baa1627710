/*
 * Answers the event screen's requests by passing them on to the root canvas, the interface stack
 * and a few game-wide values. The canvas hands out characteristic icons as nodes and card colours
 * in its own type, so both are turned here into the engine's Sprite and Color before they go back.
 * Nothing is cached: the one thing held is the canvas reference, and each answer is read from its
 * source at the time of the call.
 */
#include "game/CanvasEventScreenServices.h"

#include "core/state/GameManager.h"
#include "engine/input/InputAction.h"
#include "engine/ui/Image.h"
#include "game/GameCanvas.h"
#include "game/QuenwickInputSystem.h"
#include "game/SelectOnInput.h"
#include "game/UIManager.h"
#include "game/UIScript.h"

namespace quenwick {

namespace {

// A missing node and a node without an Image both give null, so a caller has one empty result to
// check for.
engine::Sprite PictureOf(engine::Node* icon) {
  if (icon == nullptr) return nullptr;
  auto* image = icon->GetBehaviour<engine::Image>();
  return image != nullptr ? image->Picture : nullptr;
}

engine::Color ToColor(const CardColor& color) { return engine::Color::FromBytes(color.R, color.G, color.B, color.A); }

}  // namespace

engine::Sprite CanvasEventScreenServices::GetSprite(const std::string& name) { return _canvas.GetSprite(name); }

engine::Sprite CanvasEventScreenServices::GetIconsCharacteristicsAdd(int num) {
  return PictureOf(_canvas.GetIconsCharacteristicsAdd(num));
}

engine::Sprite CanvasEventScreenServices::GetIconsCharacteristicsRemove(int num) {
  return PictureOf(_canvas.GetIconsCharacteristicsRemove(num));
}

void CanvasEventScreenServices::PlaySound(int num, float volume) { _canvas.PlaySound(num, volume); }

void CanvasEventScreenServices::ShuffleAnswers(std::vector<std::shared_ptr<GameEventsAnswers>>& answers) {
  GameCanvas::ShuffleList(answers);
}

void CanvasEventScreenServices::DarknessGoMap() { _canvas.DarknessGoMap(); }

void CanvasEventScreenServices::DarknessBeforeEvent(float time, float delay, bool cardReset) {
  _canvas.DarknessBeforeEvent(time, delay, cardReset);
}

void CanvasEventScreenServices::OpenInterface(engine::Node* screen) { UIManager::OpenInterface(screen); }

void CanvasEventScreenServices::CloseInterface(engine::Node* screen) { UIManager::CloseInterface(screen); }

void CanvasEventScreenServices::OpenMenu() { _canvas.OpenPanel(_canvas.MenuPanel, "MenuPanel"); }

void CanvasEventScreenServices::OpenMapPanel() {
  // The name goes with the map type: MovingPointsMap opens as "MapMovingPointsPanel", any other
  // type as "MapChaptersPanel". The event screen is closed after the map has been opened, and when
  // no event screen is set the map still opens.
  _canvas.OpenPanel(_canvas.GetMapPanel(),
                    GameManager::MapType == MapTypes::MovingPointsMap ? "MapMovingPointsPanel" : "MapChaptersPanel");
  if (_canvas.UIPanel != nullptr) _canvas.ClosePanel(_canvas.UIPanel->GetNode());
}

void CanvasEventScreenServices::SetMapReturnBtn(bool active) { _canvas.SetReturnBtn(active); }

void CanvasEventScreenServices::OpenBook(int /*tab*/, int /*object*/) {
  _canvas.OpenPanel(_canvas.BookPanel, "BookPanel");
}

void CanvasEventScreenServices::OpenTitlesPanel() { _canvas.OpenPanel(_canvas.TitlePanel, "TitlePanel"); }

void CanvasEventScreenServices::ChapterEnd() { _canvas.OpenPanel(_canvas.FinalPanel, "FinalPanel"); }

void CanvasEventScreenServices::GameFinal() { _canvas.OpenPanel(_canvas.FinalPanel, "FinalPanel"); }

void CanvasEventScreenServices::ShowTopUIPanel(bool shown) {
  if (_canvas.TopUIPanel != nullptr) _canvas.TopUIPanel->SetActive(shown);
}

bool CanvasEventScreenServices::IsGamepadInterface() { return SelectOnInput::IsGamepadInterface; }

CardControlInput CanvasEventScreenServices::ReadCardControl() {
  CardControlInput input;
  QuenwickInputSystem* controls = _canvas.GetNewInput();
  // With no input object the value goes back as it was constructed, before any control is read.
  if (controls == nullptr) return input;
  auto ui = controls->UI();
  // The two triggers report only the frame in which the action was performed, so a caller that
  // skips a frame misses the press. The horizontal value is read whether or not navigation
  // triggered in this frame.
  input.NavigateTriggered = ui.Navigate().WasPerformedThisFrame();
  input.Horizontal = ui.Navigate().ReadVector().X;
  input.SubmitTriggered = ui.Submit().WasPerformedThisFrame();
  return input;
}

engine::Color CanvasEventScreenServices::CardNormalColor() { return ToColor(_canvas.CardNormalColor); }
engine::Color CanvasEventScreenServices::CardOpenedColor() { return ToColor(_canvas.CardOpenedColor); }
engine::Color CanvasEventScreenServices::CardDeathColor() { return ToColor(_canvas.CardDeathColor); }
// Both font lists are handed out by reference, not copied: the result is good only as long as the
// canvas lives, and later changes to the canvas's list show through it.
const std::vector<std::string>& CanvasEventScreenServices::Fonts() { return _canvas.Fonts; }
const std::vector<std::string>& CanvasEventScreenServices::RichTextFonts() { return _canvas.RichTextFonts; }

}  // namespace quenwick
