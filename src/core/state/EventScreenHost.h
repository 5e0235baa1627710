#pragma once

#include <string>

namespace quenwick {

// What the game's rules ask of the event screen: hero strips, parameters,
// badge, book notice, event set-up. The event screen implements it itself and
// the host hands it out (GameHost::EventScreen); tests use recording fakes.
// Every call has a do-nothing default so a fake overrides only what it checks.
class EventScreenHost {
 public:
  virtual ~EventScreenHost() = default;

  virtual void AddItem(int /*num*/) {}
  virtual void RemoveItem(int /*num*/) {}
  virtual void RemoveAllItems() {}
  virtual void AddSkill(int /*num*/) {}
  virtual void RemoveSkill(int /*num*/) {}
  virtual void RemoveAllSkills() {}
  virtual void UpdateParameters() {}
  virtual void SetTitle(int /*num*/) {}
  // The event screen's book button: present and shown in the hierarchy.
  virtual bool BookButtonActive() const { return false; }
  virtual void SetBookTabAndObjectNum(int /*bookTab*/, int /*bookObject*/) {}
  // Fires an animator trigger on the event screen's book button.
  virtual void BookButtonTrigger(const std::string& /*trigger*/) {}
  virtual void SetEvent(bool /*first*/, bool /*cardsReset*/) {}
};

}  // namespace quenwick
