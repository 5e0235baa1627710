#pragma once

#include <string>

namespace quenwick::engine {

// The SDL version the program runs against, for bug reports.
std::string LinkedSdlVersion();

}  // namespace quenwick::engine
