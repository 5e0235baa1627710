// The moving-points map: opening and closing, what the pointer points at, and
// the buttons that send the hero and confirm where it stands.
#include "game/map/MapMovingPointsPanel.h"

#include <algorithm>
#include <cmath>

#include "core/content/GameEvents.h"
#include "core/log/Log.h"
#include "core/rules/GameController.h"
#include "core/rules/RandomSource.h"
#include "core/save/SaveLoadScript.h"
#include "core/state/GameManager.h"
#include "engine/anim/Animator.h"
#include "engine/input/InputAction.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/scene/Node.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"
#include "game/bindings/LocalizeBehaviour.h"
#include "game/event/ScreenRules.h"
#include "game/map/MapAnimObjectScript.h"
#include "game/map/MapPoint.h"
#include "game/shell/GameCanvas.h"
#include "game/shell/QuenwickInputSystem.h"
#include "game/shell/SelectOnInput.h"
#include "game/shell/UIManager.h"

namespace quenwick {

namespace {

NodesV2* Run() { return SaveLoadScript::Nodes.get(); }

void Show(engine::Node* node, bool shown) {
  if (node != nullptr) node->SetActive(shown);
}

bool Shown(const engine::Node* node) { return node != nullptr && node->ActiveSelf(); }

}  // namespace

// Counts from 0, while the MapNum of points and gates counts from 1, hence the + 1 wherever the
// two are compared. Without a run it is map 0.
int MapMovingPointsPanel::MapIndex() const {
  const NodesV2* run = Run();
  return run != nullptr ? run->CurrentMapNum : 0;
}

float MapMovingPointsPanel::HeroSpeed() const {
  const int m = MapIndex();
  return m >= 0 && m < static_cast<int>(MapHeroSpeed.size()) ? MapHeroSpeed[m] : 1.0f;
}

// All three sizes are cut to the largest the picture allows, so on a narrow range the opening zoom
// and the farthest zoom can become equal.
MapZoomRange MapMovingPointsPanel::Zoom() const {
  const int m = MapIndex();
  MapZoomRange zoom = m >= 0 && m < static_cast<int>(MapZoom.size()) ? MapZoom[m] : MapZoomRange{};
  const float largest = LargestSize();
  zoom.X = std::min(zoom.X, largest);
  zoom.Y = std::min(zoom.Y, largest);
  zoom.Z = std::min(zoom.Z, largest);
  return zoom;
}

// The size is a half-height, so the picture limits it by its own half-height and by its half-width
// turned into a height through the screen's shape. A 16 x 12 picture on a 1920 x 1080 screen gives
// min(6, 8 * 1080 / 1920) = 4.5. While either measure is unknown, the huge value means no limit.
float MapMovingPointsPanel::LargestSize() const {
  const MapRect picture = PictureBounds();
  const engine::Vec2 screen = _camera.ScreenSize;
  if (picture.Width <= 0 || picture.Height <= 0 || screen.X <= 0 || screen.Y <= 0) return 1e6f;
  return std::min(picture.Height / 2, picture.Width / 2 * screen.Y / screen.X);
}

MapRect MapMovingPointsPanel::PictureBounds() const {
  const int m = MapIndex();
  if (m < 0 || m >= static_cast<int>(MapPicture.size())) return {};
  MapRect picture = MapPicture[m];
  if (m < static_cast<int>(Maps.size()) && Maps[m] != nullptr) {
    // The map node's offset is in pixels and its y runs against the world's: at 100 pixels a unit,
    // an offset of (200, 100) moves the picture by +2 in x and -1 in y.
    picture.X += Maps[m]->Rect.AnchoredPosition.X / PixelsPerUnit;
    picture.Y -= Maps[m]->Rect.AnchoredPosition.Y / PixelsPerUnit;
  }
  return picture;
}

void MapMovingPointsPanel::Awake() { _zoomValue = 0.01f; }

void MapMovingPointsPanel::SettleTriggers() {
  if (!_settleTriggers) return;
  // Cleared first, so each request is worth one quiet physics step.
  _settleTriggers = false;
  _quietTriggers = true;
  _physics.Step();
  _quietTriggers = false;
}

// A text with a localizing behaviour gets the key to translate; one without it shows the key
// itself.
void MapMovingPointsPanel::SetCaption(engine::Text* text, const std::string& key) {
  if (text == nullptr) return;
  if (auto* localize = text->GetNode()->GetBehaviour<LocalizeBehaviour>()) {
    localize->Logic.SetLocalizationKey(key);
  } else {
    text->Content = key;
  }
}

void MapMovingPointsPanel::SetButtonsEnabled() {
  QuenwickInputSystem* controls = Canvas != nullptr ? Canvas->GetNewInput() : nullptr;
  if (controls == nullptr) return;
  auto ui = controls->UI();
  for (engine::InputAction* action : {&ui.RightClick(), &ui.ScrollWheel(), &ui.MapCursorNavigate(), &ui.MapNavigate()})
    action->Enable();
}

bool MapMovingPointsPanel::PointShown(int num) const {
  if (num < 1 || num > static_cast<int>(Points.size()) || Points[num - 1] == nullptr) return false;
  // Shown on the current map; asked while the screen itself wakes, when its
  // children do not count as shown in the hierarchy yet.
  const MapPoint* point = Points[num - 1];
  return point->GetNode()->ActiveSelf() && point->MapNum == MapIndex() + 1;
}

void MapMovingPointsPanel::OnEnable() {
  NodesV2* run = Run();
  // Without a run nothing is set up, not even the input actions.
  if (run == nullptr) return;
  if (Canvas != nullptr) Show(Canvas->TopUIPanel, true);
  SetButtonsEnabled();

  _walk = false;
  _camReturn = false;
  const int m = MapIndex();
  // The screen's shape first: it says how far out the map may open.
  MeasureView();
  _camera.OrthographicSize = Zoom().Y;
  // Measured again because the size has just changed; the bounds are computed from the final view.
  MeasureView();
  ComputeBounds();

  _selectedPathNum = 0;
  for (std::size_t i = 0; i < Maps.size(); ++i) Show(Maps[i], static_cast<int>(i) == m);
  for (std::size_t i = 0; i < MapBuildings.size(); ++i)
    Show(MapBuildings[i], screen::ListHas(run->MapActiveBuildings, static_cast<int32_t>(i + 1)));
  for (MapGate* gate : Gates) {
    // Gates are opened by GateNum, which both ends of a passage share, so one entry in the list
    // opens the two of them.
    if (gate != nullptr) gate->SetGate(screen::ListHas(run->OpenedGates, gate->GateNum));
  }

  Show(Map, true);
  SetHeroFigure();
  GameManager::OpenMap = false;
  GameManager::GameState = States::Map;
  Show(CurrentPointPanel, false);
  Show(SelectedPointPanel, false);
  Show(PointNamePanel, false);
  _currentPathNum = 0;
  _currentIsGate = false;
  _keyChoice = false;

  for (MapPoint* point : Points) {
    if (point != nullptr)
      Show(point->GetNode(), screen::ListHas(run->OpenedPaths, point->Num) && point->MapNum == m + 1);
  }

  // This branch leaves the hero's position, the camera and the pending event type as they are,
  // since the interrupted walk goes on with them. The other branch places the hero afresh.
  if (run->RoadEventsActive && _roadRandomEvent) {
    // Back from the road event: the hero walks on from where it stopped.
    _roadRandomEvent = false;
    _walkHandle = StartRoutine(HeroMove(true));
    Show(GamepadCursor, false);
  } else {
    // A path handed over by the story is taken once: it becomes the last path and is zeroed, so
    // the next opening does not apply it again.
    if (run->NewMapPath > 0) {
      run->LastPath = run->NewMapPath;
      run->NewMapPath = 0;
    }
    // ApplyButton has already put the far gate's number in _oldGatePathNum, so the hero comes out
    // at that end of the passage.
    if (_enterNewMap) {
      _enterNewMap = false;
      MapGate* gate = _oldGatePathNum >= 1 && _oldGatePathNum <= static_cast<int>(Gates.size())
                          ? Gates[_oldGatePathNum - 1]
                          : nullptr;
      if (gate != nullptr) {
        SetHeroPosition(gate->Position);
        if (gate->Opened()) {
          SetCaption(CurrentPointNameText, "GATE_" + std::to_string(gate->Num));
          _currentIsGate = true;
          _currentPathNum = gate->Num;
          Show(CurrentPointPanel, true);
        }
      }
    } else {
      _isGate = _isGateSelected = false;
      // Zero in _oldGatePathNum means the hero stands at a point, not at a gate; the checks in
      // SetPointNamePanel and PointButton rest on that.
      _gatePathNum = _oldGatePathNum = 0;
      const int last = run->LastPath;
      MapPoint* point = last >= 1 && last <= static_cast<int>(Points.size()) ? Points[last - 1] : nullptr;
      // A last path that lies on another map cannot place the hero here, so the map's start node
      // is used.
      if (point != nullptr && point->MapNum == m + 1) {
        SetHeroPosition(point->Position);
      } else if (m < static_cast<int>(MapStartPoint.size()) && MapStartPoint[m] != nullptr) {
        SetHeroPosition(MapStartPoint[m]->Position);
      }
      // Confirming is offered only at a point that is really shown, not at the start node or at a
      // closed path.
      if (PointShown(last)) {
        _currentPathNum = last;
        SetCaption(CurrentPointNameText, "PATH_" + std::to_string(last));
        Show(CurrentPointPanel, true);
      }
    }
    FireHero("Idle");
    _camera.Position = {NewCamPosX(_heroPosition.X), NewCamPosY(_heroPosition.Y)};
    _placeOnHero = true;
    // RollRoadEvent refuses to roll while the type is not 0, so clearing it here lets the next
    // walk have an event.
    GameManager::RandomEventsType = 0;
    GameManager::RandomEventsCount = 0;
    SetCursorPosition(_heroPosition);
    Show(GamepadCursor, SelectOnInput::IsGamepadInterface);
  }
  // The hero stands where it was put: the triggers learn it without acting,
  // once the places on the map are awake too.
  _settleTriggers = true;

  GameManager::GameState = States::Map;
  if (!GameManager::OpenedPaths.empty() || !GameManager::ClosedPaths.empty()) StartRoutine(AnnounceOpenedPaths());
}

engine::Routine MapMovingPointsPanel::AnnounceOpenedPaths() {
  // Waits for one fixed step, so the announcement comes after the rest of the opening is done.
  co_await engine::NextFixedStep{};
  if (Canvas != nullptr) Canvas->OpenedPathsSetNewOpenedPaths();
}

// Undoes what OnEnable switched on: the top panel, the four map actions and the map itself. The
// remembered creature is dropped so that a later press cannot answer for it.
void MapMovingPointsPanel::OnDisable() {
  if (Canvas != nullptr) Show(Canvas->TopUIPanel, false);
  QuenwickInputSystem* controls = Canvas != nullptr ? Canvas->GetNewInput() : nullptr;
  if (controls != nullptr) {
    auto ui = controls->UI();
    for (engine::InputAction* action :
         {&ui.RightClick(), &ui.ScrollWheel(), &ui.MapCursorNavigate(), &ui.MapNavigate()})
      action->Disable();
  }
  Show(Map, false);
  _dragging = false;
  _animObjectScript = nullptr;
  GameManager::MenuClosing = true;
}

bool MapMovingPointsPanel::NameNames(int num, bool gate) const {
  // Number and kind must both match, since gate 1 and point 1 are different places.
  return Shown(CurrentPointPanel) && _currentPathNum == num && _currentIsGate == gate;
}

void MapMovingPointsPanel::OutlinesOff() {
  for (MapPoint* point : Points) {
    if (point != nullptr) point->UpdateOutline(false);
  }
  for (MapGate* gate : Gates) {
    if (gate != nullptr) gate->UpdateOutline(false);
  }
}

void MapMovingPointsPanel::ShowCurrentPoint() {
  if (_currentPathNum != 0) Show(CurrentPointPanel, true);
}

// Shows the name of place num, or hides the name when there is nothing to offer. Whether num is a
// gate is read from _isGate, which must be right before the call. With the hero at point 3, point
// 4 and gate 3 are named but point 3 is not; with the hero at gate 2, point 2 is named but gate 2
// is not.
void MapMovingPointsPanel::SetPointNamePanel(int num) {
  const NodesV2* run = Run();
  const int last = run != nullptr ? run->LastPath : 0;
  const bool g = _isGate;
  const int o = _oldGatePathNum;
  // Another point while the hero stands at a point, any gate while it stands
  // at a point, anything but its own gate while it stands at one. Points and
  // gates are numbered apart: a point that shares its number with the hero's
  // gate is still another place.
  const bool showName = num > 0 && ((!g && o <= 0 && num != last) || (g && o <= 0) || (o > 0 && !(g && num == o)));
  if (showName) {
    _selectedPathNum = num;
    MapGate* gate = g && num <= static_cast<int>(Gates.size()) ? Gates[num - 1] : nullptr;
    if (g && (gate == nullptr || !gate->Opened())) return;
    // If the confirm panel already names this very place, it stays up rather than giving way to
    // the panel that sends the hero.
    if (!NameNames(num, g)) {
      Show(SelectedPointPanel, true);
      Show(CurrentPointPanel, false);
    }
    OutlinesOff();
    SetCaption(PointNameText, (g ? "GATE_" : "PATH_") + std::to_string(num));
    if (g) {
      gate->UpdateOutline(true);
    } else if (num <= static_cast<int>(Points.size()) && Points[num - 1] != nullptr) {
      Points[num - 1]->UpdateOutline(true);
    }
    Show(PointNamePanel, true);
    return;
  }
  // Nothing to offer any more: the name goes, and the confirm panel for the hero's own place comes
  // back if it has one.
  if (Shown(PointNamePanel)) {
    OutlinesOff();
    Show(PointNamePanel, false);
    Show(SelectedPointPanel, false);
    ShowCurrentPoint();
    _selectedPathNum = 0;
  }
}

void MapMovingPointsPanel::ClickCreature() {
  MapAnimObjectScript* creature = _animObjectScript;
  // Forgotten before anything else, so one press answers one creature. A creature still crying has
  // its collider off and is passed over below.
  _animObjectScript = nullptr;
  // The press that woke it must not also send the hero.
  if (QuenwickInputSystem* controls = Canvas != nullptr ? Canvas->GetNewInput() : nullptr) {
    engine::InputAction& click = controls->UI().Click();
    if (click.Enabled()) {
      click.Disable();
      click.Enable();
    }
  }
  if (creature != nullptr && creature->Collider != nullptr && creature->Collider->Enabled) creature->ClickObject();
}

// Sends the hero to place num, or to the selected place when num is -1. A remembered creature
// takes the press first, and without a name on show there is nothing to go to. The kind of the
// place comes from _isGate, as in SetPointNamePanel.
void MapMovingPointsPanel::PointButton(int num) {
  NodesV2* run = Run();
  if (run == nullptr) return;
  if (_animObjectScript != nullptr) {
    ClickCreature();
    return;
  }
  if (!Shown(PointNamePanel)) return;
  Show(SelectedPointPanel, false);
  if (num == -1) num = _selectedPathNum;
  Show(GamepadCursor, false);
  // One walk at a time: an order given on the way is dropped, not queued.
  if (_walk) return;
  // LastPath keeps its value while the hero visits a gate. With LastPath 3 and the hero at point
  // 3, point 3 is refused; with the hero at gate 2, point 3 is a real walk back and goes through.
  const bool g = _isGate;
  const int o = _oldGatePathNum;
  // The hero's own point, or the gate it was sent to last, is no walk. The
  // gate number is only compared with gates: point 1 is not gate 1.
  if ((g || o > 0 || num == run->LastPath) && ((o <= 0 && !g) || (g && num == _gatePathNum))) return;
  // Reached with 0 when -1 was passed and no place is selected.
  if (num <= 0) return;

  OutlinesOff();
  Show(CurrentPointPanel, false);
  Show(PointNamePanel, false);
  // Kept before the point branch below overwrites LastPath.
  _oldPath = run->LastPath;
  if (g) {
    // Going to a gate leaves LastPath alone, because only a point chooses a path of the story.
    _isGateSelected = true;
    _gatePathNum = num;
    _currentPathNum = num;
    _currentIsGate = true;
    SetCaption(CurrentPointNameText, "GATE_" + std::to_string(num));
  } else {
    _isGateSelected = false;
    run->LastPath = num;
    _currentPathNum = num;
    _gatePathNum = 0;
    _currentIsGate = false;
    SetCaption(CurrentPointNameText, "PATH_" + std::to_string(num));
  }
  // Rolled before the walk is started, so whether an event waits on the road is settled before
  // HeroMove begins.
  RollRoadEvent();
  const engine::Vec2 target{NewCamPosX(_heroPosition.X), NewCamPosY(_heroPosition.Y)};
  // The target is the hero's position held within the camera's bounds; a camera already there
  // needs no return.
  if (!(_camera.Position == target)) StartRoutine(CameraReturn());
  _walkHandle = StartRoutine(HeroMove(false));
}

// Decides whether this walk meets a road event. The run must exist, which PointButton has checked.
// An event already pending, or a map without an event type, ends it before a random number is
// drawn.
void MapMovingPointsPanel::RollRoadEvent() {
  NodesV2* run = Run();
  if (!run->RoadEventsActive || _roadRandomEvent || GameManager::RandomEventsType != 0) return;
  if (!run->MapRandomEventTypeNum) return;
  const auto entry = run->MapRandomEventTypeNum->find(run->CurrentMapNum);
  if (entry == run->MapRandomEventTypeNum->end()) return;
  const int type = entry->second;
  const float r = RandomSource::Current().Value();
  // With a chance of 20, a draw of 0.15 gives 15 and goes on, while 0.35 gives 35 and ends here.
  if (r * 100.0f > GameManager::RoadRandomEventChance) return;
  bool unfinished = false;
  if (GameManager::GameEventsText) {
    for (const auto& [num, event] : *GameManager::GameEventsText) {
      // One unfinished event of the map's type is enough; which one is played is not chosen here.
      if (event && event->EventType == type && !screen::ListHas(run->FinishedRandomEvents, num)) {
        unfinished = true;
        break;
      }
    }
  }
  if (!unfinished) return;
  _roadRandomEvent = true;
  GameManager::RandomEventsType = type;
  GameManager::RandomEventsCount = 1;
}

void MapMovingPointsPanel::GoToPathButton() {
  if (!Shown(SelectedPointPanel)) return;
  if (Canvas != nullptr) Canvas->PlaySound(GameManager::SOUND_CLICK, GameManager::SOUND_CLICK_VOLUME);
  if (Shown(PointNamePanel) && _newPath > 0) {
    // Noted before the walk starts, since the arrival uses it to decide whether to select the
    // confirm button for the keys.
    _keySent = _keyChoice;
    PointButton(_newPath);
  }
}

// Confirms where the hero stands. At a gate it moves the run to the other map and returns; at a
// point it saves the run and starts the event screen for that path.
void MapMovingPointsPanel::ApplyButton() {
  NodesV2* run = Run();
  // Until the other map is shown the hero is still crossing: Return reaches
  // both the framed button and the map's own keys, and a second crossing in
  // the dark would lead straight back.
  if (run == nullptr || !Shown(CurrentPointPanel) || _enterNewMap) return;
  if (Canvas != nullptr) Canvas->PlaySound(GameManager::SOUND_CLICK, GameManager::SOUND_CLICK_VOLUME);
  GameManager::IsCheckpoint = false;
  if (_oldGatePathNum > 0) {
    const MapGate* here = _oldGatePathNum <= static_cast<int>(Gates.size()) ? Gates[_oldGatePathNum - 1] : nullptr;
    const MapGate* pair = nullptr;
    for (const MapGate* gate : Gates) {
      // The other end has the same GateNum but its own Num: from gate 1 of passage 1, gate 2 of
      // passage 1 is the match.
      if (here != nullptr && gate != nullptr && gate->Num != here->Num && gate->GateNum == here->GateNum) {
        pair = gate;
        break;
      }
    }
    // A passage needs its other end; without one the gate leads nowhere.
    if (pair == nullptr) {
      Log::Error("У прохода ворот " + std::to_string(_oldGatePathNum) + " нет вторых ворот");
      return;
    }
    // Set only once the pair is known. It blocks a second press and tells the next OnEnable to
    // place the hero at the gate stored below.
    _enterNewMap = true;
    _oldGatePathNum = pair->Num;
    // From a number counted from 1 to an index counted from 0: a gate with MapNum 3 leads to map
    // index 2.
    run->CurrentMapNum = pair->MapNum - 1;
    if (Canvas != nullptr) Canvas->Fades.DarknessNewMap();
    return;
  }
  _enterNewMap = false;
  // Saved before the settings are reset, so the save holds the run with the chosen point as its
  // last path.
  SaveLoadScript::SaveGame(SaveLoadScript::Nodes, false);
  if (Canvas != nullptr) {
    UIManager::CloseInterface(Canvas->MainMenuPanel);
    UIManager::CloseInterface(GetNode());
    Canvas->OpenInterface(GameHost::Screen::EventScreen);
  }
  GameController::ResetSettings(true, 0);
  // Set last, after this panel has been closed and the event screen opened.
  GameManager::GameState = States::Game;
}

void MapMovingPointsPanel::SetAllOpenedPathsButton() {
  if (Canvas != nullptr) Canvas->OpenedPathsSetAllOpenedPaths();
}

}  // namespace quenwick
