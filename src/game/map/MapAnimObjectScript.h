#pragma once

#include <string>

#include "core/map/RoadPoint.h"
#include "engine/scene/Behaviour.h"

namespace quenwick {

class GameHost;

namespace engine {
class Animator;
class Collider2D;
}  // namespace engine

// A creature on the moving-points map: clicked, it plays its cry and cannot
// be clicked again until the cry is over; each creature found is counted once
// in the profile.
class MapAnimObjectScript : public engine::Behaviour {
 public:
  static constexpr int ANIMALS_KIND = 1;

  std::string AnimTriggerName = "Scream";
  int AnimalNum = 0;
  // Its cry (1-based) when its clip does not name one; where it stands.
  int Sound = 0;
  MapVector Position;
  // Set by the map when it builds its colliders; the sound goes to the host.
  engine::Collider2D* Collider = nullptr;
  GameHost* Host = nullptr;

  void ClickObject();
  // Animation events.
  void SetSound(int num);
  void EndAnim();

 protected:
  void Awake() override;
};

}  // namespace quenwick
