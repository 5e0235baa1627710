#pragma once

#include <string>

namespace quenwick::engine {

// What the desktop does for a program: show a page in the user's browser and
// end the program as closing its window would.
class SystemShell {
 public:
  // Hands the address to the system's browser (no shell is involved); false
  // when there is nothing to hand it to or the system refused.
  static bool OpenUrl(const std::string& address);
  // Asks the main loop to stop after this frame, as the window's close does.
  static void Quit();
};

}  // namespace quenwick::engine
