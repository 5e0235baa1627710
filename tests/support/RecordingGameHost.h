#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "core/state/GameHost.h"

namespace quenwick::testing {

// Writes down every call the rules make on the screens, the event screen's
// among them, in order, as text such as "AddItem 5" or "PlaySound 2 1.00", so
// a test compares one list.
class RecordingGameHost : public GameHost, public EventScreenHost {
 public:
  EventScreenHost* EventScreen() override { return this; }
  std::vector<std::string> Calls;
  // What BookButtonActive answers: the event screen's book button is shown.
  bool BookButtonShown = true;

  void AddItem(int num) override { Record("AddItem " + std::to_string(num)); }
  void RemoveItem(int num) override { Record("RemoveItem " + std::to_string(num)); }
  void RemoveAllItems() override { Record("RemoveAllItems"); }
  void AddSkill(int num) override { Record("AddSkill " + std::to_string(num)); }
  void RemoveSkill(int num) override { Record("RemoveSkill " + std::to_string(num)); }
  void RemoveAllSkills() override { Record("RemoveAllSkills"); }
  void UpdateParameters() override { Record("UpdateParameters"); }
  void SetTitle(int num) override { Record("SetTitle " + std::to_string(num)); }
  bool BookButtonActive() const override { return BookButtonShown; }
  void SetBookTabAndObjectNum(int bookTab, int bookObject) override {
    Record("SetBookTabAndObjectNum " + std::to_string(bookTab) + " " + std::to_string(bookObject));
  }
  void BookButtonTrigger(const std::string& trigger) override { Record("BookButtonTrigger " + trigger); }
  void SetEvent(bool first, bool cardsReset) override {
    Record(std::string("SetEvent ") + (first ? "true" : "false") + " " + (cardsReset ? "true" : "false"));
  }
  void PlaySound(int num, float volume) override {
    char text[64];
    std::snprintf(text, sizeof text, "PlaySound %d %.2f", num, volume);
    Record(text);
  }
  void ShowSaveIndicator() override { Record("ShowSaveIndicator"); }

 private:
  void Record(std::string call) { Calls.push_back(std::move(call)); }
};

}  // namespace quenwick::testing
