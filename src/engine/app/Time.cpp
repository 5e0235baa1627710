/*
 * Puts the shared clock state back to its starting values, with time scale 1.
 */
#include "engine/app/Time.h"

namespace quenwick::engine {

void Time::ResetForTests() {
  _deltaTime = 0.0;
  _unscaledDeltaTime = 0.0;
  _time = 0.0;
  _unscaledTime = 0.0;
  _fixedTime = 0.0;
  _timeScale = 1.0;
  _frameCount = 0;
  _fixedStepCount = 0;
  _inFixedStep = false;
}

}  // namespace quenwick::engine
