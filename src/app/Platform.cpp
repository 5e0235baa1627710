#include "app/Platform.h"

#include <SDL.h>
#include <SDL_image.h>
#include <stdlib.h>

#include "engine/resources/Resources.h"

namespace quenwick {

Platform::Platform(Kind kind) {
  if (kind == Kind::Offscreen) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    // Without this SDL backs a software window with a GL texture, about 8 ms a frame.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
    _started = SDL_Init(SDL_INIT_VIDEO) == 0;
  } else {
    // The desktop matches the window to the game's menu entry by this name
    // (the entry's StartupWMClass); a player's own setting wins.
    setenv("SDL_VIDEO_X11_WMCLASS", QUENWICK_DESKTOP_ID, 0);
    setenv("SDL_VIDEO_WAYLAND_WMCLASS", QUENWICK_DESKTOP_ID, 0);
    _started = SDL_Init(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER | SDL_INIT_JOYSTICK) == 0;
  }
  if (_started) IMG_Init(IMG_INIT_PNG);
  // Sound is welcome but not required: the game plays silent without it.
  if (_started && kind == Kind::Desktop && SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    SDL_Log("no sound: %s", SDL_GetError());
  }
}

Platform::~Platform() {
  engine::Resources::Shutdown();
  IMG_Quit();
  SDL_Quit();
}

bool Platform::Started(std::ostream& err) const {
  if (!_started) err << "error: cannot start SDL: " << SDL_GetError() << "\n";
  return _started;
}

bool Platform::MountAssets(const std::optional<std::string>& contentFolder, std::ostream& err) const {
  if (contentFolder) engine::Resources::MountFirst(*contentFolder);
  const std::string builtIn = engine::Resources::DefaultBuiltInFolder();
  if (!engine::Resources::MountBuiltIn(builtIn)) {
    err << "error: the game's pictures and sounds are missing (looked in " << builtIn << ")\n";
    return false;
  }
  return true;
}

}  // namespace quenwick
