/*
 * Steps a particle system by hand, with no scene or clock, and checks how many particles live,
 * where they go and when emission ends. Most tests start from the same rain settings, call Play
 * and then advance in fixed small steps, so the expected counts follow from rate, lifetime and
 * elapsed time.
 */
#include "engine/scene/ParticleSystem.h"

#include <gtest/gtest.h>

namespace quenwick::engine {
namespace {

ParticleSettings Rain() {
  ParticleSettings settings;
  settings.Duration = 1.0f;
  settings.RatePerSecond = 50.0f;
  settings.Lifetime = {0.5f, 0.5f};
  settings.Speed = {100.0f, 100.0f};
  settings.EmitterSize = {200.0f, 0.0f};
  return settings;
}

void RunFor(ParticleSystem& system, float seconds, float step = 0.02f) {
  // The small margin keeps rounding in the running sum from adding a step: 0.2 seconds gives ten
  // steps of 0.02.
  for (float t = 0.0f; t < seconds - 1e-6f; t += step) system.Simulate(step);
}

TEST(ParticleSystemTest, EmitsAtItsRateAndKeepsAsManyAliveAsLiveLong) {
  ParticleSystem system(Rain());
  EXPECT_FALSE(system.IsAlive());
  system.Play();
  RunFor(system, 0.2f);
  EXPECT_EQ(system.ParticleCount(), 10);
  RunFor(system, 2.0f);
  // 50 a second living half a second: 25 at any time, give or take the one being born.
  EXPECT_NEAR(system.ParticleCount(), 25, 1);
  EXPECT_TRUE(system.IsEmitting());
}

TEST(ParticleSystemTest, LoopingOffEndsTheCycleThenTheLastParticlesDie) {
  ParticleSystem system(Rain());
  system.Play();
  RunFor(system, 1.5f);
  system.SetLooping(false);
  RunFor(system, 0.4f);  // the cycle that began at 1.0 is still under way
  EXPECT_TRUE(system.IsEmitting());
  RunFor(system, 0.2f);  // it ends at 2.0
  EXPECT_FALSE(system.IsEmitting());
  EXPECT_TRUE(system.IsAlive());
  EXPECT_GT(system.ParticleCount(), 0);
  // Slightly longer than the 0.5 second lifetime, so even a particle born at the very end of the
  // cycle has died.
  RunFor(system, 0.52f);
  EXPECT_EQ(system.ParticleCount(), 0);
  EXPECT_FALSE(system.IsAlive());
  // Looping again and playing brings it back.
  system.SetLooping(true);
  system.Play();
  RunFor(system, 0.1f);
  EXPECT_GT(system.ParticleCount(), 0);
}

TEST(ParticleSystemTest, StopLetsParticlesLiveOutAndClearRemovesThem) {
  ParticleSystem system(Rain());
  system.Play();
  RunFor(system, 0.3f);
  int alive = system.ParticleCount();
  system.Stop();
  // At 0.4 seconds in all, no particle has reached its 0.5 second lifetime, so some must remain
  // after Stop.
  RunFor(system, 0.1f);
  EXPECT_LE(system.ParticleCount(), alive);
  EXPECT_GT(system.ParticleCount(), 0);
  system.Clear();
  EXPECT_EQ(system.ParticleCount(), 0);
  EXPECT_FALSE(system.IsAlive());
}

TEST(ParticleSystemTest, ParticlesMoveFadeAndStayInsideTheEmitter) {
  ParticleSettings settings = Rain();
  settings.StartColor = {1, 1, 1, 1};
  settings.EndColor = {1, 1, 1, 0};
  settings.EndSizeFactor = 0.5f;
  settings.Size = {10.0f, 10.0f};
  ParticleSystem system(settings);
  system.Play();
  // One step of 0.02 seconds at 50 a second yields exactly one particle.
  system.Simulate(0.02f);
  ASSERT_EQ(system.ParticleCount(), 1);
  // A copy, because the next Simulate changes the particle in place and the old position is needed
  // for comparison.
  Particle first = system.Particles()[0];
  EXPECT_LE(std::abs(first.Position.X), 100.0f);
  system.Simulate(0.25f);
  const Particle& later = system.Particles()[0];
  EXPECT_NEAR(later.Position.Y - first.Position.Y, 25.0f, 1e-3f);  // straight down at 100 px/s
  EXPECT_NEAR(system.ColorOf(later).A, 1.0f - later.Progress(), 1e-5f);
  // Size shrinks evenly towards half: 10 at birth, 7.5 at half its life.
  EXPECT_NEAR(system.Size(later), 10.0f * (1.0f - 0.5f * later.Progress()), 1e-4f);
}

TEST(ParticleSystemTest, TheSameSeedGivesTheSameParticles) {
  ParticleSettings settings = Rain();
  // Spread and a speed range bring random draws into play; with Rain's single speed and direction,
  // less of the sequence would be compared.
  settings.SpreadDegrees = 40.0f;
  settings.Speed = {50.0f, 150.0f};
  ParticleSystem a(settings);
  ParticleSystem b(settings);
  a.Play();
  b.Play();
  RunFor(a, 0.5f);
  RunFor(b, 0.5f);
  ASSERT_EQ(a.ParticleCount(), b.ParticleCount());
  for (int i = 0; i < a.ParticleCount(); ++i) EXPECT_EQ(a.Particles()[i].Position, b.Particles()[i].Position);
}

TEST(ParticleSystemTest, MaxParticlesAndBurstAndPrewarm) {
  ParticleSettings settings = Rain();
  settings.MaxParticles = 5;
  settings.StartBurst = 8;
  ParticleSystem capped(settings);
  capped.Play();
  // The burst of 8 is cut to the limit of 5, already within Play and before any step.
  EXPECT_EQ(capped.ParticleCount(), 5);
  RunFor(capped, 0.2f);
  EXPECT_LE(capped.ParticleCount(), 5);

  ParticleSettings warm = Rain();
  warm.Prewarm = true;
  ParticleSystem prewarmed(warm);
  prewarmed.Play();
  // Prewarming makes Play start at the settled count of about 25 instead of building up from none.
  EXPECT_NEAR(prewarmed.ParticleCount(), 25, 1);
}

}  // namespace
}  // namespace quenwick::engine
