#pragma once

#include <SDL.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Picture.h"
#include "engine/render/TtfFonts.h"
#include "engine/scene/Scene.h"

namespace quenwick::bench {

// The shape of the event screen at the 1920x1080 reference: three full-screen
// background layers drawn 40 px wider than the screen on each side (the back
// one opaque, the other two with alpha), three 560x780 cards at scale 0.9, a
// scroll of 40 text lines and a full-screen dim.
struct BenchPictures {
  std::array<engine::Sprite, 3> Layers;
  std::array<engine::Sprite, 3> Cards;
  static BenchPictures Make();
};

constexpr int TEXT_LINES = 40;
constexpr int TEXT_SIZE = 22;
constexpr float CARD_SCALE = 0.9f;
constexpr const char* TEXT_FONT = "EBGaramond";
std::string LineText(int line);
// The cards breathe a little each frame, so a frame always has something to draw.
float CardScale(long frame);

struct EngineScene {
  engine::Node* Root = nullptr;
  std::array<engine::Node*, 3> Cards{};
  void Build(engine::Scene& scene, const BenchPictures& pictures);
  void Animate(long frame);
};

// The floor: the same picture drawn straight through SDL, every layer every frame.
class NaiveScene {
 public:
  NaiveScene(SDL_Renderer* renderer, const BenchPictures& pictures, engine::TtfFonts& fonts);
  NaiveScene(const NaiveScene&) = delete;
  NaiveScene& operator=(const NaiveScene&) = delete;
  ~NaiveScene();
  void DrawFrame(long frame);

 private:
  SDL_Renderer* _renderer;
  std::vector<SDL_Texture*> _layers, _cards, _lines;
  std::vector<SDL_Rect> _lineRects;
  SDL_Texture* _dim = nullptr;
};

}  // namespace quenwick::bench
