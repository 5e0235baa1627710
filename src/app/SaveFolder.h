#pragma once

#include <memory>
#include <optional>
#include <ostream>
#include <string>

#include "game/bindings/GamePrefsStore.h"

namespace quenwick {

// Opens the store of saves and the profile and gives it to the save manager:
// in `dataDir` when given, else in $XDG_DATA_HOME/quenwick (by default
// ~/.local/share/quenwick). The default store, while it holds nothing yet,
// first takes over what the game kept in its earlier folder, so no player
// loses a save to the move; the earlier file stays as it was. A folder that
// cannot be made is said on `err`; the store then reports itself unavailable
// to the game, which tells the player.
std::shared_ptr<GamePrefsStore> OpenSaveStore(const std::optional<std::string>& dataDir, std::ostream& err);

}  // namespace quenwick
