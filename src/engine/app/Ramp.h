#pragma once

#include <functional>

#include "engine/app/Routine.h"

namespace quenwick::engine {

enum class RampDirection { Rising, Falling };

// How a ramp ends: with the exact end value (every fade), or with the value its
// last step computed (the music volume ramps, which may land a hair off 0 or 1).
enum class RampEnd { Exact, KeepLastStep };

// The timed ramp behind every fade: at each fixed step the timer moves by the
// step's length and the value becomes timer / duration (rising: the timer
// counts up from 0; falling: down from the duration). On the step the timer
// reaches the end, the end value is written and the routine returns.
// A duration of 0 or less writes the end value on the first step.
Routine Ramp(double duration, RampDirection direction, std::function<void(float)> apply, RampEnd end = RampEnd::Exact);

}  // namespace quenwick::engine
