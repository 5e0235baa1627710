#pragma once

#include <SDL.h>

#include <array>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/render/Renderer.h"
#include "engine/render/TtfFonts.h"

namespace quenwick::engine {

struct WindowOptions {
  std::string Title = "Quenwick";
  int Width = 1920;
  int Height = 1080;
  // Skip the accelerated renderer (screenshots, machines without a GPU).
  bool Software = false;
  bool Fullscreen = false;
  bool Hidden = false;
  bool Resizable = true;
};

// Whether an OpenGL renderer name (GL_RENDERER) is a driver that draws on the
// processor rather than a graphics card.
bool IsSoftwareRasterizer(std::string_view glRenderer);

// Draws through an SDL window and renderer: accelerated where the machine has
// a graphics card, the software renderer otherwise (OpenGL drawn on the
// processor included). The bottom of the frame that stays the
// same from frame to frame is composed once into a cached target and copied,
// so only what moves is drawn again; texts are rasterised once per content,
// font and size and kept while they are shown. A layer stretched over the
// whole screen (a place breathing) is stretched by a pass of our own over the
// screen alone, with the pixels SDL's own stretch would give.
class SdlRenderer : public Renderer {
 public:
  // Null (and an error logged) when no window or renderer can be made.
  static std::unique_ptr<SdlRenderer> Create(const WindowOptions& options, TtfFonts& fonts);
  SdlRenderer(const SdlRenderer&) = delete;
  SdlRenderer& operator=(const SdlRenderer&) = delete;
  ~SdlRenderer() override;

  Vec2 OutputSize() const override;
  bool Present(const DrawList& list) override;
  void Invalidate() override { _invalid = true; }
  SDL_Surface* Capture() override;
  void SetFullscreen(bool on) override;
  bool Fullscreen() const override;

  SDL_Window* Window() const { return _window; }
  SDL_Renderer* Sdl() const { return _renderer; }
  bool Software() const { return _software; }

  // Off only to measure what the cache saves.
  bool ComposeStaticPart = true;
  // Off only to compare stretched layers over the whole screen with SDL's own
  // stretching of them.
  bool OwnStretch = true;

  struct Statistics {
    long FramesDrawn = 0;
    long TextsRasterised = 0;
    // Copies of pictures made with their tint and size in their pixels.
    long CopiesMade = 0;
    long CacheBuilds = 0;
    long CommandsFromCache = 0;
    // Frames whose reduced layer was composed small and laid over the kept
    // bottom, and of those, the ones with what lies over it in the same pass.
    long LayersReduced = 0;
    long TopsLaidOver = 0;
    // Reduced layers laid over as they were composed in an earlier frame.
    long LayersReused = 0;
    // Frames whose full-screen fading picture was blended over the kept bottom.
    long LayersFaded = 0;
    // Commands left undrawn under an opaque picture over the whole screen,
    // and of those, the ones composed on their own for when it fades.
    long CommandsCovered = 0;
    long HiddenComposed = 0;
    // Stretched layers over the whole screen made in a pass of our own, and
    // drawn from one made in an earlier frame.
    long LayersStretched = 0;
    long StretchedReused = 0;
  };
  const Statistics& Stats() const { return _stats; }
  // Screen-sized pictures held for stretched layers and kept copies held.
  std::size_t StretchedHeld() const { return _stretched.size(); }
  std::size_t CopiesHeld() const { return _kept.size(); }

 private:
  struct CachedTexture {
    SDL_Texture* Texture = nullptr;
    int Width = 0;
    int Height = 0;
    long LastUsed = 0;
    std::weak_ptr<const Picture> Source;
  };

  SdlRenderer(SDL_Window* window, SDL_Renderer* renderer, bool software, TtfFonts& fonts);
  // stablePrefix: commands the same as in the last frame; settledPrefix:
  // those the same in the two frames before too, which the cache may grow
  // over. waitForAll: every picture is waited for, none is left out.
  void DrawFrame(const DrawList& list, std::size_t stablePrefix, std::size_t settledPrefix, bool mayCompose,
                 bool waitForAll);
  // Whether a picture is left out of this frame, its pixels still being made
  // by a prefetch; noted, so that it is drawn once they are ready.
  bool LeftOut(const Sprite& picture);
  // Lets go the pictures' texture-format pixels once their textures hold
  // them: all, or those made into textures a frame or two ago.
  void ReleaseCopiedPixels(bool all);
  // Extends the cache to the first `count` commands.
  void BuildCache(const DrawList& list, std::size_t count);
  // Whether the command is a picture at full strength, every pixel of it
  // opaque, over the whole width x height screen: nothing under it shows.
  bool OpaqueCover(const engine::DrawCommand& command, int width, int height);
  // Composes up to `most` more of the commands hidden under the cover at
  // _pointCount, and reads them once all are; puts them in the cache as
  // it holds them; lets them go.
  void ComposeHidden(const DrawList& list, std::size_t most);
  // The pixels a plain blit of the command would copy (its picture as the
  // texture holds it) and where, when it draws nothing else: null otherwise.
  SDL_Surface* PlainBlit(const engine::DrawCommand& command, SDL_Rect& to);
  // ComposeHidden when every hidden command is such a blit: composed in
  // _pointWork, in the cache's pixel format.
  void ComposeHiddenHere(const DrawList& list, std::size_t most, Uint32 format);
  // Blits the commands [from, to), each a PlainBlit, into screen pixels of
  // the format given (cleared first when `clear`); `drawn` counts them.
  bool BlitHere(const DrawList& list, std::size_t from, std::size_t to, std::vector<Uint32>& pixels, Uint32 format,
                bool clear, std::size_t& drawn);
  static void Opaque(std::vector<Uint32>& pixels);
  void RestorePoint();
  void DropPoint();
  // Draws the kept bottom with the layer of commands [begin, end) over it,
  // composed at their reduced resolution, and what lies over the layer when
  // it is kept composed; the first command still to draw (begin when it
  // cannot). Counted in the statistics unless it draws a capture.
  // The passes run side by side when `side`.
  std::size_t DrawReduced(const DrawList& list, std::size_t begin, std::size_t end, bool counted, bool side,
                          const std::vector<Uint32>& under);
  // Composes the layer of commands [begin, end) small and widens it to the
  // screen's width in _layerWide; false when it cannot.
  bool ComposeReduced(const DrawList& list, std::size_t begin, std::size_t end, int divisor, bool side);
  // Reads the kept bottom's pixels once; false when it cannot.
  bool ReadCachePixels();
  // Whether the command at `at`, a picture over the whole screen fading over
  // the kept bottom, is now blended with it into _fadedPixels.
  bool FadeOver(const DrawList& list, std::size_t at, bool counted);
  // A picture at an alpha between 0 and 1 over the whole screen.
  bool FullScreenFading(const engine::DrawCommand& command) const;
  // The command's picture as screen pixels in _fadedLayer, when it is drawn
  // at its own size on whole pixels; false otherwise.
  bool LayerPixels(const engine::DrawCommand& command, int width, int height);
  // Shows screen pixels as the bottom of the frame.
  void ShowPixels(const std::vector<Uint32>& pixels);
  // Whether the commands from `from` on are composed in _topPixels (now, if
  // they were the same in the last frame).
  bool KeepTop(const DrawList& list, std::size_t from);
  void DrawCommand(const engine::DrawCommand& command);
  void DrawUnclipped(const engine::DrawCommand& command);
  void DrawPicture(const engine::DrawCommand& command);
  void DrawFill(const engine::DrawCommand& command);
  void DrawText(const engine::DrawCommand& command);
  void DrawQuad(SDL_Texture* texture, const SDL_Rect* source, Vec2 textureSize, const RectF& rect,
                const Affine& transform, Color tint, int flipped = 0);
  // flip: SDL_RendererFlip bits the texture's pixels are mirrored by.
  CachedTexture* PictureTexture(const Sprite& picture, int flip);
  // Draws an upright picture from a copy with its tint and size in its
  // pixels; false when it has none (yet) and must be drawn the slow way.
  bool DrawKept(const engine::DrawCommand& command, int flip);
  // The source part of the picture, mirrored, its channels scaled by the
  // tint and stretched to width x height (0: as it is); null until the same
  // copy has been asked for two frames running, unless made at once. One
  // `wide` (drawn over the whole target) is only noted, its pixels made
  // by DrawStretched each time it is drawn.
  CachedTexture* KeptTexture(const Sprite& picture, int flip, SDL_Color tint, const SDL_Rect& source, int width,
                             int height, bool atOnce, bool wide = false);
  // Fills in the texture of a kept copy that was only noted.
  bool MakeKept(CachedTexture& kept, const Sprite& picture, int flip, SDL_Color tint, const SDL_Rect& source, int width,
                int height, bool exact);
  // Draws the part of the picture (mirrored by flip, tinted) stretched to
  // width x height at (x, y), as SDL would blit it, when it covers the whole
  // target and stands out past one of its edges: made in a pass of our own
  // only over the target, side by side, and drawn as one plain blend.
  bool DrawStretched(const Sprite& picture, int flip, SDL_Color tint, const SDL_Rect& source, int x, int y, int width,
                     int height);
  // Draws an untinted picture over the whole target that SDL would stretch
  // straight from its texture, as DrawStretched.
  bool DrawStraightStretched(const engine::DrawCommand& command, int flip);
  void TargetSize(int& width, int& height) const;
  // Whether a picture at (x, y), width x height, covers the whole target
  // and stands out past one of its edges.
  bool CoversTarget(int x, int y, int width, int height) const;
  CachedTexture* TextTexture(const std::string& text, const std::string& font, int size, int outline, SDL_Color colour);
  void Sweep();

  SDL_Window* _window;
  SDL_Renderer* _renderer;
  bool _software;
  TtfFonts& _fonts;
  bool _invalid = true;
  DrawList _last;
  // The commands the last frame drawn had the same as the one before it.
  std::size_t _lastStable = 0;
  SDL_Texture* _cache = nullptr;
  int _cacheWidth = 0, _cacheHeight = 0;
  std::size_t _cacheCount = 0;
  // The kept bottom's pixels, when a reduced layer lies right over it.
  std::vector<Uint32> _cachePixels;
  // What the commands under an opaque picture over the whole screen draw
  // (_pointCount of them): composed in _pointTarget a few at a time
  // (_pointDrawn so far), then read into _pointPixels.
  std::vector<Uint32> _pointPixels;
  std::vector<Uint32> _pointWork;
  std::size_t _pointCount = 0;
  std::size_t _pointDrawn = 0;
  long _pointSince = 0;
  SDL_Texture* _pointTarget = nullptr;
  // Pictures (by id) read for whether they are opaque all over.
  std::unordered_map<std::uint64_t, bool> _opaque;
  SDL_Texture* _reduced = nullptr;
  int _reducedWidth = 0, _reducedHeight = 0;
  std::vector<Uint32> _layerPixels;
  // While a reduced layer is composed small.
  bool _reducing = false;
  // A fading full-screen picture at full strength (as the command with alpha
  // 1 drew it) and the kept bottom with it blended over, as drawn this frame.
  engine::DrawCommand _fadedCommand;
  std::vector<Uint32> _fadedLayer;
  std::vector<Uint32> _fadedPixels;
  // The reduced layer scaled up across, at its reduced height, the commands
  // it was composed from and the screen size it was widened to.
  std::vector<Uint8> _layerWide;
  std::vector<engine::DrawCommand> _layerCommands;
  int _layerWidth = 0, _layerHeight = 0;
  // The kept bottom with the reduced layer over it, as drawn this frame.
  SDL_Texture* _bottom = nullptr;
  // What lies over a reduced layer, composed on a clear target.
  SDL_Texture* _top = nullptr;
  int _topWidth = 0, _topHeight = 0;
  std::vector<Uint32> _topPixels;
  std::vector<engine::DrawCommand> _topCommands;
  std::unordered_map<std::uint64_t, CachedTexture> _pictures;
  // Pictures (by id) that could not become a texture: not tried again, so a
  // picture that fails costs one conversion, not one every frame.
  std::unordered_set<std::uint64_t> _failedPictures;
  std::unordered_map<std::string, CachedTexture> _texts;
  using KeptKey = std::array<std::int64_t, 9>;
  std::map<KeptKey, CachedTexture> _kept;
  // Kept copies asked for, by the frame they were last asked in.
  std::map<KeptKey, long> _keptSeen;
  // Stretched layers as last made, each a streaming texture the size of the
  // target it was drawn on.
  struct Stretched {
    std::array<std::int64_t, 13> Key{};
    SDL_Texture* Texture = nullptr;
    long LastUsed = 0;
  };
  std::vector<Stretched> _stretched;
  long _frame = 0;
  // Pictures this frame first asked for, which it waits for, and those left
  // out (of this frame or of what is kept composed), their pixels still being made.
  std::unordered_set<std::uint64_t> _waitFor;
  bool _waitAll = false;
  std::unordered_map<std::uint64_t, Sprite> _leftOut;
  // Pictures whose texture-format pixels a texture was made from, by the frame.
  std::vector<std::pair<Sprite, long>> _copied;
  Statistics _stats;
};

}  // namespace quenwick::engine
