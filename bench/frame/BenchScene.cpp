/*
 * Builds one test screen in two forms from the same generated pictures: as nodes of an engine
 * scene, and as SDL textures drawn directly, back to front. Both forms take positions, card scale
 * and line texts from the constants and functions shared here, so a change to one form's layout
 * has to be repeated in the other or the two pictures no longer match. BenchPictures::Make comes
 * first, since both forms take their pictures from it; after that Animate and DrawFrame move the
 * cards by the same frame number.
 */
#include "BenchScene.h"

#include <cmath>

#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace quenwick::bench {

namespace {

// The 1920x1080 reference plus 40 on every side; the extra 80 in Build and the -40 offset in
// DrawFrame belong to these numbers.
constexpr int LAYER_W = 2000, LAYER_H = 1160;
constexpr int CARD_W = 560, CARD_H = 780;
constexpr float CARD_X[3] = {480, 960, 1440};
constexpr float CARD_Y = 640;
constexpr float DIM_ALPHA = 0.5f;

// Calls shade(x, y) once for each pixel, row by row. The surface goes to the Picture and is not
// freed here.
template <typename Shade>
engine::Sprite Paint(const char* name, int width, int height, Shade shade) {
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
  for (int y = 0; y < height; ++y) {
    // Rows are stepped by the pitch in bytes, which may be larger than four times the width.
    auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface->pixels) + y * surface->pitch);
    for (int x = 0; x < width; ++x) {
      SDL_Color c = shade(x, y);
      row[x] = SDL_MapRGBA(surface->format, c.r, c.g, c.b, c.a);
    }
  }
  return std::make_shared<engine::Picture>(name, surface);
}

// Scales a card about its centre, in reference units. For card 0 at scale 0.9 the size is 504x702,
// so the corner is at 480 - 252 = 228 and 640 - 351 = 289.
SDL_Rect CardRect(int index, long frame) {
  const float scale = CardScale(frame);
  const float w = CARD_W * scale, h = CARD_H * scale;
  return {static_cast<int>(std::lround(CARD_X[index] - w / 2)), static_cast<int>(std::lround(CARD_Y - h / 2)),
          static_cast<int>(std::lround(w)), static_cast<int>(std::lround(h))};
}

}  // namespace

std::string LineText(int line) {
  return "Line " + std::to_string(line + 1) + ": the road winds down into the valley, where the river runs cold.";
}

// Steps from 0.90 to 0.96 over seven frames and then starts again, so frame 8 gives 0.91 like
// frame 1.
float CardScale(long frame) { return CARD_SCALE + 0.01f * static_cast<float>(frame % 7); }

BenchPictures BenchPictures::Make() {
  BenchPictures p;
  p.Layers[0] = Paint("layer_3", LAYER_W, LAYER_H, [](int x, int y) {
    // The largest values are 40 + 115 and 60 + 99, so neither channel wraps round in a Uint8.
    return SDL_Color{static_cast<Uint8>(40 + y / 10), static_cast<Uint8>(60 + x / 20), 90, 255};
  });
  p.Layers[1] = Paint("layer_2", LAYER_W, LAYER_H, [](int x, int y) {
    // The edge of the hill swings between y 520 and 680; above it the layer is fully transparent.
    const bool hill = y > 600 + 80 * std::sin(x / 150.0);
    return SDL_Color{70, 90, 50, static_cast<Uint8>(hill ? 255 : 0)};
  });
  p.Layers[2] = Paint("layer_1", LAYER_W, LAYER_H, [](int x, int y) {
    // Trunks 90 px wide every 360 px, starting below y 400. Their alpha of 230 lets a little of
    // the layers behind show through.
    const bool tree = (x / 90) % 4 == 0 && y > 400;
    return SDL_Color{30, 40, 25, static_cast<Uint8>(tree ? 230 : 0)};
  });
  for (int i = 0; i < 3; ++i) {
    p.Cards[i] = Paint("card", CARD_W, CARD_H, [i](int x, int y) {
      return SDL_Color{static_cast<Uint8>(200 - x / 8), static_cast<Uint8>(150 + i * 30), static_cast<Uint8>(y / 4),
                       255};
    });
  }
  return p;
}

void EngineScene::Build(engine::Scene& scene, const BenchPictures& pictures) {
  using namespace engine;
  Root = scene.CreateRoot("Screen");
  Root->Rect.Fill();
  Root->AddBehaviour<CanvasScaler>();
  for (int i = 0; i < 3; ++i) {
    Node* layer = Root->AddChild("Layer" + std::to_string(i));
    layer->Rect.Fill();
    // Has to follow Fill: the 80 extra units widen the filled rectangle to LAYER_W by LAYER_H.
    layer->Rect.Size = {80, 80};
    auto* image = layer->AddBehaviour<Image>();
    image->Picture = pictures.Layers[i];
    image->RaycastTarget = false;
  }
  for (int i = 0; i < 3; ++i) {
    Node* card = Root->AddChild("Card" + std::to_string(i));
    card->Rect.PlaceCentred({CARD_X[i], CARD_Y}, {static_cast<float>(CARD_W), static_cast<float>(CARD_H)});
    card->Rect.LocalScale = {CARD_SCALE, CARD_SCALE};
    card->AddBehaviour<Image>()->Picture = pictures.Cards[i];
    // Animate follows these pointers without a check, so Build must have run before it.
    Cards[i] = card;
  }
  Node* scroll = Root->AddChild("Scroll");
  scroll->Rect.Place({320, 10}, {1280, 1060});
  for (int line = 0; line < TEXT_LINES; ++line) {
    Node* node = scroll->AddChild("Line");
    node->Rect.Place({0, line * 26.0f}, {1280, 26});
    auto* text = node->AddBehaviour<Text>();
    text->Content = LineText(line);
    text->Font = TEXT_FONT;
    text->FontSize = TEXT_SIZE;
    text->Wrap = false;
    text->Tint = Color::FromHex("#2B1D14");
  }
  Node* dim = Root->AddChild("Dim");
  dim->Rect.Fill();
  dim->AddBehaviour<Image>()->Tint = {0, 0, 0, DIM_ALPHA};
}

void EngineScene::Animate(long frame) {
  const float scale = CardScale(frame);
  for (engine::Node* card : Cards) card->Rect.LocalScale = {scale, scale};
}

// Letters, line positions and the dim are made once for the output size found here, so DrawFrame
// only has to copy textures.
NaiveScene::NaiveScene(SDL_Renderer* renderer, const BenchPictures& pictures, engine::TtfFonts& fonts)
    : _renderer(renderer) {
  for (const auto& layer : pictures.Layers) {
    _layers.push_back(SDL_CreateTextureFromSurface(renderer, layer->Surface()));
    SDL_SetTextureBlendMode(_layers.back(), SDL_BLENDMODE_BLEND);
  }
  for (const auto& card : pictures.Cards) _cards.push_back(SDL_CreateTextureFromSurface(renderer, card->Surface()));
  int width = 0, height = 0;
  SDL_GetRendererOutputSize(renderer, &width, &height);
  const float scale = width / 1920.0f;
  // The font is opened at the size it has on screen, so no line is stretched: 22 at an output
  // width of 1280 becomes 15.
  TTF_Font* font = fonts.Get(TEXT_FONT, static_cast<int>(std::lround(TEXT_SIZE * scale)));
  for (int line = 0; line < TEXT_LINES; ++line) {
    // The same colour as #2B1D14 in Build, written in decimal.
    SDL_Surface* surface = TTF_RenderUTF8_Blended(font, LineText(line).c_str(), SDL_Color{43, 29, 20, 255});
    _lines.push_back(SDL_CreateTextureFromSurface(renderer, surface));
    _lineRects.push_back(
        {static_cast<int>(320 * scale), static_cast<int>((10 + line * 26) * scale), surface->w, surface->h});
    SDL_FreeSurface(surface);
  }
  SDL_Surface* dim = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_FillRect(dim, nullptr, SDL_MapRGBA(dim->format, 0, 0, 0, static_cast<Uint8>(DIM_ALPHA * 255)));
  _dim = SDL_CreateTextureFromSurface(renderer, dim);
  SDL_SetTextureBlendMode(_dim, SDL_BLENDMODE_BLEND);
  SDL_FreeSurface(dim);
}

// Has to run before the renderer is destroyed, because SDL frees a renderer's textures along with
// it.
NaiveScene::~NaiveScene() {
  for (auto* t : _layers) SDL_DestroyTexture(t);
  for (auto* t : _cards) SDL_DestroyTexture(t);
  for (auto* t : _lines) SDL_DestroyTexture(t);
  SDL_DestroyTexture(_dim);
}

void NaiveScene::DrawFrame(long frame) {
  int width = 0, height = 0;
  SDL_GetRendererOutputSize(_renderer, &width, &height);
  const float scale = width / 1920.0f;
  SDL_SetRenderDrawColor(_renderer, 0, 0, 0, 255);
  SDL_RenderClear(_renderer);
  const SDL_Rect wide{static_cast<int>(-40 * scale), static_cast<int>(-40 * scale), static_cast<int>(LAYER_W * scale),
                      static_cast<int>(LAYER_H * scale)};
  for (auto* layer : _layers) SDL_RenderCopy(_renderer, layer, nullptr, &wide);
  for (int i = 0; i < 3; ++i) {
    // The rectangle comes in reference units and is scaled to the output afterwards, with
    // fractions cut off.
    SDL_Rect r = CardRect(i, frame);
    r = {static_cast<int>(r.x * scale), static_cast<int>(r.y * scale), static_cast<int>(r.w * scale),
         static_cast<int>(r.h * scale)};
    SDL_RenderCopy(_renderer, _cards[i], nullptr, &r);
  }
  for (std::size_t i = 0; i < _lines.size(); ++i) SDL_RenderCopy(_renderer, _lines[i], nullptr, &_lineRects[i]);
  SDL_RenderCopy(_renderer, _dim, nullptr, nullptr);
  SDL_RenderPresent(_renderer);
}

}  // namespace quenwick::bench
