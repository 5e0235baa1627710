// The hero on the moving-points map: the route search from where it stands,
// the walk along the route one fixed step at a time, the figures road points
// give it, and what it walks into.
#include <cmath>
#include <string>

#include "core/log/Log.h"
#include "core/save/SaveLoadScript.h"
#include "core/state/GameManager.h"
#include "engine/anim/Animator.h"
#include "engine/app/Time.h"
#include "engine/scene/Node.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "game/map/MapAnimObjectScript.h"
#include "game/map/MapMovingPointsPanel.h"
#include "game/map/MapPoint.h"
#include "game/shell/GameCanvas.h"
#include "game/shell/SelectOnInput.h"

namespace quenwick {

namespace {
// The hero's trigger is a small disc at its feet; points and gates catch it
// in discs and boxes about their pictures, figure road points in small discs.
constexpr float HERO_RADIUS = 0.05f;
// Lifted by 0.48, this disc reaches from 0.12 below the point's place to 1.08 above it, so the
// hero's own disc already overlaps it some way before the hero stands on the place.
constexpr float POINT_RADIUS = 0.6f;
// Together with the hero's 0.05 this catches within 0.13 of the road point, so the figure changes
// on the spot and not at a distance.
constexpr float ROAD_POINT_RADIUS = 0.08f;
// A creature's picture stands on its foot; the catch sits over its body.
constexpr float CREATURE_RADIUS = 0.5f;
// The lift equals the radius, so the disc's lowest edge just touches the creature's foot.
constexpr engine::Vec2 CREATURE_LIFT{0.0f, 0.5f};
constexpr engine::Vec2 GATE_SIZE{1.4f, 1.8f};
// The pictures stand on their place: the colliders sit over the pictures.
constexpr engine::Vec2 POINT_LIFT{0.0f, 0.48f}, GATE_LIFT{0.0f, 0.93f};
}  // namespace

// Each collider carries a raw Trigger pointer in UserData, which Pointing and the hero's enter and
// exit handlers cast back; one of its fields tells what was hit. _triggers owns these objects and
// must keep them for as long as the colliders can be hit. Growing the vector moves only the
// unique_ptrs, so the raw pointers stay good.
void MapMovingPointsPanel::BuildColliders() {
  auto add = [this](engine::Collider2D shape, MapVector at, std::unique_ptr<Trigger> trigger) {
    shape.Position = {at.X, at.Y};
    // Taken before the move below, which leaves the local pointer empty.
    shape.UserData = trigger.get();
    _triggers.push_back(std::move(trigger));
    return _physics.Add(std::move(shape));
  };
  // Points, then gates: the first hit under the pointer wins.
  for (MapPoint* point : Points) {
    if (point == nullptr) continue;
    auto trigger = std::make_unique<Trigger>();
    trigger->Point = point;
    engine::Collider2D shape = engine::Collider2D::Circle(POINT_RADIUS);
    shape.Offset = POINT_LIFT;
    point->Collider = add(std::move(shape), point->Position, std::move(trigger));
    point->Collider->Name = "Point_" + std::to_string(point->Num);
    // A snapshot of the node's state at building time: a point hidden now starts with its collider
    // off.
    point->Collider->Enabled = point->GetNode()->ActiveInHierarchy();
  }
  for (MapGate* gate : Gates) {
    if (gate == nullptr) continue;
    auto trigger = std::make_unique<Trigger>();
    trigger->Gate = gate;
    engine::Collider2D shape = engine::Collider2D::Box(GATE_SIZE);
    shape.Offset = GATE_LIFT;
    gate->Collider = add(std::move(shape), gate->Position, std::move(trigger));
    gate->Collider->Name = "Gate_" + std::to_string(gate->Num);
    gate->Collider->Enabled = gate->GetNode()->ActiveInHierarchy();
  }
  for (const RoadPoint& road : RoadNetwork) {
    // Only road points that give the hero a figure need to notice it; the others serve the route
    // search alone.
    if (road.NewFigureNum <= 0) continue;
    auto trigger = std::make_unique<Trigger>();
    // The address of the element itself is kept, so RoadNetwork must not be refilled or resized
    // while these colliders are in use.
    trigger->Road = &road;
    add(engine::Collider2D::Circle(ROAD_POINT_RADIUS), road.Position, std::move(trigger))->Name = "RoadPoint";
  }
  for (MapAnimObjectScript* creature : Creatures) {
    if (creature == nullptr) continue;
    auto trigger = std::make_unique<Trigger>();
    trigger->Creature = creature;
    engine::Collider2D shape = engine::Collider2D::Circle(CREATURE_RADIUS);
    shape.Offset = CREATURE_LIFT;
    creature->Collider = add(std::move(shape), creature->Position, std::move(trigger));
    creature->Collider->Name = "Creature_" + std::to_string(creature->AnimalNum);
  }
  engine::Collider2D hero = engine::Collider2D::Circle(HERO_RADIUS);
  hero.Name = "Hero";
  hero.Moving = true;
  hero.Position = {_heroPosition.X, _heroPosition.Y};
  hero.OnTriggerEnter = [this](engine::Collider2D&, engine::Collider2D& other) { OnHeroEnter(other); };
  hero.OnTriggerExit = [this](engine::Collider2D&, engine::Collider2D& other) { OnHeroExit(other); };
  // Kept so that SetHeroPosition can move the disc and Pointing can leave it out of the hits.
  _heroCollider = _physics.Add(std::move(hero));
}

// The one place that keeps the logical position, the collider and the picture together. World y
// runs up and the node's y down, hence the minus: at 100 pixels a unit, (2, 3) puts the picture at
// (200, -300). Triggers are not tested here; HeroMove steps the physics afterwards.
void MapMovingPointsPanel::SetHeroPosition(MapVector position) {
  _heroPosition = position;
  if (_heroCollider != nullptr) _heroCollider->Position = {position.X, position.Y};
  if (Hero != nullptr) Hero->Rect.AnchoredPosition = {position.X * PixelsPerUnit, -position.Y * PixelsPerUnit};
}

// The animator's trigger is the state with the figure's number joined on: "Walk" with figure 2
// fires "Walk2".
void MapMovingPointsPanel::FireHero(const std::string& state) {
  const NodesV2* run = SaveLoadScript::Nodes.get();
  if (HeroAnimator != nullptr && run != nullptr) HeroAnimator->SetTrigger(state + std::to_string(run->HeroMapFigure));
}

void MapMovingPointsPanel::SetHeroFigure() {
  const NodesV2* run = SaveLoadScript::Nodes.get();
  if (run == nullptr) return;
  const int figure = run->HeroMapFigure;
  // A figure without a picture keeps the old image, but its animation trigger is still fired
  // below.
  if (HeroImage != nullptr && figure >= 0 && figure < static_cast<int>(HeroImages.size()))
    HeroImage->Picture = HeroImages[figure];
  FireHero(_walk ? "Walk" : "Idle");
}

// True only when the event drawn is of the type this map has an entry for and at least one is
// left. HeroMove asks again at each step, so a change during the walk counts.
bool MapMovingPointsPanel::RoadEventDue() const {
  const NodesV2* run = SaveLoadScript::Nodes.get();
  if (run == nullptr || !run->RoadEventsActive || !run->MapRandomEventTypeNum) return false;
  const auto entry = run->MapRandomEventTypeNum->find(run->CurrentMapNum);
  return entry != run->MapRandomEventTypeNum->end() && GameManager::RandomEventsType == entry->second &&
         GameManager::RandomEventsCount > 0;
}

// Runs one order from search to arrival. _walk goes up before the first wait, which keeps clicks,
// drags and key choices out during a long search. Arrival and refusal take it down again; the
// halfway stop leaves it up, and a call with continueMoving then resumes the held route without a
// new search.
engine::Routine MapMovingPointsPanel::HeroMove(bool continueMoving) {
  NodesV2* run = SaveLoadScript::Nodes.get();
  if (run == nullptr) co_return;
  _walk = true;
  FireHero("Walk");
  if (continueMoving) {
    _heroWalk.Continue(_heroPosition, HeroSpeed());
  } else {
    const int m = run->CurrentMapNum;
    const auto pointAt = [this](int num) -> MapPoint* {
      return num >= 1 && num <= static_cast<int>(Points.size()) ? Points[num - 1] : nullptr;
    };
    const MapGate* fromGate = _oldGatePathNum >= 1 && _oldGatePathNum <= static_cast<int>(Gates.size())
                                  ? Gates[_oldGatePathNum - 1]
                                  : nullptr;
    const MapPoint* oldPoint = pointAt(_oldPath);
    const RoadPoint* start = nullptr;
    // The gate last used comes first, then the old point if it lies on this map, then the map's
    // own start. MapNum counts from 1 and m from 0, so on map 0 only points with MapNum 1 qualify.
    if (fromGate != nullptr) {
      start = fromGate->RoadPoint;
    } else if (oldPoint != nullptr && oldPoint->MapNum == m + 1) {
      start = oldPoint->RoadPoint;
    } else if (m >= 0 && m < static_cast<int>(MapStartPoint.size())) {
      start = MapStartPoint[m];
    }
    const MapGate* targetGate = _isGate && _gatePathNum >= 1 && _gatePathNum <= static_cast<int>(Gates.size())
                                    ? Gates[_gatePathNum - 1]
                                    : nullptr;
    const MapPoint* targetPoint = _isGate ? nullptr : pointAt(run->LastPath);
    _search.Target = targetGate != nullptr    ? targetGate->RoadPoint
                     : targetPoint != nullptr ? targetPoint->RoadPoint
                                              : nullptr;
    _search.TargetMarker = targetGate != nullptr    ? targetGate->Position
                           : targetPoint != nullptr ? targetPoint->Position
                                                    : MapVector{};
    // The target's own road point guides the search to gates as to points:
    // guided by where the hero stands, the bound would cut off shorter roads.
    _search.Guide = _search.Target;
    bool found = false;
    if (start != nullptr) {
      // A long search goes on over the next frames instead of holding one up;
      // the hero counts as walking meanwhile, so no other order is taken.
      _search.Begin(*start);
      while (!_search.Advance(SEARCH_STEPS_A_FRAME)) co_await engine::NextFrame{};
      found = _search.BestRoute() != nullptr;
    }
    // The best route is still read after this, when the walk starts.
    _search.ForgetHistory();
    if (!found) {
      Log::Error("На карте " + std::to_string(m + 1) + " нет дороги к " +
                 (_isGate ? "воротам " + std::to_string(_gatePathNum) : "точке " + std::to_string(run->LastPath)));
      RefuseWalk();
      co_return;
    }
    // Changed only once a route is found: the choice of start above and RefuseWalk both need the
    // gate the hero came from.
    _oldGatePathNum = _gatePathNum;
    _heroWalk.Start(_heroPosition, *_search.BestRoute(), HeroSpeed());
  }

  // FixedUpdate does not call this while _walk is set, so it is done here before the first step.
  SettleTriggers();
  const auto step = static_cast<float>(engine::Time::FixedDeltaTime());
  while (true) {
    const HeroWalk::Step walked = _heroWalk.Advance(step, RoadEventDue());
    if (walked == HeroWalk::Step::Arrived) {
      FireHero("Idle");
      _walk = false;
      // Update hides the cursor during a walk; it comes back where the hero now stands, not where
      // it was left.
      if (SelectOnInput::IsGamepadInterface) {
        SetCursorPosition(_heroPosition);
        if (GamepadCursor != nullptr) GamepadCursor->SetActive(true);
      }
      co_return;
    }
    if (walked == HeroWalk::Step::Halfway) {
      // The token waits here, still walking, until the map is back.
      if (Canvas != nullptr) Canvas->Fades.DarknessRandomRoadEvent();
      co_return;
    }
    // The position goes first: the camera follows it, and the physics step tests the collider it
    // has just moved.
    SetHeroPosition(_heroWalk.Position());
    // While CameraReturn is gliding to the hero it alone moves the camera; writing here too would
    // make the view jump.
    if (!_camReturn) _camera.Position = {NewCamPosX(_heroPosition.X), NewCamPosY(_heroPosition.Y)};
    _physics.Step();
    co_await engine::NextFixedStep{};
  }
}

// No road leads there: the hero stays, and the map is as it was before the
// order, the road event it may have drawn included.
void MapMovingPointsPanel::RefuseWalk() {
  NodesV2* run = SaveLoadScript::Nodes.get();
  _walk = false;
  FireHero("Idle");
  // Only an order to a point is undone here; for a gate LastPath keeps its value.
  if (!_isGate) run->LastPath = _oldPath;
  _gatePathNum = _oldGatePathNum;
  _isGateSelected = _oldGatePathNum > 0;
  // Drops only an event drawn for this order; one from elsewhere stays.
  if (_roadRandomEvent) {
    _roadRandomEvent = false;
    GameManager::RandomEventsType = 0;
    GameManager::RandomEventsCount = 0;
  }
  if (_oldGatePathNum > 0) {
    _currentPathNum = _oldGatePathNum;
    _currentIsGate = true;
    SetCaption(CurrentPointNameText, "GATE_" + std::to_string(_oldGatePathNum));
  } else {
    // A last point that is not shown gives 0 here, though the caption still carries its number.
    _currentPathNum = PointShown(run->LastPath) ? run->LastPath : 0;
    _currentIsGate = false;
    SetCaption(CurrentPointNameText, "PATH_" + std::to_string(run->LastPath));
  }
  ShowCurrentPoint();
}

void MapMovingPointsPanel::OnHeroEnter(const engine::Collider2D& other) {
  // Overlaps reported while this is set must not count as arriving or leaving.
  if (_quietTriggers) return;
  const auto* trigger = static_cast<const Trigger*>(other.UserData);
  // Creatures answer the pointer, not the hero walking by.
  if (trigger == nullptr || trigger->Creature != nullptr) return;
  if (trigger->Road != nullptr) {
    if (NodesV2* run = SaveLoadScript::Nodes.get()) {
      // The run's figure has to be settled first, since SetHeroFigure reads it for both picture
      // and animation.
      PassFigureRoadPoint(*run, trigger->Road->NewFigureNum);
      SetHeroFigure();
    }
    return;
  }
  // A gate is passed on as path 0, which ApllyButtonActive relies on to tell it from a point.
  ApllyButtonActive(true, trigger->Point != nullptr ? trigger->Point->Num : 0);
}

void MapMovingPointsPanel::OnHeroExit(const engine::Collider2D& other) {
  if (_quietTriggers) return;
  const auto* trigger = static_cast<const Trigger*>(other.UserData);
  if (trigger == nullptr || trigger->Road != nullptr || trigger->Creature != nullptr) return;
  ApllyButtonActive(false, 0);
}

void MapMovingPointsPanel::ApllyButtonActive(bool active, int path) {
  if (!active) {
    if (CurrentPointPanel != nullptr) CurrentPointPanel->SetActive(false);
    return;
  }
  NodesV2* run = SaveLoadScript::Nodes.get();
  if (run == nullptr) return;
  // What was entered must be of the kind ordered: a gate brushed on the way to a point does
  // nothing. Points passed on the way do count: going to 8 through 5, LastPath becomes 5 and then
  // 8. The walk is not disturbed, as its target was read before it began.
  if (path > 0 && !_isGate) {
    run->LastPath = path;
    _currentPathNum = path;
    _currentIsGate = false;
    SetCaption(CurrentPointNameText, "PATH_" + std::to_string(path));
    StartRoutine(ArrivalWait());
  } else if (path == 0 && _isGate) {
    StartRoutine(ArrivalWait());
  }
}

// Started on entering the catch, which comes before the walk ends, so the panels wait for _walk to
// fall. Several waits may be pending after passing several points; clearing _keySent lets only the
// first of them select the control.
engine::Routine MapMovingPointsPanel::ArrivalWait() {
  while (_walk) co_await engine::NextFixedStep{};
  if (CurrentPointPanel != nullptr) CurrentPointPanel->SetActive(true);
  if (SelectedPointPanel != nullptr) SelectedPointPanel->SetActive(false);
  if (_keySent) SelectForKeys(ApplyControl);
  _keySent = false;
}

}  // namespace quenwick
