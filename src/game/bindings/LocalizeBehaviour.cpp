#include "game/bindings/LocalizeBehaviour.h"

#include "core/state/GameManager.h"
#include "engine/scene/Node.h"
#include "engine/ui/Text.h"

namespace quenwick {

namespace {
// An engine text widget with the scene's font list for its kind; without
// services the widget keeps its font.
class TextWidgetTarget : public LocalizeTarget {
 public:
  // The services are read at each change: they may be handed out after the
  // widget woke.
  TextWidgetTarget(engine::TextGraphic& widget, bool rich, ScreenServices* const& services)
      : _widget(widget), _rich(rich), _services(services) {}

  float FontSize() const override { return static_cast<float>(_widget.FontSize); }
  void SetFontSize(int size) override { _widget.FontSize = size; }
  void SetFont(int fontNum) override {
    if (_services == nullptr) return;
    const auto& fonts = _rich ? _services->RichTextFonts() : _services->Fonts();
    if (fonts.empty()) return;
    // A font number from an older or edited profile may point past the list.
    if (fontNum >= 0 && fontNum < static_cast<int>(fonts.size())) _widget.Font = fonts[fontNum];
  }
  void SetText(const std::string& text) override { _widget.Content = text; }

 private:
  engine::TextGraphic& _widget;
  bool _rich;
  ScreenServices* const& _services;
};
}  // namespace

// A clone wakes on its own node and finds its own widget there.
LocalizeBehaviour::LocalizeBehaviour(const LocalizeBehaviour& other)
    : engine::Cloneable<LocalizeBehaviour>(other), Services(other.Services), Logic(other.Logic) {}

void LocalizeBehaviour::Awake() {
  engine::Node* node = GetNode();
  if (auto* text = node->GetBehaviour<engine::Text>()) {
    _target = std::make_unique<TextWidgetTarget>(*text, false, Services);
  } else if (auto* rich = node->GetBehaviour<engine::RichText>()) {
    _target = std::make_unique<TextWidgetTarget>(*rich, true, Services);
  }
  Logic.Awake(_target.get());
}

}  // namespace quenwick
