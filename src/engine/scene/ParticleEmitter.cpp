#include "engine/scene/ParticleEmitter.h"

#include "engine/app/Time.h"
#include "engine/scene/Node.h"

namespace quenwick::engine {

void ParticleEmitter::OnEnable() {
  // Shown again after winding down: begin afresh rather than carry old particles.
  if (PlayOnEnable && !System.IsAlive()) System.Play();
}

void ParticleEmitter::Update() { System.Simulate(static_cast<float>(Time::DeltaTime())); }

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
