#include "engine/scene/ParticleEmitter.h"

#include <algorithm>

#include "engine/app/Time.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

namespace quenwick::engine {

void ParticleEmitter::OnEnable() {
  // Shown again after winding down: begin afresh rather than carry old particles.
  if (PlayOnEnable && !System.IsAlive()) System.Play();
}

void ParticleEmitter::Update() {
  if (!(AmbientStep > 0.0)) {
    System.Simulate(static_cast<float>(Time::DeltaTime()));
  } else {
    // The slack absorbs a clock that advances by exact sixtieths.
    _pending += Time::DeltaTime();
    if (_pending + 1e-9 >= AmbientStep) {
      System.Simulate(static_cast<float>(_pending));
      _pending = 0.0;
    }
  }
  // An idle loop sleeps until the next step is due; with time standing still none is.
  Scene* scene = GetScene();
  const double scale = Time::TimeScale();
  if (scene == nullptr || !(scale > 0.0) || !System.IsAlive()) return;
  scene->WakeWithin(AmbientStep > 0.0 ? std::max(AmbientStep - _pending, 0.0) / scale : 0.0);
}

void ParticleEmitter::Draw(DrawList& list, const DrawContext& context) const {
  const Affine& toScreen = GetNode()->Layout().ToScreen;
  for (const Particle& particle : System.Particles()) {
    Color tint = System.ColorOf(particle);
    tint.A *= context.Alpha;
    if (tint.A <= 0.0f) continue;
    float size = System.Size(particle);
    DrawCommand command;
    command.Kind = Picture ? DrawKind::Picture : DrawKind::Fill;
    command.Picture = Picture;
    command.Rect = {-size * 0.5f, -size * Aspect * 0.5f, size, size * Aspect};
    command.Transform = toScreen * Affine::Translation(particle.Position) * Affine::RotationDegrees(particle.Rotation);
    command.Tint = tint;
    list.Commands.push_back(std::move(command));
  }
}

}  // namespace quenwick::engine
