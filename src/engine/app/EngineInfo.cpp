/*
 * Asks the SDL library loaded at run time, not the headers used to build.
 */
#include "engine/app/EngineInfo.h"

#include <SDL.h>
#include <fmt/format.h>

namespace quenwick::engine {

std::string LinkedSdlVersion() {
  SDL_version linked;
  SDL_GetVersion(&linked);
  return fmt::format("{}.{}.{}", linked.major, linked.minor, linked.patch);
}

}  // namespace quenwick::engine
