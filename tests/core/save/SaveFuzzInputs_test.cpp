// Replays the inputs kept by the save-reader fuzz target: the seeds and every
// input that once found a fault. The fuzz build needs clang; this one does not.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "../../../fuzz/save_reader/SaveReaderCheck.h"

namespace quenwick {
namespace {

namespace fs = std::filesystem;

TEST(SaveFuzzInputs, EveryKeptInputStillHolds) {
  int replayed = 0;
  for (const char* folder : {"corpus", "regressions"}) {
    const fs::path path = fs::path(QUENWICK_SOURCE_DIR) / "fuzz" / "save_reader" / folder;
    if (!fs::exists(path)) continue;
    for (const auto& entry : fs::directory_iterator(path)) {
      std::ifstream in(entry.path(), std::ios::binary);
      const std::string text((std::istreambuf_iterator<char>(in)), {});
      EXPECT_EQ(fuzzing::CheckSaveText(text), "") << entry.path().filename();
      ++replayed;
    }
  }
  EXPECT_GE(replayed, 3);
}

}  // namespace
}  // namespace quenwick
