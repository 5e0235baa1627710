#include <cstdlib>

#include "ClipLengthCheck.h"

// The length probe reads a story's WAV and Ogg headers before any decoder.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (!quenwick::fuzzing::ProbedLengthHolds(std::span<const uint8_t>(data, size))) std::abort();
  return 0;
}
