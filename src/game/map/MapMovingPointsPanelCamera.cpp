// Looking round the moving-points map: the camera's bounds at each zoom, the
// pinch, wheel and trigger zoom, the drag, the pad's cursor and sticks, the
// keys' choice of a place, and the fixed-step pointing at what lies under the
// pointer or the cursor.
#include <algorithm>
#include <cmath>

#include "core/save/SaveLoadScript.h"
#include "core/state/GameManager.h"
#include "engine/app/Time.h"
#include "engine/input/InputSystem.h"
#include "engine/scene/Node.h"
#include "engine/ui/EventSystem.h"
#include "game/map/MapAnimObjectScript.h"
#include "game/map/MapMovingPointsPanel.h"
#include "game/map/MapPoint.h"
#include "game/shell/GameCanvas.h"
#include "game/shell/QuenwickInputSystem.h"
#include "game/shell/SelectOnInput.h"
#include "game/shell/UIManager.h"

namespace quenwick {

namespace {
// A mouse press that moves further than this (view units) drags instead of clicking.
constexpr float CLICK_SLOP = 12.0f;
// How far off the pressed direction a place may lie to be the next one the keys reach.
constexpr float KEY_CHOICE_COS = 0.35f;

engine::InputDevices* Devices(const GameCanvas* canvas) {
  if (canvas != nullptr && canvas->Devices != nullptr) return canvas->Devices;
  engine::InputSystem* input = engine::InputSystem::Current();
  return input != nullptr ? &input->Devices : nullptr;
}

void Show(engine::Node* node, bool shown) {
  if (node != nullptr) node->SetActive(shown);
}

bool Shown(const engine::Node* node) { return node != nullptr && node->ActiveSelf(); }

float Length(engine::Vec2 v) { return std::sqrt(v.X * v.X + v.Y * v.Y); }

float ScreenRatioXInverted() {
  return GameManager::ScreenRatioXInverted > 0.0f ? GameManager::ScreenRatioXInverted : 1.0f;
}
}  // namespace

void MapMovingPointsPanel::MeasureView() {
  if (Map != nullptr) {
    const engine::RectF local = Map->Layout().Local;
    if (local.W > 0 && local.H > 0) _camera.ScreenSize = {local.W, local.H};
  }
  const engine::Vec2 half = _camera.HalfExtents();
  _cameraDistanceDefaultX = half.X;
  _cameraDistanceDefaultY = half.Y;
}

void MapMovingPointsPanel::ComputeBounds() {
  const int m = SaveLoadScript::Nodes ? SaveLoadScript::Nodes->CurrentMapNum : 0;
  const MapRect range = m >= 0 && m < static_cast<int>(MapRange.size()) ? MapRange[m] : MapRect{};
  engine::Vec2 origin;
  if (m >= 0 && m < static_cast<int>(Maps.size()) && Maps[m] != nullptr) {
    origin = {Maps[m]->Rect.AnchoredPosition.X / PixelsPerUnit, -Maps[m]->Rect.AnchoredPosition.Y / PixelsPerUnit};
  }
  const engine::Vec2 half = _camera.HalfExtents();
  _mapMinPosX = std::clamp(half.X - _cameraDistanceDefaultX + range.X + origin.X, -50.0f, 0.0f);
  _mapMaxPosX = std::clamp(_cameraDistanceDefaultX - half.X + range.Width + origin.X, 0.0f, 50.0f);
  _mapMinPosY = std::clamp(half.Y - _cameraDistanceDefaultY + range.Y + origin.Y, -50.0f, 0.0f);
  _mapMaxPosY = std::clamp(_cameraDistanceDefaultY - half.Y + range.Height + origin.Y, 0.0f, 50.0f);
}

namespace {
// The part of [low, high] that keeps a view of half size `half` on the
// picture's span [from, from + length]; the span's middle when the view is
// as wide as the picture.
std::pair<float, float> OnPicture(float low, float high, float from, float length, float half) {
  if (length <= 0) return {low, high};
  const float least = from + half, most = from + length - half;
  if (least >= most) return {from + length / 2, from + length / 2};
  low = std::clamp(low, least, most);
  high = std::clamp(high, least, most);
  return {low, std::max(low, high)};
}
}  // namespace

float MapMovingPointsPanel::MapMinPosX() const {
  const MapRect picture = PictureBounds();
  return OnPicture(_mapMinPosX * ScreenRatioXInverted(), _mapMaxPosX * ScreenRatioXInverted(), picture.X, picture.Width,
                   _camera.HalfExtents().X)
      .first;
}
float MapMovingPointsPanel::MapMaxPosX() const {
  const MapRect picture = PictureBounds();
  return OnPicture(_mapMinPosX * ScreenRatioXInverted(), _mapMaxPosX * ScreenRatioXInverted(), picture.X, picture.Width,
                   _camera.HalfExtents().X)
      .second;
}
float MapMovingPointsPanel::MapMinPosY() const {
  const MapRect picture = PictureBounds();
  return OnPicture(_mapMinPosY, _mapMaxPosY, picture.Y, picture.Height, _camera.HalfExtents().Y).first;
}
float MapMovingPointsPanel::MapMaxPosY() const {
  const MapRect picture = PictureBounds();
  return OnPicture(_mapMinPosY, _mapMaxPosY, picture.Y, picture.Height, _camera.HalfExtents().Y).second;
}
float MapMovingPointsPanel::NewCamPosX(float x) const { return std::clamp(x, MapMinPosX(), MapMaxPosX()); }
float MapMovingPointsPanel::NewCamPosY(float y) const { return std::clamp(y, MapMinPosY(), MapMaxPosY()); }

void MapMovingPointsPanel::ClampCamera() {
  _camera.Position = {NewCamPosX(_camera.Position.X), NewCamPosY(_camera.Position.Y)};
}

void MapMovingPointsPanel::SetCameraSize(float size) {
  const MapZoomRange zoom = Zoom();
  const float clamped = std::clamp(size, zoom.X, zoom.Z);
  if (clamped != _camera.OrthographicSize) {
    _camera.OrthographicSize = clamped;
    ComputeBounds();
  }
  ClampCamera();
}

engine::Vec2 MapMovingPointsPanel::PointerToView(engine::Vec2 window) const {
  if (Map == nullptr) return window;
  const engine::RectF local = Map->Layout().Local;
  return Map->ScreenToLocal(window) - local.Min();
}

engine::Vec2 MapMovingPointsPanel::WorldToWindow(MapVector world) const {
  const engine::Vec2 view = _camera.WorldToScreenPoint({world.X, world.Y});
  if (Map == nullptr) return view;
  return Map->Layout().ToScreen.Apply(view + Map->Layout().Local.Min());
}

void MapMovingPointsPanel::SetCursorPosition(MapVector position) {
  _cursorPosition = position;
  if (GamepadCursor != nullptr)
    GamepadCursor->Rect.AnchoredPosition = {position.X * PixelsPerUnit, -position.Y * PixelsPerUnit};
}

engine::InputVector MapMovingPointsPanel::PointerWindow() const {
  QuenwickInputSystem* controls = Canvas != nullptr ? Canvas->GetNewInput() : nullptr;
  return controls != nullptr ? controls->UI().Point().ReadVector() : engine::InputVector{};
}

bool MapMovingPointsPanel::PointerOverInterface() const {
  auto* events = engine::EventSystem::Current();
  if (events == nullptr) return false;
  const engine::Vec2 at =
      Shown(GamepadCursor) ? WorldToWindow(_cursorPosition) : engine::Vec2{_mousePos.X, _mousePos.Y};
  return events->HitTest(at) != nullptr;
}

void MapMovingPointsPanel::LateUpdate() {
  // The camera is the world node's place and scale: the map and all on it
  // are drawn in map pixels, seen through the camera.
  MeasureViewSize();
  if (World == nullptr) return;
  const float unitsToView = _camera.ScreenSize.Y / (2.0f * _camera.OrthographicSize);
  World->Rect.AnchorMin = World->Rect.AnchorMax = World->Rect.Pivot = {0.5f, 0.5f};
  World->Rect.Size = {0, 0};
  World->Rect.AnchoredPosition = {-_camera.Position.X * unitsToView, _camera.Position.Y * unitsToView};
  World->Rect.LocalScale = {unitsToView / PixelsPerUnit, unitsToView / PixelsPerUnit};
}

void MapMovingPointsPanel::MeasureViewSize() {
  if (Map == nullptr) return;
  const engine::RectF local = Map->Layout().Local;
  if (local.W > 0 && local.H > 0 && !(engine::Vec2{local.W, local.H} == _camera.ScreenSize)) {
    // The window changed shape: the view is measured again at the zoom the map opened at.
    const float size = _camera.OrthographicSize;
    _camera.ScreenSize = {local.W, local.H};
    _camera.OrthographicSize = Zoom().Y;
    MeasureView();
    _camera.OrthographicSize = size;
    ComputeBounds();
    ClampCamera();
    // A map opened before its view was laid out was placed by the bounds of
    // another shape: at 4:3 the hero stood against the screen's edge.
    if (_placeOnHero) _camera.Position = {NewCamPosX(_heroPosition.X), NewCamPosY(_heroPosition.Y)};
  }
  if (local.W > 0 && local.H > 0) _placeOnHero = false;
}

void MapMovingPointsPanel::Update() {
  if (GameManager::GameState != States::Map || Canvas == nullptr || Canvas->GetNewInput() == nullptr) return;
  const bool pad = SelectOnInput::IsGamepadInterface;
  if (!pad && !_walk && PinchZoom()) return;
  Show(GamepadCursor, pad && !_walk);
  if (!_walk) PadZoom();
  if (Drag()) return;
  if (pad && !_walk && PadNavigation()) return;
  _dragging = false;
  if (!_walk) KeyChoice();
  Click();
}

bool MapMovingPointsPanel::PinchZoom() {
  engine::InputDevices* devices = Devices(Canvas);
  if (devices == nullptr || !devices->Touchscreen.Connected) return false;
  const auto& touches = devices->Touchscreen.Touches;
  if (!touches[0].InProgress || !touches[1].InProgress || touches[2].InProgress) return false;
  _zoomValue = PINCH_ZOOM;
  auto view = [this](engine::InputVector p) { return PointerToView({p.X, p.Y}); };
  const engine::Vec2 first = view(touches[0].Position), second = view(touches[1].Position);
  const engine::Vec2 firstBefore =
      view({touches[0].Position.X - touches[0].Delta.X, touches[0].Position.Y - touches[0].Delta.Y});
  const engine::Vec2 secondBefore =
      view({touches[1].Position.X - touches[1].Delta.X, touches[1].Position.Y - touches[1].Delta.Y});
  const float previous = Length(firstBefore - secondBefore);
  const float current = Length(first - second);
  SetCameraSize(_camera.OrthographicSize + (previous - current) * _zoomValue);
  _dragging = false;
  return true;
}

void MapMovingPointsPanel::PadZoom() {
  auto ui = Canvas->GetNewInput()->UI();
  // The wheel zooms for mouse players too: without it they could not see
  // more than the opening view of a map.
  float z = ui.ScrollWheel().ReadVector().Y * WHEEL_ZOOM;
  if (z == 0.0f && SelectOnInput::IsGamepadInterface) {
    if (ui.GamepadLT().IsPressed()) {
      z = -ZOOM_SPEED_GAMEPAD;
    } else if (ui.GamepadRT().IsPressed()) {
      z = ZOOM_SPEED_GAMEPAD;
    }
  }
  if (z == 0.0f) return;
  SetCameraSize(_camera.OrthographicSize - z);
}

bool MapMovingPointsPanel::Drag() {
  engine::InputDevices* devices = Devices(Canvas);
  if (devices == nullptr) return false;
  const auto& touches = devices->Touchscreen.Touches;
  const bool oneTouch = devices->Touchscreen.Connected && touches[0].InProgress && !touches[1].InProgress;
  const bool pen = devices->Pen.Connected && devices->Pen.Tip.Down && devices->Pen.Pressure > 0.0f;
  const auto& buttons = devices->Mouse.Buttons;
  const bool right = buttons[static_cast<std::size_t>(engine::MouseButton::Right)].Down;
  const bool left = buttons[static_cast<std::size_t>(engine::MouseButton::Left)].Down;
  const engine::InputVector window = PointerWindow();
  const engine::Vec2 pointer = PointerToView({window.X, window.Y});

  // A press that moves off its place is a drag, not a click: the left button
  // drags only from then on, so a click on a point stays a click.
  const bool pressing = left || oneTouch || pen;
  if (pressing && !_pressing) {
    _pressPos = pointer;
    _pressOverInterface = PointerOverInterface();
    _mouseDragged = false;
  }
  _pressing = pressing;
  if (pressing && Length(pointer - _pressPos) > CLICK_SLOP) _mouseDragged = true;

  if (_walk) return false;
  const bool mouseDrag = right || (left && _mouseDragged && !_pressOverInterface);
  if (!oneTouch && !pen && !mouseDrag) return false;
  if (!_dragging) {
    _oldMousePos = {pointer.X, pointer.Y};
    _dragging = true;
  }
  const float scale = CAMERA_DRAG * _camera.OrthographicSize / BASE_ORTHOGRAPHIC_SIZE;
  // Window y runs down, world y up: the map follows the hand both ways.
  _camera.Position.X =
      std::clamp(_camera.Position.X + (_oldMousePos.X - pointer.X) * scale, MapMinPosX(), MapMaxPosX());
  _camera.Position.Y =
      std::clamp(_camera.Position.Y + (pointer.Y - _oldMousePos.Y) * scale, MapMinPosY(), MapMaxPosY());
  _oldMousePos = {pointer.X, pointer.Y};
  return true;
}

bool MapMovingPointsPanel::PadNavigation() {
  auto ui = Canvas->GetNewInput()->UI();
  const engine::InputVector v = ui.MapCursorNavigate().ReadVector();
  const engine::InputVector w = ui.MapNavigate().ReadVector();
  if (v.Magnitude() <= 0.0f && w.Magnitude() <= 0.0f) return false;
  const float speed = _camera.OrthographicSize / BASE_ORTHOGRAPHIC_SIZE;
  int ex = 0, ey = 0;
  // The cursor takes over from a place stepped to with the d-pad.
  if (v.Magnitude() > 0.0f) _keyChoice = false;
  if (Shown(GamepadCursor)) {
    MapVector next = _cursorPosition + MapVector{v.X, v.Y} * (CURSOR_SPEED_GAMEPAD * speed);
    const engine::Vec2 viewport = _camera.WorldToViewportPoint({next.X, next.Y});
    if (viewport.X < 0.0f || viewport.X > 1.0f) {
      ex = viewport.X < 0.0f ? -1 : 1;
      next.X = _cursorPosition.X;
    }
    if (viewport.Y < 0.0f || viewport.Y > 1.0f) {
      ey = viewport.Y < 0.0f ? -1 : 1;
      next.Y = _cursorPosition.Y;
    }
    SetCursorPosition(next);
  }
  const float push = CAMERA_DRAG_GAMEPAD * speed;
  if (w.Magnitude() > 0.0f) {
    _camera.Position.X = std::clamp(_camera.Position.X + w.X * push, MapMinPosX(), MapMaxPosX());
    _camera.Position.Y += w.Y * push;
  } else {
    if (ex == 0 && ey == 0) return true;
    _camera.Position.X = NewCamPosX(_camera.Position.X + static_cast<float>(ex) * push);
    _camera.Position.Y += static_cast<float>(ey) * push;
  }
  _camera.Position.Y = std::clamp(_camera.Position.Y, MapMinPosY(), MapMaxPosY());
  return true;
}

// A click or a tap on a point or gate sends the hero there at once; the
// name panel's button does the same for those who point first.
void MapMovingPointsPanel::Click() {
  auto ui = Canvas->GetNewInput()->UI();
  if (!ui.Click().WasReleasedThisFrame()) return;
  const bool dragged = _mouseDragged;
  _mouseDragged = false;
  if (dragged || _walk || SelectOnInput::IsGamepadInterface || _pressOverInterface) return;
  _keyChoice = false;
  _mousePos = PointerWindow();
  Pointing();
  if (_animObjectScript != nullptr) {
    ClickCreature();
    return;
  }
  if (Shown(PointNamePanel) && _newPath > 0) {
    if (Canvas != nullptr) Canvas->PlaySound(GameManager::SOUND_CLICK, GameManager::SOUND_CLICK_VOLUME);
    _keySent = false;
    PointButton(_newPath);
  }
}

// The keys choose among the places on the map: from the one named (or the
// hero), the nearest shown point or open gate that lies the pressed way.
void MapMovingPointsPanel::KeyChoice() {
  auto ui = Canvas->GetNewInput()->UI();
  const bool pad = SelectOnInput::IsGamepadInterface;
  // On a pad the left stick moves the cursor; the d-pad, with the stick at
  // rest, steps from place to place as the arrow keys do.
  if (pad && ui.MapCursorNavigate().ReadVector().Magnitude() > 0.0f) {
    _navigateHeld = true;
    return;
  }
  const engine::InputVector pressed = ui.Navigate().ReadVector();
  // One place per push: a held key does not run on across the map.
  const bool held = pressed.Magnitude() > 0.0f;
  const bool push = held && !_navigateHeld;
  _navigateHeld = held;
  if (push) ChooseNearest({pressed.X, pressed.Y});
  // The pad's submit and confirm buttons are routed by the interface stack.
  if (!pad && ui.Submit().WasPerformedThisFrame() && !GameManager::ControlBlocked && !UIManager::OpenedThisFrame()) {
    // Enter presses the button on show: go to the place chosen, or confirm
    // the one the hero stands at.
    if (Shown(SelectedPointPanel)) {
      _keyChoice = true;
      GoToPathButton();
    } else if (Shown(CurrentPointPanel)) {
      ApplyButton();
    }
  }
}

void MapMovingPointsPanel::SelectForKeys(engine::Node* control) {
  if (control == nullptr) return;
  if (auto* events = engine::EventSystem::Current()) {
    events->FirstSelected = control;
    events->SetSelected(control);
  }
  // After the frame's navigation too, which may have queued its own choice.
  StartRoutine(SelectAtEndOfFrame(control));
}

engine::Routine MapMovingPointsPanel::SelectAtEndOfFrame(engine::Node* control) {
  co_await engine::EndOfFrame{};
  if (auto* events = engine::EventSystem::Current(); events != nullptr && control->ActiveInHierarchy()) {
    events->FirstSelected = control;
    events->SetSelected(control);
  }
}

void MapMovingPointsPanel::ChooseNearest(engine::Vec2 direction) {
  MapVector from = _heroPosition;
  if (Shown(PointNamePanel) && _selectedPathNum > 0) {
    if (_isGate && _selectedPathNum <= static_cast<int>(Gates.size()) && Gates[_selectedPathNum - 1] != nullptr) {
      from = Gates[_selectedPathNum - 1]->Position;
    } else if (!_isGate && _selectedPathNum <= static_cast<int>(Points.size()) && Points[_selectedPathNum - 1]) {
      from = Points[_selectedPathNum - 1]->Position;
    }
  }
  const float length = Length(direction);
  const MapVector way{direction.X / length, direction.Y / length};
  float best = 0.0f;
  int bestNum = 0;
  bool bestGate = false;
  MapVector bestAt;
  auto consider = [&](int num, bool gate, MapVector at) {
    const MapVector offset = at - from;
    const float distance = offset.Magnitude();
    if (distance < 1e-3f) return;
    const float cosine = (offset.X * way.X + offset.Y * way.Y) / distance;
    if (cosine < KEY_CHOICE_COS) return;
    // Straight ahead counts for more than near but aside.
    const float score = distance * (2.0f - cosine);
    if (bestNum == 0 || score < best) {
      best = score;
      bestNum = num;
      bestGate = gate;
      bestAt = at;
    }
  };
  for (MapPoint* point : Points) {
    if (point != nullptr && point->GetNode()->ActiveInHierarchy()) consider(point->Num, false, point->Position);
  }
  for (MapGate* gate : Gates) {
    if (gate != nullptr && gate->Opened() && gate->GetNode()->ActiveInHierarchy())
      consider(gate->Num, true, gate->Position);
  }
  if (bestNum == 0) return;
  _isGate = bestGate;
  _newPath = bestNum;
  SetPointNamePanel(bestNum);
  _camera.Position = {NewCamPosX(bestAt.X), NewCamPosY(bestAt.Y)};
  if (SelectOnInput::IsGamepadInterface) SetCursorPosition(bestAt);
  _keyChoice = true;
  _keyChoicePointer = PointerWindow();
  if (Shown(SelectedPointPanel)) SelectForKeys(GoControl);
}

void MapMovingPointsPanel::FixedUpdate() {
  if (!_walk) SettleTriggers();
  if (GameManager::GameState != States::Map) return;
  _mousePos = PointerWindow();
  if (_walk || _dragging) return;
  if (_keyChoice) {
    // The keys' choice stands until the pointer moves.
    if (_mousePos == _keyChoicePointer || SelectOnInput::IsGamepadInterface) return;
    _keyChoice = false;
  }
  Pointing();
}

void MapMovingPointsPanel::Pointing() {
  const engine::Vec2 screen =
      Shown(GamepadCursor) ? WorldToWindow(_cursorPosition) : engine::Vec2{_mousePos.X, _mousePos.Y};
  std::vector<engine::Collider2D*> hits = _physics.CollidersUnderScreenPoint(_camera, PointerToView(screen));
  std::erase(hits, _heroCollider);
  // Creatures of the maps not shown are not there to point at.
  std::erase_if(hits, [](const engine::Collider2D* hit) {
    const auto* trigger = static_cast<const Trigger*>(hit->UserData);
    return trigger != nullptr && trigger->Creature != nullptr && !trigger->Creature->GetNode()->ActiveInHierarchy();
  });
  if (PointerOverInterface() || hits.empty()) {
    _animObjectScript = nullptr;
    _newPath = 0;
    if (Shown(PointNamePanel)) SetPointNamePanel(0);
    Show(SelectedPointPanel, false);
    ShowCurrentPoint();
    return;
  }
  const auto* trigger = static_cast<const Trigger*>(hits.front()->UserData);
  int number = 0;
  if (trigger != nullptr && trigger->Point != nullptr) {
    _isGate = false;
    number = trigger->Point->Num;
  } else if (trigger != nullptr && trigger->Gate != nullptr) {
    _isGate = true;
    number = trigger->Gate->Num;
  } else if (trigger != nullptr && trigger->Creature != nullptr) {
    // Remembered until a click, a tap or the pad's submit answers it.
    _animObjectScript = trigger->Creature;
    return;
  } else {
    _animObjectScript = nullptr;
    return;
  }
  _animObjectScript = nullptr;
  _newPath = number;
  SetPointNamePanel(number);
}

engine::Routine MapMovingPointsPanel::CameraReturn() {
  _camReturn = true;
  const engine::Vec2 start = _camera.Position;
  auto target = [this] { return engine::Vec2{NewCamPosX(_heroPosition.X), NewCamPosY(_heroPosition.Y)}; };
  const float speed = HeroSpeed() > 0.0f ? HeroSpeed() : 1.0f;
  const float duration = Length(target() - start) / speed * CAMERA_RETURN;
  float elapsed = 0.0f;
  const auto step = static_cast<float>(engine::Time::FixedDeltaTime());
  while (elapsed < duration) {
    elapsed += step;
    const float t = std::clamp(elapsed / duration, 0.0f, 1.0f);
    _camera.Position = start + (target() - start) * t;
    co_await engine::NextFixedStep{};
  }
  _camReturn = false;
}

}  // namespace quenwick
