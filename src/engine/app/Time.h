#pragma once

#include <cstdint>

namespace quenwick::engine {

// The loop's view of time, readable from anywhere on the main thread (there is
// only one loop). Scaled values follow TimeScale; unscaled ones follow the clock.
class Time {
 public:
  // Length of one fixed simulation step, in scaled seconds.
  static constexpr double FIXED_DELTA_TIME = 0.02;
  // A frame longer than this (a debugger stop, a slow disk) is cut short, so
  // the simulation does not try to catch up with hundreds of fixed steps.
  static constexpr double MAX_DELTA_TIME = 1.0 / 3.0;

  static double DeltaTime() { return _deltaTime; }
  static double UnscaledDeltaTime() { return _unscaledDeltaTime; }
  // Scaled time since the loop started; advances in fixed steps inside FixedUpdate.
  static double TimeSinceStart() { return _time; }
  static double UnscaledTimeSinceStart() { return _unscaledTime; }
  static double FixedDeltaTime() { return FIXED_DELTA_TIME; }
  static double FixedTime() { return _fixedTime; }
  static std::uint64_t FrameCount() { return _frameCount; }
  static std::uint64_t FixedStepCount() { return _fixedStepCount; }
  static bool InFixedStep() { return _inFixedStep; }

  static double TimeScale() { return _timeScale; }
  // Negative scales are treated as 0: time never runs backwards.
  static void SetTimeScale(double scale) { _timeScale = scale < 0.0 ? 0.0 : scale; }

  static void ResetForTests();

 private:
  friend class MainLoop;
  static inline double _deltaTime = 0.0;
  static inline double _unscaledDeltaTime = 0.0;
  static inline double _time = 0.0;
  static inline double _unscaledTime = 0.0;
  static inline double _fixedTime = 0.0;
  static inline double _timeScale = 1.0;
  static inline std::uint64_t _frameCount = 0;
  static inline std::uint64_t _fixedStepCount = 0;
  static inline bool _inFixedStep = false;
};

}  // namespace quenwick::engine
