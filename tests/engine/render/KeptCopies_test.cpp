// The software renderer's short cuts draw what the slow blitters would: a
// soft layer composed small and scaled up, pictures drawn from copies with
// their tint and size in their pixels, letters rasterised in their colour.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "RenderFixture.h"
#include "engine/render/SdlRenderer.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Image.h"
#include "engine/ui/SoftLayer.h"
#include "support/DrawCommands.h"

namespace quenwick::engine {
namespace {

using KeptCopiesTest = RenderFixture;

template <typename Shade>
Sprite Painted(const char* name, int width, int height, Shade shade) {
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
  for (int y = 0; y < height; ++y) {
    auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface->pixels) + y * surface->pitch);
    for (int x = 0; x < width; ++x) {
      const SDL_Color c = shade(x, y);
      row[x] = SDL_MapRGBA(surface->format, c.r, c.g, c.b, c.a);
    }
  }
  return std::make_shared<Picture>(name, surface);
}

// A busy opaque ground: stripes and a gradient, so a misplaced pixel shows.
Sprite Ground(int width, int height) {
  return Painted("ground", width, height, [](int x, int y) {
    return SDL_Color{static_cast<Uint8>((x / 8) % 2 == 0 ? 200 : 40), static_cast<Uint8>(y * 255 / 180),
                     static_cast<Uint8>(90 + x % 50), 255};
  });
}

// Mist: one pale colour whose alpha swells and fades over tens of pixels.
Sprite Mist(int width, int height) {
  return Painted("mist", width, height, [width, height](int x, int y) {
    const double dx = (x - width * 0.4) / (width * 0.3), dy = (y - height * 0.5) / (height * 0.4);
    const double cover = std::max(0.0, 1.0 - std::sqrt(dx * dx + dy * dy));
    return SDL_Color{230, 232, 218, static_cast<Uint8>(std::lround(200 * cover))};
  });
}

DrawCommand PictureAt(const Sprite& picture, RectF rect, Affine transform, Color tint) {
  DrawCommand command;
  command.Kind = DrawKind::Picture;
  command.Picture = picture;
  command.Rect = rect;
  command.Transform = transform;
  command.Tint = tint;
  return command;
}

using testing::Fill;

struct Difference {
  int Largest = 0;
  double Mean = 0;
};

Difference Compare(SDL_Surface* a, SDL_Surface* b) {
  Difference d;
  long total = 0;
  for (int y = 0; y < a->h; ++y) {
    const auto* ra = static_cast<const Uint8*>(a->pixels) + y * a->pitch;
    const auto* rb = static_cast<const Uint8*>(b->pixels) + y * b->pitch;
    for (int x = 0; x < a->w * 4; ++x) {
      if (x % 4 == 3) continue;
      const int diff = std::abs(ra[x] - rb[x]);
      d.Largest = std::max(d.Largest, diff);
      total += diff;
    }
  }
  d.Mean = static_cast<double>(total) / (3.0 * a->w * a->h);
  return d;
}

SDL_Color At(SDL_Surface* surface, int x, int y) {
  const auto* p = static_cast<const Uint8*>(surface->pixels) + y * surface->pitch + x * 4;
  return {p[0], p[1], p[2], p[3]};
}

// The ground, two banks of mist drifting over it (one mirrored, each at its
// own opacity) and a panel over them: the event screen under fog in small.
DrawList FogFrame(const Sprite& ground, const Sprite& mist, float drift, int reduction) {
  DrawList list;
  list.Commands.push_back(PictureAt(ground, {0, 0, 320, 180}, {}, {1, 1, 1, 1}));
  DrawCommand far = PictureAt(mist, {-200, 0, 400, 180}, Affine::Translation({160 - drift, 0}) * Affine::Scale({-1, 1}),
                              {1, 1, 1, 0.55f});
  DrawCommand near = PictureAt(mist, {0, 0, 400, 180}, Affine::Translation({-40 + drift, 0}), {1, 1, 1, 0.85f});
  far.Reduction = near.Reduction = reduction;
  list.Commands.push_back(far);
  list.Commands.push_back(near);
  list.Commands.push_back(Fill({100, 60, 120, 60}, {0.5f, 0.3f, 0.2f, 1}));
  list.Commands.push_back(Fill({20, 20, 60, 30}, {0.1f, 0.2f, 0.9f, 0.5f}));
  return list;
}

TEST_F(KeptCopiesTest, AReducedSoftLayerLooksLikeTheSameLayerAtFullResolution) {
  const Sprite ground = Ground(320, 180), mist = Mist(400, 180);
  SDL_Surface* shots[2][3] = {};
  for (int reduction : {1, 4}) {
    Open(320, 180);
    // Frames of drift: the ground is kept from the second frame on, the panel
    // over the mist once it has held still for a frame.
    for (int frame = 0; frame < 3; ++frame) {
      ASSERT_TRUE(renderer->Present(FogFrame(ground, mist, 10.0f * static_cast<float>(frame), reduction)));
      SDL_Surface* shot = renderer->Capture();
      ASSERT_NE(shot, nullptr);
      shots[reduction == 4][frame] = SDL_ConvertSurfaceFormat(shot, SDL_PIXELFORMAT_RGBA32, 0);
      SDL_FreeSurface(shot);
    }
    if (reduction == 1) {
      EXPECT_EQ(renderer->Stats().LayersReduced, 0);
    } else {
      // The ground is composed under the mist from the first frame on.
      EXPECT_EQ(renderer->Stats().LayersReduced, 3);
      EXPECT_EQ(renderer->Stats().TopsLaidOver, 2);
    }
    renderer.reset();
  }
  for (int frame = 0; frame < 3; ++frame) {
    const Difference d = Compare(shots[0][frame], shots[1][frame]);
    // Soft mist loses nothing a player sees at a quarter of the resolution.
    EXPECT_LE(d.Largest, 10) << "frame " << frame;
    EXPECT_LT(d.Mean, 1.0) << "frame " << frame;
    // The opaque panel over the mist is exactly its colour.
    const SDL_Color panel = At(shots[1][frame], 160, 90);
    EXPECT_EQ(panel.r, 128);
    EXPECT_EQ(panel.g, 77);
    EXPECT_EQ(panel.b, 51);
  }
  // The mist is there and drifts: frames differ where it moved.
  EXPECT_GT(Compare(shots[1][0], shots[1][2]).Mean, 0.5);
  for (auto& pair : shots) {
    for (SDL_Surface* shot : pair) SDL_FreeSurface(shot);
  }
}

// The frame as last shown, read without drawing it again: a capture draws
// the frame once more, by which time a picture held still has its copy.
SDL_Surface* Shown(SdlRenderer& renderer) {
  const Vec2 size = renderer.OutputSize();
  SDL_Surface* surface =
      SDL_CreateRGBSurfaceWithFormat(0, static_cast<int>(size.X), static_cast<int>(size.Y), 32, SDL_PIXELFORMAT_RGBA32);
  if (surface != nullptr &&
      SDL_RenderReadPixels(renderer.Sdl(), nullptr, SDL_PIXELFORMAT_RGBA32, surface->pixels, surface->pitch) != 0) {
    SDL_FreeSurface(surface);
    return nullptr;
  }
  return surface;
}

// One place giving way to another: the old place, wider than the screen and
// see-through in a band, fades over the new one, which is kept; mist may
// drift over both and a panel lies over it all.
TEST_F(KeptCopiesTest, APlaceFadingOverTheKeptBottomLooksAsTheBlitterDrawsIt) {
  const Sprite ground = Ground(320, 180), mist = Mist(400, 180);
  const Sprite old = Painted("old", 360, 180, [](int x, int y) {
    const bool band = y > 100 && y < 130;
    return SDL_Color{static_cast<Uint8>(30 + x % 90), static_cast<Uint8>(250 - y), static_cast<Uint8>((x / 12) * 9),
                     static_cast<Uint8>(band ? 120 : 255)};
  });
  const struct {
    const char* Why;
    bool Mist;
    int Largest;
    double Mean;
  } cases[] = {
      // The blitter truncates where the pass rounds: a step or so apart.
      {"the fade alone", false, 3, 1.5},
      {"under drifting mist", true, 10, 1.5},
  };
  // The alpha holds still for a frame once, while the panel moves.
  const float alphas[] = {0.95f, 0.8f, 0.6f, 0.6f, 0.4f, 0.2f};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Why);
    SDL_Surface* shots[2][6] = {};
    for (bool fast : {false, true}) {
      Open(320, 180);
      renderer->ComposeStaticPart = fast;
      for (int frame = 0; frame < 6; ++frame) {
        DrawList list;
        list.Commands.push_back(PictureAt(ground, {0, 0, 320, 180}, {}, {1, 1, 1, 1}));
        list.Commands.push_back(PictureAt(old, {-20, 0, 360, 180}, {}, {1, 1, 1, alphas[frame]}));
        if (c.Mist) {
          DrawCommand near =
              PictureAt(mist, {0, 0, 400, 180}, Affine::Translation({-40.0f + 6.0f * frame, 0}), {1, 1, 1, 0.85f});
          near.Reduction = 4;
          list.Commands.push_back(near);
        }
        list.Commands.push_back(Fill({100.0f + 5.0f * frame, 60, 120, 60}, {0.5f, 0.3f, 0.2f, 1}));
        ASSERT_TRUE(renderer->Present(list));
        SDL_Surface* shot = renderer->Capture();
        ASSERT_NE(shot, nullptr);
        shots[fast][frame] = SDL_ConvertSurfaceFormat(shot, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(shot);
      }
      if (fast) {
        // From the first frame on, the new place composed under the old one
        // at once; the frame in which the old one held still did not put it
        // in the cache.
        EXPECT_EQ(renderer->Stats().LayersFaded, 6);
        EXPECT_EQ(renderer->Stats().CacheBuilds, 1);
        EXPECT_EQ(renderer->Stats().LayersReduced, c.Mist ? 6 : 0);
      } else {
        EXPECT_EQ(renderer->Stats().LayersFaded, 0);
      }
      renderer.reset();
    }
    for (int frame = 0; frame < 6; ++frame) {
      const Difference d = Compare(shots[0][frame], shots[1][frame]);
      EXPECT_LE(d.Largest, c.Largest) << "frame " << frame;
      EXPECT_LT(d.Mean, c.Mean) << "frame " << frame;
    }
    // The fade shows: the old place goes as the alpha falls.
    EXPECT_GT(Compare(shots[1][0], shots[1][5]).Mean, 5.0);
    for (auto& pair : shots) {
      for (SDL_Surface* shot : pair) SDL_FreeSurface(shot);
    }
  }
}

// The same picture decoded again beside the frame, as a place coming next
// is: its pixels for a texture made ahead too.
Sprite Prefetched(const Sprite& like) {
  SDL_Surface* pixels = like->Surface();
  auto twin = std::make_shared<Picture>(like->Name() + " ahead", like->Width(), like->Height(),
                                        [pixels]() { return SDL_DuplicateSurface(pixels); });
  twin->Prefetch();
  EXPECT_NE(twin->TexturePixels(), nullptr);
  return twin;
}

// A place changing to another: the new place is put behind the shown one
// (opaque, wider than the screen) and only later does the shown one fade.
// What was composed under the shown one is kept and put back when it starts
// to fade, rather than drawn again; mist may drift over it, then hold still.
// Places whose pictures were made ahead for their textures are composed
// (kept and hidden alike) from those pixels, with no texture made, to the
// same pixels.
TEST_F(KeptCopiesTest, APlacePutBehindTheShownOneIsKeptComposedForItsFade) {
  const Sprite ground = Ground(320, 180), mist = Mist(400, 180);
  const Sprite shown = Painted("shown", 360, 180, [](int x, int y) {
    return SDL_Color{static_cast<Uint8>(30 + x % 90), static_cast<Uint8>(250 - y), static_cast<Uint8>((x / 12) * 9),
                     255};
  });
  // Over the new ground, a layer of its own that is partly see-through.
  const Sprite front = Painted("front", 320, 180, [](int x, int y) {
    return SDL_Color{20, static_cast<Uint8>(x % 200), 90, static_cast<Uint8>(y > 120 ? 230 : 0)};
  });
  // Frame 0: the shown place alone; 1-4: the new one behind it; 5-8: the
  // shown one fades (holding still in frame 7).
  const float alphas[] = {1, 1, 1, 1, 1, 0.9f, 0.6f, 0.6f, 0.3f};
  constexpr int FRAMES = 9, FADE = 5;
  const struct {
    const char* Why;
    bool Mist;
    int Largest;
  } cases[] = {
      {"the fade alone", false, 3},
      {"under mist", true, 10},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Why);
    SDL_Surface* shots[3][FRAMES] = {};
    long buildsBeforeFade = 0;
    for (int way : {0, 1, 2}) {
      const bool fast = way > 0;
      const Sprite newGround = way == 2 ? Prefetched(ground) : ground;
      const Sprite newFront = way == 2 ? Prefetched(front) : front;
      const Sprite shownPlace = way == 2 ? Prefetched(shown) : shown;
      Open(320, 180);
      renderer->ComposeStaticPart = fast;
      for (int frame = 0; frame < FRAMES; ++frame) {
        DrawList list;
        if (frame > 0) {
          list.Commands.push_back(PictureAt(newGround, {0, 0, 320, 180}, {}, {1, 1, 1, 1}));
          list.Commands.push_back(PictureAt(newFront, {0, 0, 320, 180}, {}, {1, 1, 1, 1}));
        }
        list.Commands.push_back(PictureAt(shownPlace, {-20, 0, 360, 180}, {}, {1, 1, 1, alphas[frame]}));
        if (c.Mist) {
          // Drifting until the fade, then still.
          const float drift = 6.0f * static_cast<float>(std::min(frame, FADE));
          DrawCommand near =
              PictureAt(mist, {0, 0, 400, 180}, Affine::Translation({-40.0f + drift, 0}), {1, 1, 1, 0.85f});
          near.Reduction = 4;
          list.Commands.push_back(near);
        }
        list.Commands.push_back(Fill({100.0f + 5.0f * static_cast<float>(frame), 60, 120, 60}, {0.5f, 0.3f, 0.2f, 1}));
        if (frame == FADE) buildsBeforeFade = renderer->Stats().CacheBuilds;
        ASSERT_TRUE(renderer->Present(list));
        SDL_Surface* shot = renderer->Capture();
        ASSERT_NE(shot, nullptr);
        shots[way][frame] = SDL_ConvertSurfaceFormat(shot, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(shot);
        if (fast && frame == 1) {
          // Hidden, the new place is not drawn.
          EXPECT_EQ(renderer->Stats().CommandsCovered, 2);
          EXPECT_EQ(renderer->Stats().HiddenComposed, 0);
        }
        if (fast && frame == FADE - 1) {
          // It was composed on its own meanwhile, a command a frame.
          EXPECT_EQ(renderer->Stats().HiddenComposed, 2);
        }
        if (fast && frame == FADE) {
          // And was not drawn again as the fade started.
          EXPECT_EQ(renderer->Stats().CacheBuilds, buildsBeforeFade);
          EXPECT_EQ(renderer->Stats().HiddenComposed, 2);
          EXPECT_EQ(renderer->Stats().LayersFaded, 1);
        }
      }
      if (fast) {
        EXPECT_EQ(renderer->Stats().LayersFaded, 4);
        // The still mist is composed small once for its last three frames.
        EXPECT_EQ(renderer->Stats().LayersReused, c.Mist ? 3 : 0);
      }
      renderer.reset();
    }
    for (int frame = 0; frame < FRAMES; ++frame) {
      const Difference d = Compare(shots[0][frame], shots[1][frame]);
      EXPECT_LE(d.Largest, c.Largest) << "frame " << frame;
      EXPECT_LT(d.Mean, 1.5) << "frame " << frame;
      EXPECT_EQ(Compare(shots[1][frame], shots[2][frame]).Largest, 0) << "frame " << frame;
    }
    // The new place shows through as the shown one goes.
    EXPECT_GT(Compare(shots[1][FADE - 1], shots[1][FRAMES - 1]).Mean, 5.0);
    for (auto& pair : shots) {
      for (SDL_Surface* shot : pair) SDL_FreeSurface(shot);
    }
  }
}

// Weather fading in changes its opacity every frame: its banks are drawn from
// copies at their small size from the first frame on, made once, and look as
// the slow blitters draw them at full size.
TEST_F(KeptCopiesTest, MistFadingInIsDrawnFromItsSmallCopiesFromTheFirstFrame) {
  const Sprite ground = Ground(320, 180), mist = Mist(400, 180);
  SDL_Surface* shots[2][4] = {};
  for (int reduction : {1, 4}) {
    Open(320, 180);
    for (int frame = 0; frame < 4; ++frame) {
      DrawList list = FogFrame(ground, mist, 10.0f * static_cast<float>(frame), reduction);
      const float strength = 0.25f * static_cast<float>(frame + 1);
      list.Commands[1].Tint.A *= strength;
      list.Commands[2].Tint.A *= strength;
      ASSERT_TRUE(renderer->Present(list));
      if (reduction == 4) {
        // A copy for each bank (one of them mirrored) in the first frame, and none after.
        EXPECT_EQ(renderer->Stats().CopiesMade, 2) << "frame " << frame;
      }
      SDL_Surface* shot = Shown(*renderer);
      ASSERT_NE(shot, nullptr);
      shots[reduction == 4][frame] = SDL_ConvertSurfaceFormat(shot, SDL_PIXELFORMAT_RGBA32, 0);
      SDL_FreeSurface(shot);
    }
    renderer.reset();
  }
  for (int frame = 0; frame < 4; ++frame) {
    const Difference d = Compare(shots[0][frame], shots[1][frame]);
    EXPECT_LE(d.Largest, 10) << "frame " << frame;
    EXPECT_LT(d.Mean, 1.0) << "frame " << frame;
  }
  // The mist comes in: the last frame differs from the first.
  EXPECT_GT(Compare(shots[1][0], shots[1][3]).Mean, 0.5);
  for (auto& pair : shots) {
    for (SDL_Surface* shot : pair) SDL_FreeSurface(shot);
  }
}

TEST_F(KeptCopiesTest, PicturesHeldAtOneTintAndSizeLookTheSameFromTheirCopies) {
  Open(240, 160);
  const Sprite ground = Ground(240, 160);
  const Sprite card = Painted("card", 90, 120, [](int x, int y) {
    const bool rim = x < 6 || y < 6 || x > 83 || y > 113;
    return SDL_Color{static_cast<Uint8>(180 + x % 60), static_cast<Uint8>(y * 2), 60,
                     static_cast<Uint8>(rim ? 140 : 255)};
  });
  const struct {
    const char* Name;
    Affine Transform;
    Color Tint;
  } cases[] = {
      {"tinted", Affine::Translation({70, 20}), {0.55f, 0.6f, 0.7f, 1}},
      {"shrunk", Affine::Translation({70, 20}) * Affine::Scale({0.9f, 0.9f}), {1, 1, 1, 1}},
      {"stretched and see-through", Affine::Translation({60, 10}) * Affine::Scale({1.3f, 1.2f}), {1, 1, 1, 0.6f}},
      {"mirrored and tinted", Affine::Translation({160, 20}) * Affine::Scale({-1, 1}), {0.8f, 0.5f, 0.5f, 0.9f}},
  };
  for (const auto& c : cases) {
    DrawList list;
    list.Commands = {PictureAt(ground, {0, 0, 240, 160}, {}, {1, 1, 1, 1}),
                     PictureAt(card, {0, 0, 90, 120}, c.Transform, c.Tint)};
    const long copies = renderer->Stats().CopiesMade;
    renderer->Invalidate();
    renderer->Present(list);
    // Drawn straight through the blitters the first time.
    SDL_Surface* direct = Shown(*renderer);
    EXPECT_EQ(renderer->Stats().CopiesMade, copies) << c.Name;
    // A new frame each time over the same card: from the third on it comes from its copy.
    for (int frame = 0; frame < 3; ++frame) {
      list.Commands[0].Tint.G = frame % 2 == 0 ? 0.999f : 1.0f;
      renderer->Present(list);
    }
    list.Commands[0].Tint.G = 1.0f;
    renderer->Present(list);
    SDL_Surface* kept = renderer->Capture();
    // Made once, then kept.
    EXPECT_EQ(renderer->Stats().CopiesMade, copies + 1) << c.Name;
    ASSERT_NE(direct, nullptr);
    ASSERT_NE(kept, nullptr);
    const Difference d = Compare(direct, kept);
    EXPECT_LE(d.Largest, 3) << c.Name;
    SDL_FreeSurface(direct);
    SDL_FreeSurface(kept);
  }
}

TEST_F(KeptCopiesTest, LettersAreRasterisedOnceInEachColourTheyShowIn) {
  Open(240, 80);
  DrawCommand letters;
  letters.Kind = DrawKind::Text;
  letters.Text = "Ember";
  letters.Font = "DejaVuSans";
  letters.Size = 40;
  letters.Rect = {10, 10, 0, 48};
  letters.Tint = {0.9f, 0.2f, 0.1f, 1};
  DrawList list;
  list.Commands = {Fill({0, 0, 240, 80}, {1, 1, 1, 1}), letters};
  renderer->Present(list);
  list.Commands[0].Tint.B = 0.99f;
  renderer->Present(list);
  EXPECT_EQ(renderer->Stats().TextsRasterised, 1);
  SDL_Surface* shot = renderer->Capture();
  ASSERT_NE(shot, nullptr);
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(shot, SDL_PIXELFORMAT_RGBA32, 0);
  // The darkest pixel is inside a letter and in the letters' colour.
  SDL_Color darkest{255, 255, 255, 255};
  for (int y = 0; y < rgba->h; ++y) {
    for (int x = 0; x < rgba->w; ++x) {
      const SDL_Color c = At(rgba, x, y);
      if (c.g + c.b < darkest.g + darkest.b) darkest = c;
    }
  }
  EXPECT_NEAR(darkest.r, 230, 3);
  EXPECT_NEAR(darkest.g, 51, 3);
  EXPECT_NEAR(darkest.b, 26, 3);
  SDL_FreeSurface(rgba);
  SDL_FreeSurface(shot);
  list.Commands[1].Tint = {0.1f, 0.2f, 0.9f, 1};
  renderer->Present(list);
  EXPECT_EQ(renderer->Stats().TextsRasterised, 2);
}

TEST(SoftLayer, MarksWhatItsSubtreeDrawsAndNothingElse) {
  Scene scene;
  Node* root = scene.CreateRoot("Screen");
  root->Rect.Fill();
  Node* mist = root->AddChild("Mist");
  mist->Rect.Fill();
  mist->AddBehaviour<SoftLayer>()->Divisor = 4;
  mist->AddChild("Bank")->AddBehaviour<Image>();
  root->AddChild("Card")->AddBehaviour<Image>();
  scene.Layout({320, 180});
  DrawList list;
  scene.BuildDrawList(list);
  ASSERT_EQ(list.Commands.size(), 2u);
  EXPECT_EQ(list.Commands[0].Reduction, 4);
  EXPECT_EQ(list.Commands[1].Reduction, 1);
}

}  // namespace
}  // namespace quenwick::engine
