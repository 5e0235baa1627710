#pragma once

#include <SDL.h>

#include <cstdint>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "engine/render/DrawList.h"
#include "engine/render/TtfFonts.h"

namespace quenwick::bench {

// The floor the engine is measured against: a plain SDL program that draws
// exactly the pixels of a frame the engine drew. Its textures (pictures in
// the window's channel order, mirrored, tinted and at their size on screen,
// texts rasterised in their final colour) are made before it is timed, and each frame is
// turned beforehand into the SDL calls that draw it, so what is timed is the
// drawing alone: no scene, no layout, no lookups. A layer the engine draws
// reduced (the mist) the floors draw at full resolution through SDL, as a
// plain program would; the engine's own blending of it is not in them.
class FloorPainter {
 public:
  FloorPainter(SDL_Renderer* renderer, engine::TtfFonts& fonts);
  FloorPainter(const FloorPainter&) = delete;
  FloorPainter& operator=(const FloorPainter&) = delete;
  ~FloorPainter();

  struct Op {
    enum Kind { Copy, Fill, Geometry } What = Copy;
    SDL_Texture* Texture = nullptr;
    SDL_Rect Source{};
    SDL_FRect Target{};
    int Flip = 0;
    SDL_Color Colour{255, 255, 255, 255};
    bool Clipped = false;
    SDL_Rect Clip{};
    SDL_Vertex Vertices[4]{};
  };
  // One frame as SDL calls: its first Cached ops are what a caching program
  // keeps in a target of its own (composed again only when they change).
  struct Frame {
    std::vector<Op> Ops;
    SDL_Color Clear{0, 0, 0, 255};
    // Where each draw command's ops start, and one past the last.
    std::vector<std::size_t> OpsBefore;
    std::size_t Cached = 0;
    bool Recompose = false;
  };

  // The calls that draw list (making the textures they need now).
  Frame Compile(const engine::DrawList& list);
  // Draws every op of the frame and shows it.
  void DrawAll(const Frame& frame);
  // Copies the kept bottom (composing it first when the frame says so), draws
  // the rest over it and shows it.
  void DrawCaching(const Frame& frame);

 private:
  void Run(const Op& op);
  SDL_Texture* PictureTexture(const engine::Sprite& picture, int flip, SDL_Color tint, const SDL_Rect& source,
                              int width, int height);
  SDL_Texture* TextTexture(const std::string& text, const std::string& font, int size, int outline, SDL_Color colour,
                           int& width, int& height);
  void Quad(Frame& frame, SDL_Texture* texture, const SDL_Rect* source, float textureW, float textureH,
            const engine::RectF& rect, const engine::Affine& t, SDL_Color colour, int flipped, const Op& base);

  SDL_Renderer* _renderer;
  engine::TtfFonts& _fonts;
  std::map<std::tuple<std::uint64_t, int, int, int, int, int, int, int, int>, SDL_Texture*> _pictures;
  std::map<std::string, std::tuple<SDL_Texture*, int, int>> _texts;
  SDL_Texture* _cache = nullptr;
  int _width = 0, _height = 0;
};

}  // namespace quenwick::bench
