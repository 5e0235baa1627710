#pragma once

#include <string>

namespace quenwick {

// One text asset: its file name (used to place loader messages) and its text.
struct TextResource {
  std::string Name;
  std::string Text;
};

}  // namespace quenwick
