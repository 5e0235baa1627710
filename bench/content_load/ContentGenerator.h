#pragma once

#include <cstdint>
#include <filesystem>

namespace quenwick::bench {

// Sizes of a synthetic story, the scale a long finished game reaches.
struct ContentSize {
  int32_t Events = 20000;
  int32_t AnswersPerEvent = 3;
  int32_t ResultsPerAnswer = 2;
  int32_t LocalizationRows = 100000;
  // The split tables are spread over this many files each, as writers do.
  int32_t FilesPerSplitTable = 2;
};

// Writes all fifteen tables into the folder (created when missing), the same
// bytes for the same seed. Returns the number of bytes written.
uint64_t GenerateContent(const std::filesystem::path& folder, const ContentSize& size = {}, uint32_t seed = 1);

}  // namespace quenwick::bench
