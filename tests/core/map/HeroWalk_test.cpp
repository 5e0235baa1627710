#include "core/map/HeroWalk.h"

#include <gtest/gtest.h>

#include "core/save/NodesV2.h"

namespace quenwick {
namespace {

constexpr float STEP = 0.25f;

void ExpectAt(const HeroWalk& walk, MapVector expected) {
  EXPECT_NEAR(walk.Position().X, expected.X, 1e-5f);
  EXPECT_NEAR(walk.Position().Y, expected.Y, 1e-5f);
}

TEST(HeroWalk, MovesOneFixedStepAtATimeAtTheMapsSpeed) {
  HeroWalk walk;
  // The first waypoint is the road point under the hero: a segment of no
  // length, done within the first step.
  walk.Start({0, 0}, {{0, 0}, {1, 0}, {1, 1}}, 1.0f);
  const MapVector expected[] = {{0.25f, 0}, {0.5f, 0}, {0.75f, 0}, {1, 0}, {1, 0.25f}, {1, 0.5f}, {1, 0.75f}, {1, 1}};
  for (const MapVector& position : expected) {
    ASSERT_EQ(walk.Advance(STEP, false), HeroWalk::Step::Moved);
    ExpectAt(walk, position);
  }
  // The step after the last move finds its segment's time used up.
  EXPECT_EQ(walk.Advance(STEP, false), HeroWalk::Step::Arrived);
  ExpectAt(walk, {1, 1});
  EXPECT_TRUE(walk.Waypoints().empty());
  EXPECT_EQ(walk.Advance(STEP, false), HeroWalk::Step::Arrived);
}

TEST(HeroWalk, ALastShortStepStopsExactlyOnTheWaypoint) {
  HeroWalk walk;
  walk.Start({0, 0}, {{0, 0.6f}}, 2.0f);
  ASSERT_EQ(walk.Advance(0.2f, false), HeroWalk::Step::Moved);
  ExpectAt(walk, {0, 0.4f});
  ASSERT_EQ(walk.Advance(0.2f, false), HeroWalk::Step::Moved);
  ExpectAt(walk, {0, 0.6f});
  EXPECT_EQ(walk.Advance(0.2f, false), HeroWalk::Step::Arrived);
}

TEST(HeroWalk, SegmentsOfNoLengthCostNoStep) {
  HeroWalk walk;
  walk.Start({2, 2}, {{2, 2}, {2, 2}}, 1.0f);
  EXPECT_EQ(walk.Advance(STEP, false), HeroWalk::Step::Arrived);
  ExpectAt(walk, {2, 2});
}

// The number of waypoints reached when a scheduled road event stops the walk.
int ReachedAtInterrupt(int waypoints) {
  HeroWalk walk;
  std::vector<MapVector> route;
  for (int i = 1; i <= waypoints; ++i) route.push_back({static_cast<float>(i), 0});
  walk.Start({0, 0}, route, 4.0f);
  for (int step = 0; step < 1000; ++step) {
    switch (walk.Advance(STEP, true)) {
      case HeroWalk::Step::Halfway:
        return waypoints - static_cast<int>(walk.Waypoints().size());
      case HeroWalk::Step::Arrived:
        return -1;
      case HeroWalk::Step::Moved:
        break;
    }
  }
  return -2;
}

TEST(HeroWalk, AScheduledRoadEventStopsTheWalkHalfway) {
  struct Case {
    int Waypoints;
    int Reached;  // -1: never stopped
  };
  const Case cases[] = {{1, -1}, {2, 1}, {3, 1}, {4, 2}, {5, 2}, {8, 4}};
  for (const Case& test : cases) {
    EXPECT_EQ(ReachedAtInterrupt(test.Waypoints), test.Reached) << test.Waypoints << " waypoints";
  }
}

TEST(HeroWalk, WalksOnFromWhereTheRoadEventStoppedIt) {
  HeroWalk walk;
  walk.Start({0, 0}, {{1, 0}, {2, 0}, {3, 0}, {4, 0}}, 4.0f);
  HeroWalk::Step step = HeroWalk::Step::Moved;
  while (step == HeroWalk::Step::Moved) step = walk.Advance(STEP, true);
  ASSERT_EQ(step, HeroWalk::Step::Halfway);
  ExpectAt(walk, {2, 0});
  // Back on the map, the walk goes on along what was left, and its halfway
  // mark is half of that.
  walk.Continue(walk.Position(), 4.0f);
  EXPECT_EQ(walk.HalfwayCount(), 1u);
  ASSERT_EQ(walk.Advance(STEP, false), HeroWalk::Step::Moved);
  ExpectAt(walk, {3, 0});
  ASSERT_EQ(walk.Advance(STEP, false), HeroWalk::Step::Moved);
  ExpectAt(walk, {4, 0});
  EXPECT_EQ(walk.Advance(STEP, false), HeroWalk::Step::Arrived);
}

TEST(HeroFigure, ARoadPointChangesTheFigureAndASecondPassTakesItBack) {
  NodesV2 record;
  record.HeroMapFigure = 0;
  record.HeroMapFigureOld = 0;
  struct Pass {
    int NewFigureNum;
    int Figure;
    int Old;
  };
  const Pass passes[] = {
      {2, 1, 0},  // figure 2 (index 1) given
      {3, 2, 1},  // another one on top
      {3, 1, 0},  // the same again: back to the figure before it
      {2, 0, 0},  // and once more from figure index 1
      {0, 0, 0},  // an ordinary road point changes nothing
  };
  for (const Pass& pass : passes) {
    PassFigureRoadPoint(record, pass.NewFigureNum);
    EXPECT_EQ(record.HeroMapFigure, pass.Figure) << "after passing " << pass.NewFigureNum;
    EXPECT_EQ(record.HeroMapFigureOld, pass.Old) << "after passing " << pass.NewFigureNum;
  }
}

}  // namespace
}  // namespace quenwick
