/*
 * Draws the story as a Graphviz graph. Events, answers and results become nodes, LeadsOf turns the
 * effects attached to each into outgoing edges, and WriteEdges prints them. The tables are read
 * from GameManager's static fields, so LoadToolStory has to succeed before they are walked. The
 * map, chapter ends and finals are collected while edges are written and declared at the end.
 * RunGraph puts the text in a file and, for an SVG, has dot draw from that file.
 */
#include "app/Graph.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <memory>
#include <set>
#include <sstream>

#include "app/CommandLine.h"
#include "app/ToolStory.h"
#include "core/state/GameManager.h"

// POSIX leaves it to the program to declare this; posix_spawnp needs it to pass the environment on
// to dot.
extern char** environ;

namespace quenwick {

namespace fs = std::filesystem;
using GM = GameManager;

namespace {

std::string Num(int32_t n) { return std::to_string(n); }

// What a list of effects does to where the story goes next.
struct Leads {
  std::vector<std::string> Edges;  // "node" or "node\tlabel"
  bool Checkpoint = false;
};

// Edges keep the order of the effects, and effects that lead nowhere add none. The two pool
// effects pack a type and a count into one number, the count in the last two digits: 312 gives
// pool_3 with the count 12.
Leads LeadsOf(const EffectList& effects) {
  Leads leads;
  for (const StatScript& effect : effects) {
    switch (effect.Key) {
      case GM::STAT_TO_MAP:
        leads.Edges.push_back("map");
        break;
      case GM::STAT_CHAPTER_END:
        leads.Edges.push_back("chapter_end_" + Num(effect.Value));
        break;
      case GM::STAT_GAME_FINAL:
        leads.Edges.push_back("final_" + Num(effect.Value));
        break;
      case GM::STAT_ADD_RANDOM_EVENT:
        leads.Edges.push_back("pool_" + Num(effect.Value / 100) + "\tdraws " + Num(effect.Value % 100));
        break;
      case GM::STAT_ADD_BATTLE_EVENT:
        leads.Edges.push_back("pool_" + Num(effect.Value / 100) + "\tseries of " + Num(effect.Value % 100));
        break;
      // Three fields share this number: 120035 gives event 12, characteristic 5 and value 3, since
      // 120035 % 10000 is 35 and 35 / 10 is 3.
      case GM::STAT_EVENT_NUM_CHANGE_WHEN_CHARACTERISTIC_X:
        leads.Edges.push_back("e" + Num(effect.Value / 10000) + "\twhen characteristic " + Num(effect.Value % 10) +
                              " is " + Num(effect.Value % 10000 / 10));
        break;
      case GM::STAT_CHECKPOINT:
        // One effect with the value 1 is enough; a later one with another value does not clear it.
        leads.Checkpoint = leads.Checkpoint || effect.Value == 1;
        break;
      default:
        break;
    }
  }
  return leads;
}

// The set gathers the map, chapter ends and finals, so each is declared once however many edges
// lead to it. Labelled edges, which are draws, series and conditional jumps, come out dashed.
void WriteEdges(std::ostream& dot, const std::string& from, const Leads& leads, std::set<std::string>& ends) {
  for (const std::string& edge : leads.Edges) {
    // Without a tab find gives npos, and substr(0, npos) takes the whole edge as the target.
    const size_t tab = edge.find('\t');
    const std::string to = edge.substr(0, tab);
    if (to.starts_with("chapter_end_") || to.starts_with("final_") || to == "map") ends.insert(to);
    dot << "  " << from << " -> " << to;
    if (tab != std::string::npos) dot << " [label=\"" << edge.substr(tab + 1) << "\", style=dashed]";
    dot << ";\n";
  }
}

// Graphviz's dot, run without a shell: the file names go as arguments.
bool RunDot(const fs::path& dotFile, const fs::path& svgFile, std::string& error) {
  // argv holds bare pointers into these two strings, so they must stay alive and unchanged until
  // the spawn has returned.
  const std::string input = dotFile.string(), output = "-o" + svgFile.string();
  std::vector<char*> argv = {const_cast<char*>("dot"), const_cast<char*>("-Tsvg"), const_cast<char*>(output.c_str()),
                             const_cast<char*>(input.c_str()), nullptr};
  pid_t pid = 0;
  if (posix_spawnp(&pid, "dot", nullptr, nullptr, argv.data(), environ) != 0) {
    error = "Graphviz's dot is not installed (package graphviz): write a .dot file instead";
    return false;
  }
  int status = 0;
  // An exit status means something only after a normal exit, so WIFEXITED is tested first; a dot
  // ended by a signal counts as a failure.
  if (waitpid(pid, &status, 0) < 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    // A missing program may show up only here: posix_spawnp is allowed to succeed and let the
    // child exit with 127.
    error = WIFEXITED(status) && WEXITSTATUS(status) == 127
                ? "Graphviz's dot is not installed (package graphviz): write a .dot file instead"
                : "dot could not draw the graph";
    return false;
  }
  return true;
}

}  // namespace

// An empty result means the story could not be loaded. A drawn graph has at least its header, so
// RunGraph can take emptiness as the sign of failure. An empty folder name selects the built-in
// story.
std::string StoryGraphDot(const std::string& contentFolder, std::string& error) {
  ToolStory story;
  if (!LoadToolStory(contentFolder.empty() ? std::nullopt : std::optional<std::string>(contentFolder), story, error))
    return {};
  const std::set<int32_t>& reached = story.Reached;
  const auto& events = GM::GameEventsText;

  std::ostringstream dot;
  dot << "digraph story {\n"
      << "  graph [rankdir=LR, fontname=\"DejaVu Sans\"];\n"
      << "  node [fontname=\"DejaVu Sans\", fontsize=10];\n"
      << "  edge [fontname=\"DejaVu Sans\", fontsize=9];\n"
      << "  start [shape=circle, label=\"start\"];\n";
  // Each path gets an edge to its own first event; a story without paths starts at event 1.
  if (GM::PathsText && !GM::PathsText->empty()) {
    for (const auto& [path, record] : *GM::PathsText) {
      dot << "  start -> e" << record->EventNum << " [label=\"path " << path << "\"];\n";
    }
  } else {
    dot << "  start -> e1;\n";
  }

  // Which events show a checkpoint, and what groups them.
  std::set<int32_t> checkpoints;
  std::map<int32_t, std::vector<int32_t>> byType;
  std::vector<int32_t> unreached;
  // A checkpoint in an answer or a result marks the whole event, because only event nodes show it.
  for (const auto& [num, event] : *events) {
    bool checkpoint = LeadsOf(event->Stats).Checkpoint;
    for (const auto& [answerNum, answer] : event->GameEventsAnswersText) {
      checkpoint = checkpoint || LeadsOf(answer->Stats).Checkpoint;
      for (const auto& result : answer->GameEventsAnswerResultsText) {
        checkpoint = checkpoint || LeadsOf(result->Stats).Checkpoint;
      }
    }
    if (checkpoint) checkpoints.insert(num);
    // Being unreached wins over having a type: such an event goes to the unreached box and gets no
    // pool edge. Reached events of type 0 join neither list and are declared in the main walk
    // below.
    if (!reached.contains(num)) {
      unreached.push_back(num);
    } else if (event->EventType != 0) {
      byType[event->EventType].push_back(num);
    }
  }
  // Declares an event's node inside whichever block is being written; a checkpoint adds a second
  // label line and a double border.
  auto eventNode = [&](int32_t num) {
    dot << "    e" << num << " [shape=box, label=\"event " << num << (checkpoints.contains(num) ? "\\ncheckpoint" : "")
        << "\"" << (checkpoints.contains(num) ? ", peripheries=2" : "") << "];\n";
  };
  // Graphviz draws a box around a subgraph only when its name starts with "cluster", so the prefix
  // has to stay.
  for (const auto& [type, nums] : byType) {
    dot << "  subgraph cluster_type_" << type << " {\n    label=\"events of type " << type
        << ": random pool and battle series\";\n    style=rounded;\n    pool_" << type
        << " [shape=folder, label=\"type " << type << "\"];\n";
    for (int32_t num : nums) {
      eventNode(num);
      dot << "    pool_" << type << " -> e" << num << " [style=dotted];\n";
    }
    dot << "  }\n";
  }
  if (!unreached.empty()) {
    dot << "  subgraph cluster_unreached {\n    label=\"reached by no start, draw or jump\";\n    style=dashed;\n";
    for (int32_t num : unreached) eventNode(num);
    dot << "  }\n";
  }
  std::set<std::string> ends;
  for (const auto& [num, event] : *events) {
    // The other events were declared in their boxes above. Edges, answers and results are still
    // written for every event, unreached ones included.
    if (reached.contains(num) && event->EventType == 0) eventNode(num);
    const std::string from = "e" + Num(num);
    WriteEdges(dot, from, LeadsOf(event->Stats), ends);
    for (const auto& [answerNum, answer] : event->GameEventsAnswersText) {
      // Answer and result names carry the numbers above them to stay distinct across events: event
      // 7, answer 2, result 1 gives a7_2 and r7_2_1.
      const std::string answerNode = "a" + Num(num) + "_" + Num(answerNum);
      dot << "  " << answerNode << " [shape=ellipse, label=\"answer " << answerNum << "\"];\n";
      dot << "  " << from << " -> " << answerNode << ";\n";
      WriteEdges(dot, answerNode, LeadsOf(answer->Stats), ends);
      for (const auto& result : answer->GameEventsAnswerResultsText) {
        const std::string resultNode = "r" + Num(num) + "_" + Num(answerNum) + "_" + Num(result->ResultNum);
        dot << "  " << resultNode << " [shape=note, label=\"result " << result->ResultNum << "\"];\n";
        dot << "  " << answerNode << " -> " << resultNode << ";\n";
        // A next event of 0 means none is named; the result's effects can still add edges of their
        // own.
        if (result->NextEventNum != 0) dot << "  " << resultNode << " -> e" << result->NextEventNum << ";\n";
        WriteEdges(dot, resultNode, LeadsOf(result->Stats), ends);
      }
    }
  }
  for (const std::string& end : ends) {
    if (end == "map") {
      dot << "  map [shape=house, label=\"travel map\"];\n";
    } else if (end.starts_with("chapter_end_")) {
      // The prefix "chapter_end_" is 12 characters long and "final_" is 6, so chapter_end_3 is
      // labelled "chapter end 3".
      dot << "  " << end << " [shape=doubleoctagon, label=\"chapter end " << end.substr(12) << "\"];\n";
    } else {
      dot << "  " << end << " [shape=tripleoctagon, label=\"game final " << end.substr(6) << "\"];\n";
    }
  }
  dot << "}\n";
  return dot.str();
}

int RunGraph(const GraphOptions& options, std::ostream& err) {
  std::string error;
  const std::string dot = StoryGraphDot(options.ContentFolder.value_or(""), error);
  if (dot.empty()) {
    err << "error: " << error << "\n";
    return 1;
  }
  const fs::path out(options.OutFile);
  const bool svg = out.extension() == ".svg";
  // For story.svg the text goes to story.dot beside it, replacing a file of that name, and it
  // stays there after the drawing.
  const fs::path dotFile = svg ? fs::path(out).replace_extension(".dot") : out;
  {
    // The inner block closes the file before dot is started, so that buffered text has been handed
    // over by then.
    std::ofstream file(dotFile, std::ios::binary);
    file << dot;
    if (!file) {
      err << "error: cannot write " << dotFile.string() << "\n";
      return 1;
    }
  }
  if (svg && !RunDot(dotFile, out, error)) {
    err << "error: " << error << " (the DOT text is in " << dotFile.string() << ")\n";
    return 1;
  }
  return 0;
}

void RegisterGraphCommand(CLI::App& app, int& exitCode) {
  auto* graph = app.add_subcommand("graph", "Draw a story folder as a graph (DOT, or SVG through Graphviz)");
  // The callback runs during the parse, after this function has returned, so it shares ownership
  // of the values the options write to.
  auto options = std::make_shared<GraphOptions>();
  auto folder = std::make_shared<std::string>();
  auto* option =
      graph->add_option("--content", *folder, "Story folder to draw (default: the built-in story)")->type_name("DIR");
  graph->add_option("--out", options->OutFile, "Where the graph goes: FILE.dot, or FILE.svg drawn by dot")
      ->required()
      ->type_name("FILE");
  graph->callback([&exitCode, options, folder, option] {
    if (option->count() > 0) options->ContentFolder = *folder;
    exitCode = RunGraph(*options, std::cerr);
  });
}

}  // namespace quenwick
