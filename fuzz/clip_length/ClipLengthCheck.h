#pragma once

// What must hold for the audio length probe over any bytes: shared by the
// fuzz target and by the ordinary test that replays the inputs it kept.

#include <cstdint>
#include <span>

#include "engine/audio/AudioClip.h"

namespace quenwick::fuzzing {

// A length the probe gives is a playing time: never negative nor endless.
inline bool ProbedLengthHolds(std::span<const uint8_t> bytes) {
  const auto length = engine::ProbeClipLength(bytes);
  return !length || (*length >= 0 && *length < 1e12);
}

}  // namespace quenwick::fuzzing
