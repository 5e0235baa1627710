/*
 * Owns the colliders, turns their overlaps into enter and exit callbacks, and answers point and
 * ray queries. Step compares the pairs that overlap now with those kept in _touching from the step
 * before; the differences are the exits and enters. Since _touching holds plain pointers, Remove
 * parks a collider in _removed instead of destroying it, and Step frees it once no pair names it.
 * The point and ray queries look at the colliders as they stand and use nothing from Step.
 */
#include "engine/physics2d/PhysicsWorld2D.h"

#include <algorithm>
#include <cmath>

namespace quenwick::engine {

Collider2D* PhysicsWorld2D::Add(Collider2D collider) {
  // Each collider has its own allocation, so the pointer handed out survives growth of the vector
  // and erasing of others.
  _colliders.push_back(std::make_unique<Collider2D>(std::move(collider)));
  return _colliders.back().get();
}

void PhysicsWorld2D::Remove(Collider2D* collider) {
  auto it = std::find_if(_colliders.begin(), _colliders.end(), [&](const auto& c) { return c.get() == collider; });
  // A null pointer, or a collider already removed, is ignored.
  if (it == _colliders.end()) return;
  (*it)->Enabled = false;
  _removed.push_back(std::move(*it));
  _colliders.erase(it);
}

void PhysicsWorld2D::Tell(const TriggerCallback& callback, Collider2D& self, Collider2D& other) {
  if (callback) callback(self, other);
}

void PhysicsWorld2D::Step() {
  std::vector<Pair> now;
  for (const auto& moving : _colliders) {
    if (!moving->Moving || !moving->Enabled) continue;
    for (const auto& still : _colliders) {
      if (still->Moving || !still->Enabled) continue;
      if (moving->Overlaps(*still)) now.push_back({moving.get(), still.get()});
    }
  }
  std::vector<Pair> exits;
  for (const Pair& pair : _touching) {
    if (std::find(now.begin(), now.end(), pair) == now.end()) exits.push_back(pair);
  }
  std::vector<Pair> enters;
  for (const Pair& pair : now) {
    if (std::find(_touching.begin(), _touching.end(), pair) == _touching.end()) enters.push_back(pair);
  }
  // Stored before any callback runs, so AreTouching called from a callback already gives this
  // step's state. The loops below walk local lists, which an Add or Remove in a callback doesn't
  // disturb.
  _touching = now;
  // Callbacks may move, disable or remove colliders; that shows at the next step.
  auto removed = [&](const Collider2D* c) {
    return std::any_of(_removed.begin(), _removed.end(), [&](const auto& r) { return r.get() == c; });
  };
  for (const Pair& pair : exits) {
    // Looked up afresh before each call: a collider removed earlier, even by a callback in this
    // loop, hears no exit itself, but its partner still does.
    if (!removed(pair.Moving)) Tell(pair.Moving->OnTriggerExit, *pair.Moving, *pair.Still);
    if (!removed(pair.Still)) Tell(pair.Still->OnTriggerExit, *pair.Still, *pair.Moving);
  }
  for (const Pair& pair : enters) {
    Tell(pair.Moving->OnTriggerEnter, *pair.Moving, *pair.Still);
    Tell(pair.Still->OnTriggerEnter, *pair.Still, *pair.Moving);
  }
  // Only colliders removed before this step are let go, so one removed by a
  // callback just now still exists for its partner's exit next step.
  std::erase_if(_removed, [&](const auto& r) {
    // A pair left in _touching will be read again at the next step, so its colliders must outlive
    // this one.
    return std::none_of(_touching.begin(), _touching.end(),
                        [&](const Pair& p) { return p.Moving == r.get() || p.Still == r.get(); });
  });
}

std::vector<Collider2D*> PhysicsWorld2D::OverlapPoint(Vec2 world) const {
  std::vector<Collider2D*> hits;
  for (const auto& collider : _colliders) {
    if (collider->Enabled && collider->ContainsPoint(world)) hits.push_back(collider.get());
  }
  return hits;
}

std::vector<Collider2D*> PhysicsWorld2D::CollidersUnderScreenPoint(const Camera& camera, Vec2 screen) const {
  return OverlapPoint(camera.ScreenToWorldPoint(screen));
}

std::vector<PhysicsWorld2D::RayHit> PhysicsWorld2D::RaycastAll(Vec2 origin, Vec2 direction, float distance) const {
  std::vector<RayHit> hits;
  float length = std::sqrt(direction.X * direction.X + direction.Y * direction.Y);
  // Written as a negation so that a NaN distance is turned away too.
  if (length <= 0.0f || !(distance >= 0.0f)) return hits;
  // RayDistance needs a unit direction: (3, 4) has length 5 and becomes (0.6, 0.8), which keeps
  // the distances in world units.
  Vec2 unit = direction * (1.0f / length);
  for (const auto& collider : _colliders) {
    if (!collider->Enabled) continue;
    auto at = collider->RayDistance(origin, unit);
    if (at && *at <= distance) hits.push_back({collider.get(), *at});
  }
  // Stable, so colliders at equal distance, such as several that hold the origin at 0, stay in the
  // order they were added.
  std::stable_sort(hits.begin(), hits.end(), [](const RayHit& a, const RayHit& b) { return a.Distance < b.Distance; });
  return hits;
}

bool PhysicsWorld2D::AreTouching(const Collider2D* a, const Collider2D* b) const {
  return std::any_of(_touching.begin(), _touching.end(),
                     [&](const Pair& p) { return (p.Moving == a && p.Still == b) || (p.Moving == b && p.Still == a); });
}

}  // namespace quenwick::engine
