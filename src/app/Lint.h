#pragma once

#include <optional>
#include <ostream>
#include <string>

namespace quenwick {

// Loads a story folder's tables as the game would and prints each fault as
// "file:line: error: message" ("error: message" when it has no place) to out.
// Without a folder the built-in story is checked. Returns the exit code:
// 0 when the tables are clean, 1 when there was a fault or no folder to read.
int RunLint(const std::optional<std::string>& contentFolder, std::ostream& out, std::ostream& err);

}  // namespace quenwick
