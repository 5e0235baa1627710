#pragma once

#include "engine/scene/Behaviour.h"

namespace quenwick {

// Starts a looping map animation at a random point each time it is shown, so
// two creatures of one kind never move in step.
class MapAnimRandomFrameScript : public engine::Behaviour {
 public:
  // Where the animation last started, as a share of its clip.
  double StartedAt() const { return _startedAt; }

 protected:
  void OnEnable() override;

 private:
  double _startedAt = 0.0;
};

}  // namespace quenwick
