// The renderer's own smooth stretch gives SDL's pixels exactly, for a whole
// picture, a mirrored part and a window of it, so pictures it makes look as
// the copies SDL stretched did.
#include "engine/render/LinearStretch.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

namespace quenwick::engine {
namespace {

// Noise in every channel, alpha included, so a sample taken from the wrong
// neighbour or weighed otherwise shows.
SDL_Surface* Noisy(int width, int height) {
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
  std::uint32_t seed = 12345;
  for (int y = 0; y < height; ++y) {
    auto* row = static_cast<Uint8*>(surface->pixels) + y * surface->pitch;
    for (int x = 0; x < width * 4; ++x) {
      seed = seed * 1103515245u + 12345u;
      // Bits 16 to 23 are kept because the lowest bits of such a generator repeat after a few
      // steps and would lay a pattern over the noise.
      row[x] = static_cast<Uint8>(seed >> 16);
    }
  }
  return surface;
}

// What SDL makes: the part copied out, mirrored, stretched, then put in ARGB8888.
SDL_Surface* BySdl(SDL_Surface* picture, const SDL_Rect& part, int flip, int width, int height) {
  SDL_Surface* cut = SDL_CreateRGBSurfaceWithFormat(0, part.w, part.h, 32, picture->format->format);
  for (int y = 0; y < part.h; ++y) {
    // A vertical flip reads the rows backwards: for the part {3, 40, 100, 60}, row 0 comes from
    // picture row 40 + 60 - 1 - 0 = 99 and row 59 from row 40.
    const int fromY = (flip & SDL_FLIP_VERTICAL) != 0 ? part.y + part.h - 1 - y : part.y + y;
    const auto* in =
        reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(picture->pixels) + fromY * picture->pitch);
    auto* out = reinterpret_cast<Uint32*>(static_cast<Uint8*>(cut->pixels) + y * cut->pitch);
    for (int x = 0; x < part.w; ++x) {
      out[x] = in[(flip & SDL_FLIP_HORIZONTAL) != 0 ? part.x + part.w - 1 - x : part.x + x];
    }
  }
  SDL_Surface* stretched = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, picture->format->format);
  // SDL stretches only between surfaces of one format, so the change to ARGB8888 comes after.
  // EXPECT is used because ASSERT cannot return from a function that gives a value.
  EXPECT_EQ(SDL_SoftStretchLinear(cut, nullptr, stretched, nullptr), 0) << SDL_GetError();
  SDL_Surface* native = SDL_ConvertSurfaceFormat(stretched, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(cut);
  SDL_FreeSurface(stretched);
  // The caller owns this surface and must free it.
  return native;
}

// Needs 32 bits a pixel. Rows are reached by the pitch, in bytes, because they may be padded.
Uint32 At(const SDL_Surface* surface, int x, int y) {
  return reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surface->pixels) + y * surface->pitch)[x];
}

// Each case is checked twice against the same SDL surface: the whole picture from Make, then a
// window of it from Write.
TEST(LinearStretch, GivesSdlsPixelsForEveryPartSizeAndMirror) {
  SDL_Surface* picture = Noisy(203, 117);
  const struct {
    const char* Why;
    SDL_Rect Part;
    int Flip;
    int Width, Height;
  } cases[] = {
      {"grown a little, as a breathing layer", {0, 0, 203, 117}, 0, 207, 121},
      {"grown by a pixel", {0, 0, 203, 117}, 0, 204, 117},
      {"shrunk a little", {0, 0, 203, 117}, 0, 199, 115},
      {"a quarter, as a soft layer", {0, 0, 203, 117}, SDL_FLIP_HORIZONTAL, 51, 30},
      {"doubled", {0, 0, 203, 117}, 0, 406, 234},
      {"a part, mirrored both ways", {17, 9, 120, 80}, SDL_FLIP_HORIZONTAL | SDL_FLIP_VERTICAL, 131, 77},
      {"a part, upside down", {3, 40, 100, 60}, SDL_FLIP_VERTICAL, 97, 71},
      {"two pixels wide", {50, 50, 2, 2}, 0, 9, 5},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Why);
    SDL_Surface* expected = BySdl(picture, c.Part, c.Flip, c.Width, c.Height);
    ASSERT_NE(expected, nullptr);
    const LinearStretch stretch{picture, c.Part, c.Flip, c.Width, c.Height};
    SDL_Surface* made = stretch.Make();
    ASSERT_NE(made, nullptr);
    int different = 0;
    for (int y = 0; y < c.Height; ++y) {
      for (int x = 0; x < c.Width; ++x) different += At(made, x, y) != At(expected, x, y);
    }
    EXPECT_EQ(different, 0);
    // A window of it, made alone and in bands, is that window of the whole.
    const SDL_Rect window{c.Width / 5, c.Height / 3, c.Width - c.Width / 5 - 1, c.Height - c.Height / 3};
    // For 207 by 121 the window is {41, 40, 165, 81}: it leaves out the last column but reaches
    // the last row. The buffer holds its rows without gaps, so the stride is 165 * 4 = 660 bytes.
    std::vector<Uint32> part(static_cast<std::size_t>(window.w) * static_cast<std::size_t>(window.h));
    stretch.Write(window, part.data(), window.w * 4, true);
    different = 0;
    for (int y = 0; y < window.h; ++y) {
      for (int x = 0; x < window.w; ++x) {
        different += part[static_cast<std::size_t>(y * window.w + x)] != At(expected, window.x + x, window.y + y);
      }
    }
    EXPECT_EQ(different, 0);
    SDL_FreeSurface(made);
    SDL_FreeSurface(expected);
  }
  SDL_FreeSurface(picture);
}

TEST(LinearStretch, ScalesChannelsByTheTintAsTheModulatingBlitterDoes) {
  SDL_Surface* picture = Noisy(40, 30);
  const SDL_Color tint{200, 130, 255, 90};
  const LinearStretch plain{picture, {0, 0, 40, 30}, 0, 45, 33};
  // Copying the plain one leaves the tint as the sole difference between the two.
  LinearStretch tinted = plain;
  tinted.Tint = tint;
  SDL_Surface* a = plain.Make();
  SDL_Surface* b = tinted.Make();
  ASSERT_NE(a, nullptr);
  ASSERT_NE(b, nullptr);
  for (int y = 0; y < 33; ++y) {
    for (int x = 0; x < 45; ++x) {
      const Uint32 p = At(a, x, y);
      // The product is divided by 255 and rounded down: an alpha of 128 under a tint of 90 gives
      // 11520 / 255 = 45. The result is at most 255, so a channel cannot spill into the next.
      const Uint32 expected = ((p >> 24) * tint.a / 255) << 24 | ((p >> 16 & 0xFF) * tint.r / 255) << 16 |
                              ((p >> 8 & 0xFF) * tint.g / 255) << 8 | (p & 0xFF) * tint.b / 255;
      ASSERT_EQ(At(b, x, y), expected) << x << "," << y;
    }
  }
  SDL_FreeSurface(a);
  SDL_FreeSurface(b);
  SDL_FreeSurface(picture);
}

TEST(LinearStretch, RefusesWhatSdlCannotStretch) {
  SDL_Surface* picture = Noisy(10, 10);
  // One column is too narrow, while two pass in the sizes test above. The extra parentheses keep
  // the macro from splitting the braces at their commas.
  EXPECT_FALSE((LinearStretch{picture, {0, 0, 1, 10}, 0, 20, 20}.Valid()));
  // Columns 5 to 10 are asked for, but the last is 9.
  EXPECT_FALSE((LinearStretch{picture, {5, 5, 6, 5}, 0, 20, 20}.Valid()));
  EXPECT_FALSE((LinearStretch{picture, {0, 0, 10, 10}, 0, 0, 20}.Valid()));
  EXPECT_FALSE((LinearStretch{nullptr, {0, 0, 10, 10}, 0, 20, 20}.Valid()));
  EXPECT_EQ((LinearStretch{picture, {0, 0, 10, 10}, 0, 0, 20}.Make()), nullptr);
  // The same picture with its whole area and a real size passes, so the refusals above come from
  // the value changed in each.
  EXPECT_TRUE((LinearStretch{picture, {0, 0, 10, 10}, 0, 20, 20}.Valid()));
  SDL_FreeSurface(picture);
}

}  // namespace
}  // namespace quenwick::engine
