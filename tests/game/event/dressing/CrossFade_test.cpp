#include <SDL.h>

#include <cstdlib>
#include <cstring>

#include "DressingScene.h"
#include "engine/render/SdlRenderer.h"
#include "engine/render/TtfFonts.h"
#include "engine/ui/Text.h"
#include "game/event/BackdropSnapshot.h"

namespace quenwick::testing {

namespace {

// The fade starts three frames after the change, while the shown set is
// flattened beside the frame; the snapshot shows from its first step on.
constexpr double WAIT = 3.0 / 60.0;
constexpr double STEP = 0.02;

class CrossFadeTest : public DressingTest {
 protected:
  engine::Node* Glow() const { return UI()->Background->GetNode()->Find("Glow"); }
};

// Draws a list in an offscreen software window as the game does and reads
// the frame back.
class Drawn {
 public:
  Drawn() {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
    started = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
    engine::WindowOptions options;
    options.Software = true;
    options.Hidden = true;
    options.Resizable = false;
    if (started) renderer = engine::SdlRenderer::Create(options, fonts);
  }
  ~Drawn() {
    renderer.reset();
    if (started) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }
  SDL_Surface* Frame(const std::vector<engine::DrawCommand>& commands) {
    engine::DrawList list;
    list.Commands = commands;
    renderer->Invalidate();
    renderer->Present(list);
    return renderer->Capture();
  }
  bool started = false;
  engine::TtfFonts fonts;
  std::unique_ptr<engine::SdlRenderer> renderer;
};

struct Difference {
  double Mean = 0;
  // The share of channels more than a few steps apart.
  double Off = 0;
};

Difference Compare(SDL_Surface* a, SDL_Surface* b) {
  Difference difference;
  long total = 0, off = 0, count = 0;
  for (int y = 0; y < a->h; ++y) {
    const auto* ra = static_cast<const Uint8*>(a->pixels) + y * a->pitch;
    const auto* rb = static_cast<const Uint8*>(b->pixels) + y * b->pitch;
    for (int x = 0; x < a->w * 4; ++x) {
      if (x % 4 == 3) continue;
      const int d = std::abs(ra[x] - rb[x]);
      total += d;
      off += d > 8 ? 1 : 0;
      ++count;
    }
  }
  difference.Mean = static_cast<double>(total) / static_cast<double>(count);
  difference.Off = static_cast<double>(off) / static_cast<double>(count);
  return difference;
}

TEST_F(CrossFadeTest, TheSnapshotDrawsTheSetAsItsLayersDo) {
  // A swaying, fire-lit place, some way into its animation, leaning toward a card.
  Event(1, 7, "", 2);
  Open(1);
  Run(1.3);
  UI()->Background_Layer_1->GetNode()->Rect.AnchoredPosition.X = 10;
  Run(1.0 / 60.0);
  ASSERT_GT(Glow()->GetBehaviour<engine::FadeGroup>()->Alpha, 0.0f);
  const std::vector<engine::DrawCommand> layers = BackdropSnapshot::CommandsOf(*UI()->Background->GetNode());
  ASSERT_EQ(layers.size(), 4u);  // back, middle, front and the glow
  const engine::Sprite flat = BackdropSnapshot::Compose(layers);
  ASSERT_NE(flat, nullptr);
  EXPECT_EQ(flat->Name(), "Fon_7_3");
  // Drawn on screen at its own size: one copy, no stretching.
  EXPECT_EQ(flat->Width(), 2000);
  EXPECT_EQ(flat->Height(), 1080);
  engine::DrawCommand one = layers.front();
  one.Picture = flat;

  Drawn drawn;
  ASSERT_NE(drawn.renderer, nullptr) << SDL_GetError();
  SDL_Surface* layered = drawn.Frame(layers);
  SDL_Surface* snapshot = drawn.Frame({one});
  ASSERT_NE(layered, nullptr);
  ASSERT_NE(snapshot, nullptr);
  const Difference difference = Compare(layered, snapshot);
  // A step apart in rounding, and a little more along the edges of the
  // swaying layers, which the renderer stretches its own way.
  EXPECT_LT(difference.Mean, 1.5);
  EXPECT_LT(difference.Off, 0.005);
  // And it is the picture, not a blank: a set drawn without its front layer differs.
  std::vector<engine::DrawCommand> partial = layers;
  partial.erase(partial.begin() + 2);
  SDL_Surface* without = drawn.Frame(partial);
  ASSERT_NE(without, nullptr);
  EXPECT_GT(Compare(without, snapshot).Off, 0.01);
  SDL_FreeSurface(without);
  SDL_FreeSurface(layered);
  SDL_FreeSurface(snapshot);
}

// The snapshot leaves its worker with its pixels in the textures' channel
// order, as the main thread would have converted them, and the frame that
// shows it makes its texture from them (letting them go after) instead of
// converting the picture itself.
TEST_F(CrossFadeTest, TheSnapshotComesReadyForItsTexture) {
  Event(1, 7, "", 2);
  Open(1);
  Run(0.5);
  const std::vector<engine::DrawCommand> layers = BackdropSnapshot::CommandsOf(*UI()->Background->GetNode());
  const engine::Sprite flat = BackdropSnapshot::Compose(layers);
  ASSERT_NE(flat, nullptr);
  EXPECT_TRUE(flat->Decoded());
  SDL_Surface* ready = flat->TexturePixels();
  ASSERT_NE(ready, nullptr);
  EXPECT_EQ(ready->format->format, engine::Picture::TEXTURE_FORMAT);
  SDL_Surface* pixels = flat->Surface();
  ASSERT_NE(pixels, nullptr);
  EXPECT_EQ(pixels->format->format, SDL_PIXELFORMAT_RGBA32);
  SDL_Surface* converted = SDL_ConvertSurfaceFormat(pixels, engine::Picture::TEXTURE_FORMAT, 0);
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

  engine::DrawCommand one = layers.front();
  one.Picture = flat;
  Drawn drawn;
  ASSERT_NE(drawn.renderer, nullptr) << SDL_GetError();
  SDL_Surface* shown = drawn.Frame({one});
  ASSERT_NE(shown, nullptr);
  SDL_FreeSurface(shown);
  engine::DrawCommand fill;
  fill.Rect = {0, 0, 10, 10};
  for (int frame = 0; frame < 3; ++frame) SDL_FreeSurface(drawn.Frame({fill}));
  EXPECT_EQ(flat->TexturePixels(), nullptr);
  EXPECT_NE(flat->Surface(), nullptr);
}

TEST_F(CrossFadeTest, WhatCannotBeFlattenedIsNot) {
  engine::DrawCommand text;
  text.Kind = engine::DrawKind::Text;
  text.Text = "words";
  engine::DrawCommand fill;
  fill.Rect = {0, 0, 10, 10};
  engine::DrawCommand turned;
  turned.Kind = engine::DrawKind::Picture;
  turned.Picture = engine::Picture::Solid("turned", 4, 4, 0xFF0000FFu);
  turned.Rect = {0, 0, 4, 4};
  turned.Transform = engine::Affine::RotationDegrees(30);
  engine::DrawCommand empty = turned;
  empty.Transform = {};
  empty.Picture = std::make_shared<engine::Picture>("undecodable", 4, 4, []() -> SDL_Surface* { return nullptr; });
  const struct {
    const char* Why;
    std::vector<engine::DrawCommand> Commands;
  } cases[] = {
      {"nothing", {}},
      {"a fill first", {fill}},
      {"a turned picture first", {turned}},
      {"a picture without pixels", {empty}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Why);
    EXPECT_EQ(BackdropSnapshot::Compose(c.Commands), nullptr);
  }
  // Text in a set leaves it layered.
  Event(1, 7);
  Open(1);
  UI()->Background_Layer_2->GetNode()->AddBehaviour<engine::Text>()->Content = "words";
  EXPECT_TRUE(BackdropSnapshot::CommandsOf(*UI()->Background->GetNode()).empty());
}

TEST_F(CrossFadeTest, TheFadeBlendsTheDecodedIncomingSetUnderOneSnapshot) {
  Event(1, 7, "", 2);
  Event(2, 6);
  Open(1);
  Run(0.5);
  const engine::Sprite shownBack = UI()->Background->Picture;
  Next(2);
  // The shown set stays as it is while it is flattened, the incoming one behind it.
  EXPECT_TRUE(Set(UI()->BackgroundNew));
  EXPECT_EQ(UI()->Background->Picture, shownBack);
  EXPECT_TRUE(Set(UI()->Background_Layer_2));
  Run(WAIT);
  // The incoming pictures were waited for.
  ASSERT_TRUE(Set(UI()->BackgroundNew));
  for (const engine::Image* image : {UI()->BackgroundNew, UI()->BackgroundNew_Layer_2, UI()->BackgroundNew_Layer_1}) {
    ASSERT_NE(image->Picture, nullptr);
    EXPECT_TRUE(image->Picture->Decoded()) << image->Picture->Name();
  }
  // Until the fade's first step the shown set stays as it is: the snapshot
  // is never shown at full strength.
  EXPECT_EQ(UI()->Background->Picture, shownBack);
  for (int frame = 0; frame < 4 && UI()->Background->Picture == shownBack; ++frame) {
    EXPECT_EQ(BackgroundAlpha(), 1.0f);
    Run(1.0 / 60.0);
  }
  // One picture stands for the shown set, already fading.
  EXPECT_LT(BackgroundAlpha(), 1.0f);
  EXPECT_NE(UI()->Background->Picture, shownBack);
  EXPECT_EQ(PictureName(UI()->Background), "Fon_7_3");
  EXPECT_FALSE(Set(UI()->Background_Layer_2));
  EXPECT_FALSE(Set(UI()->Background_Layer_1));
  EXPECT_FALSE(Set(Glow()));
  Run(0.3 - STEP);
  EXPECT_NEAR(BackgroundAlpha(), 0.5f, 0.034f);
  Run(0.3);
  // The new set shows layered again, still animated, the glow back in place.
  EXPECT_EQ(BackgroundAlpha(), 1.0f);
  EXPECT_FALSE(Set(UI()->BackgroundNew));
  EXPECT_EQ(UI()->Background->Picture, UI()->BackgroundNew->Picture);
  EXPECT_EQ(PictureName(UI()->Background_Layer_2), "Fon_6_2");
  EXPECT_TRUE(Set(UI()->Background_Layer_2));
  EXPECT_TRUE(Set(UI()->Background_Layer_1));
  EXPECT_TRUE(Set(Glow()));
  EXPECT_TRUE(BackgroundAnimator()->IsActiveAndEnabled());
}

TEST_F(CrossFadeTest, AFadeCutShortPutsTheShownSetBack) {
  Event(1, 7);
  Event(2, 6);
  Event(3, 1);
  Event(4, 6);
  Open(1);
  const engine::Sprite shownBack = UI()->Background->Picture;
  Next(2);
  Run(WAIT + 0.2);
  ASSERT_FALSE(Set(UI()->Background_Layer_2));
  // Another place before the fade is over: the set under way is shown whole again and fades in turn.
  Next(3);
  EXPECT_EQ(BackgroundAlpha(), 1.0f);
  EXPECT_TRUE(Set(UI()->Background_Layer_2));
  EXPECT_TRUE(Set(Glow()));
  EXPECT_EQ(PictureName(UI()->Background_Layer_2), "Fon_7_2");
  EXPECT_EQ(UI()->Background->Picture, shownBack);
  Run(WAIT + 0.7);
  EXPECT_EQ(PictureName(UI()->Background), "Fon_1_3");
  EXPECT_TRUE(Set(UI()->Background_Layer_2));
  EXPECT_TRUE(Set(Glow()));

  // Hidden mid-fade: shown again, the set is whole.
  Next(4);
  Run(WAIT + 0.2);
  Screen()->SetActive(false);
  Screen()->SetActive(true);
  EXPECT_TRUE(Set(UI()->Background_Layer_2));
  EXPECT_TRUE(Set(Glow()));
  EXPECT_EQ(PictureName(UI()->Background), "Fon_1_3");
}

}  // namespace

}  // namespace quenwick::testing
