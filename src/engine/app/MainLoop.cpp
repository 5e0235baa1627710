/*
 * Advances the shared Time values from the clock and drives the scene's callbacks and routines in
 * order within Tick. The wait queries then combine those values with the scene's wake times to
 * tell how long nothing is due. Scaled waits are divided by the time scale to become clock
 * seconds; unscaled ones need no conversion.
 */
#include "engine/app/MainLoop.h"

#include <algorithm>
#include <initializer_list>

#include "engine/app/Time.h"

namespace quenwick::engine {

namespace {
// Absorbs the rounding of a clock that advances by exact fiftieths, so a
// 0.02 s frame always runs exactly one fixed step.
constexpr double STEP_SLACK = 1e-9;
}  // namespace

MainLoop::MainLoop(Scene& scene, const Clock& clock) : _scene(scene), _clock(clock), _lastNow(clock.Now()) {}

void MainLoop::Tick() {
  const double now = _clock.Now();
  // Time beyond MAX_DELTA_TIME is dropped, not carried over, because _lastNow still takes the full
  // reading.
  const double unscaled = std::clamp(now - _lastNow, 0.0, Time::MAX_DELTA_TIME);
  _lastNow = now;
  Time::_unscaledDeltaTime = unscaled;
  Time::_deltaTime = unscaled * Time::_timeScale;
  Time::_unscaledTime += unscaled;
  ++Time::_frameCount;
  // Whoever still needs a wake asks again in this frame.
  _scene.ForgetWakes();

  for (auto& hook : _frameStart) hook();

  _fixedAccumulator += Time::_deltaTime;
  // From an empty accumulator, 0.05 s of scaled time runs two steps and leaves about 0.01 s for
  // later frames.
  while (_fixedAccumulator + STEP_SLACK >= Time::FIXED_DELTA_TIME) {
    _fixedAccumulator -= Time::FIXED_DELTA_TIME;
    ++Time::_fixedStepCount;
    Time::_fixedTime += Time::FIXED_DELTA_TIME;
    Time::_inFixedStep = true;
    _scene.FixedUpdate();
    _scene.Routines().RunFixedStep();
    Time::_inFixedStep = false;
    _scene.ProcessDestroyed();
  }
  // A step admitted by the slack can leave a tiny negative remainder.
  if (_fixedAccumulator < 0.0) _fixedAccumulator = 0.0;

  Time::_time += Time::_deltaTime;
  _scene.Update();
  _scene.Routines().RunFrame();
  _scene.ProcessDestroyed();
  _scene.LateUpdate();
  _scene.ProcessDestroyed();
  _scene.Routines().RunEndOfFrame();
  _scene.ProcessDestroyed();
}

bool MainLoop::Busy() const { return _scene.Routines().WantsEveryFrame(); }

double MainLoop::SecondsUntilNextWork() const {
  const double scale = Time::_timeScale;
  // With 0.005 s accumulated at scale 0.5, the next step is (0.02 - 0.005) / 0.5 = 0.03 s away. At
  // scale zero no step comes due, so 1 s is the upper bound.
  double wait = scale > 0.0 ? (Time::FIXED_DELTA_TIME - _fixedAccumulator) / scale : 1.0;
  const double scaledWake = _scene.Routines().EarliestScaledWake();
  if (scaledWake >= 0.0 && scale > 0.0) wait = std::min(wait, (scaledWake - Time::_time) / scale);
  const double unscaledWake = _scene.Routines().EarliestUnscaledWake();
  if (unscaledWake >= 0.0) wait = std::min(wait, unscaledWake - Time::_unscaledTime);
  if (_scene.WakeAt() >= 0.0) wait = std::min(wait, _scene.WakeAt() - Time::_unscaledTime);
  return std::max(wait, 0.0);
}

}  // namespace quenwick::engine

namespace quenwick::engine {

double MainLoop::SecondsUntilNextRoutine() const {
  const double scale = Time::_timeScale;
  double wait = -1.0;
  const double scaledWake = _scene.Routines().EarliestScaledWake();
  if (scaledWake >= 0.0 && scale > 0.0) wait = std::max((scaledWake - Time::_time) / scale, 0.0);
  for (const double wake : {_scene.Routines().EarliestUnscaledWake(), _scene.WakeAt()}) {
    if (wake < 0.0) continue;
    const double until = std::max(wake - Time::_unscaledTime, 0.0);
    // A negative wait means none found yet, so it must not enter the minimum.
    wait = wait < 0.0 ? until : std::min(wait, until);
  }
  return wait;
}

}  // namespace quenwick::engine
