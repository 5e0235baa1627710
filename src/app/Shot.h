#pragma once

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>

namespace quenwick {

struct ShotOptions {
  std::string Script;
  std::string OutFolder;
  std::optional<std::string> ContentFolder;
  std::optional<std::string> DataFolder;
  uint32_t Seed = 0;
  int Width = 1920;
  int Height = 1080;
  // The widget gallery instead of the game.
  bool Gallery = false;
  // Reload the story folder when it changes, as the game's --watch does.
  bool Watch = false;
};

// Plays a script of waits, clicks and screenshots on the virtual clock under
// SDL's offscreen driver with the software renderer, writing PNG pictures and
// state dumps into the out folder. Script lines (blank lines and lines
// starting with "#" are skipped):
//   start menu      as the first line: start at the main menu (a new run by default)
//   start new-game  as the first line: start a new run on the event screen
//   wait SECONDS    advance the clock exactly, in frames of 1/60 s
//   frames N        run N frames of 1/60 s
//   move X Y        move the pointer (1920x1080 reference coordinates); one frame
//   click X Y       move, press and release there; one frame
//   tap X Y         a finger down and up there; one frame
//   shot NAME       write NAME.png of what is on screen
//   state FILE      write the JSON dump of the game state and what the screen shows
// Returns 0 when the whole script ran, 1 when something could not be written
// or started, 2 for a bad script or options; faults are written to err.
int RunShot(const ShotOptions& options, std::ostream& err);

// "1280x720" into its numbers; false when it is not two positive sizes.
bool ParseWindowSize(const std::string& text, int& width, int& height);

}  // namespace quenwick
