#pragma once

#include <cmath>
#include <cstdint>

namespace quenwick::engine {

// Screen-space convention of the whole engine: x to the right, y DOWN, origin at
// the top-left, as window pixels and the reference layout are counted.
struct Vec2 {
  float X = 0.0f;
  float Y = 0.0f;

  Vec2 operator+(Vec2 other) const { return {X + other.X, Y + other.Y}; }
  Vec2 operator-(Vec2 other) const { return {X - other.X, Y - other.Y}; }
  Vec2 operator*(float factor) const { return {X * factor, Y * factor}; }
  Vec2 operator*(Vec2 other) const { return {X * other.X, Y * other.Y}; }
  bool operator==(const Vec2&) const = default;
};

// Rotation in degrees about each axis. z turns in the screen plane (clockwise,
// as y points down); x and y tilt the plane, drawn as a vertical or horizontal
// squash by their cosine (a card turning over is a rotation about y).
struct Vec3 {
  float X = 0.0f;
  float Y = 0.0f;
  float Z = 0.0f;
  bool operator==(const Vec3&) const = default;
};

struct Color {
  float R = 1.0f;
  float G = 1.0f;
  float B = 1.0f;
  float A = 1.0f;

  static Color FromBytes(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a = 255) {
    return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
  }
  // "#RRGGBB" or "#RRGGBBAA"; anything else gives white.
  static Color FromHex(const char* hex);
  Color operator*(Color other) const { return {R * other.R, G * other.G, B * other.B, A * other.A}; }
  Color WithAlpha(float alpha) const { return {R, G, B, alpha}; }
  bool operator==(const Color&) const = default;
};

struct RectF {
  float X = 0.0f;
  float Y = 0.0f;
  float W = 0.0f;
  float H = 0.0f;

  bool Contains(Vec2 point) const { return point.X >= X && point.X < X + W && point.Y >= Y && point.Y < Y + H; }
  Vec2 Min() const { return {X, Y}; }
  Vec2 Max() const { return {X + W, Y + H}; }
  bool operator==(const RectF&) const = default;
};

inline RectF Intersect(const RectF& a, const RectF& b) {
  const float x0 = a.X > b.X ? a.X : b.X, y0 = a.Y > b.Y ? a.Y : b.Y;
  const float x1 = a.X + a.W < b.X + b.W ? a.X + a.W : b.X + b.W;
  const float y1 = a.Y + a.H < b.Y + b.H ? a.Y + a.H : b.Y + b.H;
  return {x0, y0, x1 > x0 ? x1 - x0 : 0.0f, y1 > y0 ? y1 - y0 : 0.0f};
}

// A 2D affine map: (x, y) -> (A x + C y + Tx, B x + D y + Ty).
struct Affine {
  float A = 1.0f, B = 0.0f, C = 0.0f, D = 1.0f, Tx = 0.0f, Ty = 0.0f;

  static Affine Translation(Vec2 offset) { return {1, 0, 0, 1, offset.X, offset.Y}; }
  static Affine Scale(Vec2 factor) { return {factor.X, 0, 0, factor.Y, 0, 0}; }
  static Affine RotationDegrees(float degrees) {
    const float radians = degrees * 3.14159265358979f / 180.0f;
    const float c = std::cos(radians), s = std::sin(radians);
    return {c, s, -s, c, 0, 0};
  }

  Affine operator*(const Affine& o) const {
    return {A * o.A + C * o.B, B * o.A + D * o.B,        A * o.C + C * o.D,
            B * o.C + D * o.D, A * o.Tx + C * o.Ty + Tx, B * o.Tx + D * o.Ty + Ty};
  }
  Vec2 Apply(Vec2 p) const { return {A * p.X + C * p.Y + Tx, B * p.X + D * p.Y + Ty}; }
  float Determinant() const { return A * D - B * C; }
  // A map that squashes to a line has no inverse; that yields identity, and the
  // callers never hit anything through a degenerate map anyway.
  Affine Inverse() const;
  bool operator==(const Affine&) const = default;
};

}  // namespace quenwick::engine
