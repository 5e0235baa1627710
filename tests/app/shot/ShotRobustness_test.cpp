// `quenwick shot` against what a story or the machine may throw at it: text
// that is not UTF-8, a damaged input description, a kill request mid-run and
// the throwaway folders of runs killed outright.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <thread>

#include "app/Shot.h"
#include "support/ScratchFolder.h"

namespace quenwick {
namespace {

namespace fs = std::filesystem;

using testing::ReadAll;

// Runs `quenwick shot` under bad input and sudden ends, and checks its exit code, its dumps and
// the folders it leaves. SetUp gives a test its own copy of a small story, which the test may
// damage before it plays. Run then plays a script inside this process through RunShot, while the
// SIGTERM test starts the built program as a child so that the signal cannot hit the test itself.
class ShotRobustnessTest : public ::testing::Test {
 protected:
  void SetUp() override {
    story = root / "story";
    fs::copy(fs::path(QUENWICK_SOURCE_DIR) / "tests/app/playthrough/book_story", story);
  }

  int Run(const std::string& script, std::string& errors) {
    const fs::path file = root / "script.shot";
    // The unnamed stream closes at once, so the script is on disk before RunShot opens it.
    std::ofstream(file) << script;
    ShotOptions options;
    options.Script = file.string();
    options.OutFolder = (root / "out").string();
    options.ContentFolder = story.string();
    options.Width = 320;
    options.Height = 180;
    std::ostringstream err;
    const int code = RunShot(options, err);
    errors = err.str();
    return code;
  }

  testing::ScratchFolder scratch{"shot-robust"};
  // Initialised from scratch, so it has to stay declared after it: members are set up in the order
  // they are declared.
  const fs::path root = scratch.Path();
  fs::path story;
};

TEST_F(ShotRobustnessTest, TextThatIsNotUtf8IsDumpedWithReplacementCharacters) {
  const fs::path table = story / "localization.txt";
  std::string text = ReadAll(table);
  const std::string first = "EVENT_1\t";
  const size_t at = text.find(first);
  ASSERT_NE(at, std::string::npos);
  text.insert(at + first.size(), "Bad \xFF\xFE bytes ");
  std::ofstream(table, std::ios::binary | std::ios::trunc) << text;

  std::string errors;
  ASSERT_EQ(Run("frames 30\nstate state.json\n", errors), 0) << errors;
  const std::string dump = ReadAll(root / "out" / "state.json");
  // Each of the two bad bytes becomes its own U+FFFD, which is EF BF BD in UTF-8, and the words
  // around them survive.
  EXPECT_NE(dump.find("Bad \xEF\xBF\xBD\xEF\xBF\xBD bytes"), std::string::npos);
  // With exceptions turned off, parse returns a discarded value for broken JSON, which this line
  // turns into a plain failure.
  EXPECT_FALSE(nlohmann::json::parse(dump, nullptr, false).is_discarded());
}

TEST_F(ShotRobustnessTest, ADamagedInputDescriptionLeavesTheScriptPlaying) {
  fs::create_directories(story / "input");
  std::ofstream(story / "input" / "QuenwickInputSystem.json") << "{\"maps\": [";
  std::string errors;
  ASSERT_EQ(Run("frames 10\nkey Return\nclick 960 540\nstate state.json\n", errors), 0) << errors;
  EXPECT_FALSE(ReadAll(root / "out" / "state.json").empty());
}

// The real program, stopped the way a test runner or a shell stops it.
TEST_F(ShotRobustnessTest, SigtermStopsTheRunAndRemovesItsSaveFolder) {
  const fs::path script = root / "long.shot";
  // Three hours of waiting: the run can't finish by itself before the signal comes.
  std::ofstream(script) << "wait 3600\nwait 3600\nwait 3600\n";
  const std::string program = std::string(QUENWICK_BINARY_DIR) + "/quenwick";
  ASSERT_TRUE(fs::exists(program));
  const std::string scriptArg = script.string(), outArg = (root / "out").string(), storyArg = story.string();
  const pid_t child = ::fork();
  ASSERT_NE(child, -1);
  // The child either becomes the program or leaves through _exit with 127, so it never goes on
  // running the tests as a second copy.
  if (child == 0) {
    ::execl(program.c_str(), program.c_str(), "shot", "--script", scriptArg.c_str(), "--out", outArg.c_str(),
            "--content", storyArg.c_str(), "--size", "320x180", static_cast<char*>(nullptr));
    ::_exit(127);
  }
  const fs::path saves = fs::temp_directory_path() / ("quenwick-shot-" + std::to_string(child));
  // Stopped once it has its save folder: it is playing the frames by then.
  for (int i = 0; i < 600 && !fs::exists(saves); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(100));
  // The loop above gives up after 600 waits of 100 ms, about a minute.
  ASSERT_TRUE(fs::exists(saves));
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  ::kill(child, SIGTERM);
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status)) << "ended by a signal instead of stopping";
  EXPECT_EQ(WEXITSTATUS(status), 1);
  EXPECT_FALSE(fs::exists(saves));
}

TEST_F(ShotRobustnessTest, TheFolderOfARunKilledOutrightIsRemovedByTheNextRun) {
  // A process that is gone by the time the run looks.
  const pid_t gone = ::fork();
  ASSERT_NE(gone, -1);
  if (gone == 0) ::_exit(0);
  // Collects the ended child; until then its id would still count as an existing process.
  ASSERT_EQ(::waitpid(gone, nullptr, 0), gone);
  const fs::path left = fs::temp_directory_path() / ("quenwick-shot-" + std::to_string(gone));
  fs::create_directories(left / "saves");
  std::ofstream(left / "saves" / "store.db") << "x";
  // One of a process still running stays.
  const fs::path alive = fs::temp_directory_path() / ("quenwick-shot-" + std::to_string(::getppid()));
  // Remembered so that the cleanup at the end deletes the folder only if this test made it.
  const bool aliveExisted = fs::exists(alive);
  fs::create_directories(alive);

  std::string errors;
  ASSERT_EQ(Run("frames 1\n", errors), 0) << errors;
  EXPECT_FALSE(fs::exists(left));
  EXPECT_TRUE(fs::exists(alive));
  if (!aliveExisted) fs::remove_all(alive);
}

}  // namespace
}  // namespace quenwick
