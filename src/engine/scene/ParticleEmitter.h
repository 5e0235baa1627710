#pragma once

#include "engine/render/Picture.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/SceneHooks.h"

namespace quenwick::engine {

// A particle system on a node: it plays while the node is shown, moves on the
// scaled frame time, and draws each particle as its picture (or a square of
// its colour) around the node's pivot, turned and faded with the node.
class ParticleEmitter : public Cloneable<ParticleEmitter>, public Drawable {
 public:
  explicit ParticleEmitter(ParticleSettings settings = {}) : System(settings) {}

  ParticleSystem System;
  Sprite Picture;
  // Height over width of each drawn particle, for streaks such as rain.
  float Aspect = 1.0f;
  bool PlayOnEnable = true;
  // Seconds between two simulated steps for ambient motion that needs no
  // more (1/30: thirty a second); 0 steps every frame. Between steps the
  // particles stand still, so those frames draw nothing new.
  double AmbientStep = 0.0;

  void Draw(DrawList& list, const DrawContext& context) const override;

 protected:
  void OnEnable() override;
  void Update() override;

 private:
  double _pending = 0.0;
};

}  // namespace quenwick::engine
