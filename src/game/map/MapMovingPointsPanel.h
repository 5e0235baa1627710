#pragma once

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "core/map/HeroWalk.h"
#include "core/map/RouteSearch.h"
#include "engine/input/InputDevices.h"
#include "engine/physics2d/PhysicsWorld2D.h"
#include "engine/render/Picture.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Camera.h"

namespace quenwick {

class GameCanvas;
class MapAnimObjectScript;
class MapGate;
class MapPoint;

namespace engine {
class Animator;
class Image;
class Text;
}  // namespace engine

// Camera bounds of one map at its opening zoom, world units: the least and
// the greatest x and y the camera's centre may take.
struct MapRect {
  float X = 0, Y = 0, Width = 0, Height = 0;
};
// x: the closest zoom, y: the zoom the map opens at, z: the farthest
// (orthographic half-heights, world units).
struct MapZoomRange {
  float X = 3, Y = 4.5f, Z = 9;
};

// The moving-points map: the hero token walks the road network between the
// story's points and the gates to other maps. The player looks round (drag,
// pinch, wheel, sticks), points at a place to read its name, sends the hero
// there along the shortest road, and confirms where the hero stands: a point
// starts its path, a gate leads to the other map.
class MapMovingPointsPanel : public engine::Behaviour {
 public:
  static constexpr float BASE_ORTHOGRAPHIC_SIZE = 4.5f;
  static constexpr float CAMERA_DRAG = 0.007f;
  static constexpr float CAMERA_DRAG_GAMEPAD = 0.24f;
  static constexpr float CURSOR_SPEED_GAMEPAD = 0.25f;
  static constexpr float ZOOM_SPEED_GAMEPAD = 0.15f;
  static constexpr float PINCH_ZOOM = 0.01f;
  static constexpr float WHEEL_ZOOM = 0.5f;
  static constexpr float CAMERA_RETURN = 0.3f;
  // Route search steps a frame: about a millisecond's worth.
  static constexpr std::size_t SEARCH_STEPS_A_FRAME = 20000;

  GameCanvas* Canvas = nullptr;

  // Scene data: the road networks of every map, the points and gates by
  // number - 1, and per map index its start node, speed, bounds and zoom.
  std::deque<RoadPoint> RoadNetwork;
  std::vector<MapPoint*> Points;
  std::vector<MapGate*> Gates;
  std::vector<const RoadPoint*> MapStartPoint;
  std::vector<float> MapHeroSpeed;
  std::vector<MapRect> MapRange;
  std::vector<MapZoomRange> MapZoom;
  // Per map index: its picture, from the map's own origin (x, y: the lower
  // left corner). The camera never shows past it, at any zoom or screen shape.
  std::vector<MapRect> MapPicture;

  engine::Node* Map = nullptr;
  std::vector<engine::Node*> Maps;
  // Building n at index n - 1; entries may be null.
  std::vector<engine::Node*> MapBuildings;
  // The creatures of every map, which answer a click.
  std::vector<MapAnimObjectScript*> Creatures;
  // Everything that lies on the map sits under this node, which the camera
  // moves and scales; children are placed in map pixels from the map's centre.
  engine::Node* World = nullptr;
  float PixelsPerUnit = 100.0f;

  engine::Node* Hero = nullptr;
  engine::Image* HeroImage = nullptr;
  engine::Animator* HeroAnimator = nullptr;
  std::vector<engine::Sprite> HeroImages;
  engine::Node* GamepadCursor = nullptr;

  engine::Node* CurrentPointPanel = nullptr;
  engine::Node* SelectedPointPanel = nullptr;
  engine::Node* PointNamePanel = nullptr;
  engine::Text* PointNameText = nullptr;
  engine::Text* CurrentPointNameText = nullptr;
  // The panels' buttons, selected for the keys when a choice was made by them.
  engine::Node* ApplyControl = nullptr;
  engine::Node* GoControl = nullptr;

  // Set up once the scene data is in: colliders for points, gates, figure
  // road points and the hero.
  void BuildColliders();

  // Buttons and routes.
  void PointButton(int num);
  void GoToPathButton();
  void ApplyButton();
  void SetPointNamePanel(int num);
  void SetButtonsEnabled();
  void SetAllOpenedPathsButton();

  // Camera bounds.
  float NewCamPosX(float x) const;
  float NewCamPosY(float y) const;
  float MapMinPosX() const;
  float MapMaxPosX() const;
  float MapMinPosY() const;
  float MapMaxPosY() const;

  int MapsCount() const { return static_cast<int>(Maps.size()); }
  const std::vector<MapPoint*>& GetPoints() const { return Points; }
  bool IsGateSelected() const { return _isGateSelected; }
  int OldGatePathNum() const { return _oldGatePathNum; }
  bool RoadRandomEvent() const { return _roadRandomEvent; }
  void SetRoadRandomEvent(bool pending) { _roadRandomEvent = pending; }

  // The walk.
  engine::Routine HeroMove(bool continueMoving);
  void SetHeroFigure();
  void ApllyButtonActive(bool active, int path);
  bool Walking() const { return _walk; }

  // The world as the screens and tests see it.
  engine::Camera& GetCamera() { return _camera; }
  const engine::Camera& GetCamera() const { return _camera; }
  engine::PhysicsWorld2D& Physics() { return _physics; }
  MapVector HeroPosition() const { return _heroPosition; }
  void SetHeroPosition(MapVector position);
  MapVector CursorPosition() const { return _cursorPosition; }
  void SetCursorPosition(MapVector position);
  // A pointer position in window pixels, as the camera's screen sees it.
  engine::Vec2 PointerToView(engine::Vec2 window) const;
  // Where a world point shows, in window pixels.
  engine::Vec2 WorldToWindow(MapVector world) const;
  int CurrentPathNum() const { return _currentPathNum; }
  bool CurrentIsGate() const { return _currentIsGate; }
  int SelectedPathNum() const { return _selectedPathNum; }
  MapAnimObjectScript* RememberedCreature() const { return _animObjectScript; }

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  void FixedUpdate() override;
  void LateUpdate() override;

 private:
  struct Trigger {
    MapPoint* Point = nullptr;
    MapGate* Gate = nullptr;
    const RoadPoint* Road = nullptr;
    MapAnimObjectScript* Creature = nullptr;
  };

  int MapIndex() const;
  float HeroSpeed() const;
  // The map's zoom range, with no size so far out that the view would
  // reach past the picture on this screen's shape.
  MapZoomRange Zoom() const;
  float LargestSize() const;
  MapRect PictureBounds() const;
  void MeasureView();
  void ComputeBounds();
  void ClampCamera();
  void SetCameraSize(float size);
  void FireHero(const std::string& state);
  bool RoadEventDue() const;
  void RollRoadEvent();
  void RefuseWalk();
  // Answers the remembered creature, if it is not busy crying already.
  void ClickCreature();
  void ShowCurrentPoint();
  void OutlinesOff();
  bool PointShown(int num) const;
  bool NameNames(int num, bool gate) const;
  void SetCaption(engine::Text* text, const std::string& key);
  // Lets the triggers learn where the hero was put, without offering anything:
  // only walking into a place offers it.
  void SettleTriggers();
  void OnHeroEnter(const engine::Collider2D& other);
  void OnHeroExit(const engine::Collider2D& other);

  // Per frame.
  bool PinchZoom();
  void PadZoom();
  bool Drag();
  bool PadNavigation();
  void KeyChoice();
  void Click();
  void SelectForKeys(engine::Node* control);
  engine::Routine SelectAtEndOfFrame(engine::Node* control);
  void MeasureViewSize();
  void ChooseNearest(engine::Vec2 direction);
  void Pointing();
  engine::InputVector PointerWindow() const;
  bool PointerOverInterface() const;

  engine::Routine CameraReturn();
  engine::Routine ArrivalWait();
  engine::Routine AnnounceOpenedPaths();

  engine::Camera _camera;
  engine::PhysicsWorld2D _physics;
  std::vector<std::unique_ptr<Trigger>> _triggers;
  engine::Collider2D* _heroCollider = nullptr;
  RouteSearch _search;
  HeroWalk _heroWalk;
  engine::RoutineHandle _walkHandle;
  MapVector _heroPosition;
  MapVector _cursorPosition;

  bool _walk = false;
  bool _isGate = false;
  int _gatePathNum = 0;
  int _oldGatePathNum = 0;
  int _oldPath = 0;
  bool _camReturn = false;
  // The camera was put at the hero before the view had its size: it goes
  // there again once the view is measured.
  bool _placeOnHero = false;

  engine::InputVector _mousePos;
  engine::InputVector _oldMousePos;
  bool _dragging = false;
  // A mouse press that has moved too far to be a click any more.
  bool _mouseDragged = false;
  bool _pressing = false;
  bool _pressOverInterface = false;
  engine::Vec2 _pressPos;
  float _zoomValue = 0.01f;
  bool _enterNewMap = false;
  int _newPath = 0;
  int _selectedPathNum = 0;
  int _currentPathNum = 0;
  bool _currentIsGate = false;
  bool _isGateSelected = false;
  bool _roadRandomEvent = false;
  // The creature under the pad's cursor, clicked by the next submit.
  MapAnimObjectScript* _animObjectScript = nullptr;
  // The last choice came from the keys: the pointer leaves it alone until it moves.
  bool _keyChoice = false;
  // The walk under way was ordered by the keys: its arrival selects the confirm button.
  bool _keySent = false;
  bool _navigateHeld = false;
  // Triggers settling after the hero was put somewhere: nothing is offered.
  bool _quietTriggers = false;
  bool _settleTriggers = false;
  engine::InputVector _keyChoicePointer;
  float _cameraDistanceDefaultX = 0;
  float _cameraDistanceDefaultY = 0;
  float _mapMinPosX = 0, _mapMaxPosX = 0, _mapMinPosY = 0, _mapMaxPosY = 0;
};

}  // namespace quenwick
