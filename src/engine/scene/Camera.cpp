/*
 * Converts points between world, viewport and screen space. World and screen never convert
 * directly: both paths go through the viewport's 0..1 range, so the y flip stays in the screen
 * half alone. Extents are worked out afresh on each call from the public fields, so changes to
 * those take effect at once.
 */
#include "engine/scene/Camera.h"

#include <algorithm>

namespace quenwick::engine {

namespace {

// A window that is being created or minimised may report no size at all.
Vec2 UsableSize(Vec2 size) { return {std::max(size.X, 1.0f), std::max(size.Y, 1.0f)}; }

}  // namespace

float Camera::Aspect() const {
  Vec2 size = UsableSize(ScreenSize);
  return size.X / size.Y;
}

Vec2 Camera::HalfExtents() const { return {OrthographicSize * Aspect(), OrthographicSize}; }

RectF Camera::WorldBounds() const {
  Vec2 half = HalfExtents();
  return {Position.X - half.X, Position.Y - half.Y, half.X * 2.0f, half.Y * 2.0f};
}

Vec2 Camera::WorldToViewportPoint(Vec2 world) const {
  Vec2 half = HalfExtents();
  // A zero OrthographicSize makes both extents zero, so every point maps to the centre instead of
  // dividing by zero.
  if (half.Y == 0.0f) return {0.5f, 0.5f};
  return {(world.X - Position.X) / (2.0f * half.X) + 0.5f, (world.Y - Position.Y) / (2.0f * half.Y) + 0.5f};
}

Vec2 Camera::ViewportToWorldPoint(Vec2 viewport) const {
  Vec2 half = HalfExtents();
  return {Position.X + (viewport.X - 0.5f) * 2.0f * half.X, Position.Y + (viewport.Y - 0.5f) * 2.0f * half.Y};
}

Vec2 Camera::ScreenToViewportPoint(Vec2 screen) const {
  Vec2 size = UsableSize(ScreenSize);
  // At 1080 pixels high, screen y 270 gives viewport y 0.75.
  return {screen.X / size.X, 1.0f - screen.Y / size.Y};
}

Vec2 Camera::ViewportToScreenPoint(Vec2 viewport) const {
  Vec2 size = UsableSize(ScreenSize);
  return {viewport.X * size.X, (1.0f - viewport.Y) * size.Y};
}

Vec2 Camera::WorldToScreenPoint(Vec2 world) const { return ViewportToScreenPoint(WorldToViewportPoint(world)); }

Vec2 Camera::ScreenToWorldPoint(Vec2 screen) const { return ViewportToWorldPoint(ScreenToViewportPoint(screen)); }

}  // namespace quenwick::engine
