#include "engine/ui/Button.h"

namespace quenwick::engine {

void Button::Press() {
  if (!IsActiveAndEnabled() || !IsInteractable()) return;
  // A handler may add or clear handlers; run the ones there were.
  const auto handlers = OnClick;
  for (const auto& handler : handlers) {
    if (handler) handler();
  }
}

void Button::OnPointerClick(const PointerEvent&) { Press(); }

}  // namespace quenwick::engine
