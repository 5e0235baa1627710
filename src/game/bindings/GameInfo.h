#pragma once

#include <string>

namespace quenwick {

// "quenwick 0.1.0 (SDL 2.26.5)"
std::string VersionText();

}  // namespace quenwick
