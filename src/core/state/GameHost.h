#pragma once

#include <string>

namespace quenwick {

// What the game's rules and save manager ask of the screens. Core declares it,
// the root canvas implements it with engine widgets, tests with recording fakes.
// Every call has a do-nothing default so a fake overrides only what it checks.
class GameHost {
 public:
  virtual ~GameHost() = default;

  // Event screen: hero strips, parameters, badge, book notice, event set-up.
  virtual void AddItem(int /*num*/) {}
  virtual void RemoveItem(int /*num*/) {}
  virtual void RemoveAllItems() {}
  virtual void AddSkill(int /*num*/) {}
  virtual void RemoveSkill(int /*num*/) {}
  virtual void RemoveAllSkills() {}
  virtual void UpdateParameters() {}
  virtual void SetTitle(int /*num*/) {}
  // The event screen's book button: present and shown in the hierarchy.
  virtual bool BookButtonActive() { return false; }
  virtual void SetBookTabAndObjectNum(int /*bookTab*/, int /*bookObject*/) {}
  // Fires an animator trigger on the event screen's book button.
  virtual void BookButtonTrigger(const std::string& /*trigger*/) {}
  virtual void SetEvent(bool /*first*/, bool /*cardsReset*/) {}

  // Root canvas: sound and the save indicator.
  virtual void PlaySound(int /*num*/, float /*volume*/) {}
  virtual void ShowSaveIndicator() {}

  // Save manager: the profile's music volume at start, and a stored save that
  // did not read (text is the localised message with the slot number).
  virtual void SetBackgroundMusicVolume(float /*volume*/) {}
  virtual void ShowSaveDamaged(int /*slot*/, const std::string& /*text*/) {}
};

}  // namespace quenwick
