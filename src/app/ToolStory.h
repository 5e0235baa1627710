#pragma once

#include <spdlog/common.h>

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>

#include "app/Lint.h"

namespace quenwick {

// Which of a story's results a run can show: those whose event some run
// reaches and whose conditions (the answer's and the result's own) can hold,
// and the others, each with why no run shows it.
struct ResultReach {
  std::set<int32_t> Reachable;
  std::map<int32_t, std::string> Unreachable;
};

// A story folder as the tools that play or draw it read it: the tables and
// the world around them as lint sees them, the events and results a run can
// reach, and the tables loaded into GameManager as the game loads them.
struct ToolStory {
  LintedStory Linted;
  // Events reached from a path start through results that can happen.
  std::set<int32_t> Reached;
  ResultReach Results;
};

// Reads the folder (the built-in story when none is given) and loads it,
// with the loader's log silenced: lint is where its faults are read. False,
// with the reason, when the folder cannot be read or the load gave no events.
bool LoadToolStory(const std::optional<std::string>& folder, ToolStory& story, std::string& error);

// The results of the loaded story (GameManager's tables) that a run can show
// when it can reach the events `reached`. A condition counts as one that can
// hold unless nothing in those events can ever make it hold: an item no
// effect gives, a skill, title or status no effect raises, a result no run
// shows, an event no run reaches, a card game no effect starts; a result
// after a sibling without conditions is never picked.
ResultReach ReachableResults(const std::set<int32_t>& reached);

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
