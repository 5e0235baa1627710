#pragma once

#include <vector>

#include "core/map/RoadPoint.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/render/Picture.h"
#include "engine/scene/Behaviour.h"

namespace quenwick {

namespace engine {
class Image;
}

// A point of the moving-points map: one story path, where its walks start
// and end. It stands on its map's world node; its collider is what the
// pointer and the hero's trigger find.
class MapPoint : public engine::Behaviour {
 public:
  int Num = 0;
  // The map it lies on, from 1.
  int MapNum = 1;
  const quenwick::RoadPoint* RoadPoint = nullptr;
  MapVector Position;
  // The marks that light up round the point while it is pointed at.
  std::vector<engine::Node*> spriteRenderer;
  engine::Collider2D* Collider = nullptr;

  void UpdateOutline(bool on);

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

// A passage to another map. The two gates of one passage share GateNum, and
// the passage is open while the run's OpenedGates holds it.
class MapGate : public engine::Behaviour {
 public:
  int Num = 0;
  int GateNum = 0;
  int MapNum = 1;
  const quenwick::RoadPoint* RoadPoint = nullptr;
  MapVector Position;
  engine::Image* spriteRenderer = nullptr;
  engine::Sprite spriteClosed;
  engine::Sprite spriteOpened;
  // Lights up round the gate while it is pointed at, only when it is open.
  engine::Node* Outline = nullptr;
  engine::Collider2D* Collider = nullptr;

  void SetGate(bool opened);
  bool Opened() const { return _gateOpened; }
  void UpdateOutline(bool on);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  bool _gateOpened = false;
};

}  // namespace quenwick
