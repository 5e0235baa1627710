#pragma once

#include <SDL.h>

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "engine/render/DrawList.h"
#include "engine/render/TtfFonts.h"

namespace quenwick::bench {

// The floor the engine is measured against: a plain SDL program that draws
// exactly the pixels of a frame the engine drew, keeping what the engine
// keeps. Each frame is turned beforehand into the SDL calls that draw it, so
// what is timed is the drawing alone: no scene, no layout, no lookups.
//
// It keeps textures as the engine does: a picture becomes a texture (in the
// window's channel order, mirrored as drawn) when first drawn; a picture
// shown tinted or stretched at the same opacity and size two frames running
// gets a copy with both in its pixels, made then, inside the timed drawing,
// and let go when unused for as long as the engine lets its copies go; text
// is rasterised in its final colour, so a draw is one copy. A layer the
// engine draws reduced (the mist) is composed small, read back, scaled up
// and laid over the kept bottom (and the kept top over it) in one pass over
// the pixels, as the engine does; the pass works four pixels at a time, as a plain program on x86-64 would.
// A picture stretched over the whole screen is made over the screen alone,
// with the engine's stretch (SDL's pixels), as the engine makes it.
class FloorPainter {
 public:
  explicit FloorPainter(SDL_Renderer* renderer, engine::TtfFonts& fonts);
  FloorPainter(const FloorPainter&) = delete;
  FloorPainter& operator=(const FloorPainter&) = delete;
  ~FloorPainter();

  // How the engine draws a frame, decided from the frames it drew before.
  struct Plan {
    // The first Cached commands are composed in the kept bottom, again this
    // frame when Recompose.
    std::size_t Cached = 0;
    bool Recompose = false;
    // Commands [Cached, LayerEnd) form a layer drawn at 1/Divisor; none when
    // LayerEnd == Cached.
    std::size_t LayerEnd = 0;
    int Divisor = 1;
    // What lies over the layer: drawn straight, laid over in the same pass
    // from the copy kept, or composed again into it first.
    enum TopKind { Straight, Kept, Composed } Top = Straight;
  };

  // Follows the frames the engine drew, one after another, as it does.
  class Planner {
   public:
    Plan Next(const engine::DrawList& list);

   private:
    engine::DrawList _last;
    bool _haveLast = false;
    std::size_t _cacheCount = 0;
    std::vector<engine::DrawCommand> _top;
    bool _haveTop = false;
  };

  struct Texture {
    SDL_Texture* Sdl = nullptr;
    int Width = 0, Height = 0;
    long LastUsed = 0;
  };
  // A picture's kept copy (tint and size in its pixels), made as the engine
  // makes its own.
  struct KeptCopy {
    engine::Sprite Picture;
    int Flip = 0;
    SDL_Color Tint{};
    SDL_Rect Source{};
    int Width = 0, Height = 0;
    Texture Made;
    long Seen = -2;
    // Over the whole screen: noted as made, its pixels made each time it is
    // drawn, over the screen alone, as the engine does.
    bool Noted = false;
  };
  // A picture as it is (mirrored as drawn), made when first drawn.
  struct PlainPicture {
    engine::Sprite Picture;
    int Flip = 0;
    Texture Made;
    bool Failed = false;
  };

  struct Op {
    enum Kind { Copy, Fill, Geometry } What = Copy;
    // Copy and Geometry draw Texture, or Picture's texture, or Kept's copy
    // once it is made (at KeptTarget).
    SDL_Texture* Texture = nullptr;
    PlainPicture* Picture = nullptr;
    KeptCopy* Kept = nullptr;
    SDL_Rect Source{};
    bool WholeSource = false;
    SDL_FRect Target{};
    SDL_FRect KeptTarget{};
    // The part of Picture's picture drawn, in the picture's own coordinates.
    SDL_Rect Part{};
    int Flip = 0;
    SDL_Color Colour{255, 255, 255, 255};
    bool Clipped = false;
    SDL_Rect Clip{};
    SDL_Vertex Vertices[4]{};
  };
  struct Frame {
    std::vector<Op> Ops;
    SDL_Color Clear{0, 0, 0, 255};
    FloorPainter::Plan Way;
    // Where the ops of the bottom and of the layer end.
    std::size_t BottomEnd = 0, LayerEnd = 0;
  };

  // The calls that draw list as plan says (making its texts now: the engine
  // rasterised them before it was timed).
  Frame Compile(const engine::DrawList& list, const Plan& plan);
  // Draws every op of the frame, the bottom and the top composed again, and shows it.
  void DrawAll(const Frame& frame);
  // Draws the frame keeping what the engine keeps, and shows it.
  void DrawCaching(const Frame& frame);
  // The window's pixels as last shown (ARGB8888).
  bool Read(std::vector<Uint32>& pixels);
  // Counts frames from where the engine's count stands, so copies are let go
  // in the same frames.
  void StartAt(long frame) { _frame = frame; }
  long CopiesMade() const { return _copiesMade; }

 private:
  void Run(const Op& op);
  void DrawFrame(const Frame& frame, bool keep);
  void DrawLayer(const Frame& frame, bool keep);
  void Shown();
  void Sweep();
  SDL_Texture* PlainTexture(PlainPicture& plain);
  SDL_Texture* KeptTexture(KeptCopy& kept, bool wide);
  // A stretched layer over the whole target, made over the target alone in
  // a pass (and kept while it holds still), as the engine makes it.
  bool DrawStretched(const engine::Sprite& picture, int flip, SDL_Color tint, const SDL_Rect& part, int x, int y,
                     int width, int height);
  bool Covers(int x, int y, int width, int height) const;
  SDL_Texture* TextTexture(const std::string& text, const std::string& font, int size, int outline, SDL_Color colour,
                           int& width, int& height);
  void Quad(Frame& frame, SDL_Texture* texture, PlainPicture* picture, const SDL_Rect* source, float textureW,
            float textureH, const engine::RectF& rect, const engine::Affine& t, SDL_Color colour, int flipped,
            const Op& base);
  void CompileCommand(Frame& frame, const engine::DrawCommand& command);
  bool Target(SDL_Texture*& texture, Uint32 format, int access, int width, int height);

  SDL_Renderer* _renderer;
  engine::TtfFonts& _fonts;
  Uint32 _format = SDL_PIXELFORMAT_ARGB8888;
  std::map<std::pair<std::uint64_t, int>, PlainPicture> _pictures;
  std::map<std::array<std::int64_t, 9>, KeptCopy> _kept;
  std::map<std::string, std::tuple<SDL_Texture*, int, int>> _texts;
  SDL_Texture* _cache = nullptr;
  SDL_Texture* _small = nullptr;
  SDL_Texture* _top = nullptr;
  SDL_Texture* _blended = nullptr;
  std::vector<Uint32> _bottomPixels, _smallPixels, _topPixels;
  std::vector<Uint32> _wide;
  struct Stretched {
    std::array<std::int64_t, 13> Key{};
    SDL_Texture* Sdl = nullptr;
    long LastUsed = 0;
  };
  std::vector<Stretched> _stretched;
  // While the reduced layer is drawn into its small target.
  bool _inLayer = false;
  bool _bottomRead = false;
  int _width = 0, _height = 0;
  long _frame = 0;
  long _copiesMade = 0;
};

}  // namespace quenwick::bench
