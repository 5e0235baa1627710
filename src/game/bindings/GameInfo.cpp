/*
 * Joins the game's version and the SDL version the engine reports into one line of text.
 */
#include "game/bindings/GameInfo.h"

#include <fmt/format.h>

#include "engine/app/EngineInfo.h"

namespace quenwick {

std::string VersionText() { return fmt::format("quenwick {} (SDL {})", QUENWICK_VERSION, engine::LinkedSdlVersion()); }

}  // namespace quenwick
