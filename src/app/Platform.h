#pragma once

#include <optional>
#include <ostream>
#include <string>

namespace quenwick {

// SDL, the picture codecs and the resource search path, started for one run
// of the game or of `shot` and stopped after it (the resources first, while
// SDL still stands).
class Platform {
 public:
  enum class Kind {
    // A real window, pads and joysticks, and sound when the system has it.
    Desktop,
    // An offscreen software window and silent sound: the same pictures on
    // every machine, and nothing shown.
    Offscreen,
  };

  explicit Platform(Kind kind);
  ~Platform();
  Platform(const Platform&) = delete;
  Platform& operator=(const Platform&) = delete;

  // False, with SDL's reason on `err`, when SDL did not start.
  bool Started(std::ostream& err) const;
  // The story folder (when given) searched first, then the built-in assets
  // found beside the program; false, said on `err`, when those are missing.
  bool MountAssets(const std::optional<std::string>& contentFolder, std::ostream& err) const;

 private:
  bool _started = false;
};

}  // namespace quenwick
