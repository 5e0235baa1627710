// The map's picture fills the screen at every shape players have: the
// camera's bounds and its farthest zoom keep the view on the picture.
#include <gtest/gtest.h>

#include "game/map/MapSceneTest.h"
#include "support/LayoutChecks.h"

namespace quenwick::testing {
namespace {

class MapShapeTest : public MapSceneTest, public ::testing::WithParamInterface<Shape> {
 protected:
  void SetUp() override { OpenMapScene(GetParam().Width, GetParam().Height); }

  // What the camera sees lies on map 1's picture (3840x2160 at 100 pixels a unit).
  void ExpectOnThePicture(const char* where) {
    SCOPED_TRACE(where);
    const engine::RectF seen = Map().GetCamera().WorldBounds();
    EXPECT_GE(seen.X, -19.2f - 1e-3f);
    EXPECT_LE(seen.X + seen.W, 19.2f + 1e-3f);
    EXPECT_GE(seen.Y, -10.8f - 1e-3f);
    EXPECT_LE(seen.Y + seen.H, 10.8f + 1e-3f);
  }
  void Drag(engine::Vec2 from, engine::Vec2 to) {
    MovePointer(from);
    input.Devices.FeedMouseButton(engine::MouseButton::Left, true);
    for (int step = 1; step <= 8; ++step) {
      const engine::Vec2 at = from + (to - from) * (static_cast<float>(step) / 8);
      input.Devices.FeedMousePosition({at.X, at.Y});
      RunFor(engine::Time::FIXED_DELTA_TIME);
    }
    input.Devices.FeedMouseButton(engine::MouseButton::Left, false);
    RunFor(engine::Time::FIXED_DELTA_TIME * 2);
  }
};

TEST_P(MapShapeTest, TheViewStaysOnThePictureAtEveryZoomAndEdge) {
  Run({1, 3, 4});
  OpenMap();
  ExpectOnThePicture("opened at the hero, by the picture's left edge");
  const engine::Vec2 screen = Setup().ScreenSize;
  const engine::Vec2 middle = screen * 0.5f;
  for (float notches : {0.0f, -40.0f}) {
    input.Devices.FeedScroll({0, notches});
    RunFor(0.06);
    const char* zoom = notches == 0 ? "at the opening zoom" : "zoomed all the way out";
    for (engine::Vec2 push : {engine::Vec2{1, 1}, engine::Vec2{-1, -1}, engine::Vec2{1, -1}, engine::Vec2{-1, 1}}) {
      Drag(middle - push * (screen.Y * 0.4f), middle + push * (screen.Y * 0.4f));
      Drag(middle - push * (screen.Y * 0.4f), middle + push * (screen.Y * 0.4f));
      ExpectOnThePicture(zoom);
    }
  }
  EXPECT_GT(Map().GetCamera().OrthographicSize, Map().MapZoom[0].Y) << "zooming out still shows more of the map";
}

// The view opens as near the hero as the bounds of this shape let it, not of
// another: at 4:3 Harrowmere, in the picture's corner, stood squeezed against
// the screen's left edge with its houses cut off, where a drag showed them.
TEST_P(MapShapeTest, OpensAsNearTheHeroAsThisShapeLets) {
  Run({1, 3, 4});
  OpenMap();
  const engine::Camera& camera = Map().GetCamera();
  EXPECT_NEAR(camera.Position.X, Map().NewCamPosX(Map().HeroPosition().X), 1e-3f);
  EXPECT_NEAR(camera.Position.Y, Map().NewCamPosY(Map().HeroPosition().Y), 1e-3f);
  const engine::Vec2 hero = Map().WorldToWindow(Map().HeroPosition());
  EXPECT_GT(hero.X, Setup().ScreenSize.X * 0.1f) << "the hero stands clear of the screen's edge";
  ExpectOnThePicture("opened");
}

INSTANTIATE_TEST_SUITE_P(Shapes, MapShapeTest,
                         ::testing::Values(Shape{"Wide16by9", 1920, 1080}, Shape{"Small16by9", 1280, 720},
                                           Shape{"Old4by3", 1440, 1080}, Shape{"Ultra21by9", 2560, 1080}),
                         [](const ::testing::TestParamInfo<Shape>& info) { return std::string(info.param.Name); });

}  // namespace
}  // namespace quenwick::testing
