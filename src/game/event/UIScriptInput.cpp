#include "game/event/BugPanel.h"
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

void UIScript::HoverCardAgain(int slot, bool resultsShown) {
  // A turned card has nothing to pick: the highlight stays off until a push.
  if (resultsShown || Cards.empty()) return;
  if (slot >= 0 && SlotShown(static_cast<size_t>(slot))) {
    HoverOnly(Cards, Cards[static_cast<size_t>(slot)]);
    return;
  }
  for (size_t i = 0; i < Cards.size(); ++i) {
    if (SlotShown(i)) {
      HoverOnly(Cards, Cards[i]);
      return;
    }
  }
}

void UIScript::LeaveHeroPanel() {
  const bool held = HeroPanel().Holds();
  HeroPanel().Leave();
  if (held) HoverCardAgain(_heroPanelFrom, NextEventBtn != nullptr && NextEventBtn->ActiveSelf());
  _heroPanelFrom = -1;
}

bool UIScript::HandleHeroPanelControl(const CardControlInput& input, bool resultsShown) {
  const HeroPanelNavigation panel = HeroPanel();
  if (!panel.Selected()) return false;
  // A row the story hid, or a card the pointer came over, takes the
  // selection out of the panel; the pointer's card keeps its highlight.
  if (!panel.Holds() || HoveredCard() != nullptr) {
    panel.Leave();
    _heroPanelFrom = -1;
    return false;
  }
  // The rows and strips may have changed since the last push.
  panel.Link();
  if (input.SubmitTriggered || (input.Vertical <= -1.0f && panel.AtBottom())) {
    // Nothing on the panel is pressed: Submit, like a push down past its
    // bottom, goes back to the cards without picking one.
    cardButtonPressed = true;
    GameManager::MenuMoving = true;
    panel.Leave();
    HoverCardAgain(_heroPanelFrom, resultsShown);
    _heroPanelFrom = -1;
  }
  // Other pushes walk the panel: its controls move the selection themselves.
  return true;
}

void UIScript::HandleCardControl() {
  if (GameManager::ControlBlocked || GameManager::GameState != States::Game) return;
  const CardControlInput input = _services.ReadCardControl();
  // A story fault on the bug panel holds the cards: the keys' or the pad's
  // submit closes the panel, and nothing under it moves or is picked.
  if (BugPanelScript != nullptr && BugPanelScript->GetNode()->ActiveInHierarchy()) {
    if (input.SubmitTriggered) BugPanelScript->CloseButton();
    cardButtonPressed = true;
    return;
  }
  const bool nextShown = NextEventBtn != nullptr && NextEventBtn->ActiveSelf();
  const bool buttonsShown = CardButtonsGO != nullptr && CardButtonsGO->ActiveSelf();
  if (cardButtonPressed || GameManager::MenuClosing || (!buttonsShown && !nextShown)) {
    if (!input.NavigateTriggered && input.Horizontal == 0.0f && input.Vertical == 0.0f) cardButtonPressed = false;
    GameManager::MenuClosing = false;
    return;
  }
  if (HandleHeroPanelControl(input, nextShown)) {
    GameManager::MenuClosing = false;
    return;
  }
  ScrollPanelScript* scroll = GetScrollPanel();
  const bool opening = scroll != nullptr && scroll->GetScrollOpening();
  const bool onlyFirst = !SlotShown(1) && !SlotShown(2);
  if (input.Vertical >= 1.0f && input.Horizontal == 0.0f && !input.SubmitTriggered) {
    // Up leaves the cards for the hero panel, the highlight going with it.
    if (!opening) {
      CardScript* hovered = HoveredCard();
      if (HeroPanel().Enter()) {
        _heroPanelFrom = hovered != nullptr ? hovered->CardNum - 1 : -1;
        UnhoverAll();
        cardButtonPressed = true;
      }
    }
  } else if (input.SubmitTriggered) {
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
          if (SlotOpen(i) && SlotShown(neighbour) && Cards[neighbour]->CardHovered()) target = Cards[i];
        }
        if (target != nullptr) {
          HoverOnly(Cards, target);
        } else if (!Cards.empty() && Cards[0] != nullptr && onlyFirst) {
          Cards[0]->AnswerButton();
        } else if (HoveredCard() == nullptr) {
          CardScript* edge = nullptr;
          for (size_t i = 0; i < count; ++i) {
            if (SlotOpen(i) && (left ? edge == nullptr : true)) edge = Cards[i];
          }
          if (edge != nullptr) HoverOnly(Cards, edge);
        }
      }
    }
  }
  GameManager::MenuClosing = false;
}

}  // namespace quenwick
