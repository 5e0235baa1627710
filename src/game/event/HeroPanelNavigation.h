#pragma once

#include <vector>

#include "engine/scene/Node.h"

namespace quenwick {

class UIScript;

// The keys' and the pad's way into the hero panel and out again. The panel's
// rows and strip icons are framed controls of the shell's navigation: up from
// the cards selects the top row, the arrows walk the panel from there (right
// into the item strip, down from it to the skills), and down past the panel's
// bottom, Submit or Back hands the highlight back to the card it came from.
// The panel changes as the story gives and takes things, so the ways between
// its controls are laid anew each time the selection moves in it.
class HeroPanelNavigation {
 public:
  explicit HeroPanelNavigation(const UIScript& ui) : _ui(ui) {}

  // Whether the selection is on one of the panel's shown controls.
  bool Holds() const;
  // Whether anything is selected there, shown or not (a row the story hid
  // keeps the selection until it is let go).
  bool Selected() const;
  // Lays the ways and selects the top row; false when no row is shown.
  bool Enter() const;
  // Lets the selection go.
  void Leave() const;
  // Lays the ways between the shown controls as they stand now.
  void Link() const;
  // Whether the selected control has nowhere to go down within the panel.
  bool AtBottom() const;

  // The shown controls: the characteristic rows top to bottom, then the item
  // icons and the skill icons left to right.
  std::vector<engine::Node*> Rows() const;
  std::vector<engine::Node*> Items() const;
  std::vector<engine::Node*> Skills() const;

 private:
  bool IsControl(const engine::Node* node) const;
  const UIScript& _ui;
};

}  // namespace quenwick
