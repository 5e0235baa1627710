#pragma once

#include <chrono>

namespace quenwick::engine {

// Where the loop reads the time from. The game uses the steady wall clock;
// tests and scripted screenshots move a manual one by exact steps, so every
// timed effect lands on the same frame on every run.
class Clock {
 public:
  virtual ~Clock() = default;
  // Seconds since an arbitrary origin; never goes back.
  virtual double Now() const = 0;
};

class SteadyClock : public Clock {
 public:
  SteadyClock() : _origin(std::chrono::steady_clock::now()) {}
  double Now() const override {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - _origin).count();
  }

 private:
  std::chrono::steady_clock::time_point _origin;
};

class ManualClock : public Clock {
 public:
  double Now() const override { return _now; }
  void Advance(double seconds) { _now += seconds; }
  void Set(double seconds) { _now = seconds; }

 private:
  double _now = 0.0;
};

}  // namespace quenwick::engine
