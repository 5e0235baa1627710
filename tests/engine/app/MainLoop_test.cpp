#include "engine/app/MainLoop.h"

#include <gtest/gtest.h>

#include "engine/app/Application.h"
#include "engine/app/Clock.h"
#include "engine/app/Routine.h"
#include "engine/app/Time.h"
#include "engine/scene/Scene.h"

namespace quenwick::engine {
namespace {

class MainLoopDueTest : public ::testing::Test {
 protected:
  void SetUp() override { Time::ResetForTests(); }
  void TearDown() override { Time::ResetForTests(); }

  void Frame(double seconds) {
    clock.Advance(seconds);
    loop.Tick();
  }

  ManualClock clock;
  Scene scene;
  MainLoop loop{scene, clock};
};

Routine WaitWall(double seconds) { co_await WaitUnscaledSeconds{seconds}; }
Routine WaitScaled(double seconds) { co_await WaitSeconds{seconds}; }

TEST_F(MainLoopDueTest, NothingIsDueWithoutWaitsOrAskedWakes) {
  Frame(0.02);
  EXPECT_LT(loop.SecondsUntilNextRoutine(), 0.0);
}

TEST_F(MainLoopDueTest, TheEarliestAskedWakeCountsUntilTheNextFrameStarts) {
  Frame(0.02);
  scene.WakeWithin(3.0);
  scene.WakeWithin(1.5);
  scene.WakeWithin(2.0);
  EXPECT_DOUBLE_EQ(loop.SecondsUntilNextRoutine(), 1.5);
  // A wake asked for is relative to the frame that asked; the clock moving on
  // before the loop looks shortens it.
  clock.Advance(0.5);
  EXPECT_DOUBLE_EQ(loop.SecondsUntilNextRoutine(), 1.5);
  Frame(0.0);
  // Nobody asked again in that frame.
  EXPECT_LT(loop.SecondsUntilNextRoutine(), 0.0);
  scene.WakeWithin(-4.0);  // already due
  EXPECT_DOUBLE_EQ(loop.SecondsUntilNextRoutine(), 0.0);
}

TEST_F(MainLoopDueTest, RoutineWaitsAndAskedWakesTakeTheEarlier) {
  Frame(0.02);
  scene.Routines().Start(WaitWall(2.0));
  EXPECT_NEAR(loop.SecondsUntilNextRoutine(), 2.0, 1e-9);
  scene.WakeWithin(0.75);
  EXPECT_NEAR(loop.SecondsUntilNextRoutine(), 0.75, 1e-9);
  Frame(0.25);
  EXPECT_NEAR(loop.SecondsUntilNextRoutine(), 1.75, 1e-9);
  // A scaled wait is read at the time scale: at half pace it takes twice as long.
  Time::SetTimeScale(0.5);
  scene.Routines().Start(WaitScaled(0.5));
  EXPECT_NEAR(loop.SecondsUntilNextRoutine(), 1.0, 1e-9);
}

TEST(IdleTimeoutTest, WaitsForTheNextDueWorkAndNoLonger) {
  struct Case {
    double Due;
    bool EventsWake;
    int Expected;
  };
  const Case cases[] = {
      {-1.0, true, -1},                                            // nothing due: until the next event
      {0.0, true, 1},                                              // due now: the shortest wait, never a spin at zero
      {0.0004, true, 1},                                           // rounded up, never early
      {0.0101, true, 11}, {2.5, true, 2500},  {-1.0, false, 250},  // a plain sleep still looks round for a quit
      {0.1, false, 100},  {60.0, false, 250}, {1e12, true, 2147483647},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Application::IdleTimeoutMilliseconds(c.Due, c.EventsWake), c.Expected)
        << "due " << c.Due << (c.EventsWake ? " with" : " without") << " an event wait";
  }
}

}  // namespace
}  // namespace quenwick::engine
