#include "engine/platform/SystemShell.h"

#include <SDL.h>

namespace quenwick::engine {

bool SystemShell::OpenUrl(const std::string& address) {
  if (address.empty() || SDL_WasInit(SDL_INIT_VIDEO) == 0) return false;
  return SDL_OpenURL(address.c_str()) == 0;
}

void SystemShell::Quit() {
  // The loop ends on the quit event it pumps next, after the frame in hand.
  if (SDL_WasInit(SDL_INIT_EVENTS) == 0) return;
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  SDL_PushEvent(&quit);
}

}  // namespace quenwick::engine
