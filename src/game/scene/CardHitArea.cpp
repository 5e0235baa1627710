/*
 * Passes pointer enter, exit and click on the area to the linked card; without a card they do
 * nothing, and disabling ends only a hover still on.
 */
#include "game/scene/CardHitArea.h"

#include "game/event/CardScript.h"

namespace quenwick {

void CardHitArea::OnPointerEnter(const engine::PointerEvent&) {
  if (Card != nullptr) Card->CardHover();
}

void CardHitArea::OnPointerExit(const engine::PointerEvent&) {
  if (Card != nullptr) Card->CardUnhover();
}

void CardHitArea::OnDisable() {
  if (Card != nullptr && Card->CardHovered()) Card->CardUnhover();
}

void CardHitArea::OnPointerClick(const engine::PointerEvent&) {
  if (Card != nullptr) Card->AnswerButton();
}

}  // namespace quenwick
