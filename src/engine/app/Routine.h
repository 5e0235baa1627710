#pragma once

#include <coroutine>
#include <cstdint>
#include <memory>
#include <vector>

namespace quenwick::engine {

// What a routine can wait for. Each is written `co_await NextFrame{}` and so on.
struct NextFrame {};
struct NextFixedStep {};
// Waits in scaled time: a time scale of 0 holds the routine here.
struct WaitSeconds {
  double Seconds = 0.0;
};
// Waits in wall time, for what must go on while the game's time stands still.
struct WaitUnscaledSeconds {
  double Seconds = 0.0;
};
// Resumes after the frame's logic, just before it is drawn.
struct EndOfFrame {};

enum class RoutineWait { None, Frame, FixedStep, Seconds, UnscaledSeconds, EndOfFrame };

// One started routine: the root coroutine and the innermost one it is waiting in.
struct RoutineTask {
  std::coroutine_handle<> Root;
  std::coroutine_handle<> Current;
  RoutineWait Wait = RoutineWait::None;
  double Until = 0.0;
  std::uint64_t Mark = 0;
  bool Running = false;
  bool Stopped = false;
  bool Finished = false;
};

// A routine is a coroutine that reads like its steps. Nothing runs until it is
// started by a scheduler or awaited by another routine; awaiting one runs it to
// its end inside the awaiting routine, like a called function that takes time.
class Routine {
 public:
  struct promise_type;
  using Handle = std::coroutine_handle<promise_type>;

  struct FinalAwaiter {
    bool await_ready() const noexcept { return false; }
    std::coroutine_handle<> await_suspend(Handle handle) noexcept;
    void await_resume() const noexcept {}
  };

  struct WaitAwaiter {
    RoutineWait Kind;
    double Seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Handle handle) const noexcept;
    void await_resume() const noexcept {}
  };

  struct ChildAwaiter {
    Handle Child;
    ~ChildAwaiter();
    bool await_ready() const noexcept { return !Child || Child.done(); }
    std::coroutine_handle<> await_suspend(Handle parent) noexcept;
    void await_resume() const noexcept {}
  };

  struct promise_type {
    RoutineTask* Task = nullptr;
    std::coroutine_handle<> Parent;
    bool Failed = false;

    Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() noexcept;

    WaitAwaiter await_transform(NextFrame) { return {RoutineWait::Frame, 0.0}; }
    WaitAwaiter await_transform(NextFixedStep) { return {RoutineWait::FixedStep, 0.0}; }
    WaitAwaiter await_transform(WaitSeconds wait) { return {RoutineWait::Seconds, wait.Seconds}; }
    WaitAwaiter await_transform(WaitUnscaledSeconds wait) { return {RoutineWait::UnscaledSeconds, wait.Seconds}; }
    WaitAwaiter await_transform(EndOfFrame) { return {RoutineWait::EndOfFrame, 0.0}; }
    ChildAwaiter await_transform(Routine&& child) { return {child.Release()}; }
  };

  Routine() = default;
  Routine(Routine&& other) noexcept : _handle(other.Release()) {}
  Routine& operator=(Routine&& other) noexcept;
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine();

  bool Valid() const { return static_cast<bool>(_handle); }
  Handle Release() {
    Handle handle = _handle;
    _handle = nullptr;
    return handle;
  }

 private:
  explicit Routine(Handle handle) : _handle(handle) {}
  Handle _handle;
};

// What Start gives back: stops the routine, or tells whether it still runs.
// Outliving the routine or its scheduler is fine.
class RoutineHandle {
 public:
  RoutineHandle() = default;
  explicit RoutineHandle(std::weak_ptr<RoutineTask> task) : _task(std::move(task)) {}

  bool Running() const;
  void Stop();

 private:
  std::weak_ptr<RoutineTask> _task;
};

// Owns every started routine and resumes each at the point of the frame it waits for.
class Scheduler {
 public:
  Scheduler() = default;
  Scheduler(const Scheduler&) = delete;
  Scheduler& operator=(const Scheduler&) = delete;
  ~Scheduler();

  // Runs the routine at once up to its first wait, as a call would.
  RoutineHandle Start(Routine routine);
  void StopAll();

  void RunFixedStep();
  void RunFrame();
  void RunEndOfFrame();

  std::size_t Count() const;
  // True when some routine wants the next frame (or the next fixed step),
  // so the loop must not sleep past it.
  bool WantsEveryFrame() const;
  // The earliest scaled or wall time a timed wait ends, or a negative number.
  double EarliestScaledWake() const;
  double EarliestUnscaledWake() const;

 private:
  void Resume(RoutineTask& task);
  void Sweep();
  template <typename Ready>
  void RunWhere(Ready ready);

  std::vector<std::shared_ptr<RoutineTask>> _tasks;
};

}  // namespace quenwick::engine
