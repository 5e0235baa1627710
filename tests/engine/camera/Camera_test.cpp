/*
 * Checks a 2D camera's conversions between world units with y up, screen pixels with y down from
 * the top-left, and viewport fractions with y up from the bottom-left. The tests set position,
 * size and screen directly, compare known points both ways, check that opposite conversions undo
 * each other, and finish with a screen of no size.
 */
#include "engine/scene/Camera.h"

#include <gtest/gtest.h>

namespace quenwick::engine {
namespace {

// The tolerance is absolute for units and pixels alike. Floats near 3000 lie about 0.00024 apart,
// so large pixel values have only a few rounding steps to spare.
void ExpectNear(Vec2 actual, Vec2 expected, const char* what) {
  EXPECT_NEAR(actual.X, expected.X, 1e-3f) << what;
  EXPECT_NEAR(actual.Y, expected.Y, 1e-3f) << what;
}

TEST(CameraTest, ConversionsAtKnownPoints) {
  Camera camera;
  camera.Position = {10.0f, -2.0f};
  // This is half the view's height: 4.5 gives a view 9 units high and, at 16:9, 16 wide. That
  // makes 1080 / 9 = 120 pixels a unit, so x = 14, 4 units right of the centre, lands at 960 + 480
  // = 1440.
  camera.OrthographicSize = 4.5f;
  camera.ScreenSize = {1920.0f, 1080.0f};
  EXPECT_NEAR(camera.Aspect(), 16.0f / 9.0f, 1e-6f);
  ExpectNear(camera.HalfExtents(), {8.0f, 4.5f}, "half extents");
  const struct {
    Vec2 World;
    Vec2 Screen;
    Vec2 Viewport;
  } cases[] = {
      {{10.0f, -2.0f}, {960.0f, 540.0f}, {0.5f, 0.5f}},    // the centre
      {{2.0f, 2.5f}, {0.0f, 0.0f}, {0.0f, 1.0f}},          // top-left
      {{18.0f, -6.5f}, {1920.0f, 1080.0f}, {1.0f, 0.0f}},  // bottom-right
      {{14.0f, -2.0f}, {1440.0f, 540.0f}, {0.75f, 0.5f}},
      {{30.0f, 7.0f}, {3360.0f, -540.0f}, {1.75f, 1.5f}},  // off screen still converts
  };
  for (const auto& c : cases) {
    ExpectNear(camera.WorldToScreenPoint(c.World), c.Screen, "world to screen");
    ExpectNear(camera.ScreenToWorldPoint(c.Screen), c.World, "screen to world");
    ExpectNear(camera.WorldToViewportPoint(c.World), c.Viewport, "world to viewport");
    ExpectNear(camera.ViewportToWorldPoint(c.Viewport), c.World, "viewport to world");
    ExpectNear(camera.ScreenToViewportPoint(c.Screen), c.Viewport, "screen to viewport");
    ExpectNear(camera.ViewportToScreenPoint(c.Viewport), c.Screen, "viewport to screen");
  }
  RectF bounds = camera.WorldBounds();
  // The rectangle starts at its lowest corner: 10 - 8 = 2 and -2 - 4.5 = -6.5.
  EXPECT_EQ(bounds, (RectF{2.0f, -6.5f, 16.0f, 9.0f}));
}

TEST(CameraTest, ConversionsRoundTripAtAnySizeAndScreen) {
  // The last screen is taller than wide: its aspect is 800 / 1280 = 0.625, so the view is narrower
  // than it is high.
  const struct {
    float Size;
    Vec2 Screen;
    Vec2 Position;
  } cameras[] = {
      {4.5f, {1920, 1080}, {0, 0}},
      {1.0f, {1280, 720}, {-3, 7}},
      {12.0f, {1024, 768}, {40, -40}},
      {0.25f, {800, 1280}, {0.5f, 0.5f}},
  };
  const Vec2 worldPoints[] = {{0, 0}, {1.5f, -2.25f}, {-30, 12}, {100, 100}};
  // Points outside the screen must round-trip too, so no conversion may clamp to the view.
  const Vec2 screenPoints[] = {{0, 0}, {17, 903}, {640, 360}, {-50, 2000}};
  for (const auto& c : cameras) {
    Camera camera;
    camera.OrthographicSize = c.Size;
    camera.ScreenSize = c.Screen;
    camera.Position = c.Position;
    for (Vec2 world : worldPoints) {
      ExpectNear(camera.ScreenToWorldPoint(camera.WorldToScreenPoint(world)), world, "world via screen");
      ExpectNear(camera.ViewportToWorldPoint(camera.WorldToViewportPoint(world)), world, "world via viewport");
    }
    for (Vec2 screen : screenPoints) {
      ExpectNear(camera.WorldToScreenPoint(camera.ScreenToWorldPoint(screen)), screen, "screen via world");
      ExpectNear(camera.ViewportToScreenPoint(camera.ScreenToViewportPoint(screen)), screen, "screen via viewport");
    }
    // The screen point of the camera plus half the screen is the top-right... of
    // a y-down screen that is the bottom-right; either way it lies half a view away.
    Vec2 centre = camera.WorldToScreenPoint(camera.Position);
    Vec2 corner = camera.ScreenToWorldPoint(centre + c.Screen * 0.5f);
    EXPECT_NEAR(std::abs(corner.X - camera.Position.X), camera.HalfExtents().X, 1e-3f);
    EXPECT_NEAR(std::abs(corner.Y - camera.Position.Y), c.Size, 1e-3f);
  }
}

TEST(CameraTest, AnEmptyScreenDoesNotDivideByZero) {
  Camera camera;
  // Width over height would be 0 / 0 here, a NaN that would spread into each converted point.
  camera.ScreenSize = {0, 0};
  Vec2 world = camera.ScreenToWorldPoint({0, 0});
  EXPECT_TRUE(std::isfinite(world.X) && std::isfinite(world.Y));
  EXPECT_TRUE(std::isfinite(camera.Aspect()));
}

}  // namespace
}  // namespace quenwick::engine
