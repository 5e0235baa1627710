/*
 * Keeps one SDL colour cursor made from the current picture. Apply builds it once video is up, so
 * a picture set earlier takes effect at the next Show.
 */
#include "game/shell/PointerCursor.h"

#include <SDL.h>

namespace quenwick {

void PointerCursor::SetPicture(engine::Sprite picture) {
  if (picture == _picture) return;
  Release();
  _picture = std::move(picture);
  Apply();
}

void PointerCursor::Show(bool visible) {
  _visible = visible;
  Apply();
}

void PointerCursor::Apply() {
  if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return;
  if (_cursor == nullptr && _picture != nullptr && _picture->Surface() != nullptr) {
    _cursor = SDL_CreateColorCursor(_picture->Surface(), 0, 0);
    if (_cursor != nullptr) SDL_SetCursor(static_cast<SDL_Cursor*>(_cursor));
  }
  SDL_ShowCursor(_visible ? SDL_ENABLE : SDL_DISABLE);
}

void PointerCursor::Release() {
  if (_cursor == nullptr) return;
  // Once the video system has shut down, its cursors are gone with it, so only the pointer is
  // dropped.
  if (SDL_WasInit(SDL_INIT_VIDEO) != 0) {
    SDL_SetCursor(SDL_GetDefaultCursor());
    SDL_FreeCursor(static_cast<SDL_Cursor*>(_cursor));
  }
  _cursor = nullptr;
}

}  // namespace quenwick
