/*
 * Runs coroutine routines through a real MainLoop on a clock moved by hand, and checks when each
 * kind of wait resumes, how a routine ends and what values a ramp delivers. A routine started on
 * the scene's scheduler runs to its first wait at once; after that it moves on only when
 * loop.Tick() follows clock.Advance(). What it did is read back from the log or from a captured
 * variable. Time is shared global state, so the fixture resets it around each test.
 */
#include "engine/app/Routine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/Clock.h"
#include "engine/app/MainLoop.h"
#include "engine/app/Ramp.h"
#include "engine/app/Time.h"
#include "engine/scene/Scene.h"

namespace quenwick::engine {
namespace {

class RoutineTest : public ::testing::Test {
 protected:
  // Two tests here leave the time scale at 2 and at 0; without the reset that would carry into the
  // next test.
  void SetUp() override { Time::ResetForTests(); }
  void TearDown() override { Time::ResetForTests(); }

  // Runs frames of exactly one fixed step each until `seconds` of clock time passed.
  void RunFor(double seconds) {
    // Adding a half before the cast rounds to the nearest frame, so a quotient of 2.9999 for 0.06
    // / 0.02 still gives 3 frames instead of 2.
    const int frames = static_cast<int>(seconds / Time::FIXED_DELTA_TIME + 0.5);
    for (int i = 0; i < frames; ++i) {
      clock.Advance(Time::FIXED_DELTA_TIME);
      loop.Tick();
    }
  }

  ManualClock clock;
  Scene scene;
  // Built from scene and clock, so it has to be declared after them: members are constructed in
  // declaration order.
  MainLoop loop{scene, clock};
  std::vector<std::string> log;
};

Routine Steps(std::vector<std::string>& log) {
  log.push_back("begin");
  co_await NextFrame{};
  log.push_back("frame");
  co_await NextFixedStep{};
  log.push_back("fixed");
  co_await EndOfFrame{};
  log.push_back("end of frame");
  co_await WaitSeconds{0.1};
  log.push_back("waited");
}

TEST_F(RoutineTest, StartRunsToTheFirstWaitAndEachWaitResumesInItsPhase) {
  RoutineHandle handle = scene.Routines().Start(Steps(log));
  EXPECT_EQ(log, (std::vector<std::string>{"begin"}));
  EXPECT_TRUE(handle.Running());
  RunFor(0.02);
  // One frame: the fixed step comes before the frame, so "fixed" waits for the next one.
  EXPECT_EQ(log, (std::vector<std::string>{"begin", "frame"}));
  RunFor(0.02);
  EXPECT_EQ(log, (std::vector<std::string>{"begin", "frame", "fixed", "end of frame"}));
  // The wait begins in the second frame, at 0.04 s, and is due at 0.14 s. Four more frames reach
  // 0.12 s, and the fifth resumes it.
  RunFor(0.08);
  EXPECT_EQ(log.size(), 4u);
  RunFor(0.02);
  EXPECT_EQ(log.back(), "waited");
  EXPECT_FALSE(handle.Running());
  EXPECT_EQ(scene.Routines().Count(), 0u);
}

TEST_F(RoutineTest, StoppedRoutineNeverResumesAndFreesItsFrame) {
  // The use count shows whether the coroutine frame is alive: the parameter held by value lives in
  // that frame and goes when the frame is destroyed.
  auto token = std::make_shared<int>(0);
  auto body = [](std::shared_ptr<int> held, std::vector<std::string>& out) -> Routine {
    for (;;) {
      co_await NextFrame{};
      out.push_back("tick");
      ++*held;
    }
  };
  RoutineHandle handle = scene.Routines().Start(body(token, log));
  RunFor(0.04);
  EXPECT_EQ(log.size(), 2u);
  EXPECT_EQ(token.use_count(), 2);
  handle.Stop();
  EXPECT_FALSE(handle.Running());
  EXPECT_EQ(token.use_count(), 1);
  RunFor(0.04);
  EXPECT_EQ(log.size(), 2u);
}

TEST_F(RoutineTest, AwaitedRoutineRunsInsideItsCaller) {
  auto inner = [](std::vector<std::string>& out) -> Routine {
    out.push_back("inner start");
    co_await NextFrame{};
    out.push_back("inner end");
  };
  // The captured inner lives in this closure, not in the coroutine frame, so the closure has to
  // outlive the routine started from it.
  auto outer = [inner](std::vector<std::string>& out) -> Routine {
    out.push_back("outer start");
    co_await inner(out);
    out.push_back("outer end");
  };
  scene.Routines().Start(outer(log));
  // Awaiting a routine starts it without a frame passing in between, and when it ends the caller
  // goes on within the same frame.
  EXPECT_EQ(log, (std::vector<std::string>{"outer start", "inner start"}));
  RunFor(0.02);
  EXPECT_EQ(log, (std::vector<std::string>{"outer start", "inner start", "inner end", "outer end"}));
}

TEST_F(RoutineTest, TimedWaitsFollowTheTimeScale) {
  auto body = [](std::vector<std::string>& out) -> Routine {
    co_await WaitSeconds{0.1};
    out.push_back("scaled");
  };
  auto wall = [](std::vector<std::string>& out) -> Routine {
    co_await WaitUnscaledSeconds{0.1};
    out.push_back("unscaled");
  };
  Time::SetTimeScale(0.0);
  scene.Routines().Start(body(log));
  scene.Routines().Start(wall(log));
  RunFor(0.2);
  EXPECT_EQ(log, (std::vector<std::string>{"unscaled"}));
  Time::SetTimeScale(2.0);
  // Three frames of 0.02 s at scale 2 make 0.12 scaled seconds, enough for the 0.1 s wait that
  // stood still at scale 0.
  RunFor(0.06);
  EXPECT_EQ(log, (std::vector<std::string>{"unscaled", "scaled"}));
}

TEST_F(RoutineTest, RampReadsTimerOverDurationAndEndsExactly) {
  std::vector<float> values;
  scene.Routines().Start(Ramp(0.6, RampDirection::Rising, [&](float value) { values.push_back(value); }));
  RunFor(0.3);
  // One value for each frame: 15 frames of 0.02 s reach 0.3 / 0.6 = 0.5.
  ASSERT_EQ(values.size(), 15u);
  EXPECT_NEAR(values.back(), 0.5f, 1e-6f);
  RunFor(0.3);
  ASSERT_EQ(values.size(), 30u);
  // Compared exactly, so the ramp must end on 1 itself and not on a sum of steps that is off by a
  // rounding error.
  EXPECT_EQ(values.back(), 1.0f);
  RunFor(0.1);
  EXPECT_EQ(values.size(), 30u);
}

TEST_F(RoutineTest, FallingRampAndTheKeepLastStepVariant) {
  float exact = -1.0f, kept = -1.0f;
  scene.Routines().Start(Ramp(0.3, RampDirection::Falling, [&](float value) { exact = value; }));
  scene.Routines().Start(Ramp(
      0.05, RampDirection::Rising, [&](float value) { kept = value; }, RampEnd::KeepLastStep));
  RunFor(0.1);
  // Five frames make 0.1 s, so the falling ramp stands at 1 - 0.1 / 0.3 = 2/3.
  EXPECT_NEAR(exact, 2.0f / 3.0f, 1e-5f);
  // 0.05 s in steps of 0.02 ends on the third step at 0.06 / 0.05.
  EXPECT_NEAR(kept, 1.2f, 1e-5f);
  RunFor(0.2);
  EXPECT_EQ(exact, 0.0f);
}

TEST_F(RoutineTest, LongFrameRunsSeveralFixedStepsAndTimeScaleZeroRunsNone) {
  int steps = 0;
  auto body = [](int& count) -> Routine {
    for (;;) {
      co_await NextFixedStep{};
      ++count;
    }
  };
  scene.Routines().Start(body(steps));
  // A single frame of 0.1 s holds five fixed steps of 0.02 s, so the routine resumes five times
  // within one Tick().
  clock.Advance(0.1);
  loop.Tick();
  EXPECT_EQ(steps, 5);
  EXPECT_NEAR(Time::DeltaTime(), 0.1, 1e-12);
  Time::SetTimeScale(0.0);
  clock.Advance(0.1);
  loop.Tick();
  EXPECT_EQ(steps, 5);
  EXPECT_EQ(Time::DeltaTime(), 0.0);
  EXPECT_NEAR(Time::UnscaledDeltaTime(), 0.1, 1e-12);
}

TEST_F(RoutineTest, ErrorInsideARoutineStopsOnlyThatRoutine) {
  auto failing = []() -> Routine {
    co_await NextFrame{};
    // The exception must not get out of loop.Tick(), where it would fail the test; the scheduler
    // drops the routine instead.
    throw std::runtime_error("broken");
  };
  RoutineHandle handle = scene.Routines().Start(failing());
  RunFor(0.02);
  EXPECT_FALSE(handle.Running());
  EXPECT_EQ(scene.Routines().Count(), 0u);
}

}  // namespace
}  // namespace quenwick::engine
