/*
 * Spawns, moves and retires particles. Play resets the cycle and emits the burst; after that
 * Simulate feeds time to Advance, which ages what is alive, drops the dead and turns elapsed time
 * into whole new particles through _emitDebt. Size and ColorOf derive the look from a particle's
 * age.
 */
#include "engine/scene/ParticleSystem.h"

#include <algorithm>
#include <cmath>

namespace quenwick::engine {

namespace {

constexpr float DEGREES_TO_RADIANS = 3.14159265358979f / 180.0f;
// A prewarm is simulated in steps no coarser than a fixed step.
constexpr float PREWARM_STEP = 0.02f;

float Lerp(float a, float b, float t) { return a + (b - a) * t; }

}  // namespace

ParticleSystem::ParticleSystem(ParticleSettings settings) : Settings(settings), _random(settings.Seed) {}

// Particles still alive are kept, and the generator is not reseeded, so a second play continues
// the random sequence.
void ParticleSystem::Play() {
  _emitting = true;
  _cycleTime = 0.0f;
  _emitDebt = 0.0;
  Emit(Settings.StartBurst);
  if (Settings.Prewarm) {
    for (float t = 0.0f; t < Settings.Duration && _emitting; t += PREWARM_STEP) Advance(PREWARM_STEP);
  }
}

void ParticleSystem::Stop() { _emitting = false; }

void ParticleSystem::Clear() {
  _emitting = false;
  _particles.clear();
}

float ParticleSystem::Random(FloatRange range) {
  // A fixed range draws nothing from the generator, so widening one shifts the numbers that later
  // draws get.
  if (range.Max <= range.Min) return range.Min;
  return std::uniform_real_distribution<float>(range.Min, range.Max)(_random);
}

void ParticleSystem::Emit(int count) {
  std::uniform_real_distribution<float> unit(-0.5f, 0.5f);
  // At MaxParticles the rest of the count is dropped, not owed for later.
  for (int i = 0; i < count && static_cast<int>(_particles.size()) < Settings.MaxParticles; ++i) {
    Particle p;
    p.Position = {unit(_random) * Settings.EmitterSize.X, unit(_random) * Settings.EmitterSize.Y};
    float angle = (Settings.DirectionDegrees + unit(_random) * Settings.SpreadDegrees) * DEGREES_TO_RADIANS;
    float speed = Random(Settings.Speed);
    p.Velocity = {std::cos(angle) * speed, std::sin(angle) * speed};
    p.Lifetime = std::max(0.001f, Random(Settings.Lifetime));
    p.StartSize = Random(Settings.Size);
    p.RotationSpeed = Random(Settings.RotationSpeed);
    _particles.push_back(p);
  }
}

void ParticleSystem::Simulate(float deltaTime) {
  if (!(deltaTime > 0.0f)) return;
  Advance(deltaTime);
}

void ParticleSystem::Advance(float deltaTime) {
  // Existing particles move before new ones are emitted, so a newborn starts at age 0 in its spawn
  // place.
  for (Particle& p : _particles) {
    p.Age += deltaTime;
    p.Velocity = p.Velocity + Settings.Gravity * deltaTime;
    p.Position = p.Position + p.Velocity * deltaTime;
    p.Rotation += p.RotationSpeed * deltaTime;
  }
  std::erase_if(_particles, [](const Particle& p) { return p.Age >= p.Lifetime; });
  if (!_emitting) return;

  float emitTime = deltaTime;
  // The last step counts only up to the end of the cycle: with Duration 5 and _cycleTime 4.5, a
  // step of 0.75 emits for 0.5 seconds.
  if (!Settings.Looping && _cycleTime + deltaTime >= Settings.Duration) {
    emitTime = std::max(0.0f, Settings.Duration - _cycleTime);
    _emitting = false;
  }
  _cycleTime += deltaTime;
  if (Settings.Looping && Settings.Duration > 0.0f) _cycleTime = std::fmod(_cycleTime, Settings.Duration);
  _emitDebt += static_cast<double>(emitTime) * std::max(0.0f, Settings.RatePerSecond);
  // Frame times summed in floats fall a hair short of whole particles.
  int whole = static_cast<int>(_emitDebt + 1e-4);
  // The tolerance can round up, as 2.99995 gives 3; max then keeps the debt from going below zero.
  _emitDebt = std::max(0.0, _emitDebt - whole);
  Emit(whole);
}

float ParticleSystem::Size(const Particle& particle) const {
  // A start size of 8 with EndSizeFactor 0.5 gives 6 at half the lifetime.
  return particle.StartSize * Lerp(1.0f, Settings.EndSizeFactor, std::clamp(particle.Progress(), 0.0f, 1.0f));
}

Color ParticleSystem::ColorOf(const Particle& particle) const {
  float t = std::clamp(particle.Progress(), 0.0f, 1.0f);
  const Color& a = Settings.StartColor;
  const Color& b = Settings.EndColor;
  return {Lerp(a.R, b.R, t), Lerp(a.G, b.G, t), Lerp(a.B, b.B, t), Lerp(a.A, b.A, t)};
}

}  // namespace quenwick::engine
