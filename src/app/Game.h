#pragma once

#include <optional>
#include <ostream>
#include <string>

namespace quenwick {

struct GameOptions {
  // Start a fresh run on the event screen instead of the main menu.
  bool NewGame = false;
  std::optional<std::string> ContentFolder;
  // Where saves and the profile are kept; the user's data folder by default.
  std::optional<std::string> DataFolder;
  bool Fullscreen = false;
  // Reload the story folder's tables and pictures when they change (needs ContentFolder).
  bool Watch = false;
  int Width = 1600;
  int Height = 900;
};

// Opens the game's window and plays until the player quits. Returns 0 then,
// 1 when the window, the resources or the save folder could not be had.
int RunGame(const GameOptions& options, std::ostream& err);

}  // namespace quenwick
