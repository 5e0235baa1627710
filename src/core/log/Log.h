#pragma once

#include <string_view>

namespace quenwick::Log {

// The game logs at two levels only: errors (content faults, missing keys and
// translations) and a warning (a missing pad-navigation target).
void Error(std::string_view message);
void Warning(std::string_view message);

// A warning for content that is missing in play (a picture, a character, an
// ending's number), logged the first time only: the same gap is met again on
// every frame or card that shows it.
void MissingContent(std::string_view message);
// Forgets which gaps were logged, for a new story or a test.
void ForgetMissingContent();

}  // namespace quenwick::Log
