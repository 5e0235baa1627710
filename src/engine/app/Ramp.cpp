#include "engine/app/Ramp.h"

#include "engine/app/Time.h"

namespace quenwick::engine {

namespace {
// Twenty-odd additions of the step length are never exact in binary; without a
// little slack a 0.6 s ramp would need a 31st step to notice it has ended.
constexpr double END_SLACK = 1e-9;
}  // namespace

Routine Ramp(double duration, RampDirection direction, std::function<void(float)> apply, RampEnd end) {
  const bool rising = direction == RampDirection::Rising;
  double timer = rising ? 0.0 : duration;
  for (;;) {
    co_await NextFixedStep{};
    timer += rising ? Time::FixedDeltaTime() : -Time::FixedDeltaTime();
    const bool ended = rising ? timer >= duration - END_SLACK : timer <= END_SLACK;
    if (ended) break;
    apply(static_cast<float>(timer / duration));
  }
  if (end == RampEnd::Exact || duration <= 0.0) {
    apply(rising ? 1.0f : 0.0f);
  } else {
    apply(static_cast<float>(timer / duration));
  }
}

}  // namespace quenwick::engine
