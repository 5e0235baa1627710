#pragma once

#include <algorithm>
#include <cmath>

#include "engine/scene/Math.h"
#include "engine/scene/Node.h"

namespace quenwick::testing {

// Where a laid-out node lands on the screen.
inline engine::RectF OnScreen(const engine::Node& node) {
  const engine::RectF local = node.Layout().Local;
  const engine::Vec2 a = node.Layout().ToScreen.Apply({local.X, local.Y});
  const engine::Vec2 b = node.Layout().ToScreen.Apply({local.X + local.W, local.Y + local.H});
  return {std::min(a.X, b.X), std::min(a.Y, b.Y), std::abs(b.X - a.X), std::abs(b.Y - a.Y)};
}

// Within the outer box, give or take rounding.
inline bool Inside(const engine::RectF& inner, const engine::RectF& outer) {
  constexpr float SLACK = 0.5f;
  return inner.X >= outer.X - SLACK && inner.Y >= outer.Y - SLACK && inner.X + inner.W <= outer.X + outer.W + SLACK &&
         inner.Y + inner.H <= outer.Y + outer.H + SLACK;
}

// The two boxes do not overlap.
inline bool Apart(const engine::RectF& a, const engine::RectF& b) {
  return a.X + a.W <= b.X || b.X + b.W <= a.X || a.Y + a.H <= b.Y || b.Y + b.H <= a.Y;
}

// A screen shape players have.
struct Shape {
  const char* Name;
  int Width, Height;
};

}  // namespace quenwick::testing
