#pragma once

#include <spdlog/common.h>

#include <cstdint>
#include <optional>
#include <set>
#include <string>

#include "app/Lint.h"

namespace quenwick {

// A story folder as the tools that play or draw it read it: the tables and
// the world around them as lint sees them, the events a run can reach, and
// the tables loaded into GameManager as the game loads them.
struct ToolStory {
  LintedStory Linted;
  std::set<int32_t> Reached;
};

// Reads the folder (the built-in story when none is given) and loads it,
// with the loader's log silenced: lint is where its faults are read. False,
// with the reason, when the folder cannot be read or the load gave no events.
bool LoadToolStory(const std::optional<std::string>& folder, ToolStory& story, std::string& error);

// Silences the game's log while it lives: the tools' findings are their own.
class QuietLog {
 public:
  QuietLog();
  ~QuietLog();
  QuietLog(const QuietLog&) = delete;
  QuietLog& operator=(const QuietLog&) = delete;

 private:
  spdlog::level::level_enum _level;
};

}  // namespace quenwick
