/*
 * Checks the DOT text of a story's graph by two routes: one test calls StoryGraphDot and looks
 * into the returned string, the other runs the graph command through RunCommandLine and reads the
 * file it writes. Both use the same small story folder. Lines are looked for as substrings, so
 * neither their order nor what stands between them matters.
 */
#include "app/Graph.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include "app/CommandLine.h"
#include "core/state/GameManager.h"

namespace quenwick {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using ::testing::Not;

std::string Story() { return (fs::path(QUENWICK_TEST_DIR) / "story").string(); }

// A story of a start with a checkpoint, a draw of two events of type 3 that
// end in a chapter end and a final, and an event nothing leads to.
TEST(GraphTest, DrawsEventsAnswersResultsPoolsEndsAndWhatIsUnreached) {
  GameManager::ResetForTests();
  std::string error;
  const std::string dot = StoryGraphDot(Story(), error);
  ASSERT_FALSE(dot.empty()) << error;
  EXPECT_TRUE(dot.starts_with("digraph story {\n"));
  // Answer nodes are named by event and answer, result nodes by event, answer and result:
  // r2_21_201 is result 201 of answer 21 of event 2.
  for (const char* line : {
           "  start -> e1;\n",
           "    e1 [shape=box, label=\"event 1\\ncheckpoint\", peripheries=2];\n",
           "  e1 -> a1_11;\n",
           "  a1_11 -> r1_11_101;\n",
           "  r1_11_101 -> e2;\n",
           "  r2_21_201 -> pool_3 [label=\"draws 2\", style=dashed];\n",
           "  subgraph cluster_type_3 {\n",
           "    pool_3 -> e3 [style=dotted];\n",
           "    pool_3 -> e4 [style=dotted];\n",
           "  r3_31_301 -> chapter_end_1;\n",
           "  chapter_end_1 [shape=doubleoctagon, label=\"chapter end 1\"];\n",
           "  final_1 [shape=tripleoctagon, label=\"game final 1\"];\n",
           "  subgraph cluster_unreached {\n",
           "    e5 [shape=box, label=\"event 5\"];\n",
           "  r5_51_501 -> e1;\n",
       }) {
    EXPECT_THAT(dot, HasSubstr(line));
  }
  // The checkpoint mark belongs to event 1; this catches it spreading to other events.
  EXPECT_THAT(dot, Not(HasSubstr("e2 [shape=box, label=\"event 2\\ncheckpoint\"")));
}

TEST(GraphTest, TheCommandWritesTheFileAndRefusesAFolderItCannotRead) {
  const fs::path out = fs::temp_directory_path() / ("quenwick-graph-test-" + std::to_string(::getpid()) + ".dot");
  auto run = [](std::vector<std::string> args) {
    std::vector<char*> argv;
    // The pointers lead into the strings of args, which must stay unchanged until the command
    // returns.
    for (auto& arg : args) argv.push_back(arg.data());
    return RunCommandLine(static_cast<int>(argv.size()), argv.data());
  };
  ASSERT_EQ(run({"quenwick", "graph", "--content", Story(), "--out", out.string()}), 0);
  std::ifstream file(out);
  const std::string written{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
  EXPECT_THAT(written, HasSubstr("  r1_11_101 -> e2;\n"));
  // Removed here so that the last check can tell that the refused run writes no file.
  fs::remove(out);
  ::testing::internal::CaptureStderr();
  EXPECT_EQ(run({"quenwick", "graph", "--content", Story() + "/none", "--out", out.string()}), 1);
  EXPECT_THAT(::testing::internal::GetCapturedStderr(), HasSubstr("does not exist"));
  EXPECT_FALSE(fs::exists(out));
}

}  // namespace
}  // namespace quenwick
