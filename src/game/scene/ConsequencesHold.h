#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/ui/PointerHandlers.h"

namespace quenwick {

class CardScript;

// The consequences button of a card: the panel stands while the button is
// held down (a press of the mouse or a finger) and goes when it is let go.
// The card stays hovered while the pointer is over its button, as it is over
// the rest of the card, so the card does not shrink under a press.
class ConsequencesHold : public engine::Cloneable<ConsequencesHold>,
                         public engine::PointerEnterHandler,
                         public engine::PointerExitHandler,
                         public engine::PointerDownHandler,
                         public engine::PointerUpHandler {
 public:
  CardScript* Card = nullptr;

  void OnPointerEnter(const engine::PointerEvent& event) override;
  void OnPointerExit(const engine::PointerEvent& event) override;
  void OnPointerDown(const engine::PointerEvent& event) override;
  void OnPointerUp(const engine::PointerEvent& event) override;

 protected:
  // A panel left standing by a button that went away mid-press goes with it.
  void OnDisable() override;

 private:
  bool _held = false;
};

}  // namespace quenwick
