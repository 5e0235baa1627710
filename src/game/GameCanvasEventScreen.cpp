// The adaptor from the root canvas's event-screen port to UIScript. It sits in
// a file of its own so that the shell links without the event screen.
#include "game/GameCanvas.h"
#include "game/UIScript.h"

namespace quenwick {

namespace {
// Carries each port call to the one screen it was built with and keeps nothing else. The screen is
// not owned and must outlive the port.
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
  void MapButton() override { _screen.MapButton(); }
  // Gives the same answer as BookButtonActive above, so a change to the screen's rule for the
  // button reaches both questions.
  bool BookButtonUsable() override { return _screen.BookButtonActive(); }
  void BookButton(int tab) override { _screen.BookButton(tab); }
  void TitleButton() override { _screen.TitleButton(); }
  bool ConsequencesPanelShown() override {
    engine::Node* panel = _screen.GetConsequencesPanel();
    // A screen that has no consequences panel counts as not showing it.
    return panel != nullptr && panel->ActiveInHierarchy();
  }

 private:
  UIScript& _screen;
};
}  // namespace

// Keeps the screen, its port and the pointer the canvas calls through in step; passing null clears
// all three. Setting UIPanel directly would leave the port on the previous screen.
void GameCanvas::SetUIPanel(UIScript* panel) {
  UIPanel = panel;
  _ownedPort = panel ? std::make_unique<UIScriptPort>(*panel) : nullptr;
  // Taken only after the new port is in place, since the assignment above lets the previous port
  // go and a pointer fetched earlier would dangle.
  _eventScreen = _ownedPort.get();
}

}  // namespace quenwick
