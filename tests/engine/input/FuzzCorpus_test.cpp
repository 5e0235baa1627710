// The fuzz target's saved inputs run here too, so the ordinary build keeps
// every input that once broke a parser.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "../../../fuzz/action_descriptions/fuzz_action_descriptions.cpp"

namespace {

TEST(ActionDescriptionCorpusTest, EverySavedInputRunsCleanly) {
  std::filesystem::path corpus = std::filesystem::path(QUENWICK_SOURCE_DIR) / "fuzz/action_descriptions/corpus";
  int files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(corpus)) {
    std::ifstream file(entry.path(), std::ios::binary);
    std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    EXPECT_EQ(LLVMFuzzerTestOneInput(bytes.data(), bytes.size()), 0) << entry.path();
    ++files;
  }
  EXPECT_GE(files, 3);
}

}  // namespace
