#include "engine/scene/ParticleEmitter.h"

#include <gtest/gtest.h>

#include "engine/app/Clock.h"
#include "engine/app/MainLoop.h"
#include "engine/app/Time.h"
#include "engine/scene/Scene.h"
#include "engine/ui/FadeGroup.h"

namespace quenwick::engine {
namespace {

TEST(ParticleEmitterTest, PlaysWhileShownAndDrawsEachParticleAroundThePivot) {
  Time::ResetForTests();
  Scene scene;
  ManualClock clock;
  MainLoop loop(scene, clock);
  Node* weather = scene.CreateRoot("Weather");
  weather->Rect.PlaceCentred({960, 100}, {10, 10});
  weather->AddBehaviour<FadeGroup>()->Alpha = 0.5f;
  ParticleSettings settings;
  settings.RatePerSecond = 10.0f;
  settings.Speed = {0.0f, 0.0f};
  settings.Size = {6.0f, 6.0f};
  settings.StartColor = {0.2f, 0.4f, 1.0f, 1.0f};
  settings.EndColor = settings.StartColor;
  auto* emitter = weather->AddBehaviour<ParticleEmitter>(settings);
  EXPECT_TRUE(emitter->System.IsEmitting());
  for (int i = 0; i < 30; ++i) {
    clock.Advance(0.02);
    loop.Tick();
  }
  EXPECT_EQ(emitter->System.ParticleCount(), 6);
  scene.Layout({1920, 1080});
  DrawList list;
  scene.BuildDrawList(list);
  ASSERT_EQ(list.Commands.size(), 6u);
  const DrawCommand& first = list.Commands[0];
  EXPECT_EQ(first.Kind, DrawKind::Fill);
  EXPECT_EQ(first.Rect, (RectF{-3, -3, 6, 6}));
  Vec2 centre = first.Transform.Apply({0, 0});
  EXPECT_NEAR(centre.X, 960.0f, 1e-3f);  // no speed: still on the pivot
  EXPECT_NEAR(centre.Y, 100.0f, 1e-3f);
  EXPECT_FLOAT_EQ(first.Tint.A, 0.5f);  // faded with its group
  EXPECT_FLOAT_EQ(first.Tint.B, 1.0f);

  // Hidden, it neither moves nor draws; shown again it carries on.
  weather->SetActive(false);
  clock.Advance(5.0);
  loop.Tick();
  scene.BuildDrawList(list);
  EXPECT_TRUE(list.Commands.empty());
  weather->SetActive(true);
  EXPECT_EQ(emitter->System.ParticleCount(), 6);
}

// Ambient particles step thirty times a second: every other frame of sixty
// draws the same, and no time is lost against an emitter stepping each frame.
TEST(ParticleEmitterTest, AnAmbientEmitterStepsAtItsOwnPaceAndKeepsTime) {
  Time::ResetForTests();
  Scene scene;
  ManualClock clock;
  MainLoop loop(scene, clock);
  ParticleSettings settings;
  settings.RatePerSecond = 20.0f;
  settings.Speed = {30.0f, 30.0f};
  settings.Seed = 5;
  Node* stepped = scene.CreateRoot("Stepped");
  Node* smooth = scene.CreateRoot("Smooth");
  auto* ambient = stepped->AddBehaviour<ParticleEmitter>(settings);
  ambient->AmbientStep = 1.0 / 30.0;
  auto* every = smooth->AddBehaviour<ParticleEmitter>(settings);
  scene.Layout({1920, 1080});
  for (int frame = 1; frame <= 60; ++frame) {
    clock.Advance(1.0 / 60.0);
    loop.Tick();
    if (frame % 2 == 0) {
      // On a step both have simulated the same time: as many particles, each
      // as old to within the one step in which it was born.
      ASSERT_EQ(ambient->System.ParticleCount(), every->System.ParticleCount()) << frame;
      for (int i = 0; i < ambient->System.ParticleCount(); ++i) {
        ASSERT_NEAR(ambient->System.Particles()[i].Age, every->System.Particles()[i].Age, 1.0f / 30.0f + 1e-4f)
            << frame;
      }
    }
  }
  EXPECT_GT(every->System.ParticleCount(), 10);
  // Alone on the screen, the stepped emitter stands still every other frame.
  smooth->SetActive(false);
  DrawList before, after;
  int unchanged = 0;
  for (int frame = 1; frame <= 20; ++frame) {
    scene.BuildDrawList(before);
    clock.Advance(1.0 / 60.0);
    loop.Tick();
    scene.Layout({1920, 1080});
    scene.BuildDrawList(after);
    unchanged += before == after;
  }
  EXPECT_EQ(unchanged, 10);
}

TEST(ParticleEmitterTest, WindingDownEmptiesAndShowingAgainRestarts) {
  Time::ResetForTests();
  Scene scene;
  ManualClock clock;
  MainLoop loop(scene, clock);
  Node* node = scene.CreateRoot("Snow");
  ParticleSettings settings;
  settings.Duration = 0.5f;
  settings.Lifetime = {0.3f, 0.3f};
  auto* emitter = node->AddBehaviour<ParticleEmitter>(settings);
  emitter->System.SetLooping(false);
  for (int i = 0; i < 60 && emitter->System.IsAlive(); ++i) {
    clock.Advance(0.02);
    loop.Tick();
  }
  EXPECT_FALSE(emitter->System.IsAlive());
  node->SetActive(false);
  emitter->System.SetLooping(true);
  node->SetActive(true);
  EXPECT_TRUE(emitter->System.IsEmitting());
}

}  // namespace
}  // namespace quenwick::engine
