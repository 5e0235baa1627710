#pragma once

// What must hold for the audio length probe over any bytes: shared by the
// fuzz target and by the ordinary test that replays the inputs it kept.

#include <cmath>
#include <cstdint>
#include <span>

#include "engine/audio/AudioClip.h"

namespace quenwick::fuzzing {

// A length the probe gives is a playing time: a finite number of seconds,
// never negative. (A damaged header may claim ages; the player only waits.)
inline bool ProbedLengthHolds(std::span<const uint8_t> bytes) {
  const auto length = engine::ProbeClipLength(bytes);
  return !length || (std::isfinite(*length) && *length >= 0);
}

}  // namespace quenwick::fuzzing
