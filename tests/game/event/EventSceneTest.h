#pragma once

#include <string>

#include "engine/anim/Animator.h"
#include "game/event/CardScript.h"
#include "game/event/ScrollPanelScript.h"
#include "game/event/UIScript.h"
#include "support/SceneFixture.h"

namespace quenwick::testing {

// The shipped scene seen from its event screen: the screen, its card slots
// and the state of their turns, and whether it takes a pick.
class EventSceneTest : public SceneTest {
 protected:
  UIScript* UI() { return game->Event.UI; }
  CardScript* Card(int slot) { return game->Event.Cards[static_cast<std::size_t>(slot)]; }
  ScrollPanelScript* Scroll() { return UI()->GetScrollPanel(); }
  // The card's turn, as its animator is in it ("Shown", "Closing", "ClosedHold", "Opening").
  std::string State(int slot) { return Card(slot)->GetNode()->GetBehaviour<engine::Animator>()->CurrentState(); }
  // The screen takes a pick: the cards are up and the scroll has opened.
  bool Settled() { return Shown(UI()->CardButtonsGO) && State(0) == "Shown" && !Scroll()->GetScrollOpening(); }
  // Set to show, though the face it is on may not have turned up yet.
  static bool Set(const engine::Node* node) { return node != nullptr && node->ActiveSelf(); }
};

}  // namespace quenwick::testing
