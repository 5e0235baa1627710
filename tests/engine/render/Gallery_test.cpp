/*
 * Draws the widget gallery for one frame at several window sizes and compares each capture with a
 * stored PNG. The test parameter serves as both window size and part of the file name, and a
 * manual clock drives the frame. The comparison allows small differences, judged by the mean and
 * by the share of clearly wrong pixels.
 */
#include <cmath>
#include <string>

#include "RenderFixture.h"
#include "engine/app/Application.h"
#include "engine/app/Clock.h"
#include "engine/app/Time.h"
#include "engine/ui/WidgetGallery.h"

namespace quenwick::engine {
namespace {

struct Difference {
  double MeanLevels = 0;   // mean absolute difference per channel, 0..255
  double FractionOff = 0;  // share of pixels with a channel off by more than 16 levels
  bool SizesMatch = false;
};

// On a size mismatch the two measures stay 0 and would pass their limits, so callers must check
// SizesMatch as well.
Difference Compare(SDL_Surface* a, SDL_Surface* b) {
  Difference d;
  if (a->w != b->w || a->h != b->h) return d;
  d.SizesMatch = true;
  // Both are brought to one byte order, R, G, B, A, so the loops can compare bytes by position.
  // Alpha is left out.
  SDL_Surface* x = SDL_ConvertSurfaceFormat(a, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_Surface* y = SDL_ConvertSurfaceFormat(b, SDL_PIXELFORMAT_RGBA32, 0);
  long long total = 0, off = 0;
  for (int row = 0; row < x->h; ++row) {
    const auto* p = static_cast<const Uint8*>(x->pixels) + row * x->pitch;
    const auto* q = static_cast<const Uint8*>(y->pixels) + row * y->pitch;
    for (int col = 0; col < x->w; ++col) {
      int worst = 0;
      for (int c = 0; c < 3; ++c) {
        const int delta = std::abs(p[col * 4 + c] - q[col * 4 + c]);
        total += delta;
        // The worst channel decides, so a pixel counts once however many channels are off: deltas
        // of 17, 20 and 0 add one.
        worst = std::max(worst, delta);
      }
      if (worst > 16) ++off;
    }
  }
  d.MeanLevels = static_cast<double>(total) / (3.0 * x->w * x->h);
  d.FractionOff = static_cast<double>(off) / (static_cast<double>(x->w) * x->h);
  SDL_FreeSurface(x);
  SDL_FreeSurface(y);
  return d;
}

class GalleryGolden : public RenderFixture, public ::testing::WithParamInterface<const char*> {};

// The gallery as the software renderer draws it, against the kept pictures.
// QUENWICK_UPDATE_GOLDENS=1 rewrites them (look at them before committing).
TEST_P(GalleryGolden, MatchesTheKeptPicture) {
  int width = 0, height = 0;
  ASSERT_EQ(std::sscanf(GetParam(), "%dx%d", &width, &height), 2);
  Open(width, height);
  Time::ResetForTests();
  Scene scene;
  ManualClock clock;
  Application app(scene, *renderer, clock);
  auto gallery = WidgetGallery::Build(scene);
  app.RunFrame();
  SDL_Surface* frame = renderer->Capture();
  ASSERT_NE(frame, nullptr);
  const std::string golden = std::string(QUENWICK_TEST_DIR) + "/golden/gallery_" + GetParam() + ".png";
  const char* update = std::getenv("QUENWICK_UPDATE_GOLDENS");
  // Only the exact value 1 rewrites the picture; the test then goes on to compare against the file
  // just saved.
  if (update != nullptr && std::string(update) == "1") {
    ASSERT_EQ(IMG_SavePNG(frame, golden.c_str()), 0);
  }
  SDL_Surface* kept = IMG_Load(golden.c_str());
  ASSERT_NE(kept, nullptr) << "no golden picture " << golden << "; make it with QUENWICK_UPDATE_GOLDENS=1";
  const Difference d = Compare(frame, kept);
  EXPECT_TRUE(d.SizesMatch);
  EXPECT_LT(d.MeanLevels, 0.5);
  // At 1280x720, or 921600 pixels, this lets at most 921 be off.
  EXPECT_LT(d.FractionOff, 0.001);
  if (d.FractionOff >= 0.001) IMG_SavePNG(frame, (golden + ".actual.png").c_str());
  SDL_FreeSurface(kept);
  SDL_FreeSurface(frame);
  Time::ResetForTests();
}

INSTANTIATE_TEST_SUITE_P(WindowSizes, GalleryGolden, ::testing::Values("1920x1080", "1280x720", "1440x1080"));

}  // namespace
}  // namespace quenwick::engine
