/*
 * Drives a 2D physics world through its public calls and checks what colliders hear and what
 * queries return. In the trigger tests, callbacks append lines to a log held by the fixture; a
 * test writes a collider's Position or Enabled, or removes it, calls world.Step(), and compares
 * the log, so contact changes are seen per step and in order. The remaining tests need no log:
 * they ask shapes directly about points and overlaps, or query a world by screen point and by ray.
 */
#include "engine/physics2d/PhysicsWorld2D.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quenwick::engine {
namespace {

class TriggerTest : public ::testing::Test {
 protected:
  // The callbacks are attached before the collider is moved into the world, and the pointer Add
  // returns is the one to use for later changes.
  Collider2D* AddStill(const char* name, Collider2D collider, Vec2 position) {
    collider.Name = name;
    collider.Position = position;
    Listen(collider);
    return world.Add(std::move(collider));
  }
  void Listen(Collider2D& collider) {
    // Each side of a contact writes its own line with itself first, so one meeting of hero and A
    // gives both "enter hero<-A" and "enter A<-hero".
    collider.OnTriggerEnter = [this](Collider2D& self, Collider2D& other) {
      log.push_back("enter " + self.Name + "<-" + other.Name);
    };
    collider.OnTriggerExit = [this](Collider2D& self, Collider2D& other) {
      log.push_back("exit " + self.Name + "<-" + other.Name);
    };
  }
  // Tests that never set the hero's position rely on the default one touching a collider at the
  // origin.
  Collider2D* AddHero() {
    Collider2D hero = Collider2D::Circle(0.5f);
    hero.Name = "hero";
    hero.Moving = true;
    Listen(hero);
    return world.Add(std::move(hero));
  }

  PhysicsWorld2D world;
  std::vector<std::string> log;
};

TEST_F(TriggerTest, EnterAndExitInOrderAlongAWalk) {
  AddStill("A", Collider2D::Circle(0.5f), {0, 0});
  AddStill("B", Collider2D::Box({1, 1}), {2, 0});
  Collider2D* hero = AddHero();
  // With radii of 0.5 the hero touches A up to x = 1.0. B spans 1.5 to 2.5, so the hero touches it
  // from 1.0 to 3.0 and has left at 3.1. The empty rows check that a lasting contact stays silent.
  const struct {
    float X;
    std::vector<std::string> Heard;
  } steps[] = {
      {0.0f, {"enter hero<-A", "enter A<-hero"}},
      {0.5f, {}},
      // Still touching A at 1.0 (the rims meet), and B's edge at 1.5 is reached.
      {1.0f, {"enter hero<-B", "enter B<-hero"}},
      // Leaving one and touching the other in the same step: the exit comes first.
      {1.2f, {"exit hero<-A", "exit A<-hero"}},
      {2.0f, {}},
      {3.1f, {"exit hero<-B", "exit B<-hero"}},
  };
  for (const auto& step : steps) {
    log.clear();
    hero->Position = {step.X, 0};
    world.Step();
    EXPECT_EQ(log, step.Heard) << "at x = " << step.X;
  }
}

TEST_F(TriggerTest, AJumpFromOneTriggerToAnotherExitsBeforeEntering) {
  AddStill("A", Collider2D::Circle(0.5f), {0, 0});
  AddStill("B", Collider2D::Circle(0.5f), {5, 0});
  Collider2D* hero = AddHero();
  world.Step();
  log.clear();
  // One write carries the hero past A's reach of 1.0 and onto B's centre, so a single step has to
  // report both changes.
  hero->Position = {5, 0};
  world.Step();
  EXPECT_EQ(log, (std::vector<std::string>{"exit hero<-A", "exit A<-hero", "enter hero<-B", "enter B<-hero"}));
}

TEST_F(TriggerTest, StillCollidersIgnoreEachOtherAndDisablingLeaves) {
  Collider2D* a = AddStill("A", Collider2D::Circle(1.0f), {0, 0});
  AddStill("B", Collider2D::Circle(1.0f), {0.5f, 0});  // overlaps A, but neither moves
  world.Step();
  EXPECT_TRUE(log.empty());
  Collider2D* hero = AddHero();
  // The reach to either still circle is 1.5: A is 1.2 away and touched, B is 1.7 away and not.
  hero->Position = {-1.2f, 0};
  world.Step();
  EXPECT_EQ(log, (std::vector<std::string>{"enter hero<-A", "enter A<-hero"}));
  log.clear();
  // A disabled collider stays in the world, so both sides still hear the exit, unlike after a
  // removal.
  a->Enabled = false;
  world.Step();
  EXPECT_EQ(log, (std::vector<std::string>{"exit hero<-A", "exit A<-hero"}));
  EXPECT_FALSE(world.AreTouching(hero, a));
}

TEST_F(TriggerTest, ARemovedColliderLeavesItsPartnerAnExit) {
  Collider2D* a = AddStill("A", Collider2D::Circle(1.0f), {0, 0});
  AddHero();
  world.Step();
  log.clear();
  // The removed collider's own exit is not heard, only its partner's, and the pair is then
  // forgotten: the second step adds nothing.
  world.Remove(a);
  world.Step();
  EXPECT_EQ(log, (std::vector<std::string>{"exit hero<-A"}));
  log.clear();
  world.Step();
  EXPECT_TRUE(log.empty());
}

TEST_F(TriggerTest, ACallbackMayMoveTheHeroAway) {
  AddStill("A", Collider2D::Circle(0.5f), {0, 0});
  Collider2D* hero = AddHero();
  // This replaces the logging callback from Listen, hence "arrived" in place of "enter hero<-A".
  // Moving the hero mid-callback does not cost A its enter; the exits follow in the second step.
  hero->OnTriggerEnter = [&](Collider2D& self, Collider2D&) {
    log.push_back("arrived");
    self.Position = {10, 10};
  };
  world.Step();
  world.Step();
  EXPECT_EQ(log, (std::vector<std::string>{"arrived", "enter A<-hero", "exit hero<-A", "exit A<-hero"}));
}

TEST(ColliderTest, ShapesOverlapAndHoldPoints) {
  Collider2D circle = Collider2D::Circle(1.0f);
  Collider2D box = Collider2D::Box({2.0f, 1.0f});
  Collider2D turned = Collider2D::Box({2.0f, 1.0f});
  turned.RotationDegrees = 90.0f;  // now 1 wide and 2 tall
  // Box takes full sizes, so the unturned box reaches 1 by 0.5 from its centre. For the circle,
  // (0.7, 0.7) lies 0.99 out and (0.8, 0.8) about 1.13.
  const struct {
    const Collider2D& Shape;
    Vec2 Point;
    bool Inside;
  } points[] = {
      {circle, {0.7f, 0.7f}, true}, {circle, {0.8f, 0.8f}, false}, {box, {0.99f, 0.49f}, true},
      {box, {0.5f, 0.6f}, false},   {turned, {0.4f, 0.9f}, true},  {turned, {0.9f, 0.4f}, false},
  };
  for (const auto& p : points) EXPECT_EQ(p.Shape.ContainsPoint(p.Point), p.Inside) << p.Point.X << "," << p.Point.Y;

  auto at = [](Collider2D c, Vec2 position) {
    c.Position = position;
    return c;
  };
  // The corner case has the box's nearest corner at (0.8, 0.9), about 1.2 from the circle's
  // centre, though their bounding boxes overlap. The box and the turned box have half widths 1 and
  // 0.5, so they part between 1.4 and 1.6.
  const struct {
    Collider2D A;
    Collider2D B;
    bool Overlap;
  } pairs[] = {
      {at(circle, {0, 0}), at(circle, {1.9f, 0}), true},
      {at(circle, {0, 0}), at(circle, {2.1f, 0}), false},
      {at(circle, {0, 0}), at(box, {1.9f, 0}), true},
      {at(circle, {0, 0}), at(box, {1.8f, 1.4f}), false},  // near the box's corner, not on it
      {at(box, {0, 0}), at(box, {1.9f, 0.9f}), true},
      {at(box, {0, 0}), at(turned, {1.6f, 0}), false},
      {at(box, {0, 0}), at(turned, {1.4f, 0}), true},
  };
  for (const auto& p : pairs) {
    EXPECT_EQ(p.A.Overlaps(p.B), p.Overlap) << p.B.Position.X << "," << p.B.Position.Y;
    // Asked both ways round, since the answer must not depend on which shape does the asking.
    EXPECT_EQ(p.B.Overlaps(p.A), p.Overlap) << p.B.Position.X << "," << p.B.Position.Y;
  }
}

TEST(ColliderQueryTest, CollidersUnderAScreenPointThroughTheCamera) {
  PhysicsWorld2D world;
  Collider2D gate = Collider2D::Box({2, 2});
  gate.Name = "gate";
  gate.Position = {4, 2};
  Collider2D point = Collider2D::Circle(1.5f);
  point.Name = "point";
  point.Position = {5, 2};
  Collider2D hidden = Collider2D::Circle(5);
  hidden.Name = "hidden";
  hidden.Enabled = false;
  world.Add(gate);
  world.Add(point);
  world.Add(hidden);
  Camera camera;
  camera.Position = {4, 2};
  camera.OrthographicSize = 5;
  camera.ScreenSize = {1000, 1000};  // 100 pixels a unit
  auto names = [&](Vec2 screen) {
    std::vector<std::string> found;
    for (Collider2D* c : world.CollidersUnderScreenPoint(camera, screen)) found.push_back(c->Name);
    return found;
  };
  EXPECT_EQ(names({500, 500}), (std::vector<std::string>{"gate", "point"}));
  EXPECT_EQ(names({640, 500}), (std::vector<std::string>{"point"}));  // world (5.4, 2)
  // Screen y grows downwards, so 420 is 80 pixels above the middle and 0.8 units up. That is about
  // 1.7 from the circle's centre, beyond its radius of 1.5.
  EXPECT_EQ(names({450, 420}), (std::vector<std::string>{"gate"}));   // world (3.5, 2.8)
  EXPECT_TRUE(names({0, 0}).empty());
}

TEST(ColliderQueryTest, RaysMeetTheNearestFirst) {
  PhysicsWorld2D world;
  Collider2D near = Collider2D::Circle(1.0f);
  near.Name = "near";
  near.Position = {5, 0};
  Collider2D far = Collider2D::Box({2, 2});
  far.Name = "far";
  far.Position = {10, 0.5f};
  Collider2D aside = Collider2D::Circle(1.0f);
  aside.Name = "aside";
  aside.Position = {5, 3};
  // The farther collider is added first, so the expected order can only come from distance.
  world.Add(far);
  world.Add(near);
  world.Add(aside);
  // The direction has length 2, yet the distances are in world units: 5 - 1 = 4 to the circle and
  // 10 - 1 = 9 to the box.
  auto hits = world.RaycastAll({0, 0}, {2, 0}, 100.0f);
  ASSERT_EQ(hits.size(), 2u);
  EXPECT_EQ(hits[0].Collider->Name, "near");
  EXPECT_NEAR(hits[0].Distance, 4.0f, 1e-4f);
  EXPECT_EQ(hits[1].Collider->Name, "far");
  EXPECT_NEAR(hits[1].Distance, 9.0f, 1e-4f);
  EXPECT_EQ(world.RaycastAll({0, 0}, {1, 0}, 8.0f).size(), 1u);  // the box lies beyond reach
  EXPECT_TRUE(world.RaycastAll({0, 0}, {-1, 0}, 100.0f).empty());
  // A ray without a direction hits nothing.
  EXPECT_TRUE(world.RaycastAll({0, 0}, {0, 0}, 100.0f).empty());
  // A ray starting inside a collider reports it at distance 0.
  auto inside = world.RaycastAll({5, 3}, {0, 1}, 1.0f);
  ASSERT_EQ(inside.size(), 1u);
  EXPECT_EQ(inside[0].Distance, 0.0f);
}

}  // namespace
}  // namespace quenwick::engine
