#include <gtest/gtest.h>

#include <cmath>

#include "core/state/GameManager.h"
#include "game/map/MapSceneTest.h"
#include "support/LogCapture.h"
#include "support/ScreenChecks.h"
#include "support/ScriptedRandom.h"

namespace quenwick::testing {
namespace {

// The shipped first map at 16:9: Harrowmere (point 1) in the south-west,
// the Drowned Inn (3) up the north road, the ferry landing (4) along the
// south road, the Stone Bridge (gate 1) in the east.
constexpr MapVector HARROWMERE{-15.2f, -6.2f}, DROWNED_INN{1.8f, 4.8f}, FERRY{2.8f, -5.7f}, BRIDGE{15.3f, -0.2f};

void ExpectNear(MapVector actual, MapVector expected, float tolerance = 1e-3f) {
  EXPECT_NEAR(actual.X, expected.X, tolerance);
  EXPECT_NEAR(actual.Y, expected.Y, tolerance);
}

TEST_F(MapSceneTest, OpensOnTheHerosPointWithTheOpenedPlacesOfItsMap) {
  NodesV2& run = Run({1, 3, 4, 5});
  run.MapActiveBuildings = std::make_shared<std::vector<int32_t>>(std::vector<int32_t>{1, 2});
  run.OpenedGates = std::make_shared<std::vector<int32_t>>(std::vector<int32_t>{1});
  OpenMap();

  EXPECT_EQ(GameManager::GameState, States::Map);
  EXPECT_EQ(OpenInterfaces(), std::vector<std::string>{"MapMovingPointsPanel"});
  ExpectNear(Map().HeroPosition(), HARROWMERE);
  EXPECT_TRUE(Shown(Map().CurrentPointPanel));
  EXPECT_EQ(TextOf(Map().CurrentPointNameText), "Harrowmere");
  EXPECT_FALSE(Shown(Map().SelectedPointPanel));
  EXPECT_FALSE(Shown(Map().PointNamePanel));
  EXPECT_TRUE(Shown(game->Canvas->TopUIPanel));

  // Open paths of this map only; point 2 is closed and point 5 lies on map 2.
  for (int num : {1, 3, 4}) EXPECT_TRUE(Shown(PointNum(num).GetNode())) << num;
  for (int num : {2, 5, 6, 7}) EXPECT_FALSE(Shown(PointNum(num).GetNode())) << num;
  EXPECT_TRUE(Shown(Map().MapBuildings[0]));
  EXPECT_FALSE(Shown(Map().MapBuildings[3]));
  EXPECT_TRUE(GateNum(1).Opened());
  EXPECT_TRUE(Shown(Map().Maps[0]));
  EXPECT_FALSE(Shown(Map().Maps[1]));

  // The camera opens at the map's opening zoom, as near the hero as its
  // bounds let it: Harrowmere lies in the corner.
  const engine::Camera& camera = Map().GetCamera();
  EXPECT_FLOAT_EQ(camera.OrthographicSize, Map().MapZoom[0].Y);
  EXPECT_FLOAT_EQ(camera.Position.X, Map().MapMinPosX());
  EXPECT_FLOAT_EQ(camera.Position.Y, Map().MapMinPosY());
  const engine::RectF seen = camera.WorldBounds();
  EXPECT_GE(seen.X, -19.2f - 1e-3f);
  EXPECT_GE(seen.Y, -10.8f - 1e-3f);
}

TEST_F(MapSceneTest, PointingNamesOtherPlacesButNeitherTheHerosOwnNorAClosedGate) {
  Run();
  OpenMap();
  // The wheel takes the whole map into view.
  input.Devices.FeedScroll({0, -10});
  RunFor(0.1);

  MovePointer(ScreenOf(HARROWMERE));
  EXPECT_FALSE(Shown(Map().PointNamePanel)) << "the hero's own point has no name to show";
  EXPECT_TRUE(Shown(Map().CurrentPointPanel));

  MovePointer(ScreenOf(DROWNED_INN));
  EXPECT_TRUE(Shown(Map().PointNamePanel));
  EXPECT_EQ(TextOf(Map().PointNameText), "The Drowned Inn");
  EXPECT_TRUE(Shown(Map().SelectedPointPanel));
  EXPECT_FALSE(Shown(Map().CurrentPointPanel));
  EXPECT_TRUE(PointNum(3).spriteRenderer.front()->ActiveSelf()) << "the point pointed at is outlined";
  EXPECT_FALSE(PointNum(4).spriteRenderer.front()->ActiveSelf());

  // Off every place: the name goes, the hero's point is offered again.
  MovePointer(ScreenOf({-5, -8}));
  EXPECT_FALSE(Shown(Map().PointNamePanel));
  EXPECT_FALSE(Shown(Map().SelectedPointPanel));
  EXPECT_TRUE(Shown(Map().CurrentPointPanel));
  EXPECT_FALSE(PointNum(3).spriteRenderer.front()->ActiveSelf());

  // The Stone Bridge is closed: pointing at it changes nothing on screen.
  ASSERT_FALSE(GateNum(1).Opened());
  MovePointer(ScreenOf(BRIDGE));
  EXPECT_FALSE(Shown(Map().PointNamePanel));
  EXPECT_FALSE(Shown(Map().SelectedPointPanel));
  EXPECT_TRUE(Shown(Map().CurrentPointPanel));
  EXPECT_FALSE(Shown(GateNum(1).Outline));
  // Nor does a click send the hero there.
  Click(ScreenOf(BRIDGE));
  EXPECT_FALSE(Map().Walking());
}

TEST_F(MapSceneTest, AClickSendsTheHeroAlongTheRoadAndArrivalOffersThePlace) {
  NodesV2& run = Run();
  OpenMap();
  input.Devices.FeedScroll({0, -10});
  RunFor(0.1);
  Click(ScreenOf(FERRY));
  ASSERT_TRUE(Map().Walking());
  EXPECT_EQ(run.LastPath, 4);
  EXPECT_FALSE(Shown(Map().CurrentPointPanel));
  EXPECT_FALSE(Shown(Map().PointNamePanel));

  // The south road: Harrowmere, two bends, the crossroads by the banner,
  // the ford and the landing, at three units a second.
  const std::vector<MapVector> road{{-15.2f, -6.2f}, {-11.2f, -4.0f}, {-7.2f, -1.7f}, {-2.2f, -4.2f}, {2.8f, -5.7f}};
  float length = 0;
  for (std::size_t i = 1; i < road.size(); ++i) length += MapVector::Distance(road[i - 1], road[i]);
  // Halfway in time the hero is somewhere on the road, not on a straight line.
  RunFor(length / 3.0f / 2.0f);
  ASSERT_TRUE(Map().Walking());
  const MapVector middle = Map().HeroPosition();
  EXPECT_GT(middle.Y, -5.0f) << "the road bends north past the crossroads";
  EXPECT_LT(middle.X, 0.0f);
  // The camera follows the hero within its bounds.
  EXPECT_FLOAT_EQ(Map().GetCamera().Position.X, Map().NewCamPosX(middle.X));

  WalkOut();
  ExpectNear(Map().HeroPosition(), FERRY);
  EXPECT_TRUE(Shown(Map().CurrentPointPanel));
  EXPECT_EQ(TextOf(Map().CurrentPointNameText), "The Old Ferry Road");
  EXPECT_EQ(run.LastPath, 4);
}

TEST_F(MapSceneTest, ConfirmingAPointSavesTheRunThenStartsItsFirstEvent) {
  NodesV2& run = Run();
  OpenMap();
  input.Devices.FeedScroll({0, -10});
  RunFor(0.1);
  Click(ScreenOf(DROWNED_INN));
  WalkOut();
  ASSERT_TRUE(Shown(Map().CurrentPointPanel));
  ASSERT_EQ(run.LastPath, 3);

  game->Map.Apply->OnSubmit();
  RunFor(0.1);
  // Saved on the map, before the path's first event.
  ASSERT_TRUE(SaveLoadScript::MapCheckpointNodes);
  EXPECT_EQ(SaveLoadScript::MapCheckpointNodes->LastPath, 3);
  EXPECT_TRUE(store->HasKey("Game0"));
  EXPECT_EQ(GameManager::GameState, States::Game);
  EXPECT_EQ(OpenInterfaces(), std::vector<std::string>{"EventScreen"});
  EXPECT_EQ(GameManager::CurrentEventNum, GameManager::PathsText->at(3)->EventNum);
  EXPECT_FALSE(Shown(Map().GetNode()));
}

TEST_F(MapSceneTest, ConfirmingAnOpenGateTakesTheHeroToItsPairOnTheOtherMap) {
  NodesV2& run = Run({1, 3, 4, 5, 6});
  run.OpenedGates = std::make_shared<std::vector<int32_t>>(std::vector<int32_t>{1});
  OpenMap();
  input.Devices.FeedScroll({0, -10});
  RunFor(0.1);
  Click(ScreenOf(BRIDGE));
  ASSERT_TRUE(Map().Walking());
  EXPECT_EQ(run.LastPath, 1) << "a gate is no path: the hero's point stays its last";
  WalkOut();
  ExpectNear(Map().HeroPosition(), BRIDGE);
  EXPECT_TRUE(Shown(Map().CurrentPointPanel));
  EXPECT_EQ(TextOf(Map().CurrentPointNameText), "The Stone Bridge");
  EXPECT_EQ(Map().OldGatePathNum(), 1);

  game->Map.Apply->OnSubmit();
  RunFor(3.0);
  EXPECT_EQ(run.CurrentMapNum, 1);
  EXPECT_EQ(Map().OldGatePathNum(), 2);
  ExpectNear(Map().HeroPosition(), GateNum(2).Position);
  EXPECT_TRUE(Shown(Map().Maps[1]));
  EXPECT_FALSE(Shown(Map().Maps[0]));
  EXPECT_TRUE(Shown(PointNum(5).GetNode()));
  EXPECT_TRUE(Shown(Map().CurrentPointPanel));
  EXPECT_EQ(TextOf(Map().CurrentPointNameText), "The Stone Bridge, Vale side");
  EXPECT_EQ(GameManager::GameState, States::Map);

  // From the gate the hero walks on to a point of the new map, point 5 even
  // though its number is not the gate's.
  input.Devices.FeedScroll({0, -10});
  RunFor(0.1);
  Click(ScreenOf(PointNum(5).Position));
  ASSERT_TRUE(Map().Walking());
  WalkOut();
  EXPECT_EQ(run.LastPath, 5);
  EXPECT_EQ(Map().OldGatePathNum(), 0);
}

// Return at a gate presses the framed Enter button and is read by the map
// itself: one crossing per press, not there and straight back. A second press
// while the new map fades in is no second crossing either.
TEST_F(MapSceneTest, ReturnAtAnOpenGateCrossesOnceToTheOtherMap) {
  NodesV2& run = Run({1, 3, 4, 5, 6});
  run.OpenedGates = std::make_shared<std::vector<int32_t>>(std::vector<int32_t>{1});
  OpenMap();
  // The keys step east past the tower and the ferry road to the bridge.
  for (const char* key : {"Right", "Right", "Right"}) Press(key);
  ASSERT_EQ(TextOf(Map().PointNameText), "The Stone Bridge");
  Press("Return");
  ASSERT_TRUE(Map().Walking());
  WalkOut();
  ASSERT_EQ(Map().OldGatePathNum(), 1);
  ASSERT_EQ(events->Selected(), game->Map.Apply->GetNode());

  Press("Return");
  RunFor(0.5);
  game->Map.Apply->OnSubmit();
  RunFor(3.0);
  EXPECT_EQ(run.CurrentMapNum, 1);
  EXPECT_EQ(Map().OldGatePathNum(), 2);
  ExpectNear(Map().HeroPosition(), GateNum(2).Position);
  EXPECT_TRUE(Shown(Map().Maps[1]));
  EXPECT_FALSE(Shown(Map().Maps[0]));
  EXPECT_EQ(TextOf(Map().CurrentPointNameText), "The Stone Bridge, Vale side");
  EXPECT_FALSE(DrawnBy(*Map().CurrentPointNameText->GetNode()).empty());
  EXPECT_EQ(CoveredAtCentre(*scene, events.get(), *game->Map.Apply->GetNode()), "");
  EXPECT_EQ(GameManager::GameState, States::Map);
}

TEST_F(MapSceneTest, FromAGateTheHeroGoesToThePointThatSharesItsNumber) {
  // Points and gates are numbered apart: at gate 1, Harrowmere (point 1) is
  // another place, not the gate the hero stands at.
  NodesV2& run = Run();
  run.OpenedGates = std::make_shared<std::vector<int32_t>>(std::vector<int32_t>{1});
  OpenMap();
  input.Devices.FeedScroll({0, -10});
  RunFor(0.1);
  Click(ScreenOf(BRIDGE));
  WalkOut();
  ASSERT_EQ(Map().OldGatePathNum(), 1);

  MovePointer(ScreenOf(HARROWMERE));
  EXPECT_TRUE(Shown(Map().PointNamePanel));
  EXPECT_EQ(TextOf(Map().PointNameText), "Harrowmere");
  Click(ScreenOf(HARROWMERE));
  ASSERT_TRUE(Map().Walking());
  WalkOut();
  ExpectNear(Map().HeroPosition(), HARROWMERE);
  EXPECT_EQ(run.LastPath, 1);
  EXPECT_EQ(TextOf(Map().CurrentPointNameText), "Harrowmere");
  // The gate itself, pointed at from there, is a place to go again.
  MovePointer(ScreenOf(BRIDGE));
  EXPECT_EQ(TextOf(Map().PointNameText), "The Stone Bridge");
}

// An event type of the shipped story that has events, for road events.
int32_t SomeEventType() {
  for (const auto& [num, event] : *GameManager::GameEventsText) {
    if (event && event->EventType > 0) return event->EventType;
  }
  return 0;
}

TEST_F(MapSceneTest, ARoadEventStopsTheWalkHalfwayAndTheWalkGoesOnAfterIt) {
  NodesV2& run = Run();
  const int32_t type = SomeEventType();
  ASSERT_GT(type, 0);
  run.RoadEventsActive = true;
  run.MapRandomEventTypeNum = std::make_shared<OrderedMap<int32_t, int32_t>>();
  (*run.MapRandomEventTypeNum)[0] = type;
  GameManager::RoadRandomEventChance = 100;
  OpenMap();
  input.Devices.FeedScroll({0, -10});
  RunFor(0.1);
  Click(ScreenOf(FERRY));
  ASSERT_TRUE(Map().Walking());
  EXPECT_TRUE(Map().RoadRandomEvent());
  EXPECT_EQ(GameManager::RandomEventsType, type);
  EXPECT_EQ(GameManager::RandomEventsCount, 1);

  // Six waypoints (five road points and the marker): the walk stops once
  // three are reached, at the crossroads, and the road event fades in.
  RunFor(12.0);
  const MapVector stopped = Map().HeroPosition();
  ExpectNear(stopped, {-7.2f, -1.7f});
  EXPECT_TRUE(Map().Walking()) << "the walk is only held while the event plays";
  EXPECT_EQ(OpenInterfaces(), std::vector<std::string>{"EventScreen"});
  EXPECT_EQ(GameManager::GameState, States::Game);

  // The event screen plays the road event; back on the map the hero walks
  // on from the crossroads, with no new search.
  GameManager::RandomEventsType = 0;
  GameManager::RandomEventsCount = 0;
  game->Canvas->CloseInterface(GameHost::Screen::EventScreen);
  game->Canvas->OpenInterface(GameHost::Screen::MapPanel);
  RunFor(engine::Time::FIXED_DELTA_TIME);
  EXPECT_FALSE(Map().RoadRandomEvent());
  ASSERT_TRUE(Map().Walking());
  const MapVector resumed = Map().HeroPosition();
  EXPECT_LT(MapVector::Distance(resumed, stopped), 0.2f) << "at most a step or two on";
  WalkOut();
  ExpectNear(Map().HeroPosition(), FERRY);
  EXPECT_EQ(run.LastPath, 4);
  EXPECT_TRUE(Shown(Map().CurrentPointPanel));
}

// The shipped Salt Road's road events played as a player plays them: a card
// picked with the keys and the story moved on gives the map back, and the
// walk goes on to where the hero was sent, not into the next story event.
TEST_F(MapSceneTest, APlayedRoadEventGivesTheMapBackAndTheWalkGoesOn) {
  constexpr int32_t SALT_ROAD_EVENTS = 5;
  NodesV2& run = Run();
  run.RoadEventsActive = true;
  run.MapRandomEventTypeNum = std::make_shared<OrderedMap<int32_t, int32_t>>();
  (*run.MapRandomEventTypeNum)[0] = SALT_ROAD_EVENTS;
  GameManager::CurrentEventNum = 22;
  GameManager::RoadRandomEventChance = 100;
  OpenMap();
  input.Devices.FeedScroll({0, -10});
  RunFor(0.1);
  Click(ScreenOf(FERRY));
  ASSERT_TRUE(Map().RoadRandomEvent());
  ASSERT_TRUE(RunUntil([] { return GameManager::GameState == States::Game; }, 15.0));
  RunFor(2.0);
  ASSERT_EQ(GameManager::RandomEventNums.size(), 1u);
  const int32_t roadEvent = GameManager::RandomEventNums.front();
  EXPECT_EQ(GameManager::GameEventsText->at(roadEvent)->EventType, SALT_ROAD_EVENTS);

  Press("Return");
  Press("Return");
  RunFor(1.5);
  if (GameManager::GameState == States::Game) Press("Return");
  ASSERT_TRUE(RunUntil([this] { return GameManager::GameState == States::Map && Shown(Map().GetNode()); }, 6.0))
      << "road event " << roadEvent << " left the hero on " << ::testing::PrintToString(OpenInterfaces());
  EXPECT_EQ(OpenInterfaces(), std::vector<std::string>{"MapMovingPointsPanel"});
  EXPECT_EQ(GameManager::CurrentEventNum, 22) << "the story waits where it stood";
  ASSERT_TRUE(Map().Walking());
  WalkOut();
  ExpectNear(Map().HeroPosition(), FERRY);
  EXPECT_EQ(run.LastPath, 4);
  EXPECT_EQ(TextOf(Map().CurrentPointNameText), "The Old Ferry Road");
  EXPECT_FALSE(DrawnBy(*Map().CurrentPointNameText->GetNode()).empty());
}

TEST_F(MapSceneTest, TheRoadEventChanceIsInPercentOfTheDraw) {
  struct Case {
    float Chance;
    float Draw;
    bool Scheduled;
  };
  const Case cases[] = {
      {0, 0.0f, true}, {0, 0.001f, false}, {100, 0.999f, true}, {35, 0.35f, true}, {35, 0.36f, false}};
  for (const Case& test : cases) {
    SCOPED_TRACE(::testing::Message() << test.Chance << "% with a draw of " << test.Draw);
    NodesV2& run = Run();
    run.RoadEventsActive = true;
    run.MapRandomEventTypeNum = std::make_shared<OrderedMap<int32_t, int32_t>>();
    (*run.MapRandomEventTypeNum)[0] = SomeEventType();
    GameManager::RoadRandomEventChance = test.Chance;
    GameManager::RandomEventsType = 0;
    Map().SetRoadRandomEvent(false);
    auto random = std::make_shared<ScriptedRandom>();
    random->Floats.push_back(test.Draw);
    RandomSource::Install(random);
    OpenMap();
    input.Devices.FeedScroll({0, -10});
    RunFor(0.1);
    Click(ScreenOf(DROWNED_INN));
    ASSERT_TRUE(Map().Walking());
    EXPECT_EQ(Map().RoadRandomEvent(), test.Scheduled);
    EXPECT_EQ(GameManager::RandomEventsCount, test.Scheduled ? 1 : 0);
    scene->Routines().StopAll();
    UIManager::CloseInterface(Map().GetNode());
    RandomSource::Seed(5);
  }
}

TEST_F(MapSceneTest, ZoomStaysInTheMapsRangeAndTheCameraInItsBounds) {
  Run();
  OpenMap();
  const MapZoomRange zoom = Map().MapZoom[0];
  const engine::Camera& camera = Map().GetCamera();
  for (float notches : {-30.0f, 30.0f, -1.0f}) {
    input.Devices.FeedScroll({0, notches});
    RunFor(0.06);
    EXPECT_GE(camera.OrthographicSize, zoom.X);
    EXPECT_LE(camera.OrthographicSize, zoom.Z);
    EXPECT_GE(camera.Position.X, Map().MapMinPosX());
    EXPECT_LE(camera.Position.X, Map().MapMaxPosX());
    EXPECT_GE(camera.Position.Y, Map().MapMinPosY());
    EXPECT_LE(camera.Position.Y, Map().MapMaxPosY());
    // What the camera sees stays on the map's picture.
    const engine::RectF seen = camera.WorldBounds();
    EXPECT_GE(seen.X, -19.2f - 1e-3f);
    EXPECT_LE(seen.X + seen.W, 19.2f + 1e-3f);
    EXPECT_GE(seen.Y, -10.8f - 1e-3f);
    EXPECT_LE(seen.Y + seen.H, 10.8f + 1e-3f);
  }
  EXPECT_FLOAT_EQ(camera.OrthographicSize, zoom.X + 0.5f) << "one notch out from the closest";

  // The pad's triggers zoom only while the pad is in use.
  const float before = camera.OrthographicSize;
  ASSERT_TRUE(keys.PressPadButton("righttrigger"));
  SelectOnInput::IsGamepadInterface = false;
  RunFor(engine::Time::FIXED_DELTA_TIME);
  SelectOnInput::IsGamepadInterface = false;
  EXPECT_FLOAT_EQ(camera.OrthographicSize, before);
}

TEST_F(MapSceneTest, DraggingMovesTheCameraWithTheHandWithinItsBounds) {
  Run();
  OpenMap();
  engine::Camera& camera = Map().GetCamera();
  const engine::Vec2 start = camera.Position;
  // The left button pressed on open ground and pulled left: the map follows
  // the hand, so the camera moves right.
  MovePointer({1200, 600});
  input.Devices.FeedMouseButton(engine::MouseButton::Left, true);
  events->PointerDown({1200, 600});
  RunFor(0.04);
  for (float x = 1180; x >= 800; x -= 20) MovePointer({x, 600});
  input.Devices.FeedMouseButton(engine::MouseButton::Left, false);
  events->PointerUp({800, 600});
  RunFor(0.04);
  const float dragged = camera.Position.X - start.X;
  EXPECT_GT(dragged, 0.0f);
  EXPECT_NEAR(dragged, (400.0f - 12.0f) * 0.007f * camera.OrthographicSize / 4.5f, 0.25f);
  EXPECT_FLOAT_EQ(camera.Position.Y, start.Y);
  EXPECT_FALSE(Map().Walking()) << "a drag is no click";

  // Dragged far past the edge, the camera stops at its bound.
  MovePointer({1800, 300});
  input.Devices.FeedMouseButton(engine::MouseButton::Right, true);
  for (float x = 1800; x >= 0; x -= 50) MovePointer({x, 300});
  input.Devices.FeedMouseButton(engine::MouseButton::Right, false);
  RunFor(0.04);
  EXPECT_FLOAT_EQ(camera.Position.X, Map().MapMaxPosX());
}

TEST_F(MapSceneTest, ThePadCursorPushedAtTheLeftEdgeMovesTheCameraLeft) {
  Run({1, 3, 4}, 3);
  OpenMap();
  SelectOnInput::IsGamepadInterface = true;
  RunFor(0.04);
  ASSERT_TRUE(Shown(Map().GamepadCursor));
  engine::Camera& camera = Map().GetCamera();
  // The cursor at the left edge of the view, the left stick held left.
  const engine::RectF seen = camera.WorldBounds();
  Map().SetCursorPosition({seen.X + 0.01f, camera.Position.Y});
  const float cursorX = Map().CursorPosition().X;
  const float before = camera.Position.X;
  input.Devices.FeedGamepadAxis(SDL_CONTROLLER_AXIS_LEFTX, -1.0f);
  RunFor(engine::Time::FIXED_DELTA_TIME);
  const float step = 0.24f * camera.OrthographicSize / 4.5f;
  EXPECT_NEAR(camera.Position.X, before - step, 1e-4f);
  EXPECT_FLOAT_EQ(Map().CursorPosition().X, cursorX);
  RunFor(engine::Time::FIXED_DELTA_TIME);
  EXPECT_NEAR(camera.Position.X, before - 2 * step, 1e-4f);
  input.Devices.FeedGamepadAxis(SDL_CONTROLLER_AXIS_LEFTX, 0.0f);
}

TEST_F(MapSceneTest, TheKeysChooseAPlaceSendTheHeroAndConfirmIt) {
  NodesV2& run = Run();
  OpenMap();
  // Right from Harrowmere: the nearest place that way is the ferry road.
  Press("Right");
  EXPECT_TRUE(Shown(Map().PointNamePanel));
  EXPECT_EQ(TextOf(Map().PointNameText), "The Old Ferry Road");
  EXPECT_EQ(events->Selected(), game->Map.Go->GetNode()) << "the go button wears the frame";
  // On up: the Drowned Inn.
  Press("Up");
  EXPECT_EQ(TextOf(Map().PointNameText), "The Drowned Inn");
  // The camera came along to show it.
  EXPECT_FLOAT_EQ(Map().GetCamera().Position.Y, Map().NewCamPosY(DROWNED_INN.Y));

  Press("Return");
  ASSERT_TRUE(Map().Walking());
  EXPECT_EQ(run.LastPath, 3);
  WalkOut();
  EXPECT_TRUE(Shown(Map().CurrentPointPanel));
  EXPECT_EQ(events->Selected(), game->Map.Apply->GetNode());
  Press("Return");
  RunFor(0.1);
  EXPECT_EQ(GameManager::GameState, States::Game);
  EXPECT_EQ(OpenInterfaces(), std::vector<std::string>{"EventScreen"});
}

TEST_F(MapSceneTest, APlaceNoRoadLeadsToLeavesTheHeroWhereItStands) {
  NodesV2& run = Run();
  // The road into the Drowned Inn is cut at both its ends.
  const RoadPoint* inn = PointNum(3).RoadPoint;
  for (RoadPoint& road : Map().RoadNetwork) std::erase(road.RoadPoints, inn);
  OpenMap();
  input.Devices.FeedScroll({0, -10});
  RunFor(0.1);
  LogCapture log;
  Click(ScreenOf(DROWNED_INN));
  RunFor(0.1);
  EXPECT_FALSE(Map().Walking());
  ExpectNear(Map().HeroPosition(), HARROWMERE);
  EXPECT_EQ(run.LastPath, 1);
  EXPECT_EQ(log.Texts(), std::vector<std::string>{"На карте 1 нет дороги к точке 3"});
  // Still pointed at, the inn keeps its name; off it, the hero's own point is offered.
  EXPECT_EQ(TextOf(Map().PointNameText), "The Drowned Inn");
  MovePointer(ScreenOf({-5, -8}));
  EXPECT_TRUE(Shown(Map().CurrentPointPanel));
  EXPECT_EQ(TextOf(Map().CurrentPointNameText), "Harrowmere");
}

TEST_F(MapSceneTest, TheLampPostOnTheRoadToQuenwickGivesTheLanternAndTakesItBack) {
  NodesV2& run = Run({5, 7}, 5, 1);
  run.HeroMapFigure = 0;
  OpenMap();
  input.Devices.FeedScroll({0, -10});
  RunFor(0.1);
  EXPECT_EQ(Map().HeroImage->Picture, Map().HeroImages[0]);
  Click(ScreenOf(PointNum(7).Position));
  WalkOut();
  EXPECT_EQ(run.LastPath, 7);
  EXPECT_EQ(run.HeroMapFigure, 1);
  EXPECT_EQ(run.HeroMapFigureOld, 0);
  EXPECT_EQ(Map().HeroImage->Picture, Map().HeroImages[1]);

  Click(ScreenOf(PointNum(5).Position));
  WalkOut();
  EXPECT_EQ(run.LastPath, 5);
  EXPECT_EQ(run.HeroMapFigure, 0) << "passing the post again gives the old figure back";
  EXPECT_EQ(Map().HeroImage->Picture, Map().HeroImages[0]);
}
}  // namespace
}  // namespace quenwick::testing
