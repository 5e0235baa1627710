/*
 * Drives the gallery by keyboard and pad through scripts given to RunShot, and reads the outcome
 * from the pictures and the state dump the script leaves in one output folder. Run has to come
 * before Label, which parses the state.json of the latest run. Bad key and pad lines are checked
 * by exit code 2 and by the message with its line number.
 */
#include "app/ShotInput.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "app/Shot.h"
#include "support/ScratchFolder.h"

namespace quenwick {
namespace {

namespace fs = std::filesystem;

using testing::ReadAll;

class ShotInputTest : public ::testing::Test {
 protected:
  int Run(const std::string& script, std::string* errors = nullptr) {
    const fs::path file = root / "script.shot";
    std::ofstream(file) << script;
    ShotOptions options;
    options.Script = file.string();
    options.OutFolder = (root / "out").string();
    options.Gallery = true;
    std::ostringstream err;
    const int code = RunShot(options, err);
    if (errors != nullptr) *errors = err.str();
    return code;
  }
  // Looks through the dumped screen texts for an exact path and gives the first match. An unknown
  // path gives an empty string, which then fails the comparison with the expected label.
  std::string Label(const char* path) {
    const auto dump = nlohmann::json::parse(ReadAll(root / "out" / "state.json"));
    for (const auto& text : dump["screen"]["texts"]) {
      if (text["path"] == path) return text["text"];
    }
    return "";
  }
  testing::ScratchFolder scratch{"shot-input-test"};
  const fs::path root = scratch.Path();
};

TEST_F(ShotInputTest, KeyboardAndPadDriveTheGallery) {
  // The script itself has to take the four pictures and write the state dump read below.
  ASSERT_EQ(Run(ReadAll(fs::path(QUENWICK_TEST_DIR) / "gallery_keys.shot")), 0);
  // Return and the pad's a pressed the first control; nothing else did.
  EXPECT_EQ(Label("Gallery/Stage/CountLabel"), "2 clicks");
  const std::string start = ReadAll(root / "out" / "start.png");
  const std::string picked = ReadAll(root / "out" / "picked.png");
  const std::string moved = ReadAll(root / "out" / "moved.png");
  const std::string fading = ReadAll(root / "out" / "fading.png");
  EXPECT_NE(start, picked);  // the first push highlights a control
  EXPECT_NE(picked, moved);  // the count and the highlight moved on
  EXPECT_NE(moved, fading);  // the pad pressed the fade button
}

// Both commands are tried with a name SDL does not have and with the wrong number of names: none
// for key, two for pad.
TEST_F(ShotInputTest, UnknownNamesStopTheScript) {
  const struct {
    const char* Script;
    const char* Message;
  } cases[] = {
      {"key NoSuchKey\n", "script.shot:1: error: key knows no key \"NoSuchKey\""},
      {"key\n", "script.shot:1: error: key expects one SDL key name"},
      {"frames 1\npad turbo\n", "script.shot:2: error: pad knows no pad button \"turbo\""},
      {"pad a b\n", "script.shot:1: error: pad expects one SDL pad button name"},
  };
  for (const auto& c : cases) {
    std::string errors;
    EXPECT_EQ(Run(c.Script, &errors), 2) << c.Script;
    // Searched for rather than compared whole, so text around the message, such as a folder before
    // script.shot, does not matter.
    EXPECT_NE(errors.find(c.Message), std::string::npos) << errors;
  }
}

}  // namespace
}  // namespace quenwick
