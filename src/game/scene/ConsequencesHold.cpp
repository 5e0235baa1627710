/*
 * Passes pointer events on to the card; the held flag, set by a press and cleared by release or
 * disabling, lets one press hide the panel at most once.
 */
#include "game/scene/ConsequencesHold.h"

#include "game/event/CardScript.h"

namespace quenwick {

void ConsequencesHold::OnPointerEnter(const engine::PointerEvent&) {
  if (Card != nullptr && !Card->CardHovered()) Card->CardHover();
}

void ConsequencesHold::OnPointerExit(const engine::PointerEvent&) {
  if (Card != nullptr && Card->CardHovered()) Card->CardUnhover();
}

void ConsequencesHold::OnPointerDown(const engine::PointerEvent&) {
  if (Card == nullptr) return;
  _held = true;
  Card->SetConsequencesButton();
}

void ConsequencesHold::OnPointerUp(const engine::PointerEvent&) {
  if (Card == nullptr || !_held) return;
  // Cleared before the call, so if hiding the panel disables this button, OnDisable finds nothing
  // left to do.
  _held = false;
  Card->SetConsequencesButtonDisable();
}

void ConsequencesHold::OnDisable() {
  if (Card == nullptr || !_held) return;
  _held = false;
  Card->SetConsequencesButtonDisable();
}

}  // namespace quenwick
