#pragma once

#include <functional>
#include <vector>

#include "engine/ui/Selectable.h"

namespace quenwick::engine {

// Calls its handlers when clicked (or submitted) while interactable.
class Button : public Cloneable<Button, Selectable>, public PointerClickHandler {
 public:
  std::vector<std::function<void()>> OnClick;

  void AddListener(std::function<void()> handler) { OnClick.push_back(std::move(handler)); }
  void RemoveAllListeners() { OnClick.clear(); }
  // Runs the handlers as a click would, if the button may be used.
  void Press();

  void OnPointerClick(const PointerEvent& event) override;
  void OnSubmit() override { Press(); }
};

}  // namespace quenwick::engine
