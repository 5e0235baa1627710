/*
 * Runs coroutine routines whose waits end at chosen points of the frame. Scheduler::Start takes
 * over the coroutine, records it in a shared RoutineTask and runs it to its first wait. A wait
 * writes its kind and its deadline or counter into that task, and the RunFixedStep, RunFrame and
 * RunEndOfFrame passes resume the tasks whose condition has come true. Awaiting a child moves the
 * task's Current to the child, and the child's end moves it back. Stopping, failing and running to
 * the end all lead to Finish, which destroys the root frame.
 */
#include "engine/app/Routine.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <exception>

#include "engine/app/Time.h"

namespace quenwick::engine {

namespace {

// Finished is set and both handles are cleared before the destroy, because destructors inside the
// frame may call back in here; the nested call then returns at once. Destroying the root is enough
// for a whole chain, since each awaited child is owned by a ChildAwaiter living in its parent's
// frame.
void Finish(RoutineTask& task) {
  if (task.Finished) return;
  task.Finished = true;
  task.Wait = RoutineWait::None;
  if (task.Root) {
    std::coroutine_handle<> root = task.Root;
    task.Root = nullptr;
    task.Current = nullptr;
    root.destroy();
  }
}

}  // namespace

std::coroutine_handle<> Routine::FinalAwaiter::await_suspend(Handle handle) noexcept {
  promise_type& promise = handle.promise();
  // A child that ended normally hands control straight back to its parent. A failed one does not:
  // it marks the task stopped and returns to Resume, which then destroys the chain, so the parent
  // never runs past that co_await.
  if (promise.Parent && !promise.Failed) {
    if (promise.Task != nullptr) promise.Task->Current = promise.Parent;
    return promise.Parent;
  }
  if (promise.Failed && promise.Task != nullptr) promise.Task->Stopped = true;
  return std::noop_coroutine();
}

void Routine::WaitAwaiter::await_suspend(Handle handle) const noexcept {
  RoutineTask* task = handle.promise().Task;
  if (task == nullptr) return;
  task->Wait = Kind;
  switch (Kind) {
    case RoutineWait::Seconds:
      task->Until = Time::TimeSinceStart() + Seconds;
      break;
    case RoutineWait::UnscaledSeconds:
      task->Until = Time::UnscaledTimeSinceStart() + Seconds;
      break;
    case RoutineWait::FixedStep:
      task->Mark = Time::FixedStepCount();
      break;
    default:
      // Frame and EndOfFrame waits both store the current frame number; they differ in how the
      // passes compare it.
      task->Mark = Time::FrameCount();
      break;
  }
}

// Runs when the co_await expression ends, or when the parent's frame is destroyed while the child
// is still waiting.
Routine::ChildAwaiter::~ChildAwaiter() {
  if (Child) Child.destroy();
}

std::coroutine_handle<> Routine::ChildAwaiter::await_suspend(Handle parent) noexcept {
  promise_type& child = Child.promise();
  // The child learns its task only here, so nesting works to any depth: each level copies the
  // pointer from the one above.
  child.Task = parent.promise().Task;
  child.Parent = parent;
  if (child.Task != nullptr) child.Task->Current = Child;
  return Child;
}

void Routine::promise_type::unhandled_exception() noexcept {
  Failed = true;
  try {
    // Rethrowing the exception in flight lets the handlers below tell its type. Nothing escapes to
    // the scheduler; the Failed flag is read at the final suspend.
    throw;
  } catch (const std::exception& error) {
    spdlog::error("routine stopped by an error: {}", error.what());
  } catch (...) {
    spdlog::error("routine stopped by an unknown error");
  }
}

Routine& Routine::operator=(Routine&& other) noexcept {
  if (this != &other) {
    if (_handle) _handle.destroy();
    _handle = other.Release();
  }
  return *this;
}

Routine::~Routine() {
  // A handle is still held here only if the routine was neither started nor awaited, since both
  // take it with Release.
  if (_handle) _handle.destroy();
}

// False as soon as a stop is requested, even while the routine is still on the stack. An expired
// task counts as not running.
bool RoutineHandle::Running() const {
  auto task = _task.lock();
  return task && !task->Finished && !task->Stopped;
}

void RoutineHandle::Stop() {
  auto task = _task.lock();
  if (!task || task->Finished) return;
  task->Stopped = true;
  // A routine that stops itself is still on the stack: it is freed once it suspends.
  if (!task->Running) Finish(*task);
}

Scheduler::~Scheduler() { StopAll(); }

RoutineHandle Scheduler::Start(Routine routine) {
  Routine::Handle handle = routine.Release();
  if (!handle) return {};
  auto task = std::make_shared<RoutineTask>();
  task->Root = handle;
  task->Current = handle;
  handle.promise().Task = task.get();
  // Listed before its first run, so a StopAll called from inside the routine reaches it too.
  _tasks.push_back(task);
  Resume(*task);
  RoutineHandle result{task};
  if (task->Finished) Sweep();
  return result;
}

void Scheduler::StopAll() {
  // Stopping a routine can destroy objects whose destructors start or stop others.
  while (!_tasks.empty()) {
    // Iterating over a moved-out list keeps the loop valid when a destructor starts a routine; the
    // newcomer lands in _tasks and is handled by the next turn of the outer loop. A routine now
    // running is only marked, and Resume finishes it once it suspends.
    auto tasks = std::move(_tasks);
    _tasks.clear();
    for (auto& task : tasks) {
      task->Stopped = true;
      if (!task->Running) Finish(*task);
    }
  }
}

void Scheduler::Resume(RoutineTask& task) {
  if (task.Finished || task.Stopped) {
    if (!task.Running) Finish(task);
    return;
  }
  // Cleared before resuming so that a running task matches no pass; the next co_await of a wait
  // sets it again.
  task.Wait = RoutineWait::None;
  task.Running = true;
  task.Current.resume();
  task.Running = false;
  if (task.Stopped || (task.Root && task.Root.done())) Finish(task);
}

void Scheduler::Sweep() {
  std::erase_if(_tasks, [](const std::shared_ptr<RoutineTask>& task) {
    if (task->Stopped && !task->Running) Finish(*task);
    return task->Finished;
  });
}

template <typename Ready>
void Scheduler::RunWhere(Ready ready) {
  // The copy keeps tasks alive and the iteration valid while routines start or stop others.
  // Routines started during the pass are not visited by it, and the flags are checked again for
  // each task because an earlier one may have stopped it.
  auto snapshot = _tasks;
  for (auto& task : snapshot) {
    if (!task->Finished && !task->Stopped && ready(*task)) Resume(*task);
  }
  Sweep();
}

void Scheduler::RunFixedStep() {
  const std::uint64_t step = Time::FixedStepCount();
  // A wait begun at step 7 resumes once the count reaches 8, so a second pass at the same count
  // does not resume it again.
  RunWhere([step](const RoutineTask& task) { return task.Wait == RoutineWait::FixedStep && task.Mark < step; });
}

void Scheduler::RunFrame() {
  const std::uint64_t frame = Time::FrameCount();
  const double scaled = Time::TimeSinceStart();
  const double unscaled = Time::UnscaledTimeSinceStart();
  // The clocks are read once, so the whole pass compares against the same moment. A half-second
  // wait begun at 3.0 has Until 3.5 and resumes in the first pass at or after that time.
  RunWhere([=](const RoutineTask& task) {
    switch (task.Wait) {
      case RoutineWait::Frame:
        return task.Mark < frame;
      case RoutineWait::Seconds:
        return scaled >= task.Until;
      case RoutineWait::UnscaledSeconds:
        return unscaled >= task.Until;
      default:
        return false;
    }
  });
}

void Scheduler::RunEndOfFrame() {
  const std::uint64_t frame = Time::FrameCount();
  // Unlike the frame wait, equality counts: a wait begun in frame 12 resumes at the end of frame
  // 12.
  RunWhere([frame](const RoutineTask& task) { return task.Wait == RoutineWait::EndOfFrame && task.Mark <= frame; });
}

// Finished tasks can stay listed until the next Sweep, so they are skipped here.
std::size_t Scheduler::Count() const {
  return static_cast<std::size_t>(
      std::count_if(_tasks.begin(), _tasks.end(), [](const auto& task) { return !task->Finished; }));
}

bool Scheduler::WantsEveryFrame() const {
  return std::any_of(_tasks.begin(), _tasks.end(), [](const auto& task) {
    return !task->Finished && (task->Wait == RoutineWait::Frame || task->Wait == RoutineWait::FixedStep ||
                               task->Wait == RoutineWait::EndOfFrame);
  });
}

double Scheduler::EarliestScaledWake() const {
  // Negative means no timed wait found yet. With deadlines 5.0 and 3.5 the result is 3.5.
  double earliest = -1.0;
  for (const auto& task : _tasks) {
    if (task->Finished || task->Wait != RoutineWait::Seconds) continue;
    if (earliest < 0.0 || task->Until < earliest) earliest = task->Until;
  }
  return earliest;
}

double Scheduler::EarliestUnscaledWake() const {
  double earliest = -1.0;
  for (const auto& task : _tasks) {
    if (task->Finished || task->Wait != RoutineWait::UnscaledSeconds) continue;
    if (earliest < 0.0 || task->Until < earliest) earliest = task->Until;
  }
  return earliest;
}

}  // namespace quenwick::engine
