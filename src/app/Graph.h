#pragma once

#include <optional>
#include <ostream>
#include <string>

namespace quenwick {

struct GraphOptions {
  // Without a folder the built-in story is drawn.
  std::optional<std::string> ContentFolder;
  // A ".svg" file is drawn through Graphviz's dot; any other name gets DOT text.
  std::string OutFile;
};

// The story as a DOT graph: events, their answers and results with their next
// events; events of one type (the random pools and battle series) grouped;
// checkpoints, chapter ends, finals and the map marked; events a run cannot
// reach shown apart.
std::string StoryGraphDot(const std::string& contentFolder, std::string& error);

// Writes the graph to OutFile. Returns the exit code: 0 when written.
int RunGraph(const GraphOptions& options, std::ostream& err);

}  // namespace quenwick
