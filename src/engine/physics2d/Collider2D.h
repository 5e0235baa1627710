#pragma once

#include <functional>
#include <optional>
#include <string>

#include "engine/scene/Math.h"

namespace quenwick::engine {

class Collider2D;

using TriggerCallback = std::function<void(Collider2D& self, Collider2D& other)>;

// A circle or a box in world space (y up). Moving colliders (the hero token)
// are tested against still ones (map points) at each fixed step; still ones
// are never tested against each other.
class Collider2D {
 public:
  enum class Shape { Circle, Box };

  static Collider2D Circle(float radius);
  static Collider2D Box(Vec2 size);

  Shape GetShape() const { return _shape; }
  float Radius() const { return _radius; }
  Vec2 Size() const { return _size; }

  std::string Name;
  Vec2 Position;                 // where its owner stands
  Vec2 Offset;                   // of the shape's centre from Position
  float RotationDegrees = 0.0f;  // boxes only, anticlockwise
  bool Enabled = true;
  bool Moving = false;
  // What the collider belongs to, for the code that handles its callbacks.
  void* UserData = nullptr;

  TriggerCallback OnTriggerEnter;
  TriggerCallback OnTriggerExit;

  Vec2 Centre() const { return Position + Offset; }
  bool ContainsPoint(Vec2 world) const;
  bool Overlaps(const Collider2D& other) const;
  // Distance along a ray (unit direction) to where it first meets the shape,
  // 0 when it starts inside; none when it misses.
  std::optional<float> RayDistance(Vec2 origin, Vec2 direction) const;

 private:
  Collider2D(Shape shape, float radius, Vec2 size) : _shape(shape), _radius(radius), _size(size) {}
  Shape _shape;
  float _radius;
  Vec2 _size;
};

}  // namespace quenwick::engine
