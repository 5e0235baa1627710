#pragma once

#include <string_view>

namespace quenwick::Log {

// The game logs at two levels only: errors (content faults, missing keys and
// translations) and a warning (a missing pad-navigation target).
void Error(std::string_view message);
void Warning(std::string_view message);

}  // namespace quenwick::Log
