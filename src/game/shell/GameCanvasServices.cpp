// What the event screen's behaviours ask of the root canvas and the stack.
#include "core/state/GameManager.h"
#include "engine/scene/Node.h"
#include "engine/ui/Text.h"
#include "game/bindings/LocalizeBehaviour.h"
#include "game/book/BookPanel.h"
#include "game/endings/FinalPanel.h"
#include "game/event/EventScreenServices.h"
#include "game/shell/GameCanvas.h"
#include "game/shell/QuenwickInputSystem.h"
#include "game/shell/SelectOnInput.h"

namespace quenwick {

namespace {

// Gives the event screen's behaviours what they need from outside themselves: pictures, sounds,
// fades, other screens, card input and scene settings. The service object keeps no state beyond a
// reference to the canvas, so requests are answered from the canvas's current values or passed to
// the interface stack. CreateScreenServices makes such an object and hands its ownership to the
// caller.
engine::Color ToColor(const CardColor& color) { return engine::Color::FromBytes(color.R, color.G, color.B, color.A); }

class CanvasScreenServices : public EventScreenServices {
 public:
  explicit CanvasScreenServices(GameCanvas& canvas) : _canvas(canvas) {}

  engine::Sprite GetSprite(const std::string& name) override { return _canvas.GetSprite(name); }
  engine::Sprite GetIconsCharacteristicsAdd(int num) override { return _canvas.GetIconsCharacteristicsAdd(num); }
  engine::Sprite GetIconsCharacteristicsRemove(int num) override { return _canvas.GetIconsCharacteristicsRemove(num); }
  void PlaySound(int num, float volume) override { _canvas.PlaySound(num, volume); }
  void ShuffleAnswers(std::vector<std::shared_ptr<GameEventsAnswers>>& answers) override {
    // The list goes on by reference, so a new order shows in the caller's own vector.
    GameCanvas::ShuffleList(answers);
  }

  void DarknessGoMap() override { _canvas.Fades.DarknessGoMap(); }
  void DarknessBeforeEvent(float time, float delay, bool cardReset) override {
    _canvas.Fades.DarknessBeforeEvent(time, delay, cardReset);
  }

  void OpenInterface(engine::Node* screen) override { UIManager::OpenInterface(screen); }
  void CloseInterface(engine::Node* screen) override { UIManager::CloseInterface(screen); }
  void OpenMenu() override { _canvas.OpenPauseMenu(); }
  void OpenMapPanel() override {
    // The event screen is closed before the map is opened; keep this order, as both calls act on
    // the same interface stack.
    _canvas.CloseInterface(GameHost::Screen::EventScreen);
    _canvas.OpenInterface(GameHost::Screen::MapPanel);
  }
  void SetMapReturnBtn(bool active) override { _canvas.SetReturnBtn(active); }
  void OpenBook(int tab, int object) override {
    // The tab and object are set before the panel opens, so the book already has its page by then.
    // The cast does no range check, so the caller must pass a number that BookTabs defines.
    // Without a book behaviour this step is skipped and OpenPanel still runs.
    if (BookPanel* book = _canvas.GetBookScreen()) book->SetTabBookTabs(static_cast<BookTabs>(tab), object);
    _canvas.OpenPanel(_canvas.BookPanel, "BookPanel");
  }
  void OpenTitlesPanel() override { _canvas.OpenPanel(_canvas.TitlePanel, "TitlePanel"); }
  void ChapterEnd() override {
    if (FinalPanel* ending = _canvas.GetFinalScreen()) {
      ending->ChapterEnd();
    } else {
      GameCanvas::MissingScreen("FinalPanel");
    }
  }
  void GameFinal() override {
    if (FinalPanel* ending = _canvas.GetFinalScreen()) {
      ending->GameFinal();
    } else {
      GameCanvas::MissingScreen("FinalPanel");
    }
  }
  void ShowTopUIPanel(bool shown) override {
    if (_canvas.TopUIPanel != nullptr) _canvas.TopUIPanel->SetActive(shown);
  }

  bool IsGamepadInterface() override { return SelectOnInput::IsGamepadInterface; }
  CardControlInput ReadCardControl() override {
    QuenwickInputSystem* controls = _canvas.GetNewInput();
    // Without an input system the card gets a default reading, so callers need no null test.
    if (controls == nullptr) return {};
    auto ui = controls->UI();
    // Both presses hold for the current frame alone, so this must be read once a frame or a press
    // is missed. Just the horizontal part of the navigation is passed on.
    return {ui.Navigate().WasPerformedThisFrame(), ui.Navigate().ReadVector().X, ui.Submit().WasPerformedThisFrame()};
  }

  // Converted on each call, so a colour changed on the canvas shows the next time a card asks.
  engine::Color CardNormalColor() override { return ToColor(_canvas.CardNormalColor); }
  engine::Color CardOpenedColor() override { return ToColor(_canvas.CardOpenedColor); }
  engine::Color CardDeathColor() override { return ToColor(_canvas.CardDeathColor); }
  // Returned by reference to the canvas's own list, so it must not be kept beyond the canvas's
  // life.
  const std::vector<std::string>& Fonts() override { return _canvas.Fonts; }
  const std::vector<std::string>& RichTextFonts() override { return _canvas.RichTextFonts; }
  const std::vector<engine::Node*>& WeatherEffects() override { return _canvas.WeatherEffects; }

  // A text with a localised-text component follows the language from now on;
  // a bare one gets the text once.
  void SetLocalizationKey(engine::TextGraphic& text, const std::string& key) override {
    engine::Node* node = text.GetNode();
    if (auto* localize = node != nullptr ? node->GetBehaviour<LocalizeBehaviour>() : nullptr) {
      localize->Logic.SetLocalizationKey(key);
    } else {
      // The base class is named explicitly because a plain call would enter this override again
      // without end.
      EventScreenServices::SetLocalizationKey(text, key);
    }
  }

 private:
  // Not owned: the canvas must outlive every service object made from it.
  GameCanvas& _canvas;
};

}  // namespace

std::unique_ptr<EventScreenServices> GameCanvas::CreateScreenServices() {
  return std::make_unique<CanvasScreenServices>(*this);
}

}  // namespace quenwick
