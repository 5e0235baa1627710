// Content missing in play is swapped for a stand-in on screen and named once
// in the log: the writer learns which picture or number to add.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/Shot.h"
#include "support/LogCapture.h"

namespace quenwick {
namespace {

namespace fs = std::filesystem;

TEST(MissingContentTest, EachGapIsAWarningNamingItOnce) {
  const fs::path root = fs::temp_directory_path() / ("quenwick-missing-test-" + std::to_string(::getpid()));
  fs::remove_all(root);
  fs::create_directories(root);
  // The card is dealt, picked and turned, and the next event (the same one)
  // is dealt again: every gap is met at least twice.
  std::ofstream(root / "play.shot") << "start new-game\nwait 2\nclick 960 700\nwait 3\nclick 1830 990\nwait 3\n";
  ShotOptions options;
  options.Script = (root / "play.shot").string();
  options.OutFolder = (root / "out").string();
  options.DataFolder = (root / "data").string();
  options.ContentFolder = (fs::path(QUENWICK_TEST_DIR) / "story").string();
  std::ostringstream err;
  testing::LogCapture log;
  ASSERT_EQ(RunShot(options, err), 0) << err.str();
  const auto warnings = log.Warnings();
  auto count = [&warnings](const std::string& text) { return std::count(warnings.begin(), warnings.end(), text); };
  for (const std::string& expected : {
           std::string("Персонажа '99' нет в таблице персонажей"),
           std::string("Нет картинки фона 'Fon_77' (ни её слоёв 'Fon_77_3'...)"),
           std::string("Нет картинки карты 'Card_nowhere', показана заглушка"),
       }) {
    EXPECT_EQ(count(expected), 1) << expected;
  }
  fs::remove_all(root);
}

}  // namespace
}  // namespace quenwick
