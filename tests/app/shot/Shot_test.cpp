/*
 * Runs whole shot scripts through RunShot with the gallery switched on, then judges the exit code,
 * the error text and the files left behind. A script run twice must give identical bytes, and a
 * bad line must end the run with code 2 and its place in the script. ParseWindowSize is checked
 * apart, without a script.
 */
#include "app/Shot.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "support/ScratchFolder.h"

namespace quenwick {
namespace {

namespace fs = std::filesystem;

using testing::ReadAll;

class ShotTest : public ::testing::Test {
 protected:
  int Run(const std::string& script, const fs::path& out, std::string* errors = nullptr) {
    const fs::path file = root / "script.shot";
    // The temporary stream closes at the end of this statement, so the script is on disk before
    // RunShot opens it.
    std::ofstream(file) << script;
    ShotOptions options;
    options.Script = file.string();
    options.OutFolder = out.string();
    options.Gallery = true;
    std::ostringstream err;
    const int code = RunShot(options, err);
    if (errors != nullptr) *errors = err.str();
    return code;
  }
  // Must stay above `root`: members are initialised in declaration order, and `root` is taken from
  // this one.
  testing::ScratchFolder scratch{"shot-test"};
  const fs::path root = scratch.Path();
};

TEST_F(ShotTest, SameScriptWritesTheSamePicturesAndDumpEveryRun) {
  const std::string script = ReadAll(fs::path(QUENWICK_TEST_DIR) / "gallery.shot");
  ASSERT_EQ(Run(script, root / "a"), 0);
  ASSERT_EQ(Run(script, root / "b"), 0);
  for (const char* name : {"open.png", "clicked.png", "fading.png", "state.json"}) {
    const std::string first = ReadAll(root / "a" / name);
    // Two empty files would also compare equal, so emptiness is ruled out first.
    EXPECT_FALSE(first.empty()) << name;
    EXPECT_EQ(first, ReadAll(root / "b" / name)) << name;
  }
  EXPECT_NE(ReadAll(root / "a" / "open.png"), ReadAll(root / "a" / "clicked.png"));
  const auto dump = nlohmann::json::parse(ReadAll(root / "a" / "state.json"));
  ASSERT_TRUE(dump.contains("GameManager"));
  // Stays false when the label is absent from the dump, so a missing label fails just as a wrong
  // count does.
  bool counted = false;
  for (const auto& text : dump["screen"]["texts"]) {
    if (text["path"] == "Gallery/Stage/CountLabel") counted = text["text"] == "2 clicks";
  }
  EXPECT_TRUE(counted);
}

TEST_F(ShotTest, BadLinesStopTheScriptWithTheirPlace) {
  struct Case {
    const char* Script;
    const char* Message;
  };
  const Case cases[] = {
      {"frames 2\njump 1 2\n", "script.shot:2: error: unknown line \"jump\""},
      {"click 10\n", "script.shot:1: error: click expects two coordinates"},
      {"press 10 x\n", "script.shot:1: error: press expects two coordinates"},
      {"wait -1\n", "script.shot:1: error: wait expects seconds from 0 to 3600"},
      {"shot ../escape\n", "script.shot:1: error: shot expects one plain file name"},
      {"state /tmp/x.json\n", "script.shot:1: error: state expects one plain file name"},
  };
  for (const Case& c : cases) {
    std::string errors;
    EXPECT_EQ(Run(c.Script, root / "out", &errors), 2) << c.Script;
    EXPECT_NE(errors.find(c.Message), std::string::npos) << errors;
  }
  // From the folder `out`, "../escape" would have landed here, one level up.
  EXPECT_FALSE(fs::exists(root / "escape.png"));
}

TEST(ShotSize, ParsesWidthByHeight) {
  int w = 0, h = 0;
  EXPECT_TRUE(ParseWindowSize("1280x720", w, h));
  EXPECT_EQ(w, 1280);
  EXPECT_EQ(h, 720);
  // 99999x1 is well formed, so it is refused for its size alone.
  for (const char* bad : {"1280", "x720", "1280x", "0x720", "-5x5", "12a0x720", "99999x1"}) {
    EXPECT_FALSE(ParseWindowSize(bad, w, h)) << bad;
  }
}

}  // namespace
}  // namespace quenwick
