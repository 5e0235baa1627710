#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/ui/PointerHandlers.h"

namespace quenwick {

class CardScript;

// The hit area over a dealt card in one button layout: hovering grows the card
// and a click picks it. Kept apart from the card so each dealt count has hit
// areas sized for its own card positions.
class CardHitArea : public engine::Cloneable<CardHitArea>,
                    public engine::PointerEnterHandler,
                    public engine::PointerExitHandler,
                    public engine::PointerClickHandler {
 public:
  CardScript* Card = nullptr;

  void OnPointerEnter(const engine::PointerEvent& event) override;
  void OnPointerExit(const engine::PointerEvent& event) override;
  void OnPointerClick(const engine::PointerEvent& event) override;

 protected:
  // The areas hide while a pick turns its card: the pointer has left a card
  // it can no longer pick, or the next key or pad press would take the
  // stale hover for a highlight and pick the card at once.
  void OnDisable() override;
};

}  // namespace quenwick
