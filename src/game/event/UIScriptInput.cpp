#include "game/event/CardScript.h"
#include "game/event/ScreenRules.h"
#include "game/event/ScrollPanelScript.h"
#include "game/event/UIScript.h"

namespace quenwick {

CardScript* UIScript::HoveredCard() const {
  for (size_t i = 0; i < Cards.size(); ++i) {
    if (SlotShown(i) && Cards[i]->CardHovered()) return Cards[i];
  }
  return nullptr;
}

void UIScript::UnhoverAll() {
  for (CardScript* card : Cards) {
    if (card != nullptr && card->CardHovered()) card->CardUnhover();
  }
}

void UIScript::Update() { HandleCardControl(); }

bool UIScript::MapButtonUsable() const {
  return MapBtn != nullptr && MapBtn->GetNode()->ActiveInHierarchy() && MapBtn->IsInteractable();
}

bool UIScript::BookButtonUsable() const {
  return BookBtn != nullptr && BookBtn->GetNode()->ActiveInHierarchy() && BookBtn->IsInteractable();
}

bool UIScript::HoveredCardConsequencesReady() const {
  const int hovered = GameManager::HoveredCardNum;
  if (hovered < 0 || static_cast<size_t>(hovered) >= Cards.size() || Cards[static_cast<size_t>(hovered)] == nullptr) {
    return false;
  }
  engine::Node* button = Cards[static_cast<size_t>(hovered)]->GetConsequencesButton();
  return button != nullptr && button->ActiveInHierarchy() && ConsequencesPanel != nullptr;
}

void UIScript::ShowHoveredCardConsequences() {
  if (HoveredCardConsequencesReady()) Cards[static_cast<size_t>(GameManager::HoveredCardNum)]->SetConsequencesButton();
}

// Hovers one card only: the keys move a single highlight along the row.
static void HoverOnly(std::vector<CardScript*>& cards, CardScript* target) {
  for (CardScript* card : cards) {
    if (card != nullptr && card != target && card->CardHovered()) card->CardUnhover();
  }
  target->CardHover();
}

void UIScript::HandleCardControl() {
  if (GameManager::ControlBlocked || GameManager::GameState != States::Game) return;
  const CardControlInput input = _services.ReadCardControl();
  const bool nextShown = NextEventBtn != nullptr && NextEventBtn->ActiveSelf();
  const bool buttonsShown = CardButtonsGO != nullptr && CardButtonsGO->ActiveSelf();
  if (cardButtonPressed || GameManager::MenuClosing || (!buttonsShown && !nextShown)) {
    if (!input.NavigateTriggered && input.Horizontal == 0.0f) cardButtonPressed = false;
    GameManager::MenuClosing = false;
    return;
  }
  ScrollPanelScript* scroll = GetScrollPanel();
  const bool opening = scroll != nullptr && scroll->GetScrollOpening();
  const bool onlyFirst = !SlotShown(1) && !SlotShown(2);
  if (input.SubmitTriggered) {
    if (!opening) {
      if (nextShown) {
        NextEventButton(false);
        UnhoverAll();
      } else if (CardScript* hovered = HoveredCard()) {
        hovered->AnswerButton();
      } else if (!Cards.empty() && Cards[0] != nullptr) {
        if (onlyFirst) {
          Cards[0]->AnswerButton();
        } else {
          HoverOnly(Cards, Cards[0]);
        }
      }
    }
  } else if (input.Horizontal <= -1.0f || input.Horizontal >= 1.0f) {
    if (!opening) {
      const bool left = input.Horizontal <= -1.0f;
      cardButtonPressed = true;
      if (nextShown) {
        NextEventButton(false);
        UnhoverAll();
      } else {
        CardScript* target = nullptr;
        const size_t count = Cards.size();
        for (size_t step = 0; step + 1 < count && target == nullptr; ++step) {
          const size_t i = left ? step : count - 1 - step;
          const size_t neighbour = left ? i + 1 : i - 1;
          if (SlotShown(i) && SlotShown(neighbour) && Cards[neighbour]->CardHovered()) target = Cards[i];
        }
        if (target != nullptr) {
          HoverOnly(Cards, target);
        } else if (!Cards.empty() && Cards[0] != nullptr && onlyFirst) {
          Cards[0]->AnswerButton();
        } else if (HoveredCard() == nullptr) {
          CardScript* edge = nullptr;
          for (size_t i = 0; i < count; ++i) {
            if (SlotShown(i) && (left ? edge == nullptr : true)) edge = Cards[i];
          }
          if (edge != nullptr) HoverOnly(Cards, edge);
        }
      }
    }
  }
  GameManager::MenuClosing = false;
}

}  // namespace quenwick
