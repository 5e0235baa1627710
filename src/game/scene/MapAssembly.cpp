/*
 * Turns the maps' settings into the node tree and lists that the map script works on. BuildMap
 * makes the screen and its script, reads the zooms and speeds, runs BuildOneMap for each map, then
 * adds the hero, the cursor, the panels and the colliders. Positions in the settings are picture
 * pixels with y down; nodes keep them, while MapData turns them into world units for the script.
 * Gates, points and buildings are filed by number in lists that all maps share. The zooms must be
 * read before the maps, because the camera bounds are worked out from them.
 */
#include "game/scene/MapAssembly.h"

#include <algorithm>
#include <map>
#include <string>

#include "core/log/Log.h"
#include "engine/anim/Animator.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/bindings/LocalizeBehaviour.h"
#include "game/map/MapAnimObjectScript.h"
#include "game/map/MapAnimRandomFrameScript.h"
#include "game/map/MapMovingPointsPanel.h"
#include "game/map/MapPoint.h"
#include "game/scene/Look.h"
#include "game/scene/MapSettings.h"
#include "game/scene/MenuWidgets.h"
#include "game/scene/ScenePieces.h"
#include "game/shell/GameCanvas.h"

namespace quenwick {

using nlohmann::json;

namespace {

using namespace scene;

// Sizes of what lies on a map, in map pixels.
// The pictures are drawn a third larger than they are painted: the map opens
// far enough out to show the roads between places, and its markers must still
// read at a glance on a phone.
constexpr Vec2 POINT_SIZE{128, 128}, POINT_OUTLINE{213, 213};
constexpr Vec2 GATE_SIZE{170, 213}, GATE_OUTLINE{266, 293};
constexpr Vec2 BUILDING_SIZE{200, 200}, CREATURE_SIZE{110, 110};
constexpr Vec2 HERO_SIZE{128, 170}, CURSOR_SIZE{110, 110};
// Where a picture's foot stands, as a fraction of its height: the marker's
// place is its foot, not its middle.
constexpr float HERO_BESIDE = 0.85f;
// Counted down from the picture's top. A gate 213 high with its foot at 150/160 has about 200
// pixels above its place and 13 below.
constexpr float POINT_FOOT = 84.0f / 96.0f, GATE_FOOT = 150.0f / 160.0f, HERO_FOOT = 120.0f / 128.0f;

// The panels at the 1920x1080 reference.
constexpr Vec2 NAME_CENTRE{960, 124}, NAME_SIZE{760, 88};
constexpr Vec2 PANEL_CENTRE{960, 962}, PANEL_SIZE{720, 176}, GO_PANEL_SIZE{460, 120};
constexpr float PANEL_BOTTOM = 1050;
constexpr Vec2 PANEL_BUTTON{380, 78};
constexpr int NAME_TEXT = 44, NAME_TEXT_MIN = 30;
// The map's ground where the picture does not reach.
const Color GROUND = Color::FromHex("#2B1D14");

// The shapes of screen the camera bounds must keep the picture's edge off,
// from 4:3 to 16:9, as widths over the 16:9 reference's.
constexpr float SHAPES[] = {(4.0f / 3.0f) / (16.0f / 9.0f), 1.0f};

// Anchors a child to the map's top-left corner, so `foot` can be the pixel position just as the
// settings give it. The pivot lies on the foot, so a change to a marker's size leaves its foot
// where it was.
Node* OnMap(Node* map, const std::string& name, Vec2 foot, Vec2 size, float footFraction) {
  Node* node = map->AddChild(name);
  node->Rect.AnchorMin = node->Rect.AnchorMax = {0, 0};
  node->Rect.Pivot = {0.5f, footFraction};
  node->Rect.AnchoredPosition = foot;
  node->Rect.Size = size;
  return node;
}

// Shows a picture that the pointer passes through. With no sprite the box is drawn in `fallback`,
// which is clear by default: a building or creature without a picture is not seen, while points,
// gates, the hero and the cursor pass a solid colour and stay visible.
engine::Image* Still(Node* node, const engine::Sprite& sprite, Color fallback = Color{1, 1, 1, 0}) {
  engine::Image* image = Picture(node, sprite, sprite ? Color{} : fallback);
  image->RaycastTarget = false;
  image->PreserveAspect = true;
  return image;
}

// The gold light behind a marker, hidden until the marker is pointed at.
Node* Outline(Node* marker, const engine::Sprite& sprite, Vec2 size, Vec2 markerSize) {
  // Centred on the marker's box, not on its foot. A point's light of 213 round a marker of 128
  // stands out 42.5 pixels on each side.
  Node* light = marker->AddChild("Outline");
  light->Rect.PlaceCentred(markerSize * 0.5f, size);
  Still(light, sprite, Color::FromHex("#C9A24A80"));
  light->SetActive(false);
  return light;
}

// One map's scale and size. World() measures from the picture's middle with y up: at 3840x2160 and
// 100 pixels per unit, pixel (0, 0) becomes (-19.2, 10.8) and pixel (2020, 980) becomes (1, 1).
struct MapData {
  float PixelsPerUnit = 100;
  Vec2 Size{3840, 2160};
  MapVector World(Vec2 pixel) const {
    return {(pixel.X - Size.X / 2) / PixelsPerUnit, (Size.Y / 2 - pixel.Y) / PixelsPerUnit};
  }
};

// Works in two passes, since a road may lead to a point further down the list: the first makes
// every point, the second links them. Pointers to the points are kept while RoadNetwork grows,
// here and for later maps, so its container must not move its elements when one is added.
void BuildRoads(MapMovingPointsPanel& panel, const json& entry, const MapData& data,
                std::map<int, const RoadPoint*>& byId, int mapNum) {
  const json& roads = entry.value("RoadPoints", json::array());
  std::map<int, RoadPoint*> made;
  for (const json& road : roads) {
    RoadPoint& node = panel.RoadNetwork.emplace_back();
    node.Position = data.World(SettingsPair(road.value("Position", json())));
    node.NewFigureNum = SettingsNumber(road, "NewFigureNum");
    made[SettingsNumber(road, "Id")] = &node;
  }
  for (const json& road : roads) {
    // The first pass entered every Id, so this is never null. When two entries share an Id, the
    // later point holds it and gathers the links of both.
    RoadPoint* from = made[SettingsNumber(road, "Id")];
    for (const json& next : road.value("Next", json::array())) {
      // The link is added to `from` alone; the way back needs its own entry in the other point's
      // Next. A target that is unknown or not a whole number is logged and skipped, and the
      // remaining links are still made.
      auto to = next.is_number_integer() ? made.find(next.get<int>()) : made.end();
      if (to == made.end()) {
        Log::Error("Карта " + std::to_string(mapNum) + ": дорога ведёт к несуществующей точке дороги");
        continue;
      }
      from->RoadPoints.push_back(to->second);
    }
  }
  for (const auto& [id, node] : made) byId[id] = node;
}

// Files an object under its number, counted from 1: number 3 in an empty list makes it three long
// with null in the first two places, so readers must expect gaps. A number below 1, such as the 0
// read for a missing one, is not filed, though its node stays on the map. A repeated number
// replaces the earlier object, so numbers must be unique across all maps.
template <class Object>
void Place(std::vector<Object*>& list, int num, Object* object) {
  if (num < 1) return;
  if (static_cast<int>(list.size()) < num) list.resize(num, nullptr);
  list[num - 1] = object;
}

// Adds exactly one entry to each of Maps, MapStartPoint, MapRange and MapPicture, so one index
// means the same map in all four. The roads come first because the start point, gates and points
// look them up. Children are drawn in the order they are added: buildings lowest, then creatures,
// gates and points.
void BuildOneMap(MapMovingPointsPanel& panel, Node* world, const SceneLook& look, const json& settings,
                 const json& entry, int index) {
  MapData data;
  data.PixelsPerUnit = panel.PixelsPerUnit;
  data.Size = SettingsPair(entry.value("Size", json()), {3840, 2160});
  const int mapNum = index + 1;

  Node* map = world->AddChild("Map_" + std::to_string(mapNum));
  // The picture's middle goes on the World node's origin, the same zero point that MapData::World
  // measures from. All maps therefore lie on top of each other.
  map->Rect.PlaceCentred({0, 0}, data.Size);
  // The picture is stretched to the size in the settings, whatever its own shape, so that pixel
  // positions keep matching it.
  Still(map, look.Picture(SettingsText(entry, "Picture")), WOOD_LIGHT)->PreserveAspect = false;
  panel.Maps.push_back(map);

  std::map<int, const RoadPoint*> roads;
  BuildRoads(panel, entry, data, roads, mapNum);
  // Searches this map's roads only, so road Ids need to be unique within a map but not between
  // maps. An unknown Id gives null.
  auto road = [&](const json& object) {
    auto found = roads.find(SettingsNumber(object, "RoadPoint"));
    return found != roads.end() ? found->second : nullptr;
  };
  // A map that names no start uses road point 1. Null is pushed when the point does not exist, to
  // keep the list in step with Maps.
  auto start = roads.find(SettingsNumber(entry, "StartRoadPoint", 1));
  panel.MapStartPoint.push_back(start != roads.end() ? start->second : nullptr);

  for (const json& building : entry.value("Buildings", json::array())) {
    Node* node = OnMap(map, "Building_" + std::to_string(SettingsNumber(building, "Num")),
                       SettingsPair(building.value("Position", json())), BUILDING_SIZE, 0.5f);
    Still(node, look.Picture(SettingsText(building, "Picture")));
    Place(panel.MapBuildings, SettingsNumber(building, "Num"), node);
  }
  for (const json& creature : entry.value("Creatures", json::array())) {
    const Vec2 at = SettingsPair(creature.value("Position", json()));
    Node* node = OnMap(map, "Creature_" + std::to_string(SettingsNumber(creature, "Num")), at, CREATURE_SIZE, 0.9f);
    Node* body = Filling(node, "Body");
    Still(body, look.Picture(SettingsText(creature, "Picture")));
    // The clips move the body, so the creature's place on the map holds.
    node->AddBehaviour<engine::Animator>(look.Controller ? look.Controller("MapCreature") : nullptr);
    auto* script = node->AddBehaviour<MapAnimObjectScript>();
    script->AnimalNum = SettingsNumber(creature, "Num");
    script->Sound = SettingsNumber(creature, "Sound");
    // The node is placed in pixels, but the script gets the same spot in world units.
    script->Position = data.World(at);
    script->Host = panel.Canvas;
    node->AddBehaviour<MapAnimRandomFrameScript>();
    // Creatures are appended in reading order, not filed by number, so repeated numbers are all
    // kept.
    panel.Creatures.push_back(script);
  }

  const json& outlines = settings.value("OutlinePictures", json::object());
  const json& gatePictures = settings.value("GatePictures", json::object());
  for (const json& gateData : entry.value("Gates", json::array())) {
    const int num = SettingsNumber(gateData, "Num");
    const Vec2 at = SettingsPair(gateData.value("Position", json()));
    Node* node = OnMap(map, "Gate_" + std::to_string(num), at, GATE_SIZE, GATE_FOOT);
    auto* gate = node->AddBehaviour<MapGate>();
    gate->Num = num;
    gate->GateNum = SettingsNumber(gateData, "GateNum");
    gate->MapNum = mapNum;
    gate->RoadPoint = road(gateData);
    gate->Position = data.World(at);
    gate->Outline = Outline(node, look.Picture(SettingsText(outlines, "Gate")), GATE_OUTLINE, GATE_SIZE);
    gate->spriteClosed = look.Picture(SettingsText(gatePictures, "Closed"));
    gate->spriteOpened = look.Picture(SettingsText(gatePictures, "Opened"));
    // The marker is a child of its own, added after the outline. Drawn by the gate's node itself,
    // it would lie beneath the light.
    Node* marker = Filling(node, "Marker");
    gate->spriteRenderer = Still(marker, gate->spriteClosed, GOLD);
    Place(panel.Gates, num, gate);
  }
  const engine::Sprite pointPicture = look.Picture(SettingsText(settings, "PointPicture", "MapPoint"));
  for (const json& pointData : entry.value("Points", json::array())) {
    const int num = SettingsNumber(pointData, "Num");
    const Vec2 at = SettingsPair(pointData.value("Position", json()));
    Node* node = OnMap(map, "Point_" + std::to_string(num), at, POINT_SIZE, POINT_FOOT);
    auto* point = node->AddBehaviour<MapPoint>();
    point->Num = num;
    point->MapNum = mapNum;
    point->RoadPoint = road(pointData);
    point->Position = data.World(at);
    point->spriteRenderer.push_back(
        Outline(node, look.Picture(SettingsText(outlines, "Point")), POINT_OUTLINE, POINT_SIZE));
    Still(Filling(node, "Marker"), pointPicture, BLOOD);
    Place(panel.Points, num, point);
  }

  // The camera may go as far as keeps the picture's edge off every screen
  // shape at the opening zoom; the bounds scale x by the screen's shape.
  const MapZoomRange zoom = index < static_cast<int>(panel.MapZoom.size()) ? panel.MapZoom[index] : MapZoomRange{};
  const float halfW = data.Size.X / 2 / data.PixelsPerUnit, halfH = data.Size.Y / 2 / data.PixelsPerUnit;
  float reachX = halfW;
  // `zoom.Y` is half the view's height in world units. With halfW 19.2 and a zoom of 5, a 16:9
  // screen sees 8.89 to each side and leaves 10.31; a 4:3 screen sees 6.67, leaving 12.53, which
  // times 0.75 is 9.4. The smaller, 9.4, is kept, so the bound holds for both.
  for (float shape : SHAPES) {
    const float halfView = zoom.Y * (16.0f / 9.0f) * shape;
    reachX = std::min(reachX, (halfW - halfView) * shape);
  }
  // A view larger than the picture would give a negative reach and swap the bounds; zero holds the
  // camera to the middle on that axis.
  reachX = std::max(reachX, 0.0f);
  const float reachY = std::max(halfH - zoom.Y, 0.0f);
  panel.MapRange.push_back({-reachX, -reachY, reachX, reachY});
  // Holds a corner and a size, unlike MapRange above, which holds two opposite corners.
  panel.MapPicture.push_back({-halfW, -halfH, 2 * halfW, 2 * halfH});
}

// A parchment panel at the bottom of the screen, built hidden.
Node* BottomPanel(Node* screen, const std::string& name, const SceneLook& look, Vec2 size) {
  // Panels of different height share one bottom edge: 176 high gives a centre at 962, 120 high a
  // centre at 990.
  Node* panel = Pin(Centred(screen, name, {PANEL_CENTRE.X, PANEL_BOTTOM - size.Y / 2}, size), BOTTOM_CENTRE);
  Panel(panel, look, "Panel", PARCHMENT);
  panel->SetActive(false);
  return panel;
}

// Builds the name ribbon at the top and the two panels at the bottom, all hidden. The map script
// gets the nodes and labels it works with, and `parts` gets the buttons. The click handlers hold
// the script by reference, which works because it sits on the screen node these buttons hang from.
void BuildPanels(MapParts& parts, MapMovingPointsPanel& panel, Node* screen, const SceneLook& look) {
  Node* name = Pin(Centred(screen, "PointNamePanel", NAME_CENTRE, NAME_SIZE), TOP_CENTRE);
  engine::Image* ribbon = Panel(name, look, "NameRibbon", PARCHMENT);
  ribbon->RaycastTarget = false;
  Node* nameText = Filling(name, "Name");
  // On a stretched node the size is added to the parent's, so this leaves a margin of 48 pixels
  // left and right and 8 above and below.
  nameText->Rect.Size = {-96, -16};
  panel.PointNameText =
      LocalisedLabel(nameText, "MAP", look.StoryFont, NAME_TEXT, NAME_TEXT_MIN, PARCHMENT, TextAnchor::MiddleCenter);
  name->SetActive(false);
  panel.PointNamePanel = name;

  Node* current = BottomPanel(screen, "CurrentPointPanel", look, PANEL_SIZE);
  Node* currentName = Centred(current, "Name", {PANEL_SIZE.X / 2, 48}, {PANEL_SIZE.X - 64, 64});
  panel.CurrentPointNameText =
      LocalisedLabel(currentName, "MAP", look.StoryFont, NAME_TEXT, NAME_TEXT_MIN, INK, TextAnchor::MiddleCenter);
  parts.Apply = TextButton(current, "Apply", {PANEL_SIZE.X / 2, 124}, PANEL_BUTTON, "MAP_ENTER", look,
                           [&panel] { panel.ApplyButton(); });
  panel.CurrentPointPanel = current;
  panel.ApplyControl = parts.Apply->GetNode();

  // Going somewhere needs no more than the button: the ribbon names the place.
  Node* selected = BottomPanel(screen, "SelectedPointPanel", look, GO_PANEL_SIZE);
  parts.Go = TextButton(selected, "Go", GO_PANEL_SIZE * 0.5f, PANEL_BUTTON, "MAP_GO", look,
                        [&panel] { panel.GoToPathButton(); });
  panel.SelectedPointPanel = selected;
  panel.GoControl = parts.Go->GetNode();
}

}  // namespace

MapParts BuildMap(Node* canvas, const SceneLook& look, const json& maps, GameCanvas& game) {
  MapParts parts;
  Node* screen = Filling(canvas, "MapMovingPointsPanel");
  // Hidden before the script is added, so that nothing wakes while its lists are still being
  // filled.
  screen->SetActive(false);
  parts.Screen = screen;
  auto* panel = screen->AddBehaviour<MapMovingPointsPanel>();
  parts.Panel = panel;
  panel->Canvas = &game;
  // Anything but an object reads as an empty one: every value below then takes its default and no
  // map is built.
  const json& settings = maps.is_object() ? maps : json::object();
  panel->PixelsPerUnit = settings.value("PixelsPerUnit", 100.0f);
  // Zooms belong to maps by position. An entry without three values is left out and leaves no gap,
  // so each map needs a full one for those after it to line up.
  for (const json& zoom : settings.value("MapZoom", json::array())) {
    if (zoom.is_array() && zoom.size() >= 3) {
      panel->MapZoom.push_back({zoom[0].get<float>(), zoom[1].get<float>(), zoom[2].get<float>()});
    }
  }
  for (const json& speed : settings.value("MapHeroSpeed", json::array())) {
    if (speed.is_number()) panel->MapHeroSpeed.push_back(speed.get<float>());
  }

  // The ground lets the pointer through to the map: only the panels catch it.
  Node* ground = Filling(screen, "Ground");
  Picture(ground, nullptr, GROUND)->RaycastTarget = false;
  Node* map = Filling(screen, "Map");
  panel->Map = map;
  // With no size, all of this node's anchors fall on one point, so the maps, the hero and the
  // cursor share one origin.
  Node* world = map->AddChild("World");
  world->Rect.Size = {0, 0};
  panel->World = world;

  int index = 0;
  for (const json& entry : settings.value("List", json::array()))
    BuildOneMap(*panel, world, look, settings, entry, index++);

  // Added after the maps and so drawn over them. The hero and the cursor hang from World, not from
  // a map, so one of each serves all maps.
  Node* hero = world->AddChild("Hero");
  hero->Rect.AnchorMin = hero->Rect.AnchorMax = {0, 0};
  // The hero stands beside a point's flag, not over it.
  hero->Rect.Pivot = {HERO_BESIDE, HERO_FOOT};
  hero->Rect.Size = HERO_SIZE;
  for (const json& figure : settings.value("HeroFigures", json::array())) {
    if (figure.is_string()) panel->HeroImages.push_back(look.Picture(figure.get<std::string>()));
  }
  panel->Hero = hero;
  // Begins with the first figure; with none listed, the hero is an ink-coloured block.
  panel->HeroImage = Still(hero, panel->HeroImages.empty() ? nullptr : panel->HeroImages.front(), INK);

  Node* cursor = world->AddChild("GamepadCursor");
  cursor->Rect.AnchorMin = cursor->Rect.AnchorMax = {0, 0};
  cursor->Rect.Size = CURSOR_SIZE;
  Still(cursor, look.Picture(SettingsText(settings, "CursorPicture", "MapCursor")), GOLD);
  cursor->SetActive(false);
  panel->GamepadCursor = cursor;

  BuildPanels(parts, *panel, screen, look);
  // Kept until the end, when the points, gates and creatures are all in the script's lists.
  panel->BuildColliders();
  game.MapMovingPointsPanel = screen;
  return parts;
}

}  // namespace quenwick
