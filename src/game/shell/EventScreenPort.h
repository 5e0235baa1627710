#pragma once

#include <string>

#include "engine/scene/Node.h"

namespace quenwick {

// What the root canvas and the interface stack ask of the event screen. The
// canvas holds the event screen only through this seam, so the shell builds,
// runs and is tested on its own; the adaptor over UIScript is made with
// GameCanvas::SetUIPanel.
class EventScreenPort {
 public:
  virtual ~EventScreenPort() = default;

  // The panel node the interface stack opens and closes.
  virtual engine::Node* Panel() = 0;

  // The rules' calls (GameHost), passed on as they come.
  virtual void AddItem(int /*num*/) {}
  virtual void RemoveItem(int /*num*/) {}
  virtual void RemoveAllItems() {}
  virtual void AddSkill(int /*num*/) {}
  virtual void RemoveSkill(int /*num*/) {}
  virtual void RemoveAllSkills() {}
  virtual void UpdateParameters() {}
  virtual void SetTitle(int /*num*/) {}
  virtual bool BookButtonActive() { return false; }
  virtual void SetBookTabAndObjectNum(int /*bookTab*/, int /*bookObject*/) {}
  virtual void BookButtonTrigger(const std::string& /*trigger*/) {}
  virtual void SetEvent(bool /*first*/, bool /*cardsReset*/) {}
  // The second half of an event's set-up, run on the black of a dark pause.
  virtual void SetEvent2(bool /*first*/, bool /*cardsReset*/) {}

  // The shared actions the interface stack routes to the event screen.
  virtual bool MapButtonUsable() { return false; }
  virtual void MapButton() {}
  virtual bool BookButtonUsable() { return false; }
  virtual void BookButton(int /*tab*/) {}
  virtual bool TitleShown() { return false; }
  virtual void TitleButton() {}
  // A card is hovered, its consequences button is there and shown, and the
  // screen has a consequences panel.
  virtual bool HoveredCardConsequencesReady() { return false; }
  virtual void ShowHoveredCardConsequences() {}
  virtual bool ConsequencesPanelShown() { return false; }
  virtual void HideConsequencesPanel() {}
};

}  // namespace quenwick
