#include "engine/render/SdlRenderer.h"

#include <SDL_syswm.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <string>
#include <string_view>
#include <thread>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "engine/render/Bands.h"
#include "engine/render/LinearStretch.h"

namespace quenwick::engine {

namespace {

// Textures not drawn for this many frames are let go.
constexpr long FORGET_AFTER_FRAMES = 300;
constexpr long FORGET_FADED_AFTER_FRAMES = 30;
// A picture's texture-format pixels stay a frame or two after its texture is
// made from them, for the copies a held tint or size makes on the next frame.
constexpr long KEEP_TEXTURE_PIXELS_FRAMES = 2;
constexpr float AXIS_EPSILON = 1e-5f;

Uint8 Byte(float value) { return static_cast<Uint8>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f)); }

SDL_Color ToSdl(Color color) { return {Byte(color.R), Byte(color.G), Byte(color.B), Byte(color.A)}; }

}  // namespace

bool IsSoftwareRasterizer(std::string_view glRenderer) {
  for (std::string_view name : {"llvmpipe", "softpipe", "swrast", "Software Rasterizer"}) {
    if (glRenderer.find(name) != std::string_view::npos) return true;
  }
  return false;
}

namespace {

// Whether OpenGL in this X window could only be drawn on the processor: Mesa
// reaches a graphics card through DRI3 or DRI2, NVIDIA's driver through its
// own GLX; a display with none of them (a virtual frame buffer, a remote
// display) gets a software rasterizer. Asked before any OpenGL context is
// made, since making one pages in the rasterizer's compiler for good.
bool X11HasNoGlHardware(SDL_Window* window) {
#if defined(SDL_VIDEO_DRIVER_X11)
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11) return false;
  if (info.info.x11.display == nullptr) return false;
  // SDL loads Xlib itself; the game links none of it.
  void* xlib = SDL_LoadObject("libX11.so.6");
  if (xlib == nullptr) return false;
  using QueryExtension = int (*)(Display*, const char*, int*, int*, int*);
  auto query = reinterpret_cast<QueryExtension>(SDL_LoadFunction(xlib, "XQueryExtension"));
  bool none = query != nullptr;
  for (const char* extension : {"DRI3", "DRI2", "NV-GLX"}) {
    int opcode = 0, event = 0, error = 0;
    if (none && query(info.info.x11.display, extension, &opcode, &event, &error) != 0) none = false;
  }
  SDL_UnloadObject(xlib);
  return none;
#else
  (void)window;
  return false;
#endif
}

// What draws behind an OpenGL renderer, read from its current context; empty
// for other renderers.
std::string GlRendererName(SDL_Renderer* renderer) {
  SDL_RendererInfo info{};
  if (SDL_GetRendererInfo(renderer, &info) != 0 || info.name == nullptr) return {};
  if (std::string_view(info.name).substr(0, 6) != "opengl") return {};
  using GetString = const unsigned char* (*)(unsigned int);
  auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  constexpr unsigned int GL_RENDERER_NAME = 0x1F01;
  const unsigned char* name = getString != nullptr ? getString(GL_RENDERER_NAME) : nullptr;
  return name != nullptr ? std::string(reinterpret_cast<const char*>(name)) : std::string();
}

}  // namespace

std::unique_ptr<SdlRenderer> SdlRenderer::Create(const WindowOptions& options, TtfFonts& fonts) {
  if (SDL_WasInit(SDL_INIT_VIDEO) == 0 && SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    spdlog::error("cannot start the video system: {}", SDL_GetError());
    return nullptr;
  }
  Uint32 flags = SDL_WINDOW_ALLOW_HIGHDPI;
  if (options.Resizable) flags |= SDL_WINDOW_RESIZABLE;
  if (options.Hidden) flags |= SDL_WINDOW_HIDDEN;
  if (options.Fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  SDL_Window* window = SDL_CreateWindow(options.Title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                        options.Width, options.Height, flags);
  if (window == nullptr) {
    spdlog::error("cannot open a window: {}", SDL_GetError());
    return nullptr;
  }
  SDL_Renderer* renderer = nullptr;
  bool software = options.Software;
  if (!software && X11HasNoGlHardware(window)) {
    spdlog::info("no graphics card behind this display; drawing in software");
    software = true;
  }
  if (!software) {
    renderer = SDL_CreateRenderer(window, -1,
                                  SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC | SDL_RENDERER_TARGETTEXTURE);
    if (renderer == nullptr) {
      spdlog::warn("no accelerated renderer ({}); drawing in software", SDL_GetError());
      software = true;
    } else if (const std::string gl = GlRendererName(renderer); IsSoftwareRasterizer(gl)) {
      // OpenGL drawn on the processor: SDL's own blitters draw the same
      // pictures on one core, without the compiler and the texture copies such
      // a driver keeps resident, and start sooner.
      spdlog::info("OpenGL is drawn on the processor ({}); drawing in software", gl);
      SDL_DestroyRenderer(renderer);
      renderer = nullptr;
      software = true;
    }
  }
  if (software) {
    // Otherwise SDL backs a software window with an OpenGL texture.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  }
  if (renderer == nullptr) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  if (renderer == nullptr) {
    spdlog::error("cannot draw into the window: {}", SDL_GetError());
    SDL_DestroyWindow(window);
    return nullptr;
  }
  return std::unique_ptr<SdlRenderer>(new SdlRenderer(window, renderer, software, fonts));
}

SdlRenderer::SdlRenderer(SDL_Window* window, SDL_Renderer* renderer, bool software, TtfFonts& fonts)
    : _window(window), _renderer(renderer), _software(software), _fonts(fonts) {}

SdlRenderer::~SdlRenderer() {
  for (auto& [id, texture] : _pictures) SDL_DestroyTexture(texture.Texture);
  for (auto& [key, texture] : _texts) SDL_DestroyTexture(texture.Texture);
  for (auto& [key, texture] : _kept) {
    if (texture.Texture != nullptr) SDL_DestroyTexture(texture.Texture);
  }
  for (Stretched& layer : _stretched) SDL_DestroyTexture(layer.Texture);
  if (_cache != nullptr) SDL_DestroyTexture(_cache);
  if (_reduced != nullptr) SDL_DestroyTexture(_reduced);
  if (_bottom != nullptr) SDL_DestroyTexture(_bottom);
  if (_top != nullptr) SDL_DestroyTexture(_top);
  if (_pointTarget != nullptr) SDL_DestroyTexture(_pointTarget);
  SDL_DestroyRenderer(_renderer);
  SDL_DestroyWindow(_window);
}

Vec2 SdlRenderer::OutputSize() const {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(_renderer, &w, &h);
  return {static_cast<float>(w), static_cast<float>(h)};
}

void SdlRenderer::SetFullscreen(bool on) {
  SDL_SetWindowFullscreen(_window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
  Invalidate();
}

bool SdlRenderer::Fullscreen() const { return (SDL_GetWindowFlags(_window) & SDL_WINDOW_FULLSCREEN) != 0; }

bool SdlRenderer::Present(const DrawList& list) {
  // What a frame left out while its pixels were being made is drawn, with
  // all it lies under, the first frame they are ready.
  // Those still being made are noted again as that frame leaves them out.
  if (std::any_of(_leftOut.begin(), _leftOut.end(), [](const auto& picture) { return picture.second->Ready(); })) {
    _invalid = true;
    _topCommands.clear();
    _fadedCommand = {};
    _leftOut.clear();
  }
  if (!_invalid && list == _last) {
    // Nothing drawn asks for a copy from them.
    ReleaseCopiedPixels(true);
    return false;
  }
  std::size_t stable = 0;
  if (!_invalid) {
    const std::size_t shorter = std::min(list.Commands.size(), _last.Commands.size());
    while (stable < shorter && list.Commands[stable] == _last.Commands[stable]) ++stable;
    if (list.Clear != _last.Clear) stable = 0;
  }
  // The cache grows only over commands that were the same in the last frame
  // too: a layer that sways at the ambient step holds still every other
  // frame, and caching it then threw the cache away the frame after, with
  // every command over it drawn twice. A screen drawn afresh (nothing in it
  // as in the last frame) counts as still until it shows it moves.
  const std::size_t settled = std::min(stable, _lastStable);
  _lastStable = _invalid || stable == 0 ? list.Commands.size() : stable;
  DrawFrame(list, stable, settled, true, false);
  SDL_RenderPresent(_renderer);
  _last = list;
  _invalid = false;
  ++_stats.FramesDrawn;
  ReleaseCopiedPixels(false);
  ++_frame;
  // A stretched layer is a screen of pixels: one not drawn in this frame or
  // the last goes (one put in the cache is not drawn again).
  std::erase_if(_stretched, [this](const Stretched& layer) {
    if (_frame - layer.LastUsed <= 2) return false;
    SDL_DestroyTexture(layer.Texture);
    return true;
  });
  if (_frame % 60 == 0) Sweep();
  return true;
}

SDL_Surface* SdlRenderer::Capture() {
  // A capture waits for every picture: what the last frame left out is in it.
  const std::size_t stable = _invalid || !_leftOut.empty() ? 0 : _last.Commands.size();
  DrawFrame(_last, stable, stable, false, true);
  const Vec2 size = OutputSize();
  SDL_Surface* surface =
      SDL_CreateRGBSurfaceWithFormat(0, static_cast<int>(size.X), static_cast<int>(size.Y), 32, SDL_PIXELFORMAT_RGBA32);
  if (surface == nullptr) return nullptr;
  if (SDL_RenderReadPixels(_renderer, nullptr, SDL_PIXELFORMAT_RGBA32, surface->pixels, surface->pitch) != 0) {
    spdlog::error("cannot read the frame back: {}", SDL_GetError());
    SDL_FreeSurface(surface);
    return nullptr;
  }
  return surface;
}

void SdlRenderer::DrawFrame(const DrawList& list, std::size_t stablePrefix, std::size_t settledPrefix, bool mayCompose,
                            bool waitForAll) {
  // Pictures this frame shows for the first time are decoded side by side
  // while the first of them is waited for. One a prefetch is still making is
  // left out until it is ready, never waited for: a screen that prefetched
  // it shows it only once it is (a fade waits for it), so until then it is
  // under something.
  _waitAll = waitForAll;
  _waitFor.clear();
  for (const engine::DrawCommand& command : list.Commands) {
    if (command.Kind == DrawKind::Picture && command.Picture && !command.Picture->Ready() &&
        !command.Picture->UnderWay()) {
      // Made into a texture at once, it is converted here: a copy made on
      // a worker would be let go at once, into memory the process keeps.
      command.Picture->Prefetch(false);
      _waitFor.insert(command.Picture->Id());
    }
  }
  const Vec2 size = OutputSize();
  const int width = static_cast<int>(size.X), height = static_cast<int>(size.Y);
  // The cache always holds the first _cacheCount commands of the last frame
  // drawn, and the kept point the first _pointCount of them.
  const bool sized = !_invalid && _cache != nullptr && _cacheWidth == width && _cacheHeight == height;
  if (!sized || _pointCount > stablePrefix) DropPoint();
  if (!sized || _cacheCount > stablePrefix) {
    _cacheCount = 0;
    _cachePixels.clear();
  }
  // A full-screen picture fading over the kept bottom and a reduced layer are
  // laid over it each frame in passes of our own; put in the cache in a frame
  // in which they held still, they would go through the slow blitters at full
  // resolution, and what lies under them would be cached again the frame after.
  std::size_t cacheable = std::max(std::min(settledPrefix, stablePrefix), std::min(_cacheCount, stablePrefix));
  for (std::size_t i = 0; i < cacheable; ++i) {
    if (FullScreenFading(list.Commands[i]) || list.Commands[i].Reduction > 1) cacheable = i;
  }
  // Those passes need what lies under them composed: in a frame in which it
  // changed (a new place behind the shown one) it is composed all the same,
  // which costs one copy more than drawing it straight, where the layer over
  // it would go through the slow blitters.
  std::size_t under = 0;
  while (under < list.Commands.size() && !FullScreenFading(list.Commands[under]) &&
         list.Commands[under].Reduction == 1) {
    ++under;
  }
  const std::size_t kept = _software && under > 0 && under < list.Commands.size() ? under : cacheable;
  // Once the picture that hid it no longer does (it fades), what lay hidden
  // is wanted: composed to the end at once if it is not yet.
  if (mayCompose && ComposeStaticPart && _cacheCount == 0 && _pointCount > 0 && _pointCount <= kept &&
      !(_pointCount < kept && OpaqueCover(list.Commands[_pointCount], width, height))) {
    ComposeHidden(list, _pointCount);
    RestorePoint();
  }
  if (mayCompose && ComposeStaticPart && kept > _cacheCount) BuildCache(list, kept);

  std::size_t next = _cacheCount;
  // A full-screen picture fading over the kept bottom (one place giving way
  // to another) is blended with it in a pass of our own.
  const bool faded = FadeOver(list, next, mayCompose);
  if (faded) ++next;
  const std::size_t bottomEnd = next;
  if (_cacheCount > 0 && next < list.Commands.size() && list.Commands[next].Reduction > 1) {
    std::size_t end = next;
    while (end < list.Commands.size() && list.Commands[end].Reduction == list.Commands[next].Reduction) ++end;
    next = DrawReduced(list, next, end, mayCompose, faded, faded ? _fadedPixels : _cachePixels);
  } else if (mayCompose) {
    // The weather has gone: its pictures are not held for it.
    _layerCommands.clear();
    _layerWidth = _layerHeight = 0;
  }
  if (faded && next == bottomEnd) {
    ShowPixels(_fadedPixels);
  } else if (next == _cacheCount && _cacheCount > 0) {
    SDL_SetTextureBlendMode(_cache, SDL_BLENDMODE_NONE);
    SDL_RenderCopy(_renderer, _cache, nullptr, nullptr);
  } else if (_cacheCount == 0) {
    const SDL_Color clear = ToSdl(list.Clear);
    SDL_SetRenderDrawColor(_renderer, clear.r, clear.g, clear.b, 255);
    SDL_RenderClear(_renderer);
  }
  _stats.CommandsFromCache += static_cast<long>(_cacheCount);
  // Under a picture that hides the whole screen nothing is drawn.
  for (std::size_t i = list.Commands.size(); i-- > next + 1;) {
    if (OpaqueCover(list.Commands[i], width, height)) {
      if (mayCompose) _stats.CommandsCovered += static_cast<long>(i - next);
      next = i;
      break;
    }
  }
  for (std::size_t i = next; i < list.Commands.size(); ++i) DrawCommand(list.Commands[i]);
  // What lies hidden under the shown place is composed a command a frame.
  if (mayCompose && ComposeStaticPart) ComposeHidden(list, 1);
}

namespace {

// Where each full-resolution pixel samples a layer reduced by a divisor:
// the lower of the two neighbouring reduced pixels and the weight (0..256)
// of the upper one, as a smooth scale up reads them.
struct Samples {
  std::vector<int> Index;
  std::vector<std::uint32_t> Weight;
};

Samples SamplesFor(int full, int reduced, int divisor) {
  Samples samples;
  samples.Index.resize(static_cast<std::size_t>(full));
  samples.Weight.resize(static_cast<std::size_t>(full));
  for (int x = 0; x < full; ++x) {
    const float at = (static_cast<float>(x) + 0.5f) / static_cast<float>(divisor) - 0.5f;
    int low = static_cast<int>(std::floor(at));
    float weight = at - static_cast<float>(low);
    if (low < 0) {
      low = 0;
      weight = 0.0f;
    }
    if (low >= reduced - 1) {
      low = std::max(reduced - 2, 0);
      weight = reduced > 1 ? 1.0f : 0.0f;
    }
    samples.Index[static_cast<std::size_t>(x)] = low;
    samples.Weight[static_cast<std::size_t>(x)] = static_cast<std::uint32_t>(std::lround(weight * 256.0f));
  }
  return samples;
}

// One screen row: the layer's row blended between its two reduced rows
// (weight of the lower one 0..256) laid over the bottom's row, and the top's
// row (if any) over that; the layer's and the top's colours are already
// multiplied by their coverage. Four pixels at a time where the processor has
// SSE2 (every x86-64 one), one at a time elsewhere.
void LayOver(const Uint8* upper, const Uint8* lower, std::uint32_t wy, const Uint8* under, const Uint8* top, Uint8* out,
             std::size_t pixels) {
  std::size_t p = 0;
#if defined(__SSE2__)
  const __m128i zero = _mm_setzero_si128();
  const __m128i wLower = _mm_set1_epi16(static_cast<short>(wy));
  const __m128i wUpper = _mm_set1_epi16(static_cast<short>(256u - wy));
  const __m128i full = _mm_set1_epi16(255), half = _mm_set1_epi16(128);
  const __m128i opaque = _mm_set1_epi32(static_cast<int>(0xFF000000u));
  // over + under * (255 - over's alpha) / 255, eight 16-bit channels.
  auto over = [&](__m128i above, __m128i below) {
    __m128i alpha = _mm_shufflelo_epi16(above, _MM_SHUFFLE(3, 3, 3, 3));
    alpha = _mm_shufflehi_epi16(alpha, _MM_SHUFFLE(3, 3, 3, 3));
    const __m128i v = _mm_add_epi16(_mm_mullo_epi16(below, _mm_sub_epi16(full, alpha)), half);
    return _mm_add_epi16(above, _mm_srli_epi16(_mm_add_epi16(v, _mm_srli_epi16(v, 8)), 8));
  };
  auto lerp = [&](__m128i up, __m128i down) {
    return _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(up, wUpper), _mm_mullo_epi16(down, wLower)), 8);
  };
  for (; p + 4 <= pixels; p += 4) {
    const __m128i up = _mm_loadu_si128(reinterpret_cast<const __m128i*>(upper + p * 4));
    const __m128i down = _mm_loadu_si128(reinterpret_cast<const __m128i*>(lower + p * 4));
    const __m128i bg = _mm_loadu_si128(reinterpret_cast<const __m128i*>(under + p * 4));
    __m128i first = over(lerp(_mm_unpacklo_epi8(up, zero), _mm_unpacklo_epi8(down, zero)), _mm_unpacklo_epi8(bg, zero));
    __m128i second =
        over(lerp(_mm_unpackhi_epi8(up, zero), _mm_unpackhi_epi8(down, zero)), _mm_unpackhi_epi8(bg, zero));
    if (top != nullptr) {
      const __m128i cover = _mm_loadu_si128(reinterpret_cast<const __m128i*>(top + p * 4));
      first = over(_mm_unpacklo_epi8(cover, zero), first);
      second = over(_mm_unpackhi_epi8(cover, zero), second);
    }
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + p * 4), _mm_or_si128(_mm_packus_epi16(first, second), opaque));
  }
#endif
  auto overOne = [](std::uint32_t above, std::uint32_t alpha, std::uint32_t below) {
    const std::uint32_t v = below * (255u - alpha) + 128u;
    return std::min<std::uint32_t>(above + ((v + (v >> 8)) >> 8), 255u);
  };
  for (; p < pixels; ++p) {
    std::uint32_t layer[4];
    for (std::size_t c = 0; c < 4; ++c) layer[c] = (upper[p * 4 + c] * (256u - wy) + lower[p * 4 + c] * wy) >> 8;
    for (std::size_t c = 0; c < 3; ++c) {
      std::uint32_t v = overOne(layer[c], layer[3], under[p * 4 + c]);
      if (top != nullptr) v = overOne(top[p * 4 + c], top[p * 4 + 3], v);
      out[p * 4 + c] = static_cast<Uint8>(v);
    }
    out[p * 4 + 3] = 255;
  }
}

// A layer whose colours are multiplied by its coverage, at alpha (0..255),
// laid over opaque pixels: four pixels at a time where the processor has SSE2.
void FadeRows(const Uint8* layer, std::uint32_t alpha, const Uint8* under, Uint8* out, std::size_t pixels) {
  // 0..256, so that 255 keeps the layer whole.
  const std::uint32_t scale = alpha + (alpha >> 7);
  std::size_t p = 0;
#if defined(__SSE2__)
  const __m128i zero = _mm_setzero_si128();
  const __m128i strength = _mm_set1_epi16(static_cast<short>(scale));
  const __m128i full = _mm_set1_epi16(255), half = _mm_set1_epi16(128);
  const __m128i opaque = _mm_set1_epi32(static_cast<int>(0xFF000000u));
  auto over = [&](__m128i above, __m128i below) {
    above = _mm_srli_epi16(_mm_mullo_epi16(above, strength), 8);
    __m128i cover = _mm_shufflelo_epi16(above, _MM_SHUFFLE(3, 3, 3, 3));
    cover = _mm_shufflehi_epi16(cover, _MM_SHUFFLE(3, 3, 3, 3));
    const __m128i v = _mm_add_epi16(_mm_mullo_epi16(below, _mm_sub_epi16(full, cover)), half);
    return _mm_add_epi16(above, _mm_srli_epi16(_mm_add_epi16(v, _mm_srli_epi16(v, 8)), 8));
  };
  for (; p + 4 <= pixels; p += 4) {
    const __m128i top = _mm_loadu_si128(reinterpret_cast<const __m128i*>(layer + p * 4));
    const __m128i bottom = _mm_loadu_si128(reinterpret_cast<const __m128i*>(under + p * 4));
    const __m128i first = over(_mm_unpacklo_epi8(top, zero), _mm_unpacklo_epi8(bottom, zero));
    const __m128i second = over(_mm_unpackhi_epi8(top, zero), _mm_unpackhi_epi8(bottom, zero));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + p * 4), _mm_or_si128(_mm_packus_epi16(first, second), opaque));
  }
#endif
  for (; p < pixels; ++p) {
    const std::uint32_t cover = (layer[p * 4 + 3] * scale) >> 8;
    for (std::size_t c = 0; c < 3; ++c) {
      const std::uint32_t above = (layer[p * 4 + c] * scale) >> 8;
      const std::uint32_t v = under[p * 4 + c] * (255u - cover) + 128u;
      out[p * 4 + c] = static_cast<Uint8>(std::min<std::uint32_t>(above + ((v + (v >> 8)) >> 8), 255u));
    }
    out[p * 4 + 3] = 255;
  }
}

}  // namespace

std::size_t SdlRenderer::DrawReduced(const DrawList& list, std::size_t begin, std::size_t end, bool counted, bool side,
                                     const std::vector<Uint32>& under) {
  // The layer is composed small on a clear target, which leaves its colours
  // multiplied by its coverage; each screen pixel is then that, scaled up
  // smoothly, over the kept bottom of the frame, in one pass of our own: the
  // software blitter would take longer to blend one full-screen layer with
  // alpha than the whole frame may.
  if (!_software || !ReadCachePixels()) return begin;
  const int divisor = list.Commands[begin].Reduction;
  const int width = _cacheWidth, height = _cacheHeight;
  const int lowW = (width + divisor - 1) / divisor, lowH = (height + divisor - 1) / divisor;
  if (_reduced == nullptr || _reducedWidth != lowW || _reducedHeight != lowH) {
    if (_reduced != nullptr) SDL_DestroyTexture(_reduced);
    _reduced = SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, lowW, lowH);
    _reducedWidth = lowW;
    _reducedHeight = lowH;
    if (_reduced == nullptr) return begin;
  }
  int bottomW = 0, bottomH = 0;
  if (_bottom != nullptr) SDL_QueryTexture(_bottom, nullptr, nullptr, &bottomW, &bottomH);
  if (_bottom == nullptr || bottomW != width || bottomH != height) {
    if (_bottom != nullptr) SDL_DestroyTexture(_bottom);
    _bottom = SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, width, height);
    if (_bottom == nullptr) return begin;
    SDL_SetTextureBlendMode(_bottom, SDL_BLENDMODE_NONE);
  }
  // Weather moves thirty times a second while what lies under or over it
  // may change every frame: a layer as it was last composed is laid over as
  // it was.
  const auto first = list.Commands.begin() + static_cast<std::ptrdiff_t>(begin);
  const auto last = list.Commands.begin() + static_cast<std::ptrdiff_t>(end);
  const std::size_t rowBytes = static_cast<std::size_t>(width) * 4;
  const bool composed = _layerWidth == width && _layerHeight == height &&
                        std::equal(first, last, _layerCommands.begin(), _layerCommands.end());
  if (!composed && !ComposeReduced(list, begin, end, divisor, side)) return begin;

  // What lies over the layer is laid over it in the same pass once it has
  // held still for a frame.
  const bool withTop = end < list.Commands.size() && KeepTop(list, end);
  void* pixels = nullptr;
  int pitch = 0;
  if (SDL_LockTexture(_bottom, nullptr, &pixels, &pitch) != 0) return begin;
  const Samples down = SamplesFor(height, lowH, divisor);
  // Each screen row blends the two rows of the widened layer around it and
  // lays the result over the bottom.
  InBands(height, side, [&](int fromRow, int toRow) {
    for (int y = fromRow; y < toRow; ++y) {
      const std::uint32_t wy = down.Weight[static_cast<std::size_t>(y)];
      const int low = down.Index[static_cast<std::size_t>(y)];
      const Uint8* upper = _layerWide.data() + rowBytes * static_cast<std::size_t>(low);
      const Uint8* lower = low + 1 < lowH ? upper + rowBytes : upper;
      const auto* below = reinterpret_cast<const Uint8*>(under.data() + static_cast<std::size_t>(y) * width);
      auto* out = static_cast<Uint8*>(pixels) + static_cast<std::ptrdiff_t>(y) * pitch;
      const Uint8* over =
          withTop ? reinterpret_cast<const Uint8*>(_topPixels.data() + static_cast<std::size_t>(y) * width) : nullptr;
      LayOver(upper, lower, wy, below, over, out, static_cast<std::size_t>(width));
    }
  });
  SDL_UnlockTexture(_bottom);
  SDL_RenderCopy(_renderer, _bottom, nullptr, nullptr);
  if (counted) {
    ++_stats.LayersReduced;
    if (withTop) ++_stats.TopsLaidOver;
    if (composed) ++_stats.LayersReused;
  }
  return withTop ? list.Commands.size() : end;
}

bool SdlRenderer::ComposeReduced(const DrawList& list, std::size_t begin, std::size_t end, int divisor, bool side) {
  const int width = _cacheWidth, height = _cacheHeight;
  const int lowW = (width + divisor - 1) / divisor, lowH = (height + divisor - 1) / divisor;
  _layerCommands.clear();
  if (SDL_SetRenderTarget(_renderer, _reduced) != 0) return false;
  SDL_SetRenderDrawColor(_renderer, 0, 0, 0, 0);
  SDL_RenderClear(_renderer);
  const float shrink = 1.0f / static_cast<float>(divisor);
  const Affine toReduced = Affine::Scale({shrink, shrink});
  _reducing = true;
  for (std::size_t i = begin; i < end; ++i) {
    engine::DrawCommand command = list.Commands[i];
    command.Transform = toReduced * command.Transform;
    command.Clip = {command.Clip.X * shrink, command.Clip.Y * shrink, command.Clip.W * shrink, command.Clip.H * shrink};
    DrawCommand(command);
  }
  _reducing = false;
  _layerPixels.resize(static_cast<std::size_t>(lowW) * static_cast<std::size_t>(lowH));
  const bool read =
      SDL_RenderReadPixels(_renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, _layerPixels.data(), lowW * 4) == 0;
  SDL_SetRenderTarget(_renderer, nullptr);
  if (!read) return false;
  const Samples across = SamplesFor(width, lowW, divisor);
  // The layer scaled up across, at its reduced height, ready to be blended
  // between its rows for each screen row. Plain loops over bytes, which the
  // compiler turns into vector code.
  const std::size_t rowBytes = static_cast<std::size_t>(width) * 4;
  _layerWide.resize(rowBytes * static_cast<std::size_t>(lowH));
  InBands(lowH, side, [&](int fromRow, int toRow) {
    for (int y = fromRow; y < toRow; ++y) {
      const Uint32* in = _layerPixels.data() + static_cast<std::size_t>(y) * lowW;
      auto* wide = reinterpret_cast<Uint32*>(_layerWide.data() + rowBytes * static_cast<std::size_t>(y));
      for (int x = 0; x < width; ++x) {
        const int i = across.Index[static_cast<std::size_t>(x)];
        const Uint32 a = in[i], b = in[std::min(i + 1, lowW - 1)];
        const std::uint32_t wb = across.Weight[static_cast<std::size_t>(x)], wa = 256u - wb;
        // Two channels a multiply, eight bits apart.
        const Uint32 even = (((a & 0x00FF00FFu) * wa + (b & 0x00FF00FFu) * wb) >> 8) & 0x00FF00FFu;
        const Uint32 odd = (((a >> 8) & 0x00FF00FFu) * wa + ((b >> 8) & 0x00FF00FFu) * wb) & 0xFF00FF00u;
        wide[x] = even | odd;
      }
    }
  });
  _layerCommands.assign(list.Commands.begin() + static_cast<std::ptrdiff_t>(begin),
                        list.Commands.begin() + static_cast<std::ptrdiff_t>(end));
  _layerWidth = width;
  _layerHeight = height;
  return true;
}

bool SdlRenderer::ReadCachePixels() {
  if (!_cachePixels.empty()) return true;
  if (_cache == nullptr || _cacheCount == 0) return false;
  // Read once for as long as the kept bottom stays.
  _cachePixels.resize(static_cast<std::size_t>(_cacheWidth) * static_cast<std::size_t>(_cacheHeight));
  const bool read =
      SDL_SetRenderTarget(_renderer, _cache) == 0 &&
      SDL_RenderReadPixels(_renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, _cachePixels.data(), _cacheWidth * 4) == 0;
  SDL_SetRenderTarget(_renderer, nullptr);
  if (!read) _cachePixels.clear();
  return read;
}

bool SdlRenderer::FullScreenFading(const engine::DrawCommand& command) const {
  const Uint8 alpha = ToSdl(command.Tint).a;
  if (!_software || command.Kind != DrawKind::Picture || !command.Picture || command.Reduction != 1 ||
      command.Clipped || alpha == 0 || alpha == 255) {
    return false;
  }
  // Only a layer over the whole screen: a small one blends faster as it is.
  const Affine& t = command.Transform;
  const Vec2 a = t.Apply({command.Rect.X, command.Rect.Y});
  const Vec2 b = t.Apply({command.Rect.X + command.Rect.W, command.Rect.Y + command.Rect.H});
  const Vec2 size = OutputSize();
  return std::fabs(t.B) < AXIS_EPSILON && std::fabs(t.C) < AXIS_EPSILON && std::min(a.X, b.X) <= 0.5f &&
         std::min(a.Y, b.Y) <= 0.5f && std::max(a.X, b.X) >= size.X - 0.5f && std::max(a.Y, b.Y) >= size.Y - 0.5f;
}

bool SdlRenderer::FadeOver(const DrawList& list, std::size_t at, bool counted) {
  const engine::DrawCommand* command =
      _cacheCount > 0 && at == _cacheCount && at < list.Commands.size() ? &list.Commands[at] : nullptr;
  const bool fits = command != nullptr && FullScreenFading(*command) && !LeftOut(command->Picture);
  const Uint8 alpha = command != nullptr ? ToSdl(command->Tint).a : 0;
  if (!fits || !ReadCachePixels()) {
    if (!_fadedLayer.empty()) {
      // Let go once the fade is over; a screen of pixels each.
      std::vector<Uint32>().swap(_fadedLayer);
      std::vector<Uint32>().swap(_fadedPixels);
      _fadedCommand = {};
    }
    return false;
  }
  const int width = _cacheWidth, height = _cacheHeight;
  const std::size_t count = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
  engine::DrawCommand opaque = *command;
  opaque.Tint.A = 1.0f;
  if ((_fadedLayer.size() != count || !(_fadedCommand == opaque)) && !LayerPixels(opaque, width, height)) {
    // The layer at full strength, composed once on a clear target, which
    // leaves its colours multiplied by its coverage.
    SDL_Texture* target =
        SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width, height);
    if (target == nullptr) return false;
    _fadedLayer.resize(count);
    bool read = SDL_SetRenderTarget(_renderer, target) == 0;
    if (read) {
      SDL_SetRenderDrawColor(_renderer, 0, 0, 0, 0);
      SDL_RenderClear(_renderer);
      DrawCommand(opaque);
      read = SDL_RenderReadPixels(_renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, _fadedLayer.data(), width * 4) == 0;
    }
    SDL_SetRenderTarget(_renderer, nullptr);
    SDL_DestroyTexture(target);
    if (!read) {
      _fadedLayer.clear();
      return false;
    }
  }
  _fadedCommand = opaque;
  _fadedPixels.resize(count);
  const std::size_t rowPixels = static_cast<std::size_t>(width);
  InBands(height, true, [&](int fromRow, int toRow) {
    const std::size_t at = static_cast<std::size_t>(fromRow) * rowPixels;
    FadeRows(reinterpret_cast<const Uint8*>(_fadedLayer.data() + at), alpha,
             reinterpret_cast<const Uint8*>(_cachePixels.data() + at),
             reinterpret_cast<Uint8*>(_fadedPixels.data() + at), static_cast<std::size_t>(toRow - fromRow) * rowPixels);
  });
  if (counted) ++_stats.LayersFaded;
  return true;
}

bool SdlRenderer::LayerPixels(const engine::DrawCommand& command, int width, int height) {
  // A picture drawn at its own size on whole pixels is its pixels, moved:
  // read straight, with no texture made for it and none drawn.
  const Affine& t = command.Transform;
  const SDL_Color tint = ToSdl(command.Tint);
  if (t.A <= 0.0f || t.D <= 0.0f || tint.r != 255 || tint.g != 255 || tint.b != 255 || tint.a != 255) return false;
  SDL_Surface* surface = command.Picture->Surface();
  if (surface == nullptr || surface->format->format != SDL_PIXELFORMAT_RGBA32) return false;
  SDL_Rect source{0, 0, surface->w, surface->h};
  if (command.Source.W > 0 && command.Source.H > 0) {
    source = {static_cast<int>(command.Source.X), static_cast<int>(command.Source.Y),
              static_cast<int>(command.Source.W), static_cast<int>(command.Source.H)};
  }
  if (source.x < 0 || source.y < 0 || source.x + source.w > surface->w || source.y + source.h > surface->h) {
    return false;
  }
  const Vec2 a = t.Apply({command.Rect.X, command.Rect.Y});
  const Vec2 b = t.Apply({command.Rect.X + command.Rect.W, command.Rect.Y + command.Rect.H});
  const float left = std::round(a.X), top = std::round(a.Y);
  if (std::fabs(a.X - left) > 0.01f || std::fabs(a.Y - top) > 0.01f ||
      std::fabs(b.X - a.X - static_cast<float>(source.w)) > 0.01f ||
      std::fabs(b.Y - a.Y - static_cast<float>(source.h)) > 0.01f) {
    return false;
  }
  const int x0 = static_cast<int>(left), y0 = static_cast<int>(top);
  const std::size_t count = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
  if (x0 <= 0 && y0 <= 0 && x0 + source.w >= width && y0 + source.h >= height) {
    _fadedLayer.resize(count);
  } else {
    _fadedLayer.assign(count, 0u);
  }
  const int fromX = std::max(0, x0), toX = std::min(width, x0 + source.w);
  const int fromY = std::max(0, y0), toY = std::min(height, y0 + source.h);
  InBands(std::max(0, toY - fromY), true, [&](int firstRow, int endRow) {
    for (int y = fromY + firstRow; y < fromY + endRow; ++y) {
      const auto* in = static_cast<const Uint8*>(surface->pixels) +
                       static_cast<std::ptrdiff_t>(source.y + y - y0) * surface->pitch +
                       static_cast<std::ptrdiff_t>(source.x) * 4;
      Uint32* out = _fadedLayer.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(width);
      for (int x = fromX; x < toX; ++x) {
        const Uint8* p = in + static_cast<std::ptrdiff_t>(x - x0) * 4;
        const Uint32 alpha = p[3];
        if (alpha == 255) {
          // Most of a place is opaque: its channels only change places.
          out[x] = 0xFF000000u | Uint32{p[0]} << 16 | Uint32{p[1]} << 8 | p[2];
          continue;
        }
        // As a blend onto a clear target leaves it: colours times coverage.
        const auto times = [alpha](Uint32 c) { return (c * alpha + 127) / 255; };
        out[x] = alpha << 24 | times(p[0]) << 16 | times(p[1]) << 8 | times(p[2]);
      }
    }
  });
  return true;
}

void SdlRenderer::ShowPixels(const std::vector<Uint32>& pixels) {
  const int width = _cacheWidth, height = _cacheHeight;
  int bottomW = 0, bottomH = 0;
  if (_bottom != nullptr) SDL_QueryTexture(_bottom, nullptr, nullptr, &bottomW, &bottomH);
  if (_bottom == nullptr || bottomW != width || bottomH != height) {
    if (_bottom != nullptr) SDL_DestroyTexture(_bottom);
    _bottom = SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, width, height);
    if (_bottom == nullptr) return;
    SDL_SetTextureBlendMode(_bottom, SDL_BLENDMODE_NONE);
  }
  SDL_UpdateTexture(_bottom, nullptr, pixels.data(), width * 4);
  SDL_RenderCopy(_renderer, _bottom, nullptr, nullptr);
}

bool SdlRenderer::KeepTop(const DrawList& list, std::size_t from) {
  const std::size_t count = list.Commands.size() - from;
  const auto same = [&](const std::vector<engine::DrawCommand>& other, std::size_t otherFrom) {
    return other.size() - otherFrom == count &&
           std::equal(list.Commands.begin() + static_cast<std::ptrdiff_t>(from), list.Commands.end(),
                      other.begin() + static_cast<std::ptrdiff_t>(otherFrom));
  };
  const int width = _cacheWidth, height = _cacheHeight;
  if (!_topPixels.empty() && _topWidth == width && _topHeight == height && same(_topCommands, 0)) return true;
  // Composed only once it held still from the last frame to this one: what
  // moves every frame is drawn straight.
  if (_last.Commands.size() < count || !same(_last.Commands, _last.Commands.size() - count)) return false;
  if (_top == nullptr || _topWidth != width || _topHeight != height) {
    if (_top != nullptr) SDL_DestroyTexture(_top);
    _top = SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width, height);
    _topWidth = width;
    _topHeight = height;
    _topPixels.clear();
    _topCommands.clear();
    if (_top == nullptr) return false;
  }
  // Blended onto a clear target, the commands leave their colours multiplied
  // by their coverage, which is what is laid over the layer.
  if (SDL_SetRenderTarget(_renderer, _top) != 0) return false;
  SDL_SetRenderDrawColor(_renderer, 0, 0, 0, 0);
  SDL_RenderClear(_renderer);
  for (std::size_t i = from; i < list.Commands.size(); ++i) DrawCommand(list.Commands[i]);
  _topPixels.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
  const bool read =
      SDL_RenderReadPixels(_renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, _topPixels.data(), width * 4) == 0;
  SDL_SetRenderTarget(_renderer, nullptr);
  if (!read) {
    _topPixels.clear();
    return false;
  }
  _topCommands.assign(list.Commands.begin() + static_cast<std::ptrdiff_t>(from), list.Commands.end());
  return true;
}

void SdlRenderer::BuildCache(const DrawList& list, std::size_t count) {
  const Vec2 size = OutputSize();
  const int width = static_cast<int>(size.X), height = static_cast<int>(size.Y);
  if (_cache == nullptr || _cacheWidth != width || _cacheHeight != height) {
    if (_cache != nullptr) SDL_DestroyTexture(_cache);
    _cache = SDL_CreateTexture(_renderer, SDL_GetWindowPixelFormat(_window), SDL_TEXTUREACCESS_TARGET, width, height);
    _cacheWidth = width;
    _cacheHeight = height;
    _cacheCount = 0;
    DropPoint();
    if (_cache == nullptr) return;
  }
  // What the cache holds still lies under the commands added to it: only
  // those are drawn.
  std::size_t from = _cacheCount;
  // A place put behind the shown one (its change on the way) is hidden by
  // it until the shown one starts to fade. The cache starts at the shown
  // one, which hides all under it; what it hides is composed on its own a
  // command a frame in the frames after (its pictures become textures one
  // at a time) and put back when the shown one starts to fade, rather than
  // drawn at once, or drawn again then.
  std::size_t cover = 0;
  for (std::size_t i = std::max<std::size_t>(from, 1); i < count; ++i) {
    if (OpaqueCover(list.Commands[i], width, height)) cover = i;
  }
  if (cover > 0 && _pointCount != cover) {
    DropPoint();
    _pointCount = cover;
    _pointSince = _frame;
  }
  if (cover > from) _stats.CommandsCovered += static_cast<long>(cover - from);
  const std::size_t first = std::max(from, cover);
  // A place at its own size, made ready beside the frame, is composed from
  // its pixels, as the hidden one is: no texture is made for it.
  Uint32 format = 0;
  bool plain = from == 0 && _software && SDL_QueryTexture(_cache, &format, nullptr, nullptr, nullptr) == 0 &&
               (format == SDL_PIXELFORMAT_ARGB8888 || format == SDL_PIXELFORMAT_RGB888);
  SDL_Rect at;
  bool untextured = false;
  for (std::size_t i = first; plain && i < count; ++i) {
    plain = PlainBlit(list.Commands[i], at) != nullptr;
    untextured = untextured || (plain && !_pictures.contains(list.Commands[i].Picture->Id() * 4));
  }
  // With their textures made, the blitter draws them as fast from those.
  if (plain && untextured) {
    std::vector<Uint32> pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    std::size_t drawn = 0;
    if (BlitHere(list, first, count, pixels, format, true, drawn) &&
        SDL_UpdateTexture(_cache, nullptr, pixels.data(), width * 4) == 0) {
      if (format == SDL_PIXELFORMAT_RGB888) Opaque(pixels);
      _cachePixels = std::move(pixels);
      _cacheCount = count;
      ++_stats.CacheBuilds;
      return;
    }
  }
  if (SDL_SetRenderTarget(_renderer, _cache) != 0) {
    _cacheCount = 0;
    return;
  }
  if (from == 0) {
    const SDL_Color clear = ToSdl(list.Clear);
    SDL_SetRenderDrawColor(_renderer, clear.r, clear.g, clear.b, 255);
    SDL_RenderClear(_renderer);
  }
  for (std::size_t i = first; i < count; ++i) DrawCommand(list.Commands[i]);
  _cachePixels.clear();
  SDL_SetRenderTarget(_renderer, nullptr);
  _cacheCount = count;
  ++_stats.CacheBuilds;
}

bool SdlRenderer::OpaqueCover(const engine::DrawCommand& command, int width, int height) {
  if (command.Kind != DrawKind::Picture || !command.Picture || command.Reduction != 1 || command.Clipped ||
      ToSdl(command.Tint).a != 255) {
    return false;
  }
  const Affine& t = command.Transform;
  const Vec2 a = t.Apply({command.Rect.X, command.Rect.Y});
  const Vec2 b = t.Apply({command.Rect.X + command.Rect.W, command.Rect.Y + command.Rect.H});
  if (std::fabs(t.B) >= AXIS_EPSILON || std::fabs(t.C) >= AXIS_EPSILON || std::min(a.X, b.X) > 0.0f ||
      std::min(a.Y, b.Y) > 0.0f || std::max(a.X, b.X) < static_cast<float>(width) ||
      std::max(a.Y, b.Y) < static_cast<float>(height)) {
    return false;
  }
  const std::uint64_t id = command.Picture->Id();
  if (auto found = _opaque.find(id); found != _opaque.end()) return found->second;
  // Read once a picture: whether every pixel of it is opaque. One still
  // decoding is taken for not: it is not waited for here.
  if (!command.Picture->Decoded()) return false;
  SDL_Surface* surface = command.Picture->Surface();
  bool opaque = surface != nullptr && surface->format->format == SDL_PIXELFORMAT_RGBA32;
  for (int y = 0; opaque && y < surface->h; ++y) {
    const auto* row = static_cast<const Uint8*>(surface->pixels) + static_cast<std::ptrdiff_t>(y) * surface->pitch;
    Uint8 all = 255;
    for (int x = 0; x < surface->w; ++x) all &= row[x * 4 + 3];
    opaque = all == 255;
  }
  // Pictures come and go with the places: the oldest answers are forgotten.
  if (_opaque.size() > 256) _opaque.clear();
  _opaque[id] = opaque;
  return opaque;
}

void SdlRenderer::ComposeHidden(const DrawList& list, std::size_t most) {
  if (_pointCount == 0 || !_pointPixels.empty()) return;
  // Not in the frame that found it hidden: that one has changed enough.
  if (most < _pointCount && _pointSince == _frame) return;
  if (_pointCount > list.Commands.size()) {
    DropPoint();
    return;
  }
  if (_pointTarget == nullptr && _pointWork.empty()) {
    Uint32 format = 0;
    if (SDL_QueryTexture(_cache, &format, nullptr, nullptr, nullptr) != 0 ||
        (format != SDL_PIXELFORMAT_ARGB8888 && format != SDL_PIXELFORMAT_RGB888)) {
      DropPoint();
      return;
    }
    SDL_Rect at;
    bool plain = _software, untextured = false;
    for (std::size_t i = 0; plain && i < _pointCount; ++i) {
      plain = PlainBlit(list.Commands[i], at) != nullptr;
      untextured = untextured || (plain && !_pictures.contains(list.Commands[i].Picture->Id() * 4));
    }
    if (plain && untextured) {
      ComposeHiddenHere(list, most, format);
      return;
    }
    _pointTarget = SDL_CreateTexture(_renderer, format, SDL_TEXTUREACCESS_TARGET, _cacheWidth, _cacheHeight);
    if (_pointTarget == nullptr || SDL_SetRenderTarget(_renderer, _pointTarget) != 0) {
      DropPoint();
      return;
    }
    const SDL_Color clear = ToSdl(list.Clear);
    SDL_SetRenderDrawColor(_renderer, clear.r, clear.g, clear.b, 255);
    SDL_RenderClear(_renderer);
    _pointDrawn = 0;
  } else if (!_pointWork.empty()) {
    Uint32 format = 0;
    SDL_QueryTexture(_cache, &format, nullptr, nullptr, nullptr);
    ComposeHiddenHere(list, most, format);
    return;
  } else if (SDL_SetRenderTarget(_renderer, _pointTarget) != 0) {
    DropPoint();
    return;
  }
  for (std::size_t done = 0; done < most && _pointDrawn < _pointCount; ++done) {
    DrawCommand(list.Commands[_pointDrawn++]);
    ++_stats.HiddenComposed;
  }
  bool read = true;
  if (_pointDrawn == _pointCount) {
    _pointPixels.resize(static_cast<std::size_t>(_cacheWidth) * static_cast<std::size_t>(_cacheHeight));
    read =
        SDL_RenderReadPixels(_renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, _pointPixels.data(), _cacheWidth * 4) == 0;
  }
  SDL_SetRenderTarget(_renderer, nullptr);
  if (!read) {
    DropPoint();
  } else if (!_pointPixels.empty()) {
    SDL_DestroyTexture(_pointTarget);
    _pointTarget = nullptr;
  }
}

void SdlRenderer::Opaque(std::vector<Uint32>& pixels) {
  // As a read of the frame gives pixels of a format without alpha.
  for (Uint32& pixel : pixels) pixel |= 0xFF000000u;
}

SDL_Surface* SdlRenderer::PlainBlit(const engine::DrawCommand& command, SDL_Rect& to) {
  // As DrawPicture draws it, through none of its short cuts: a picture at
  // its own size (cut to whole pixels as SDL cuts it), untinted, upright.
  if (command.Kind != DrawKind::Picture || !command.Picture || command.Clipped || command.Reduction != 1) {
    return nullptr;
  }
  const SDL_Color tint = ToSdl(command.Tint);
  const Affine& t = command.Transform;
  if (tint.r != 255 || tint.g != 255 || tint.b != 255 || tint.a != 255 || std::fabs(t.B) >= AXIS_EPSILON ||
      std::fabs(t.C) >= AXIS_EPSILON || t.A <= 0.0f || t.D <= 0.0f) {
    return nullptr;
  }
  const Sprite& picture = command.Picture;
  if (!picture->Ready() || _failedPictures.contains(picture->Id())) return nullptr;
  SDL_Rect source{0, 0, picture->Width(), picture->Height()};
  if (command.Source.W > 0 && command.Source.H > 0) {
    source = {static_cast<int>(command.Source.X), static_cast<int>(command.Source.Y),
              static_cast<int>(command.Source.W), static_cast<int>(command.Source.H)};
  }
  const Vec2 a = t.Apply({command.Rect.X, command.Rect.Y});
  const Vec2 b = t.Apply({command.Rect.X + command.Rect.W, command.Rect.Y + command.Rect.H});
  const float width = b.X - a.X, height = b.Y - a.Y;
  if (std::lround(width) != source.w || std::lround(height) != source.h || static_cast<int>(width) != source.w ||
      static_cast<int>(height) != source.h) {
    return nullptr;
  }
  SDL_Surface* pixels = picture->TexturePixels();
  if (pixels == nullptr || pixels->w != picture->Width() || pixels->h != picture->Height()) return nullptr;
  to = {static_cast<int>(a.X), static_cast<int>(a.Y), source.w, source.h};
  return pixels;
}

bool SdlRenderer::BlitHere(const DrawList& list, std::size_t from, std::size_t to, std::vector<Uint32>& pixels,
                           Uint32 format, bool clear, std::size_t& drawn) {
  // Pictures a prefetch made ready for their textures, each at its own size:
  // blitted by the blitter SDL would blit their textures with, straight from
  // those pixels, into pixels of the target's own format.
  SDL_Surface* target =
      SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), _cacheWidth, _cacheHeight, 32, _cacheWidth * 4, format);
  if (target == nullptr) return false;
  if (clear) {
    const SDL_Color colour = ToSdl(list.Clear);
    SDL_FillRect(target, nullptr, SDL_MapRGBA(target->format, colour.r, colour.g, colour.b, 255));
  }
  bool done = true;
  for (std::size_t i = from; done && i < to; ++i) {
    const engine::DrawCommand& command = list.Commands[i];
    SDL_Rect place{};
    SDL_Surface* made = PlainBlit(command, place);
    SDL_Surface* picture = made != nullptr ? SDL_CreateRGBSurfaceWithFormatFrom(made->pixels, made->w, made->h, 32,
                                                                                made->pitch, made->format->format)
                                           : nullptr;
    done = picture != nullptr;
    if (!done) break;
    SDL_Rect source{0, 0, picture->w, picture->h};
    if (command.Source.W > 0 && command.Source.H > 0) {
      source = {static_cast<int>(command.Source.X), static_cast<int>(command.Source.Y),
                static_cast<int>(command.Source.W), static_cast<int>(command.Source.H)};
    }
    SDL_SetSurfaceBlendMode(picture, SDL_BLENDMODE_BLEND);
    done = SDL_BlitSurface(picture, &source, target, &place) == 0;
    SDL_FreeSurface(picture);
    ++drawn;
  }
  SDL_FreeSurface(target);
  return done;
}

void SdlRenderer::ComposeHiddenHere(const DrawList& list, std::size_t most, Uint32 format) {
  // No texture is made for the hidden pictures, and nothing is read back.
  const bool fresh = _pointWork.empty();
  if (fresh) {
    _pointWork.resize(static_cast<std::size_t>(_cacheWidth) * static_cast<std::size_t>(_cacheHeight));
    _pointDrawn = 0;
  }
  const std::size_t to = std::min(_pointCount, _pointDrawn + most);
  std::size_t drawn = 0;
  const bool done = BlitHere(list, _pointDrawn, to, _pointWork, format, fresh, drawn);
  _pointDrawn += drawn;
  _stats.HiddenComposed += static_cast<long>(drawn);
  if (!done) {
    DropPoint();
    return;
  }
  if (_pointDrawn < _pointCount) return;
  if (format == SDL_PIXELFORMAT_RGB888) Opaque(_pointWork);
  _pointPixels = std::move(_pointWork);
  _pointWork.clear();
}

void SdlRenderer::RestorePoint() {
  if (_pointPixels.empty() || SDL_UpdateTexture(_cache, nullptr, _pointPixels.data(), _cacheWidth * 4) != 0) {
    DropPoint();
    return;
  }
  _cachePixels = _pointPixels;
  _cacheCount = _pointCount;
}

void SdlRenderer::DropPoint() {
  _pointCount = 0;
  _pointDrawn = 0;
  std::vector<Uint32>().swap(_pointPixels);
  std::vector<Uint32>().swap(_pointWork);
  if (_pointTarget != nullptr) SDL_DestroyTexture(_pointTarget);
  _pointTarget = nullptr;
}

void SdlRenderer::DrawCommand(const engine::DrawCommand& command) {
  if (command.Clipped) {
    const SDL_Rect clip{static_cast<int>(std::floor(command.Clip.X)), static_cast<int>(std::floor(command.Clip.Y)),
                        static_cast<int>(std::ceil(command.Clip.X + command.Clip.W) - std::floor(command.Clip.X)),
                        static_cast<int>(std::ceil(command.Clip.Y + command.Clip.H) - std::floor(command.Clip.Y))};
    if (clip.w <= 0 || clip.h <= 0) return;
    SDL_RenderSetClipRect(_renderer, &clip);
  }
  DrawUnclipped(command);
  if (command.Clipped) SDL_RenderSetClipRect(_renderer, nullptr);
}

void SdlRenderer::DrawUnclipped(const engine::DrawCommand& command) {
  switch (command.Kind) {
    case DrawKind::Picture:
      DrawPicture(command);
      break;
    case DrawKind::Fill:
      DrawFill(command);
      break;
    case DrawKind::Text:
      DrawText(command);
      break;
  }
}

void SdlRenderer::DrawQuad(SDL_Texture* texture, const SDL_Rect* source, Vec2 textureSize, const RectF& rect,
                           const Affine& t, Color tint, int flipped) {
  const SDL_Color colour = ToSdl(tint);
  if (colour.a == 0) return;
  if (std::fabs(t.B) < AXIS_EPSILON && std::fabs(t.C) < AXIS_EPSILON) {
    const Vec2 a = t.Apply({rect.X, rect.Y});
    const Vec2 b = t.Apply({rect.X + rect.W, rect.Y + rect.H});
    const SDL_FRect dst{std::min(a.X, b.X), std::min(a.Y, b.Y), std::fabs(b.X - a.X), std::fabs(b.Y - a.Y)};
    if (dst.w <= 0.0f || dst.h <= 0.0f) return;
    if (texture == nullptr) {
      SDL_SetRenderDrawBlendMode(_renderer, colour.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
      SDL_SetRenderDrawColor(_renderer, colour.r, colour.g, colour.b, colour.a);
      SDL_RenderFillRectF(_renderer, &dst);
      return;
    }
    SDL_SetTextureColorMod(texture, colour.r, colour.g, colour.b);
    SDL_SetTextureAlphaMod(texture, colour.a);
    const int flip = ((t.A < 0 ? SDL_FLIP_HORIZONTAL : 0) | (t.D < 0 ? SDL_FLIP_VERTICAL : 0)) & ~flipped;
    if (flip == 0) {
      SDL_RenderCopyF(_renderer, texture, source, &dst);
    } else {
      SDL_RenderCopyExF(_renderer, texture, source, &dst, 0.0, nullptr, static_cast<SDL_RendererFlip>(flip));
    }
    return;
  }
  // Turned or sheared: two triangles.
  const Vec2 corners[4] = {t.Apply({rect.X, rect.Y}), t.Apply({rect.X + rect.W, rect.Y}),
                           t.Apply({rect.X + rect.W, rect.Y + rect.H}), t.Apply({rect.X, rect.Y + rect.H})};
  float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
  if (source != nullptr && textureSize.X > 0 && textureSize.Y > 0) {
    u0 = source->x / textureSize.X;
    v0 = source->y / textureSize.Y;
    u1 = (source->x + source->w) / textureSize.X;
    v1 = (source->y + source->h) / textureSize.Y;
  }
  // SDL's software triangle filler samples the texel at u * width: a
  // coordinate of exactly 1 reads one texel past the row (and past the last
  // row, out of the texture's memory). Half a texel in keeps every sample inside.
  if (textureSize.X > 0 && textureSize.Y > 0) {
    const float du = 0.5f / textureSize.X, dv = 0.5f / textureSize.Y;
    u0 = std::clamp(u0, du, 1.0f - du);
    u1 = std::clamp(u1, du, 1.0f - du);
    v0 = std::clamp(v0, dv, 1.0f - dv);
    v1 = std::clamp(v1, dv, 1.0f - dv);
  }
  const SDL_FPoint uv[4] = {{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}};
  SDL_Vertex vertices[4];
  for (int i = 0; i < 4; ++i) vertices[i] = {{corners[i].X, corners[i].Y}, colour, uv[i]};
  const int indices[6] = {0, 1, 2, 0, 2, 3};
  if (texture != nullptr) {
    SDL_SetTextureColorMod(texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture, 255);
  } else {
    SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
  }
  SDL_RenderGeometry(_renderer, texture, vertices, 4, indices, 6);
}

void SdlRenderer::DrawPicture(const engine::DrawCommand& command) {
  // The software renderer mirrors through a scratch copy of the whole
  // picture on every draw; a mirrored copy kept beside the texture is drawn
  // as a plain one.
  const Affine& t = command.Transform;
  const bool upright = std::fabs(t.B) < AXIS_EPSILON && std::fabs(t.C) < AXIS_EPSILON;
  int flip = 0;
  if (LeftOut(command.Picture)) return;
  if (_software && upright) flip = (t.A < 0 ? SDL_FLIP_HORIZONTAL : 0) | (t.D < 0 ? SDL_FLIP_VERTICAL : 0);
  if (_software && upright && DrawKept(command, flip)) return;
  if (_software && upright && !_reducing && DrawStraightStretched(command, flip)) return;
  CachedTexture* texture = PictureTexture(command.Picture, flip);
  if (texture == nullptr) return;
  SDL_Rect source{0, 0, texture->Width, texture->Height};
  if (command.Source.W > 0 && command.Source.H > 0) {
    source = {static_cast<int>(command.Source.X), static_cast<int>(command.Source.Y),
              static_cast<int>(command.Source.W), static_cast<int>(command.Source.H)};
  }
  if ((flip & SDL_FLIP_HORIZONTAL) != 0) source.x = texture->Width - source.x - source.w;
  if ((flip & SDL_FLIP_VERTICAL) != 0) source.y = texture->Height - source.y - source.h;
  DrawQuad(texture->Texture, &source, {static_cast<float>(texture->Width), static_cast<float>(texture->Height)},
           command.Rect, command.Transform, command.Tint, flip);
}

bool SdlRenderer::DrawKept(const engine::DrawCommand& command, int flip) {
  // The software blitters are slow at two things a still layer asks for on
  // every frame: modulating alpha (a bank of mist at one opacity) and
  // stretching, which goes through a scratch copy of the whole stretched
  // picture each time. A layer held at one opacity and size is drawn from a
  // copy with both already in its pixels, as a plain blend.
  if (!command.Picture) return false;
  const SDL_Color tint = ToSdl(command.Tint);
  if (tint.a == 0) return false;
  const Affine& t = command.Transform;
  const Vec2 a = t.Apply({command.Rect.X, command.Rect.Y});
  const Vec2 b = t.Apply({command.Rect.X + command.Rect.W, command.Rect.Y + command.Rect.H});
  const float width = std::fabs(b.X - a.X), height = std::fabs(b.Y - a.Y);
  if (width < 1.0f || height < 1.0f) return false;
  SDL_Rect source{0, 0, command.Picture->Width(), command.Picture->Height()};
  if (command.Source.W > 0 && command.Source.H > 0) {
    source = {static_cast<int>(command.Source.X), static_cast<int>(command.Source.Y),
              static_cast<int>(command.Source.W), static_cast<int>(command.Source.H)};
  }
  const int w = static_cast<int>(std::lround(width)), h = static_cast<int>(std::lround(height));
  const bool stretched = w != source.w || h != source.h;
  const bool tinted = tint.r != 255 || tint.g != 255 || tint.b != 255 || tint.a != 255;
  if (!tinted && !stretched) return false;
  const int keptW = stretched ? w : 0, keptH = stretched ? h : 0;
  const int left = static_cast<int>(std::min(a.X, b.X)), top = static_cast<int>(std::min(a.Y, b.Y));
  const bool wide = stretched && !_reducing && CoversTarget(left, top, w, h);
  CachedTexture* kept = KeptTexture(command.Picture, flip, tint, source, keptW, keptH, false, wide);
  if (kept != nullptr && kept->Texture == nullptr) {
    if (wide && DrawStretched(command.Picture, flip, tint, source, left, top, w, h)) return true;
    if (!MakeKept(*kept, command.Picture, flip, tint, source, keptW, keptH, true)) return false;
  }
  Uint8 alpha = 255;
  if (kept == nullptr && _reducing && stretched) {
    // A soft layer drawn small would otherwise scale its whole picture down
    // on every frame, from a full-size texture made for it in its first
    // one: it is drawn from a copy at its small size at once, its opacity
    // (which changes while the weather fades in or out) applied as it is
    // drawn.
    SDL_Color opaque = tint;
    opaque.a = 255;
    kept = KeptTexture(command.Picture, flip, opaque, source, keptW, keptH, true);
    alpha = tint.a;
  }
  if (kept == nullptr) return false;
  const SDL_FRect target{std::min(a.X, b.X), std::min(a.Y, b.Y), static_cast<float>(kept->Width),
                         static_cast<float>(kept->Height)};
  SDL_SetTextureColorMod(kept->Texture, 255, 255, 255);
  SDL_SetTextureAlphaMod(kept->Texture, alpha);
  SDL_RenderCopyF(_renderer, kept->Texture, nullptr, &target);
  return true;
}

void SdlRenderer::DrawFill(const engine::DrawCommand& command) {
  DrawQuad(nullptr, nullptr, {}, command.Rect, command.Transform, command.Tint);
}

void SdlRenderer::DrawText(const engine::DrawCommand& command) {
  // Letters are rasterised at the size they appear on screen, so scaled
  // layouts stay sharp; the vertical scale decides (a turning card squashes x).
  const float scale = std::sqrt(command.Transform.C * command.Transform.C + command.Transform.D * command.Transform.D);
  if (scale <= 0.0f) return;
  const int size = std::max(1, static_cast<int>(std::lround(static_cast<float>(command.Size) * scale)));
  const int outline = command.Outline > 0 ? std::max(1, static_cast<int>(std::lround(command.Outline * scale))) : 0;
  // Letters are kept in their final colour, so drawing them is one plain copy
  // (the software blitter that tints is several times slower).
  const SDL_Color colour = ToSdl(command.Tint);
  CachedTexture* letters = TextTexture(command.Text, command.Font, size, 0, colour);
  if (letters == nullptr) return;
  // Rasterised at another size the letters run a little wider or narrower than
  // laid out; they are fitted to the laid-out width so runs never overlap. A
  // pixel or two off is left alone: stretching would blur the letters.
  const float natural = letters->Width / scale;
  const bool fit = command.Rect.W > 0.0f && std::fabs(natural - command.Rect.W) * scale > 2.0f;
  const float width = fit ? command.Rect.W : natural;
  if (outline > 0) {
    const SDL_Color rimColour = ToSdl(command.OutlineTint);
    if (CachedTexture* rim = TextTexture(command.Text, command.Font, size, outline, rimColour)) {
      const float pad = static_cast<float>(outline) / scale;
      const RectF box{command.Rect.X - pad, command.Rect.Y - pad, width + 2 * pad, rim->Height / scale};
      DrawQuad(rim->Texture, nullptr, {}, box, command.Transform, Color{1, 1, 1, command.OutlineTint.A});
    }
  }
  const RectF box{command.Rect.X, command.Rect.Y, width, letters->Height / scale};
  DrawQuad(letters->Texture, nullptr, {}, box, command.Transform, Color{1, 1, 1, command.Tint.A});
}

namespace {

// A copy of the pixels in the textures' channel order, which may be mirrored in place.
SDL_Surface* InTextureFormat(SDL_Surface* pixels) {
  if (pixels->format->format == Picture::TEXTURE_FORMAT) return SDL_DuplicateSurface(pixels);
  return SDL_ConvertSurfaceFormat(pixels, Picture::TEXTURE_FORMAT, 0);
}

// Mirrors 32-bit pixels in place.
void Mirror(SDL_Surface* surface, int flip) {
  const int w = surface->w, h = surface->h;
  auto row = [surface](int y) {
    return reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface->pixels) + y * surface->pitch);
  };
  if ((flip & SDL_FLIP_HORIZONTAL) != 0) {
    for (int y = 0; y < h; ++y) std::reverse(row(y), row(y) + w);
  }
  if ((flip & SDL_FLIP_VERTICAL) != 0) {
    for (int y = 0; y < h / 2; ++y) std::swap_ranges(row(y), row(y) + w, row(h - 1 - y));
  }
}

// The source part of an RGBA picture, mirrored, stretched smoothly to width x
// height (0: as it is) and in the window's channel order. Only the part is
// mirrored and only the result converted, which gives the same pixels as
// converting and mirroring the whole picture first: the channels are scaled
// each on its own, and the stretch reads the part as it is mirrored.
// Not `exact`, a stretched part is mirrored after it is stretched, at its
// small size, which samples the picture a little differently.
SDL_Surface* CopyPart(SDL_Surface* picture, int flip, const SDL_Rect& source, int width, int height, bool exact) {
  if (picture == nullptr || picture->format->BytesPerPixel != 4 || source.x < 0 || source.y < 0 || source.w < 1 ||
      source.h < 1 || source.x + source.w > picture->w || source.y + source.h > picture->h) {
    return nullptr;
  }
  if (!exact && width > 0 && height > 0) {
    SDL_Surface* stretched = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, picture->format->format);
    SDL_Rect from = source;
    if (stretched == nullptr || SDL_SoftStretchLinear(picture, &from, stretched, nullptr) != 0) {
      if (stretched != nullptr) SDL_FreeSurface(stretched);
      return nullptr;
    }
    Mirror(stretched, flip);
    SDL_Surface* native = SDL_ConvertSurfaceFormat(stretched, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(stretched);
    return native;
  }
  // Stretched, the part is read in place, mirrored as it is read; SDL's
  // own stretch takes parts too thin for that.
  if (const LinearStretch stretch{picture, source, flip, width, height}; stretch.Valid()) return stretch.Make();
  SDL_Surface* part = SDL_CreateRGBSurfaceWithFormat(0, source.w, source.h, 32, picture->format->format);
  if (part == nullptr) return nullptr;
  for (int y = 0; y < source.h; ++y) {
    const int fromY = (flip & SDL_FLIP_VERTICAL) != 0 ? source.y + source.h - 1 - y : source.y + y;
    const auto* in = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(picture->pixels) +
                                                     static_cast<std::ptrdiff_t>(fromY) * picture->pitch) +
                     source.x;
    auto* out =
        reinterpret_cast<Uint32*>(static_cast<Uint8*>(part->pixels) + static_cast<std::ptrdiff_t>(y) * part->pitch);
    if ((flip & SDL_FLIP_HORIZONTAL) != 0) {
      std::reverse_copy(in, in + source.w, out);
    } else {
      std::copy(in, in + source.w, out);
    }
  }
  if (width > 0 && height > 0) {
    SDL_Surface* stretched = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, picture->format->format);
    if (stretched != nullptr && SDL_SoftStretchLinear(part, nullptr, stretched, nullptr) != 0) {
      SDL_FreeSurface(stretched);
      stretched = nullptr;
    }
    SDL_FreeSurface(part);
    part = stretched;
    if (part == nullptr) return nullptr;
  }
  SDL_Surface* native = SDL_ConvertSurfaceFormat(part, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(part);
  return native;
}

}  // namespace

SdlRenderer::CachedTexture* SdlRenderer::PictureTexture(const Sprite& picture, int flip) {
  if (!picture) return nullptr;
  // Four keys a picture: as it is and mirrored each way.
  const std::uint64_t key = picture->Id() * 4 + static_cast<std::uint64_t>(flip);
  auto found = _pictures.find(key);
  if (found != _pictures.end()) {
    found->second.LastUsed = _frame;
    return &found->second;
  }
  if (_failedPictures.contains(picture->Id())) return nullptr;
  SDL_Surface* pixels = picture->Surface();
  if (pixels == nullptr) {
    _failedPictures.insert(picture->Id());
    return nullptr;
  }
  // In the window's own channel order the software blitter takes its fast
  // paths (about a sixth quicker per full-screen layer than byte-order RGBA).
  // A prefetch made them so beside the frame, which is left a copy to make.
  SDL_Surface* ready = picture->TexturePixels();
  SDL_Surface* native = ready != nullptr && flip == 0 ? ready : InTextureFormat(ready != nullptr ? ready : pixels);
  if (native != nullptr && native != ready && flip != 0) Mirror(native, flip);
  SDL_Texture* texture = SDL_CreateTextureFromSurface(_renderer, native != nullptr ? native : pixels);
  if (native != nullptr && native != ready) SDL_FreeSurface(native);
  if (ready != nullptr) _copied.emplace_back(picture, _frame);
  if (texture == nullptr) {
    spdlog::error("picture {} cannot be drawn: {}", picture->Name(), SDL_GetError());
    _failedPictures.insert(picture->Id());
    return nullptr;
  }
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
  CachedTexture& entry = _pictures[key];
  entry = {texture, picture->Width(), picture->Height(), _frame, picture};
  return &entry;
}

SdlRenderer::CachedTexture* SdlRenderer::KeptTexture(const Sprite& picture, int flip, SDL_Color tint,
                                                     const SDL_Rect& source, int width, int height, bool atOnce,
                                                     bool wide) {
  if (_failedPictures.contains(picture->Id())) return nullptr;
  const std::int64_t colour = tint.r << 24 | tint.g << 16 | tint.b << 8 | tint.a;
  const KeptKey key{
      static_cast<std::int64_t>(picture->Id()), flip, colour, source.x, source.y, source.w, source.h, width, height};
  if (auto found = _kept.find(key); found != _kept.end()) {
    found->second.LastUsed = _frame;
    return &found->second;
  }
  // Only what holds from one frame to the next is worth a copy; a fade or a
  // zoom in progress draws through the slow blitters.
  if (!atOnce) {
    auto [seen, first] = _keptSeen.try_emplace(key, _frame);
    if (first || seen->second < _frame - 1) {
      seen->second = _frame;
      return nullptr;
    }
    if (seen->second == _frame) return nullptr;
    _keptSeen.erase(seen);
  }
  CachedTexture& entry = _kept[key];
  entry = {nullptr, width > 0 ? width : source.w, height > 0 ? height : source.h, _frame, picture};
  // A layer over the whole screen is made each time it is drawn, over the
  // screen alone: a copy of all of it would hold a whole picture more.
  if (wide) return &entry;
  // A copy made at once stands in only while its layer fades, when a small
  // difference in sampling does not show; one kept for good is exact.
  if (!MakeKept(entry, picture, flip, tint, source, width, height, !atOnce)) {
    _kept.erase(key);
    return nullptr;
  }
  return &entry;
}

bool SdlRenderer::MakeKept(CachedTexture& kept, const Sprite& picture, int flip, SDL_Color tint, const SDL_Rect& source,
                           int width, int height, bool exact) {
  SDL_Surface* copy = CopyPart(picture->Surface(), flip, source, width, height, exact);
  if (copy == nullptr) return false;
  for (int y = 0; y < copy->h; ++y) {
    TintPixels(reinterpret_cast<Uint32*>(static_cast<Uint8*>(copy->pixels) + y * copy->pitch), copy->w, tint);
  }
  SDL_Texture* texture = SDL_CreateTextureFromSurface(_renderer, copy);
  kept.Width = copy->w;
  kept.Height = copy->h;
  SDL_FreeSurface(copy);
  if (texture == nullptr) return false;
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  kept.Texture = texture;
  ++_stats.CopiesMade;
  return true;
}

void SdlRenderer::TargetSize(int& width, int& height) const {
  if (SDL_Texture* target = SDL_GetRenderTarget(_renderer)) {
    SDL_QueryTexture(target, nullptr, nullptr, &width, &height);
  } else {
    SDL_GetRendererOutputSize(_renderer, &width, &height);
  }
}

bool SdlRenderer::CoversTarget(int x, int y, int width, int height) const {
  if (!OwnStretch) return false;
  int targetW = 0, targetH = 0;
  TargetSize(targetW, targetH);
  // Standing out past an edge, SDL stretches the whole layer into a scratch
  // picture and blits that; within the target it stretches as it blends.
  return x <= 0 && y <= 0 && x + width >= targetW && y + height >= targetH &&
         (x < 0 || y < 0 || x + width > targetW || y + height > targetH);
}

bool SdlRenderer::DrawStretched(const Sprite& picture, int flip, SDL_Color tint, const SDL_Rect& source, int x, int y,
                                int width, int height) {
  if (!CoversTarget(x, y, width, height)) return false;
  int targetW = 0, targetH = 0;
  TargetSize(targetW, targetH);
  const std::int64_t colour = tint.r << 24 | tint.g << 16 | tint.b << 8 | tint.a;
  const std::array<std::int64_t, 13> key{static_cast<std::int64_t>(picture->Id()),
                                         flip,
                                         colour,
                                         source.x,
                                         source.y,
                                         source.w,
                                         source.h,
                                         width,
                                         height,
                                         x,
                                         y,
                                         targetW,
                                         targetH};
  Stretched* layer = nullptr;
  for (Stretched& held : _stretched) {
    if (held.Key == key) layer = &held;
  }
  if (layer != nullptr) {
    ++_stats.StretchedReused;
  } else {
    const LinearStretch stretch{picture->Surface(), source, flip, width, height, tint};
    if (!stretch.Valid()) return false;
    // No texture is made of the picture for it: the pixels a prefetch made
    // for one go as they would once it was made.
    if (picture->TexturePixels() != nullptr) _copied.emplace_back(picture, _frame);
    // The same picture's layer of an earlier frame is made again in place.
    for (Stretched& held : _stretched) {
      if (held.Key[0] == key[0] && held.Key[11] == targetW && held.Key[12] == targetH && held.LastUsed != _frame) {
        layer = &held;
      }
    }
    if (layer == nullptr) {
      SDL_Texture* texture =
          SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, targetW, targetH);
      if (texture == nullptr) return false;
      SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
      layer = &_stretched.emplace_back(Stretched{{}, texture, _frame});
    }
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(layer->Texture, nullptr, &pixels, &pitch) != 0) return false;
    stretch.Write({-x, -y, targetW, targetH}, static_cast<Uint32*>(pixels), pitch, true);
    SDL_UnlockTexture(layer->Texture);
    layer->Key = key;
    ++_stats.LayersStretched;
  }
  layer->LastUsed = _frame;
  SDL_SetTextureColorMod(layer->Texture, 255, 255, 255);
  SDL_SetTextureAlphaMod(layer->Texture, 255);
  SDL_RenderCopy(_renderer, layer->Texture, nullptr, nullptr);
  return true;
}

bool SdlRenderer::DrawStraightStretched(const engine::DrawCommand& command, int flip) {
  // As SDL draws the picture from its texture: its rectangle cut to whole
  // pixels, the picture stretched to that size, untinted.
  const SDL_Color tint = ToSdl(command.Tint);
  if (!command.Picture || tint.r != 255 || tint.g != 255 || tint.b != 255 || tint.a != 255) return false;
  const Affine& t = command.Transform;
  const Vec2 a = t.Apply({command.Rect.X, command.Rect.Y});
  const Vec2 b = t.Apply({command.Rect.X + command.Rect.W, command.Rect.Y + command.Rect.H});
  const SDL_FRect target{std::min(a.X, b.X), std::min(a.Y, b.Y), std::fabs(b.X - a.X), std::fabs(b.Y - a.Y)};
  const int x = static_cast<int>(target.x), y = static_cast<int>(target.y);
  const int width = static_cast<int>(target.w), height = static_cast<int>(target.h);
  SDL_Rect source{0, 0, command.Picture->Width(), command.Picture->Height()};
  if (command.Source.W > 0 && command.Source.H > 0) {
    source = {static_cast<int>(command.Source.X), static_cast<int>(command.Source.Y),
              static_cast<int>(command.Source.W), static_cast<int>(command.Source.H)};
  }
  if (width == source.w && height == source.h) return false;
  if (!CoversTarget(x, y, width, height) || _failedPictures.contains(command.Picture->Id())) return false;
  return DrawStretched(command.Picture, flip, tint, source, x, y, width, height);
}

SdlRenderer::CachedTexture* SdlRenderer::TextTexture(const std::string& text, const std::string& font, int size,
                                                     int outline, SDL_Color colour) {
  std::string key = font;
  key += '\0';
  key += std::to_string(colour.r << 16 | colour.g << 8 | colour.b);
  key += '\0';
  key += std::to_string(size);
  key += '\0';
  key += std::to_string(outline);
  key += '\0';
  key += text;
  auto found = _texts.find(key);
  if (found != _texts.end()) {
    found->second.LastUsed = _frame;
    return found->second.Texture != nullptr ? &found->second : nullptr;
  }
  CachedTexture& entry = _texts[key];
  entry.LastUsed = _frame;
  TTF_Font* face = _fonts.Get(font, size, outline);
  if (face == nullptr) return nullptr;
  SDL_Surface* surface = TTF_RenderUTF8_Blended(face, text.c_str(), SDL_Color{colour.r, colour.g, colour.b, 255});
  ++_stats.TextsRasterised;
  if (surface == nullptr) return nullptr;
  entry.Texture = SDL_CreateTextureFromSurface(_renderer, surface);
  entry.Width = surface->w;
  entry.Height = surface->h;
  SDL_FreeSurface(surface);
  if (entry.Texture == nullptr) return nullptr;
  SDL_SetTextureBlendMode(entry.Texture, SDL_BLENDMODE_BLEND);
  return &entry;
}

bool SdlRenderer::LeftOut(const Sprite& picture) {
  if (!picture || _waitAll || _waitFor.contains(picture->Id()) || !picture->UnderWay()) return false;
  _leftOut.emplace(picture->Id(), picture);
  return true;
}

void SdlRenderer::ReleaseCopiedPixels(bool all) {
  std::erase_if(_copied, [this, all](const auto& copied) {
    if (!all && _frame - copied.second < KEEP_TEXTURE_PIXELS_FRAMES) return false;
    copied.first->ReleaseTexturePixels();
    return true;
  });
}

void SdlRenderer::Sweep() {
  for (auto it = _pictures.begin(); it != _pictures.end();) {
    if (it->second.Source.expired() || _frame - it->second.LastUsed > FORGET_AFTER_FRAMES) {
      SDL_DestroyTexture(it->second.Texture);
      it = _pictures.erase(it);
    } else {
      ++it;
    }
  }
  for (auto it = _kept.begin(); it != _kept.end();) {
    // Kept copies are let go sooner: a shown layer keeps drawing through one.
    if (it->second.Source.expired() || _frame - it->second.LastUsed > FORGET_FADED_AFTER_FRAMES) {
      if (it->second.Texture != nullptr) SDL_DestroyTexture(it->second.Texture);
      it = _kept.erase(it);
    } else {
      ++it;
    }
  }
  std::erase_if(_keptSeen, [this](const auto& seen) { return _frame - seen.second > 1; });
  for (auto it = _texts.begin(); it != _texts.end();) {
    if (_frame - it->second.LastUsed > FORGET_AFTER_FRAMES) {
      if (it->second.Texture != nullptr) SDL_DestroyTexture(it->second.Texture);
      it = _texts.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace quenwick::engine
