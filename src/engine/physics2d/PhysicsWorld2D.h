#pragma once

#include <memory>
#include <vector>

#include "engine/physics2d/Collider2D.h"
#include "engine/scene/Camera.h"

namespace quenwick::engine {

// The colliders of one scene and the trigger pairs between them. Step() runs
// once per fixed step: for each moving collider it finds the still ones it now
// touches, then reports, in this order, every pair that came apart (exit) and
// every pair that came together (enter). Both colliders of a pair hear it.
// A collider that is disabled or removed leaves its pairs at the next step.
class PhysicsWorld2D {
 public:
  PhysicsWorld2D() = default;
  PhysicsWorld2D(const PhysicsWorld2D&) = delete;
  PhysicsWorld2D& operator=(const PhysicsWorld2D&) = delete;

  // The world owns the collider; the pointer stays valid until Remove.
  Collider2D* Add(Collider2D collider);
  void Remove(Collider2D* collider);
  const std::vector<std::unique_ptr<Collider2D>>& Colliders() const { return _colliders; }

  void Step();

  // Enabled colliders that hold the point, in the order they were added.
  std::vector<Collider2D*> OverlapPoint(Vec2 world) const;
  // The colliders under a screen point seen through an orthographic camera.
  std::vector<Collider2D*> CollidersUnderScreenPoint(const Camera& camera, Vec2 screen) const;
  struct RayHit {
    Collider2D* Collider;
    float Distance;
  };
  // Enabled colliders a ray meets within `distance`, nearest first.
  std::vector<RayHit> RaycastAll(Vec2 origin, Vec2 direction, float distance) const;
  bool AreTouching(const Collider2D* a, const Collider2D* b) const;

 private:
  struct Pair {
    Collider2D* Moving;
    Collider2D* Still;
    bool operator==(const Pair&) const = default;
  };
  static void Tell(const TriggerCallback& callback, Collider2D& self, Collider2D& other);

  std::vector<std::unique_ptr<Collider2D>> _colliders;
  std::vector<Pair> _touching;
  // Removed colliders whose partners still have to hear the exit.
  std::vector<std::unique_ptr<Collider2D>> _removed;
};

}  // namespace quenwick::engine
