/*
 * Follows particles from a scene's draw list to the renderers. The null renderer is asked which
 * commands it received, while the SDL renderer paints into a hidden software window whose pixels
 * are read back. The last test mixes a still backdrop with a moving particle, to show that caching
 * the unchanged commands leaves no trace of the particle where it used to be.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <array>
#include <cstring>

#include "engine/app/Clock.h"
#include "engine/app/MainLoop.h"
#include "engine/app/Time.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/SdlRenderer.h"
#include "engine/scene/ParticleEmitter.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Image.h"

namespace quenwick::engine {
namespace {

// One still, opaque red particle on the middle of a black screen.
std::unique_ptr<Scene> OneParticle() {
  auto scene = std::make_unique<Scene>();
  Node* node = scene->CreateRoot("Embers");
  node->Rect.PlaceCentred({160, 120}, {1, 1});
  ParticleSettings settings;
  // With no steady rate, the burst of one is the only source of particles. It comes out when the
  // emitter is added, so the scene can be drawn without ticking a loop first.
  settings.RatePerSecond = 0.0f;
  settings.StartBurst = 1;
  settings.Speed = {0.0f, 0.0f};
  settings.Lifetime = {10.0f, 10.0f};
  settings.Size = {40.0f, 40.0f};
  settings.StartColor = settings.EndColor = {1, 0, 0, 1};
  node->AddBehaviour<ParticleEmitter>(settings);
  scene->Layout({320, 240});
  return scene;
}

// Reads one pixel of a surface that must have 4 bytes per pixel. Rows are found through the pitch,
// since they may be padded, and the surface's own format decides the channel order. Alpha is
// dropped.
std::array<int, 3> PixelAt(SDL_Surface* pixels, int x, int y) {
  Uint32 value = 0;
  SDL_LockSurface(pixels);
  std::memcpy(&value, static_cast<Uint8*>(pixels->pixels) + y * pixels->pitch + x * 4, 4);
  SDL_UnlockSurface(pixels);
  Uint8 r, g, b, a;
  SDL_GetRGBA(value, pixels->format, &r, &g, &b, &a);
  return {r, g, b};
}

TEST(ParticleRenderingTest, TheNullRendererRecordsTheParticles) {
  Time::ResetForTests();
  auto scene = OneParticle();
  DrawList list;
  scene->BuildDrawList(list);
  NullRenderer renderer({320, 240});
  renderer.Present(list);
  ASSERT_EQ(renderer.LastFrame().Commands.size(), 1u);
  EXPECT_EQ(renderer.LastFrame().Commands[0].Tint, (Color{1, 0, 0, 1}));
}

TEST(ParticleRenderingTest, TheSdlRendererPaintsThem) {
  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
  // Set before the window is created, so that its surface is made without graphics acceleration.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  {
    // The inner block destroys the renderer before the video subsystem is shut down. The fonts are
    // declared first and so outlive the renderer that was created with them.
    TtfFonts fonts;
    WindowOptions window;
    window.Width = 320;
    window.Height = 240;
    window.Software = true;
    window.Hidden = true;
    auto renderer = SdlRenderer::Create(window, fonts);
    ASSERT_NE(renderer, nullptr);
    auto scene = OneParticle();
    DrawList list;
    scene->BuildDrawList(list);
    renderer->Present(list);
    SDL_Surface* pixels = renderer->Capture();
    ASSERT_NE(pixels, nullptr);
    auto at = [&](int x, int y) {
      Uint32 value = 0;
      SDL_LockSurface(pixels);
      std::memcpy(&value, static_cast<Uint8*>(pixels->pixels) + y * pixels->pitch + x * 4, 4);
      SDL_UnlockSurface(pixels);
      Uint8 r, g, b, a;
      SDL_GetRGBA(value, pixels->format, &r, &g, &b, &a);
      return std::array<int, 3>{r, g, b};
    };
    // The particle is 40 pixels wide around x = 160, so it covers about 140 to 180; x = 100 is
    // well clear of it.
    EXPECT_EQ(at(160, 120), (std::array<int, 3>{255, 0, 0}));  // inside the particle
    EXPECT_EQ(at(100, 120), (std::array<int, 3>{0, 0, 0}));    // beside it
    // The captured surface belongs to the caller and has to be freed here.
    SDL_FreeSurface(pixels);
  }
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

// The renderer composes the commands that did not change into a cached
// picture; a particle that moves must never be frozen into it, whatever still
// picture lies under it.
TEST(ParticleRenderingTest, MovingParticlesOverAStillBackdropAreRedrawnWhereTheyAre) {
  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  {
    Time::ResetForTests();
    TtfFonts fonts;
    WindowOptions window;
    window.Width = 320;
    window.Height = 240;
    window.Software = true;
    window.Hidden = true;
    auto renderer = SdlRenderer::Create(window, fonts);
    ASSERT_NE(renderer, nullptr);
    // If composing were off by default, the rest of the test would not exercise the cache at all.
    ASSERT_TRUE(renderer->ComposeStaticPart);

    Scene scene;
    ManualClock clock;
    MainLoop loop(scene, clock);
    Node* backdrop = scene.CreateRoot("Backdrop");
    backdrop->Rect.PlaceCentred({160, 120}, {320, 240});
    backdrop->AddBehaviour<Image>()->Tint = {0, 0, 1, 1};
    Node* spark = scene.CreateRoot("Spark");
    spark->Rect.PlaceCentred({60, 120}, {1, 1});
    ParticleSettings settings;
    settings.RatePerSecond = 0.0f;
    settings.StartBurst = 1;
    // Fifty ticks of 0.02 seconds make one second, so the spark goes from x = 60 to 160 and then
    // to 260. Its lifetime of 100 seconds keeps it from dying on the way.
    settings.Speed = {100.0f, 100.0f};
    settings.DirectionDegrees = 0.0f;  // to the right
    settings.Lifetime = {100.0f, 100.0f};
    settings.Size = {20.0f, 20.0f};
    settings.StartColor = settings.EndColor = {1, 0, 0, 1};
    spark->AddBehaviour<ParticleEmitter>(settings);

    // Lays out, builds and presents one frame, and passes on whether the renderer drew it.
    auto frame = [&] {
      scene.Layout({320, 240});
      DrawList list;
      scene.BuildDrawList(list);
      return renderer->Present(list);
    };
    ASSERT_TRUE(frame());
    // Each second the spark moves 100 pixels to the right, over the same backdrop.
    for (int second = 0; second < 2; ++second) {
      // Nothing is presented during these ticks, so between two frames the spark jumps 100 pixels,
      // five times its own width, and its old and new places don't overlap.
      for (int step = 0; step < 50; ++step) {
        clock.Advance(0.02);
        loop.Tick();
      }
      ASSERT_TRUE(frame()) << "a frame with a moving particle is drawn, second " << second;
    }
    // Without this check the pixel tests below could pass by plain repainting, with the cache
    // never used.
    EXPECT_GT(renderer->Stats().CommandsFromCache, 0) << "the backdrop comes from the cache";
    SDL_Surface* pixels = renderer->Capture();
    ASSERT_NE(pixels, nullptr);
    EXPECT_EQ(PixelAt(pixels, 260, 120), (std::array<int, 3>{255, 0, 0}));  // where the spark is now
    // A spark caught in the cached picture would leave red at one of its two earlier places; blue
    // shows that the backdrop was restored there.
    EXPECT_EQ(PixelAt(pixels, 160, 120), (std::array<int, 3>{0, 0, 255}));  // where it was a second ago
    EXPECT_EQ(PixelAt(pixels, 60, 120), (std::array<int, 3>{0, 0, 255}));   // where it started
    SDL_FreeSurface(pixels);
  }
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

}  // namespace
}  // namespace quenwick::engine
