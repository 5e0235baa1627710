#include "engine/render/SdlRenderer.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "RenderFixture.h"
#include "engine/render/NullRenderer.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Text.h"
#include "support/DrawCommands.h"
#include "support/LogCapture.h"

namespace quenwick::engine {
namespace {

using testing::Fill;

DrawCommand Letters(const char* text, Vec2 at) {
  DrawCommand command;
  command.Kind = DrawKind::Text;
  command.Text = text;
  command.Font = "DejaVuSans";
  command.Size = 28;
  command.Rect = {at.X, at.Y, 100, 34};
  return command;
}

Uint32 PixelAt(SDL_Surface* surface, int x, int y) {
  return reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface->pixels) + y * surface->pitch)[x];
}

// Counts the pixels of the frame just shown (with its cache) that differ from
// the same list drawn again straight, command by command, SDL stretching
// what is stretched; the straight frame is handed back for further checks,
// or null if a capture failed.
int DifferingFromADirectDraw(SdlRenderer& renderer, const DrawList& list, SDL_Surface*& direct) {
  SDL_Surface* composed = renderer.Capture();
  renderer.ComposeStaticPart = false;
  renderer.OwnStretch = false;
  renderer.Invalidate();
  renderer.Present(list);
  direct = renderer.Capture();
  int different = -1;
  if (composed != nullptr && direct != nullptr && composed->w == direct->w && composed->h == direct->h) {
    different = 0;
    for (int y = 0; y < direct->h; ++y) {
      for (int x = 0; x < direct->w; ++x) different += PixelAt(composed, x, y) != PixelAt(direct, x, y);
    }
  }
  SDL_FreeSurface(composed);
  return different;
}

using SdlRendererTest = RenderFixture;

TEST_F(SdlRendererTest, UnchangedFramesAreNotDrawnAndTextIsRasterisedOnce) {
  Open(320, 200);
  DrawList list;
  list.Commands = {Fill({0, 0, 320, 200}, {0.2f, 0.3f, 0.4f, 1}), Letters("steady", {10, 10}),
                   Letters("moving", {10, 60})};
  EXPECT_TRUE(renderer->Present(list));
  EXPECT_FALSE(renderer->Present(list));
  EXPECT_EQ(renderer->Stats().TextsRasterised, 2);
  for (int frame = 1; frame <= 5; ++frame) {
    list.Commands[2].Rect.X = 10.0f + frame;
    EXPECT_TRUE(renderer->Present(list));
  }
  EXPECT_EQ(renderer->Stats().TextsRasterised, 2);
  // The bottom two commands stopped changing: they were composed once and reused.
  EXPECT_EQ(renderer->Stats().CacheBuilds, 1);
  EXPECT_EQ(renderer->Stats().CommandsFromCache, 2 * 5);
  renderer->Invalidate();
  EXPECT_TRUE(renderer->Present(list));
}

// A picture that cannot become a texture is tried once: asked for on every
// frame, it is neither decoded nor converted again, nor reported again.
TEST_F(SdlRendererTest, APictureThatFailsIsRememberedAndNotTriedEachFrame) {
  Open(320, 200);
  int decodes = 0;
  auto undecodable = std::make_shared<Picture>("undecodable", 8, 8, [&decodes]() -> SDL_Surface* {
    ++decodes;
    return nullptr;
  });
  // No texture has no pixels: the renderer refuses to make one.
  auto empty = Picture::Solid("empty", 0, 0, 0xFFFFFFFFu);
  ASSERT_NE(empty->Surface(), nullptr);
  DrawList list;
  list.Commands = {Fill({0, 0, 320, 200}, {0.2f, 0.3f, 0.4f, 1})};
  for (const Sprite& picture : {Sprite(undecodable), Sprite(empty)}) {
    for (float alpha : {1.0f, 0.5f}) {
      DrawCommand command;
      command.Kind = DrawKind::Picture;
      command.Picture = picture;
      command.Rect = {10, 10, 40, 40};
      command.Tint = {1, 1, 1, alpha};
      list.Commands.push_back(command);
    }
  }
  list.Commands.push_back(Fill({0, 0, 10, 10}, {1, 0, 0, 1}));
  testing::LogCapture log;
  for (int frame = 0; frame < 6; ++frame) {
    list.Commands.back().Rect.X = static_cast<float>(frame);
    EXPECT_TRUE(renderer->Present(list));
  }
  EXPECT_EQ(decodes, 1);
  const std::vector<std::string> errors = log.Errors();
  EXPECT_EQ(std::count_if(errors.begin(), errors.end(),
                          [](const std::string& e) { return e.starts_with("picture empty cannot be drawn"); }),
            1)
      << ::testing::PrintToString(errors);
}

TEST_F(SdlRendererTest, ComposedFrameHasTheSamePixelsAsADirectOne) {
  Open(320, 200);
  DrawList list;
  auto picture = Picture::Solid("half", 40, 40, 0xC9A24A80);
  DrawCommand sprite;
  sprite.Kind = DrawKind::Picture;
  sprite.Picture = picture;
  sprite.Rect = {-20, -20, 40, 40};
  sprite.Transform = Affine::Translation({100, 100}) * Affine::RotationDegrees(30);
  list.Commands = {Fill({0, 0, 320, 200}, {0.1f, 0.1f, 0.1f, 1}), sprite, Letters("text", {150, 20}),
                   Fill({0, 0, 320, 200}, {0, 0, 0, 0.5f})};
  renderer->Present(list);
  list.Commands[3].Tint.A = 0.4f;
  renderer->Present(list);
  ASSERT_GE(renderer->Stats().CacheBuilds, 1);
  SDL_Surface* direct = nullptr;
  EXPECT_EQ(DifferingFromADirectDraw(*renderer, list, direct), 0);
  ASSERT_NE(direct, nullptr);
  // The turned picture is drawn: the centre is gold under the dim, not the background.
  EXPECT_NE(PixelAt(direct, 100, 100), PixelAt(direct, 300, 190));
  SDL_FreeSurface(direct);
}

// A layer swaying at the ambient step holds still every other frame while
// what is over it changes each frame: the cache keeps the still command
// under it rather than growing over the layer and throwing it all away the
// frame after; once the layer stops it grows over it.
TEST_F(SdlRendererTest, ALayerMovingEveryOtherFrameLeavesTheCacheUnderItAlone) {
  Open(320, 200);
  auto picture = Picture::Solid("layer", 40, 30, 0xC9A24AC0);
  DrawCommand sway;
  sway.Kind = DrawKind::Picture;
  sway.Picture = picture;
  sway.Rect = {0, 0, 40, 30};
  DrawList list;
  list.Commands = {Fill({0, 0, 320, 200}, {0.1f, 0.2f, 0.3f, 1}), sway,
                   Fill({200, 20, 60, 60}, {0.8f, 0.1f, 0.1f, 0.5f}), Fill({0, 150, 20, 20}, {1, 1, 1, 1})};
  renderer->Present(list);
  const int SWAYING = 12, STILL = 3;
  for (int frame = 1; frame <= SWAYING + STILL; ++frame) {
    list.Commands[3].Rect.X = static_cast<float>(frame * 5);
    if (frame <= SWAYING && frame % 2 == 1) {
      // Scaled about its place, as the background's sway scales its layers.
      const float scale = 1.0f + 0.01f * static_cast<float>(frame);
      list.Commands[1].Transform = Affine::Translation({60, 40}) * Affine::Scale({scale * 2.5f, scale * 2.5f});
    }
    ASSERT_TRUE(renderer->Present(list));
    if (frame == SWAYING) {
      EXPECT_EQ(renderer->Stats().CacheBuilds, 1) << "the cache was built over the swaying layer";
      EXPECT_EQ(renderer->Stats().CommandsFromCache, SWAYING);
    }
  }
  // Still for two frames, the layer and the one over it went into the cache once.
  EXPECT_EQ(renderer->Stats().CacheBuilds, 2);
  EXPECT_EQ(renderer->Stats().CommandsFromCache, SWAYING + 3 * STILL);
  SDL_Surface* direct = nullptr;
  EXPECT_EQ(DifferingFromADirectDraw(*renderer, list, direct), 0);
  ASSERT_NE(direct, nullptr);
  // The layer is drawn where it swayed to: gold over the background.
  EXPECT_NE(PixelAt(direct, 100, 60), PixelAt(direct, 300, 190));
  SDL_FreeSurface(direct);
}

TEST_F(SdlRendererTest, MirroredPictureIsFlipped) {
  Open(100, 50);
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 2, 1, 32, SDL_PIXELFORMAT_RGBA32);
  auto* pixels = static_cast<Uint32*>(surface->pixels);
  pixels[0] = SDL_MapRGBA(surface->format, 255, 0, 0, 255);
  pixels[1] = SDL_MapRGBA(surface->format, 0, 0, 255, 255);
  auto picture = std::make_shared<Picture>("two", surface);
  DrawCommand command;
  command.Kind = DrawKind::Picture;
  command.Picture = picture;
  command.Rect = {-50, -25, 100, 50};
  command.Transform = Affine::Translation({50, 25}) * Affine::Scale({-1, 1});
  DrawList list;
  list.Commands = {command};
  renderer->Present(list);
  SDL_Surface* frame = renderer->Capture();
  ASSERT_NE(frame, nullptr);
  Uint8 r, g, b, a;
  SDL_GetRGBA(PixelAt(frame, 5, 25), frame->format, &r, &g, &b, &a);
  EXPECT_EQ(b, 255);
  EXPECT_EQ(r, 0);
  SDL_FreeSurface(frame);
}

// A picture whose left half is red and right half blue, its alpha falling
// from top to bottom, as a bank of mist is soft.
Sprite Banded(int width, int height) {
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
  for (int y = 0; y < height; ++y) {
    auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface->pixels) + y * surface->pitch);
    const auto alpha = static_cast<Uint8>(255 - y * 200 / height);
    for (int x = 0; x < width; ++x) {
      row[x] = x < width / 2 ? SDL_MapRGBA(surface->format, 230, 40, 20, alpha)
                             : SDL_MapRGBA(surface->format, 20, 60, 220, alpha);
    }
  }
  return std::make_shared<Picture>("banded", surface);
}

int LargestDifference(SDL_Surface* a, SDL_Surface* b) {
  int largest = 0;
  for (int y = 0; y < a->h; ++y) {
    for (int x = 0; x < a->w; ++x) {
      Uint8 ca[4], cb[4];
      SDL_GetRGBA(PixelAt(a, x, y), a->format, &ca[0], &ca[1], &ca[2], &ca[3]);
      SDL_GetRGBA(PixelAt(b, x, y), b->format, &cb[0], &cb[1], &cb[2], &cb[3]);
      for (int c = 0; c < 3; ++c) largest = std::max(largest, std::abs(ca[c] - cb[c]));
    }
  }
  return largest;
}

TEST_F(SdlRendererTest, ASeeThroughLayerHeldAtOneOpacityLooksTheSameFromFrameToFrame) {
  Open(160, 80);
  const Sprite bank = Banded(80, 40);
  const struct {
    const char* Name;
    Vec2 Scale;
    RectF Source;
  } cases[] = {
      {"as it is", {1, 1}, {}},
      {"mirrored", {-1, 1}, {}},
      {"upside down, a part", {1, -1}, {10, 5, 60, 30}},
  };
  for (const auto& c : cases) {
    DrawCommand mist;
    mist.Kind = DrawKind::Picture;
    mist.Picture = bank;
    mist.Source = c.Source;
    mist.Rect = {-80, -40, 160, 80};
    mist.Transform = Affine::Translation({80, 40}) * Affine::Scale(c.Scale);
    mist.Tint = {1, 1, 1, 0.55f};
    DrawCommand ground = Fill({0, 0, 160, 80}, {0.3f, 0.5f, 0.2f, 1});
    DrawList list;
    list.Commands = {ground, mist};
    // The first frame modulates; the held opacity is then drawn from a copy.
    renderer->Invalidate();
    renderer->Present(list);
    SDL_Surface* first = renderer->Capture();
    for (int frame = 0; frame < 3; ++frame) {
      list.Commands[0].Tint.G = 0.5f + 0.001f * static_cast<float>(frame % 2);  // a new frame each time
      renderer->Present(list);
    }
    list.Commands[0].Tint.G = 0.5f;
    renderer->Present(list);
    SDL_Surface* held = renderer->Capture();
    ASSERT_NE(first, nullptr);
    ASSERT_NE(held, nullptr);
    EXPECT_LE(LargestDifference(first, held), 2) << c.Name;
    // The mist is there, and mirrored where asked: red on the left unless flipped sideways.
    Uint8 r, g, b, a;
    SDL_GetRGBA(PixelAt(held, 20, 40), held->format, &r, &g, &b, &a);
    EXPECT_EQ(r > b, c.Scale.X > 0) << c.Name;
    SDL_FreeSurface(first);
    SDL_FreeSurface(held);
  }
}

// Noise in every channel, alpha included, so a sample taken from the wrong
// neighbour or weighed otherwise shows.
Sprite Speckled(int width, int height) {
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
  std::uint32_t seed = 777;
  for (int y = 0; y < height; ++y) {
    auto* row = static_cast<Uint8*>(surface->pixels) + y * surface->pitch;
    for (int x = 0; x < width * 4; ++x) {
      seed = seed * 1103515245u + 12345u;
      row[x] = static_cast<Uint8>(seed >> 16);
    }
  }
  return std::make_shared<Picture>("speckled", surface);
}

// A place's layer a little larger than the screen, breathing: its size and
// place change by fractions of a pixel from frame to frame, and it holds
// still every other frame. The renderer stretches it over the screen alone,
// makes no copy of it, and every frame, captured or shown, has the pixels
// SDL's own stretching gives: straight from the texture while a size is new,
// from a stretched copy once it held.
TEST_F(SdlRendererTest, ABreathingLayerOverTheScreenLooksAsSdlStretchesIt) {
  const Sprite ground = Banded(320, 180), layer = Speckled(300, 170);
  const struct {
    const char* Why;
    int Flip;
    Color Tint;
  } cases[] = {{"as it is", 0, {1, 1, 1, 1}},
               {"mirrored", SDL_FLIP_HORIZONTAL, {1, 1, 1, 1}},
               {"tinted", 0, {0.8f, 0.7f, 0.9f, 1}}};
  constexpr int FRAMES = 12;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Why);
    const auto frameList = [&](int frame) {
      // Whole sizes and fractions both: SDL cuts a new size to whole
      // pixels, its copy rounds it.
      const float grow = 0.37f * static_cast<float>(frame / 2);
      DrawCommand picture;
      picture.Kind = DrawKind::Picture;
      picture.Picture = layer;
      picture.Rect = {-165.0f - grow, -92.0f - grow * 0.6f, 330.0f + 2 * grow, 184.0f + 1.2f * grow};
      picture.Transform = Affine::Translation({160, 90}) * Affine::Scale({c.Flip != 0 ? -1.0f : 1.0f, 1});
      picture.Tint = c.Tint;
      DrawCommand under;
      under.Kind = DrawKind::Picture;
      under.Picture = ground;
      under.Rect = {0, 0, 320, 180};
      DrawList list;
      list.Commands = {under, picture, Fill({40.0f + static_cast<float>(frame), 30, 60, 40}, {0.9f, 0.8f, 0.1f, 1})};
      return list;
    };
    std::vector<std::vector<Uint32>> frames[2];
    long copies[2] = {};
    for (bool own : {true, false}) {
      Open(320, 180);
      renderer->OwnStretch = own;
      for (int frame = 0; frame < FRAMES; ++frame) {
        ASSERT_TRUE(renderer->Present(frameList(frame)));
        std::vector<Uint32> shown(320 * 180);
        ASSERT_EQ(SDL_RenderReadPixels(renderer->Sdl(), nullptr, SDL_PIXELFORMAT_ARGB8888, shown.data(), 320 * 4), 0);
        frames[own].push_back(shown);
        if (own) {
          // Held for pictures of the screen's size, one made again in place as it grows.
          EXPECT_LE(renderer->StretchedHeld(), 1u) << "frame " << frame;
        }
      }
      copies[own] = renderer->Stats().CopiesMade;
      if (own) {
        EXPECT_GT(renderer->Stats().LayersStretched, 0);
        // Made again only when its size or place changed.
        EXPECT_LT(renderer->Stats().LayersStretched, FRAMES);
        // The last frame, captured, is what SDL draws from its copy.
        SDL_Surface* direct = nullptr;
        EXPECT_EQ(DifferingFromADirectDraw(*renderer, frameList(FRAMES - 1), direct), 0);
        ASSERT_NE(direct, nullptr);
        // The layer is there, over the ground, under the panel.
        EXPECT_NE(PixelAt(direct, 200, 150), PixelAt(direct, 201, 150));
        SDL_FreeSurface(direct);
      }
      renderer.reset();
    }
    // SDL made copies of the held sizes; the renderer's own pass made none.
    EXPECT_EQ(copies[true], 0);
    EXPECT_GT(copies[false], 0);
    for (int frame = 0; frame < FRAMES; ++frame) {
      int different = 0;
      for (std::size_t i = 0; i < frames[0][static_cast<std::size_t>(frame)].size(); ++i) {
        different += frames[0][static_cast<std::size_t>(frame)][i] != frames[1][static_cast<std::size_t>(frame)][i];
      }
      EXPECT_EQ(different, 0) << "frame " << frame;
    }
  }
}

// What is stretched over the screen is a screen of pixels: it goes two
// frames after the layer stops being drawn, and the notes of its sizes go
// when the kept copies go.
TEST_F(SdlRendererTest, StretchedLayersAreLetGoOnceNotDrawn) {
  Open(320, 180);
  const Sprite layer = Speckled(300, 170);
  DrawCommand picture;
  picture.Kind = DrawKind::Picture;
  picture.Picture = layer;
  picture.Rect = {-7.4f, -5.2f, 333.7f, 190.6f};
  DrawList list;
  list.Commands = {picture, Fill({10, 10, 20, 20}, {1, 0, 0, 1})};
  for (int frame = 0; frame < 4; ++frame) {
    // Swaying by less than a pixel, so the cache does not take it.
    list.Commands[0].Rect.X = frame % 2 == 0 ? -7.4f : -7.3f;
    ASSERT_TRUE(renderer->Present(list));
  }
  EXPECT_EQ(renderer->StretchedHeld(), 1u);
  EXPECT_EQ(renderer->CopiesHeld(), 1u);
  // Gone from the screen: another picture at its own size instead.
  list.Commands[0] = Fill({0, 0, 320, 180}, {0.2f, 0.2f, 0.3f, 1});
  for (int frame = 0; frame < 3; ++frame) {
    list.Commands[1].Rect.X = 10.0f + static_cast<float>(frame);
    ASSERT_TRUE(renderer->Present(list));
    EXPECT_EQ(renderer->StretchedHeld(), frame < 1 ? 1u : 0u) << "frame " << frame;
  }
  for (int frame = 0; frame < 120; ++frame) {
    list.Commands[1].Rect.Y = static_cast<float>(frame % 2);
    ASSERT_TRUE(renderer->Present(list));
  }
  EXPECT_EQ(renderer->CopiesHeld(), 0u);
  EXPECT_EQ(renderer->Stats().CopiesMade, 0);
}

TEST(NullRenderer, RecordsFramesAndSkipsRepeats) {
  NullRenderer null({1280, 720});
  DrawList list;
  list.Commands = {Fill({0, 0, 10, 10}, {1, 0, 0, 1})};
  EXPECT_TRUE(null.Present(list));
  EXPECT_FALSE(null.Present(list));
  list.Commands.push_back(Fill({5, 5, 10, 10}, {0, 1, 0, 1}));
  EXPECT_TRUE(null.Present(list));
  EXPECT_EQ(null.FramesDrawn(), 2);
  EXPECT_EQ(null.LastFrame().Commands.size(), 2u);
  EXPECT_EQ(null.OutputSize(), (Vec2{1280, 720}));
}

// The accessible face has no Cyrillic: a Russian word in it is drawn from the
// plain face, letter for letter as the plain face draws it, not as boxes.
TEST_F(SdlRendererTest, LettersTheAccessibleFaceLacksAreDrawnFromThePlainFace) {
  const std::string word = "\xd0\x94\xd0\xbe\xd0\xbc";  // "Дом"
  EXPECT_EQ(fonts->Covered("OpenDyslexic", word), 0u);
  EXPECT_EQ(fonts->Covered("DejaVuSans", word), word.size());
  EXPECT_EQ(fonts->Covered("OpenDyslexic", "Home"), 4u);

  Open(200, 60);
  Scene scene;
  Node* node = scene.CreateRoot("Label");
  node->Rect.Place({10, 5}, {180, 50});
  auto* text = node->AddBehaviour<Text>();
  text->Font = "OpenDyslexic";
  text->FontSize = 28;
  text->Content = word;
  scene.Layout({200, 60});
  DrawList list;
  scene.BuildDrawList(list);
  ASSERT_EQ(list.Commands.size(), 1u);
  EXPECT_EQ(list.Commands[0].Font, "DejaVuSans");
  renderer->Present(list);
  SDL_Surface* fallen = renderer->Capture();

  DrawList direct = list;
  direct.Commands[0].Font = "DejaVuSans";
  renderer->Invalidate();
  // What the plain face draws for the word, and what the accessible face
  // itself would draw (its missing-letter boxes).
  renderer->Present(direct);
  SDL_Surface* plain = renderer->Capture();
  direct.Commands[0].Font = "OpenDyslexic";
  renderer->Invalidate();
  renderer->Present(direct);
  SDL_Surface* boxes = renderer->Capture();
  ASSERT_NE(fallen, nullptr);
  ASSERT_NE(plain, nullptr);
  ASSERT_NE(boxes, nullptr);
  int fromPlain = 0, fromBoxes = 0;
  for (int y = 0; y < 60; ++y) {
    for (int x = 0; x < 200; ++x) {
      fromPlain += PixelAt(fallen, x, y) != PixelAt(plain, x, y);
      fromBoxes += PixelAt(fallen, x, y) != PixelAt(boxes, x, y);
    }
  }
  EXPECT_EQ(fromPlain, 0);
  EXPECT_GT(fromBoxes, 0);
  SDL_FreeSurface(fallen);
  SDL_FreeSurface(plain);
  SDL_FreeSurface(boxes);
}

}  // namespace
}  // namespace quenwick::engine
