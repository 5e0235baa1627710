#include "game/bindings/LocalizeBehaviour.h"

#include "core/state/GameManager.h"
#include "engine/scene/Node.h"
#include "engine/ui/Text.h"
#include "game/shell/GameCanvas.h"

namespace quenwick {

namespace {
// An engine text widget with the root canvas's font list for its kind.
class TextWidgetTarget : public LocalizeTarget {
 public:
  TextWidgetTarget(engine::TextGraphic& widget, bool rich) : _widget(widget), _rich(rich) {}

  float FontSize() const override { return static_cast<float>(_widget.FontSize); }
  void SetFontSize(int size) override { _widget.FontSize = size; }
  void SetFont(int fontNum) override {
    auto* canvas = dynamic_cast<GameCanvas*>(GameManager::CanvasGame);
    if (canvas == nullptr) return;
    const auto& fonts = _rich ? canvas->RichTextFonts : canvas->Fonts;
    if (fonts.empty()) return;
    // A font number from an older or edited profile may point past the list.
    if (fontNum >= 0 && fontNum < static_cast<int>(fonts.size())) _widget.Font = fonts[fontNum];
  }
  void SetText(const std::string& text) override { _widget.Content = text; }

 private:
  engine::TextGraphic& _widget;
  bool _rich;
};
}  // namespace

// A clone wakes on its own node and finds its own widget there.
LocalizeBehaviour::LocalizeBehaviour(const LocalizeBehaviour& other)
    : engine::Cloneable<LocalizeBehaviour>(other), Logic(other.Logic) {}

void LocalizeBehaviour::Awake() {
  engine::Node* node = GetNode();
  if (auto* text = node->GetBehaviour<engine::Text>()) {
    _target = std::make_unique<TextWidgetTarget>(*text, false);
  } else if (auto* rich = node->GetBehaviour<engine::RichText>()) {
    _target = std::make_unique<TextWidgetTarget>(*rich, true);
  }
  Logic.Awake(_target.get());
}

}  // namespace quenwick
