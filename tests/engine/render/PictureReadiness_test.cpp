#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <future>
#include <memory>
#include <thread>
#include <vector>

#include "RenderFixture.h"
#include "engine/render/Picture.h"
#include "engine/render/SdlRenderer.h"
#include "engine/resources/Resources.h"
#include "support/DrawCommands.h"

namespace quenwick::engine {
namespace {

constexpr int SIDE = 40;

using testing::Fill;

DrawCommand PictureAt(const Sprite& picture, RectF rect, bool mirrored = false) {
  DrawCommand command;
  command.Kind = DrawKind::Picture;
  command.Picture = picture;
  command.Rect = rect;
  if (mirrored) command.Transform = Affine::Translation({rect.X * 2 + rect.W, 0}) * Affine::Scale({-1, 1});
  return command;
}

void FillRows(SDL_Surface* surface, int from, int to, Uint8 r, Uint8 g, Uint8 b) {
  const SDL_Rect rows{0, from, surface->w, to - from};
  SDL_FillRect(surface, &rows, SDL_MapRGBA(surface->format, r, g, b, 255));
}

// What the window shows now, as the last frame left it.
std::vector<Uint32> Shown(SdlRenderer& renderer, int width, int height) {
  std::vector<Uint32> pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
  EXPECT_EQ(SDL_RenderReadPixels(renderer.Sdl(), nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(), width * 4), 0);
  return pixels;
}

Uint32 At(const std::vector<Uint32>& pixels, int width, int x, int y) {
  return pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)];
}

bool WaitReady(const Picture& picture) {
  for (int i = 0; i < 500 && !picture.Ready(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  return picture.Ready();
}

using PictureReadinessTest = RenderFixture;

// A picture whose prefetch is still making its pixels is left out of the
// frame rather than waited for, and never shows half made: the frame after
// they are ready draws it whole, though nothing else changed.
TEST_F(PictureReadinessTest, APictureStillBeingMadeIsLeftOutThenDrawnWhole) {
  Open(160, 100);
  std::promise<void> go;
  std::shared_future<void> released = go.get_future().share();
  auto slow = std::make_shared<Picture>("slow", SIDE, SIDE, [released]() -> SDL_Surface* {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, SIDE, SIDE, 32, SDL_PIXELFORMAT_RGBA32);
    // The top half is made at once, the bottom only when the test says.
    FillRows(surface, 0, SIDE / 2, 250, 10, 10);
    released.wait();
    FillRows(surface, SIDE / 2, SIDE, 250, 10, 10);
    return surface;
  });
  slow->Prefetch();
  EXPECT_TRUE(slow->UnderWay());
  EXPECT_FALSE(slow->Ready());

  DrawList list;
  list.Commands = {Fill({0, 0, 160, 100}, {0, 0, 1, 1}), PictureAt(slow, {20, 20, SIDE, SIDE}),
                   Fill({100, 10, 20, 20}, {0, 1, 0, 1})};
  const Uint32 blue = 0xFF0000FFu, red = 0xFFFA0A0Au, green = 0xFF00FF00u;
  for (int frame = 0; frame < 3; ++frame) {
    list.Commands[2].Rect.X = 100.0f + static_cast<float>(frame);
    EXPECT_TRUE(renderer->Present(list));
    const std::vector<Uint32> shown = Shown(*renderer, 160, 100);
    EXPECT_EQ(At(shown, 160, 30, 25), blue) << "frame " << frame;
    EXPECT_EQ(At(shown, 160, 30, 50), blue) << "frame " << frame;
    EXPECT_EQ(At(shown, 160, 110 + frame, 15), green) << "the rest of the frame is drawn";
  }
  // Nothing changed and nothing became ready: nothing to draw.
  EXPECT_FALSE(renderer->Present(list));

  go.set_value();
  ASSERT_TRUE(WaitReady(*slow));
  EXPECT_TRUE(renderer->Present(list));
  const std::vector<Uint32> whole = Shown(*renderer, 160, 100);
  EXPECT_EQ(At(whole, 160, 30, 25), red);
  EXPECT_EQ(At(whole, 160, 30, 50), red);
  EXPECT_EQ(At(whole, 160, 111, 15), green);
  EXPECT_FALSE(renderer->Present(list));
}

// A capture is what a screenshot keeps: it waits for every picture, so it
// holds one the last frame left out.
TEST_F(PictureReadinessTest, ACaptureWaitsForAPictureTheFrameLeftOut) {
  Open(160, 100);
  auto late = std::make_shared<Picture>("late", SIDE, SIDE, []() -> SDL_Surface* {
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, SIDE, SIDE, 32, SDL_PIXELFORMAT_RGBA32);
    FillRows(surface, 0, SIDE, 250, 10, 10);
    return surface;
  });
  late->Prefetch();
  DrawList list;
  list.Commands = {Fill({0, 0, 160, 100}, {0, 0, 1, 1}), PictureAt(late, {20, 20, SIDE, SIDE})};
  EXPECT_TRUE(renderer->Present(list));
  if (!late->Ready()) {
    EXPECT_EQ(At(Shown(*renderer, 160, 100), 160, 30, 30), 0xFF0000FFu);
  }
  SDL_Surface* capture = renderer->Capture();
  ASSERT_NE(capture, nullptr);
  Uint8 r = 0, g = 0, b = 0, a = 0;
  SDL_GetRGBA(static_cast<const Uint32*>(capture->pixels)[30 * capture->pitch / 4 + 30], capture->format, &r, &g, &b,
              &a);
  EXPECT_EQ(r, 250);
  EXPECT_EQ(b, 10);
  SDL_FreeSurface(capture);
}

// A picture no prefetch asked for is decoded when a frame first shows it, and
// that frame waits for it: a screen shows whole from its first frame.
TEST_F(PictureReadinessTest, APictureFirstAskedForByAFrameIsWaitedFor) {
  Open(160, 100);
  int decodes = 0;
  auto unasked = std::make_shared<Picture>("unasked", SIDE, SIDE, [&decodes]() -> SDL_Surface* {
    ++decodes;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, SIDE, SIDE, 32, SDL_PIXELFORMAT_RGBA32);
    FillRows(surface, 0, SIDE, 250, 10, 10);
    return surface;
  });
  DrawList list;
  list.Commands = {Fill({0, 0, 160, 100}, {0, 0, 1, 1}), PictureAt(unasked, {20, 20, SIDE, SIDE})};
  EXPECT_TRUE(renderer->Present(list));
  EXPECT_EQ(At(Shown(*renderer, 160, 100), 160, 30, 30), 0xFFFA0A0Au);
  EXPECT_EQ(decodes, 1);
}

// The pixels a prefetch converts beside the frame are the ones the main
// thread would have made, and a texture made from them draws the same
// pictures, plain and mirrored; once the texture holds them they are let go.
TEST_F(PictureReadinessTest, PixelsMadeAheadForTheTexturesAreTheMainThreadsConversion) {
  Open(640, 360);
  // One picture with alpha and one without, as the shipped ones are made.
  for (const char* name : {"UI_card_frame", "Fon_1_1", "Fon_1_3"}) {
    SCOPED_TRACE(name);
    Resources::ClearCache();
    const Sprite ahead = Resources::LoadPicture(name);
    ASSERT_NE(ahead, nullptr);
    ahead->Prefetch();
    SDL_Surface* ready = ahead->TexturePixels();
    ASSERT_NE(ready, nullptr);
    EXPECT_EQ(ready->format->format, Picture::TEXTURE_FORMAT);
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(ahead->Surface(), Picture::TEXTURE_FORMAT, 0);
    ASSERT_NE(converted, nullptr);
    ASSERT_EQ(ready->w, converted->w);
    ASSERT_EQ(ready->h, converted->h);
    int different = 0;
    for (int y = 0; y < ready->h; ++y) {
      different += std::memcmp(static_cast<const Uint8*>(ready->pixels) + y * ready->pitch,
                               static_cast<const Uint8*>(converted->pixels) + y * converted->pitch,
                               static_cast<std::size_t>(ready->w) * 4) != 0;
    }
    EXPECT_EQ(different, 0) << "rows that differ";
    SDL_FreeSurface(converted);

    // The same file decoded on the main thread, with no pixels made ahead.
    Resources::ClearCache();
    const Sprite plain = Resources::LoadPicture(name);
    ASSERT_NE(plain, nullptr);
    ASSERT_NE(plain, ahead);
    ASSERT_NE(plain->Surface(), nullptr);
    EXPECT_EQ(plain->TexturePixels(), nullptr);

    std::vector<std::vector<Uint32>> frames;
    for (const Sprite& picture : {ahead, plain}) {
      DrawList list;
      list.Commands = {Fill({0, 0, 640, 360}, {0.2f, 0.3f, 0.4f, 1}), PictureAt(picture, {0, 0, 300, 200}),
                       PictureAt(picture, {320, 0, 300, 200}, true)};
      renderer->Invalidate();
      EXPECT_TRUE(renderer->Present(list));
      frames.push_back(Shown(*renderer, 640, 360));
    }
    EXPECT_TRUE(frames[0] == frames[1]);
    for (int frame = 0; frame < 3; ++frame) {
      DrawList list;
      list.Commands = {Fill({0, 0, 640, 360}, {0.2f, 0.3f, 0.4f, 1}), Fill({0, 0, 10.0f + frame, 10}, {1, 0, 0, 1})};
      renderer->Present(list);
    }
    EXPECT_EQ(ahead->TexturePixels(), nullptr);
    EXPECT_NE(ahead->Surface(), nullptr);
  }
}

}  // namespace
}  // namespace quenwick::engine
