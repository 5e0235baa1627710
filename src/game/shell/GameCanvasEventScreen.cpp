// The adaptor from the root canvas's event-screen port to UIScript.
#include "core/state/GameManager.h"
#include "engine/ui/Button.h"
#include "game/event/CardScript.h"
#include "game/event/UIScript.h"
#include "game/shell/GameCanvas.h"

namespace quenwick {

namespace {

// Lets the root canvas drive the event screen through a port instead of the UIScript itself. The
// port holds the screen by reference and forwards calls to it, adding null and visibility checks
// where it answers whether a button, title or panel can be used. SetUIPanel builds the port and
// publishes it as the canvas's event screen.
bool Usable(const engine::Button* button) {
  // The null tests come first because the later ones dereference. A button that is interactable
  // but sits on a hidden node still gives false.
  return button != nullptr && button->GetNode() != nullptr && button->GetNode()->ActiveInHierarchy() &&
         button->IsInteractable();
}

class UIScriptPort : public EventScreenPort {
 public:
  explicit UIScriptPort(UIScript& screen) : _screen(screen) {}

  engine::Node* Panel() override { return _screen.GetNode(); }
  void AddItem(int num) override { _screen.AddItem(num); }
  void RemoveItem(int num) override { _screen.RemoveItem(num); }
  void RemoveAllItems() override { _screen.RemoveAllItems(); }
  void AddSkill(int num) override { _screen.AddSkill(num); }
  void RemoveSkill(int num) override { _screen.RemoveSkill(num); }
  void RemoveAllSkills() override { _screen.RemoveAllSkills(); }
  void UpdateParameters() override { _screen.UpdateParameters(); }
  void SetTitle(int num) override { _screen.SetTitle(num); }
  bool BookButtonActive() override { return _screen.BookButtonActive(); }
  void SetBookTabAndObjectNum(int bookTab, int bookObject) override {
    _screen.SetBookTabAndObjectNum(bookTab, bookObject);
  }
  void BookButtonTrigger(const std::string& trigger) override { _screen.BookButtonTrigger(trigger); }
  void SetEvent(bool first, bool cardsReset) override { _screen.SetEvent(first, cardsReset); }
  void SetEvent2(bool first, bool cardsReset) override { _screen.SetEvent2(first, cardsReset); }

  bool MapButtonUsable() override { return Usable(_screen.MapBtn); }
  void MapButton() override { _screen.MapButton(); }
  bool BookButtonUsable() override { return Usable(_screen.BookBtn); }
  void BookButton(int tab) override { _screen.BookButton(tab); }
  bool TitleShown() override { return _screen.Title != nullptr && _screen.Title->ActiveInHierarchy(); }
  void TitleButton() override { _screen.TitleButton(); }
  bool HoveredCardConsequencesReady() override {
    CardScript* card = HoveredCard();
    engine::Node* button = card != nullptr ? card->GetConsequencesButton() : nullptr;
    // A visible button is not enough: without a consequences panel there is nothing to show, so
    // the answer is false.
    return button != nullptr && button->ActiveInHierarchy() && _screen.GetConsequencesPanel() != nullptr;
  }
  void ShowHoveredCardConsequences() override {
    if (CardScript* card = HoveredCard()) card->SetConsequencesButton();
  }
  bool ConsequencesPanelShown() override {
    engine::Node* panel = _screen.GetConsequencesPanel();
    return panel != nullptr && panel->ActiveInHierarchy();
  }
  void HideConsequencesPanel() override { _screen.SetConsequencesPanel(false, nullptr); }

 private:
  CardScript* HoveredCard() const {
    // The index is shared state that can outlive the cards it pointed into, so it is checked on
    // each use. With three cards, 0 to 2 find a card, while -1 and 3 give null.
    const int num = GameManager::HoveredCardNum;
    auto& cards = _screen.GetCards();
    return num >= 0 && num < static_cast<int>(cards.size()) ? cards[num] : nullptr;
  }

  UIScript& _screen;
};

}  // namespace

void GameCanvas::SetUIPanel(UIScript* panel) {
  UIPanel = panel;
  // Assigning here destroys the previous port, so the plain pointer must be refreshed straight
  // after or it would dangle. A null panel clears both.
  _ownedPort = panel ? std::make_unique<UIScriptPort>(*panel) : nullptr;
  _eventScreen = _ownedPort.get();
}

}  // namespace quenwick
