#include <SDL.h>
#include <gtest/gtest.h>

#include <array>
#include <cstring>

#include "engine/app/Time.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/SdlRenderer.h"
#include "engine/scene/ParticleEmitter.h"
#include "engine/scene/Scene.h"

namespace quenwick::engine {
namespace {

// One still, opaque red particle on the middle of a black screen.
std::unique_ptr<Scene> OneParticle() {
  auto scene = std::make_unique<Scene>();
  Node* node = scene->CreateRoot("Embers");
  node->Rect.PlaceCentred({160, 120}, {1, 1});
  ParticleSettings settings;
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
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  {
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
    EXPECT_EQ(at(160, 120), (std::array<int, 3>{255, 0, 0}));  // inside the particle
    EXPECT_EQ(at(100, 120), (std::array<int, 3>{0, 0, 0}));    // beside it
    SDL_FreeSurface(pixels);
  }
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

}  // namespace
}  // namespace quenwick::engine
