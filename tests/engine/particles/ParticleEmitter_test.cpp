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
