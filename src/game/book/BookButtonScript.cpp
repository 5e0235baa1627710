#include "game/book/BookButtonScript.h"

#include "core/state/GameManager.h"

namespace quenwick {

void BookButtonScript::SetBookTabAndObjectNum() {
  if (GameManager::CanvasGame != nullptr) GameManager::CanvasGame->SetBookTabAndObjectNum(0, 0);
}

}  // namespace quenwick
