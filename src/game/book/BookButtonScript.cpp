#include "game/book/BookButtonScript.h"

#include "core/state/GameManager.h"

namespace quenwick {

void BookButtonScript::SetBookTabAndObjectNum() {
  EventScreenHost* screen = GameManager::CanvasGame != nullptr ? GameManager::CanvasGame->EventScreen() : nullptr;
  if (screen != nullptr) screen->SetBookTabAndObjectNum(0, 0);
}

}  // namespace quenwick
