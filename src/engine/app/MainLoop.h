#pragma once

#include <functional>
#include <vector>

#include "engine/app/Clock.h"
#include "engine/scene/Scene.h"

namespace quenwick::engine {

// One frame of the game, in order: frame start hooks (input) -> as many fixed
// steps of 0.02 s as scaled time allows (FixedUpdate, then fixed-step
// routines) -> Update, then per-frame and timed routines -> LateUpdate
// (animators) -> end-of-frame routines. Drawing is the caller's, after Tick.
class MainLoop {
 public:
  MainLoop(Scene& scene, const Clock& clock);

  // Runs one frame's logic, reading the elapsed time from the clock.
  void Tick();

  // Called at the start of each frame, before the fixed steps (input polling).
  void OnFrameStart(std::function<void()> hook) { _frameStart.push_back(std::move(hook)); }

  // Seconds on the clock until the loop has work again when nothing moves:
  // the next fixed step or the end of the earliest timed wait.
  double SecondsUntilNextWork() const;
  // Seconds on the clock until the earliest timed wait of a routine ends or
  // the earliest wake a behaviour asked for in the last frame (negative when
  // nothing waits on time). Fixed steps that come due meanwhile are run on
  // waking, as after any long frame.
  double SecondsUntilNextRoutine() const;
  // Whether some routine wants every frame (so the loop may not doze).
  bool Busy() const;

  Scene& GetScene() { return _scene; }

 private:
  Scene& _scene;
  const Clock& _clock;
  double _lastNow;
  double _fixedAccumulator = 0.0;
  std::vector<std::function<void()>> _frameStart;
};

}  // namespace quenwick::engine
