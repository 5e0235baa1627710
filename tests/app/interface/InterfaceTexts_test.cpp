// The game's own interface texts: a story folder that holds only its story's
// keys still gets menus that read, and may replace any of the game's texts.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <sstream>

#include "app/Shot.h"

namespace quenwick {
namespace {

namespace fs = std::filesystem;
using ::testing::Contains;
using ::testing::HasSubstr;
using ::testing::Not;

std::string ReadAll(const fs::path& path) {
  std::ifstream stream(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>()};
}

// Gives each test an empty folder for its script, output and player data, while the story itself
// is read in place from the test folder.
class InterfaceTextsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root = fs::temp_directory_path() / ("quenwick-interface-test-" + std::to_string(::getpid()));
    // A run that ended before TearDown may have left a folder under the same process number.
    fs::remove_all(root);
    fs::create_directories(root);
  }
  void TearDown() override { fs::remove_all(root); }

  // The texts the main menu shows for the small story.
  std::vector<std::string> MenuTexts() {
    const fs::path script = root / "menu.shot";
    // The unnamed stream is closed at the end of this statement, so the script is fully on disk
    // before RunShot opens it. Its last step writes menu.json, which is parsed below.
    std::ofstream(script) << "start menu\nwait 1\nstate menu.json\n";
    ShotOptions options;
    options.Script = script.string();
    options.OutFolder = (root / "out").string();
    options.DataFolder = (root / "data").string();
    options.ContentFolder = (fs::path(QUENWICK_TEST_DIR) / "story").string();
    std::ostringstream err;
    // An ASSERT would not compile here, because it returns nothing from a function that must
    // return a list.
    EXPECT_EQ(RunShot(options, err), 0) << err.str();
    std::vector<std::string> texts;
    const auto dump = nlohmann::json::parse(ReadAll(root / "out" / "menu.json"));
    for (const auto& text : dump["screen"]["texts"]) texts.push_back(text["text"].get<std::string>());
    return texts;
  }

  fs::path root;
};

TEST_F(InterfaceTextsTest, AStoryWithOnlyItsOwnKeysHasAMenuThatReads) {
  const auto texts = MenuTexts();
  EXPECT_THAT(texts, Contains("Settings")) << "from the game's interface table";
  EXPECT_THAT(texts, Contains("Quit"));
  EXPECT_THAT(texts, Contains("Set out")) << "the story's own text for the play button";
  // The game's wording has to be gone from the menu, not merely joined by the story's "Set out".
  EXPECT_THAT(texts, Not(Contains("New game")));
  for (const auto& text : texts) EXPECT_THAT(text, Not(HasSubstr("!!!"))) << "no missing-key text on the menu";
}

}  // namespace
}  // namespace quenwick
