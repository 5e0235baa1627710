/*
 * Sets the event screen's book tab and entry number back to zero, when there is one.
 */
#include "game/book/BookButtonScript.h"

#include "core/state/GameManager.h"

namespace quenwick {

void BookButtonScript::SetBookTabAndObjectNum() {
  EventScreenHost* screen = _services.EventScreen();
  if (screen != nullptr) screen->SetBookTabAndObjectNum(0, 0);
}

}  // namespace quenwick
