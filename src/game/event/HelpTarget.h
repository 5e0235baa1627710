#pragma once

#include <string>

#include "engine/scene/Behaviour.h"
#include "engine/ui/PointerHandlers.h"

namespace quenwick {

class HelpNote;

// Something on the hero panel the help note can name: it asks for the note
// after the pointer has rested on it HOVER_SECONDS, after a press held
// PRESS_SECONDS (a finger has no hover), or at once while it is selected, and
// puts it away when none of these holds any more.
class HelpTarget : public engine::Cloneable<HelpTarget>,
                   public engine::PointerEnterHandler,
                   public engine::PointerExitHandler,
                   public engine::PointerDownHandler,
                   public engine::PointerUpHandler {
 public:
  static constexpr double HOVER_SECONDS = 0.4;
  static constexpr double PRESS_SECONDS = 0.5;

  HelpNote* Note = nullptr;
  // The texts the note shows: a name, and a description where the story has one.
  std::string NameKey;
  std::string DescriptionKey;

  void OnPointerEnter(const engine::PointerEvent& event) override;
  void OnPointerExit(const engine::PointerEvent& event) override;
  void OnPointerDown(const engine::PointerEvent& event) override;
  void OnPointerUp(const engine::PointerEvent& event) override;

 protected:
  void Update() override;
  void OnDisable() override;

 private:
  bool _hovered = false;
  bool _pressed = false;
  double _hoverTime = 0.0;
  double _pressTime = 0.0;
};

}  // namespace quenwick
