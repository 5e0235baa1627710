#pragma once

#include <string>
#include <vector>

#include "engine/scene/Behaviour.h"
#include "engine/scene/Node.h"

namespace quenwick {

class CardScript;
class BigCardScript;
class ScrollPanelScript;

// The event screen's controller: chooses the current event, deals its answers
// as cards, moves the story on, handles death, and keeps the hero panel.
// The calls the rules make on the screen (GameHost) arrive here through
// GameCanvas.
class UIScript : public engine::Cloneable<UIScript> {
 public:
  // Event selection and the deal.
  void SetEvent(bool first, bool cardsReset);
  void SetEvent2(bool first, bool cardsReset);
  void CloseScroll();

  // Flow controls and death.
  void NextEventButton(bool cardsReset);
  void DeathButton();
  void MenuButton();
  void MapButton();
  void BookButton(int tab);
  void TitleButton();
  void SetBookTabAndObjectNum(int bookTab, int bookObject);
  void SetTitle(int num);
  void SetDeathFon(int num);

  // Hero panel.
  void UpdateParameters();
  void AddItem(int num);
  void RemoveItem(int num);
  void RemoveAllItems();
  void AddSkill(int num);
  void RemoveSkill(int num);
  void RemoveAllSkills();
  void SetUsedItem(int type, int num);

  // The book button is there and shown: where an effect's book notice goes.
  bool BookButtonActive() const;
  void BookButtonTrigger(const std::string& trigger);

  engine::Node* GetBigCard() const;
  std::vector<CardScript*>& GetCards();
  ScrollPanelScript* GetScrollPanel() const;
  engine::Node* GetConsequencesPanel() const;
};

}  // namespace quenwick
