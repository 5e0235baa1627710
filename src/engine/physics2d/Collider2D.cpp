/*
 * Tests circles and turned boxes against points, rays and each other. BoxFrame gives a box's
 * centre, side directions and half size; the point, circle and ray tests use it to work in the
 * box's own axes, where the box is upright and centred on zero. Overlaps picks a test by the two
 * shapes, and RayDistance relies on ContainsPoint to settle rays that start inside. Edges count as
 * part of a shape, so shapes that merely touch overlap.
 */
#include "engine/physics2d/Collider2D.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace quenwick::engine {

namespace {

constexpr float DEGREES_TO_RADIANS = 3.14159265358979f / 180.0f;

struct Frame {
  Vec2 Centre;
  Vec2 AxisX;  // unit vectors of the box's sides
  Vec2 AxisY;
  Vec2 Half;
};

Frame BoxFrame(const Collider2D& box) {
  float radians = box.RotationDegrees * DEGREES_TO_RADIANS;
  float c = std::cos(radians);
  float s = std::sin(radians);
  return {box.Centre(), {c, s}, {-s, c}, box.Size() * 0.5f};
}

float Dot(Vec2 a, Vec2 b) { return a.X * b.X + a.Y * b.Y; }

// The point in the box's own axes.
Vec2 ToBox(const Frame& frame, Vec2 world) {
  Vec2 d = world - frame.Centre;
  return {Dot(d, frame.AxisX), Dot(d, frame.AxisY)};
}

bool CircleCircle(const Collider2D& a, const Collider2D& b) {
  Vec2 d = a.Centre() - b.Centre();
  float reach = a.Radius() + b.Radius();
  // Comparing squares saves a square root and holds because neither radius can be negative.
  return Dot(d, d) <= reach * reach;
}

bool CircleBox(const Collider2D& circle, const Collider2D& box) {
  Frame frame = BoxFrame(box);
  Vec2 local = ToBox(frame, circle.Centre());
  // Clamping gives the box point nearest the circle's centre, or the centre itself when it is
  // inside. With half sizes 2 and 1, a centre at (5, 1) gives (2, 1), so a radius of 3 just
  // touches.
  Vec2 nearest{std::clamp(local.X, -frame.Half.X, frame.Half.X), std::clamp(local.Y, -frame.Half.Y, frame.Half.Y)};
  Vec2 d = local - nearest;
  return Dot(d, d) <= circle.Radius() * circle.Radius();
}

// Separating axes: the two boxes overlap unless one side's axis parts them.
bool BoxBox(const Collider2D& a, const Collider2D& b) {
  Frame fa = BoxFrame(a);
  Frame fb = BoxFrame(b);
  Vec2 d = fb.Centre - fa.Centre;
  std::array<Vec2, 4> axes{fa.AxisX, fa.AxisY, fb.AxisX, fb.AxisY};
  for (Vec2 axis : axes) {
    // ra and rb are the boxes' half widths as seen along this axis. A box with half sizes 1 and 1,
    // turned 45 degrees to the axis, reaches about 0.707 + 0.707 = 1.414.
    float ra = fa.Half.X * std::abs(Dot(fa.AxisX, axis)) + fa.Half.Y * std::abs(Dot(fa.AxisY, axis));
    float rb = fb.Half.X * std::abs(Dot(fb.AxisX, axis)) + fb.Half.Y * std::abs(Dot(fb.AxisY, axis));
    if (std::abs(Dot(d, axis)) > ra + rb) return false;
  }
  return true;
}

}  // namespace

Collider2D Collider2D::Circle(float radius) { return Collider2D(Shape::Circle, std::max(0.0f, radius), {}); }

Collider2D Collider2D::Box(Vec2 size) {
  // No side is negative, so the half sizes always form a proper range for the clamp in CircleBox.
  return Collider2D(Shape::Box, 0.0f, {std::max(0.0f, size.X), std::max(0.0f, size.Y)});
}

bool Collider2D::ContainsPoint(Vec2 world) const {
  if (_shape == Shape::Circle) {
    Vec2 d = world - Centre();
    return Dot(d, d) <= _radius * _radius;
  }
  Frame frame = BoxFrame(*this);
  Vec2 local = ToBox(frame, world);
  return std::abs(local.X) <= frame.Half.X && std::abs(local.Y) <= frame.Half.Y;
}

bool Collider2D::Overlaps(const Collider2D& other) const {
  if (_shape == Shape::Circle && other._shape == Shape::Circle) return CircleCircle(*this, other);
  if (_shape == Shape::Circle) return CircleBox(*this, other);
  if (other._shape == Shape::Circle) return CircleBox(other, *this);
  return BoxBox(*this, other);
}

std::optional<float> Collider2D::RayDistance(Vec2 origin, Vec2 direction) const {
  if (ContainsPoint(origin)) return 0.0f;
  if (_shape == Shape::Circle) {
    Vec2 toCentre = Centre() - origin;
    float along = Dot(toCentre, direction);
    // Pythagoras: the squared distance from the centre to the ray's line, which holds only for a
    // unit direction.
    float missBy = Dot(toCentre, toCentre) - along * along;
    float radius2 = _radius * _radius;
    // The origin is known to be outside here, so a centre behind it means the whole circle is
    // missed.
    if (along < 0.0f || missBy > radius2) return std::nullopt;
    return along - std::sqrt(radius2 - missBy);
  }
  // Slabs in the box's own axes.
  Frame frame = BoxFrame(*this);
  Vec2 start = ToBox(frame, origin);
  Vec2 heading{Dot(direction, frame.AxisX), Dot(direction, frame.AxisY)};
  // Starting at 0 rules out a box behind the origin, since its leave comes out negative.
  float enter = 0.0f;
  float leave = std::numeric_limits<float>::max();
  const float starts[2] = {start.X, start.Y};
  const float headings[2] = {heading.X, heading.Y};
  const float halves[2] = {frame.Half.X, frame.Half.Y};
  for (int axis = 0; axis < 2; ++axis) {
    // A ray parallel to this pair of sides never crosses them, so it must already run between
    // them; dividing by the heading would be meaningless.
    if (std::abs(headings[axis]) < 1e-9f) {
      if (std::abs(starts[axis]) > halves[axis]) return std::nullopt;
      continue;
    }
    float a = (-halves[axis] - starts[axis]) / headings[axis];
    float b = (halves[axis] - starts[axis]) / headings[axis];
    // The ray is inside the box only while it is between both pairs of sides, hence the latest
    // entry and the earliest exit. From -3 with heading 1 and half size 1, a is 2 and b is 4.
    enter = std::max(enter, std::min(a, b));
    leave = std::min(leave, std::max(a, b));
  }
  if (enter > leave) return std::nullopt;
  return enter;
}

}  // namespace quenwick::engine
