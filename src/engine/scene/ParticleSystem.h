#pragma once

#include <cstdint>
#include <random>
#include <vector>

#include "engine/scene/Math.h"

namespace quenwick::engine {

struct FloatRange {
  float Min = 0.0f;
  float Max = 0.0f;
};

// How a system emits and how its particles live. Positions are in the space
// of the node that draws them (pixels, y down), relative to its pivot.
struct ParticleSettings {
  float Duration = 5.0f;  // seconds of one emission cycle
  bool Looping = true;
  float RatePerSecond = 10.0f;
  int MaxParticles = 200;
  // Particles spawn anywhere in this box around the pivot.
  Vec2 EmitterSize{0.0f, 0.0f};
  FloatRange Lifetime{2.0f, 2.0f};
  FloatRange Speed{50.0f, 50.0f};
  // Direction of travel in degrees (0 = right, 90 = down) and the spread around it.
  float DirectionDegrees = 90.0f;
  float SpreadDegrees = 0.0f;
  Vec2 Gravity{0.0f, 0.0f};  // pixels per second squared
  FloatRange Size{8.0f, 8.0f};
  float EndSizeFactor = 1.0f;            // size at death over size at birth
  FloatRange RotationSpeed{0.0f, 0.0f};  // degrees per second
  Color StartColor{1, 1, 1, 1};
  Color EndColor{1, 1, 1, 1};  // the colour fades towards this over the lifetime
  // Whole particles to start with when a play begins (a burst).
  int StartBurst = 0;
  // The same seed gives the same particles on every run.
  std::uint32_t Seed = 1;
  // Already a cycle in when playing starts, so weather is there from the first frame.
  bool Prewarm = false;
};

struct Particle {
  Vec2 Position;
  Vec2 Velocity;
  float Age = 0.0f;
  float Lifetime = 1.0f;
  float StartSize = 1.0f;
  float Rotation = 0.0f;
  float RotationSpeed = 0.0f;

  float Progress() const { return Lifetime > 0.0f ? Age / Lifetime : 1.0f; }
};

// Emits and moves particles; drawing is left to whoever shows them.
class ParticleSystem {
 public:
  explicit ParticleSystem(ParticleSettings settings = {});

  ParticleSettings Settings;

  // Starts (or restarts) emitting from the beginning of a cycle.
  void Play();
  // Stops emitting; what is alive lives out its life.
  void Stop();
  // Stops emitting and removes every particle.
  void Clear();
  // Switching looping off lets the current cycle end and then stops emitting.
  void SetLooping(bool looping) { Settings.Looping = looping; }

  void Simulate(float deltaTime);

  bool IsEmitting() const { return _emitting; }
  // Emitting, or particles still alive.
  bool IsAlive() const { return _emitting || !_particles.empty(); }
  int ParticleCount() const { return static_cast<int>(_particles.size()); }
  const std::vector<Particle>& Particles() const { return _particles; }

  float Size(const Particle& particle) const;
  Color ColorOf(const Particle& particle) const;

 private:
  void Emit(int count);
  void Advance(float deltaTime);
  float Random(FloatRange range);

  std::vector<Particle> _particles;
  std::mt19937 _random;
  bool _emitting = false;
  float _cycleTime = 0.0f;
  double _emitDebt = 0.0;  // fractions of a particle owed by past frames
};

}  // namespace quenwick::engine
