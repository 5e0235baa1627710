// Replays the inputs kept by the audio length probe's fuzz target.
#include <gtest/gtest.h>

#include "../../../fuzz/clip_length/ClipLengthCheck.h"
#include "support/FuzzInputs.h"

namespace quenwick {
namespace {

TEST(ClipLengthFuzzInputs, EveryKeptInputGivesAPlayingTimeOrNone) {
  for (const auto& [name, bytes] : testing::FuzzInputs("clip_length")) {
    EXPECT_TRUE(fuzzing::ProbedLengthHolds(
        std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size())))
        << name;
  }
}

}  // namespace
}  // namespace quenwick
