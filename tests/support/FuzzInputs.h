#pragma once

// The inputs a fuzz target keeps (its seeds in corpus/, and every input that
// once found a fault in regressions/), for the ordinary tests to replay.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

namespace quenwick::testing {

// Each kept input of fuzz/<target> with its file name; a test fails when the
// target keeps none, so a moved folder cannot pass unnoticed.
inline std::vector<std::pair<std::string, std::string>> FuzzInputs(const std::string& target) {
  std::vector<std::pair<std::string, std::string>> inputs;
  for (const char* folder : {"corpus", "regressions"}) {
    const std::filesystem::path path = std::filesystem::path(QUENWICK_SOURCE_DIR) / "fuzz" / target / folder;
    if (!std::filesystem::exists(path)) continue;
    for (const auto& entry : std::filesystem::directory_iterator(path)) {
      std::ifstream in(entry.path(), std::ios::binary);
      inputs.emplace_back(entry.path().filename().string(),
                          std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()));
    }
  }
  EXPECT_FALSE(inputs.empty()) << "fuzz/" << target << " keeps no inputs";
  return inputs;
}

}  // namespace quenwick::testing
