#include "engine/render/SdlRenderer.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <cmath>

namespace quenwick::engine {

namespace {

// Textures not drawn for this many frames are let go.
constexpr long FORGET_AFTER_FRAMES = 300;
constexpr long FORGET_FADED_AFTER_FRAMES = 30;
constexpr float AXIS_EPSILON = 1e-5f;

Uint8 Byte(float value) { return static_cast<Uint8>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f)); }

SDL_Color ToSdl(Color color) { return {Byte(color.R), Byte(color.G), Byte(color.B), Byte(color.A)}; }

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
  if (!software) {
    renderer = SDL_CreateRenderer(window, -1,
                                  SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC | SDL_RENDERER_TARGETTEXTURE);
    if (renderer == nullptr) {
      spdlog::warn("no accelerated renderer ({}); drawing in software", SDL_GetError());
      software = true;
    }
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
  for (auto& [key, texture] : _faded) SDL_DestroyTexture(texture.Texture);
  if (_cache != nullptr) SDL_DestroyTexture(_cache);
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
  if (!_invalid && list == _last) return false;
  std::size_t stable = 0;
  if (!_invalid) {
    const std::size_t shorter = std::min(list.Commands.size(), _last.Commands.size());
    while (stable < shorter && list.Commands[stable] == _last.Commands[stable]) ++stable;
    if (list.Clear != _last.Clear) stable = 0;
  }
  DrawFrame(list, stable, true);
  SDL_RenderPresent(_renderer);
  _last = list;
  _invalid = false;
  ++_stats.FramesDrawn;
  if (++_frame % 60 == 0) Sweep();
  return true;
}

SDL_Surface* SdlRenderer::Capture() {
  DrawFrame(_last, _invalid ? 0 : _last.Commands.size(), false);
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

void SdlRenderer::DrawFrame(const DrawList& list, std::size_t stablePrefix, bool mayCompose) {
  // Pictures this frame shows for the first time are decoded side by side
  // while the first of them is waited for.
  for (const engine::DrawCommand& command : list.Commands) {
    if (command.Kind == DrawKind::Picture && command.Picture && !command.Picture->Decoded()) {
      command.Picture->Prefetch();
    }
  }
  const Vec2 size = OutputSize();
  const int width = static_cast<int>(size.X), height = static_cast<int>(size.Y);
  // The cache always holds the first _cacheCount commands of the last frame drawn.
  if (_invalid || _cache == nullptr || _cacheWidth != width || _cacheHeight != height || _cacheCount > stablePrefix) {
    _cacheCount = 0;
  }
  if (mayCompose && ComposeStaticPart && stablePrefix > _cacheCount) BuildCache(list, stablePrefix);

  if (_cacheCount > 0) {
    SDL_SetTextureBlendMode(_cache, SDL_BLENDMODE_NONE);
    SDL_RenderCopy(_renderer, _cache, nullptr, nullptr);
    _stats.CommandsFromCache += static_cast<long>(_cacheCount);
  } else {
    const SDL_Color clear = ToSdl(list.Clear);
    SDL_SetRenderDrawColor(_renderer, clear.r, clear.g, clear.b, 255);
    SDL_RenderClear(_renderer);
  }
  for (std::size_t i = _cacheCount; i < list.Commands.size(); ++i) DrawCommand(list.Commands[i]);
}

void SdlRenderer::BuildCache(const DrawList& list, std::size_t count) {
  const Vec2 size = OutputSize();
  const int width = static_cast<int>(size.X), height = static_cast<int>(size.Y);
  if (_cache == nullptr || _cacheWidth != width || _cacheHeight != height) {
    if (_cache != nullptr) SDL_DestroyTexture(_cache);
    _cache = SDL_CreateTexture(_renderer, SDL_GetWindowPixelFormat(_window), SDL_TEXTUREACCESS_TARGET, width, height);
    _cacheWidth = width;
    _cacheHeight = height;
    if (_cache == nullptr) {
      _cacheCount = 0;
      return;
    }
  }
  if (SDL_SetRenderTarget(_renderer, _cache) != 0) {
    _cacheCount = 0;
    return;
  }
  const SDL_Color clear = ToSdl(list.Clear);
  SDL_SetRenderDrawColor(_renderer, clear.r, clear.g, clear.b, 255);
  SDL_RenderClear(_renderer);
  for (std::size_t i = 0; i < count; ++i) DrawCommand(list.Commands[i]);
  SDL_SetRenderTarget(_renderer, nullptr);
  _cacheCount = count;
  ++_stats.CacheBuilds;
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
  int flip = 0;
  if (_software && std::fabs(t.B) < AXIS_EPSILON && std::fabs(t.C) < AXIS_EPSILON) {
    flip = (t.A < 0 ? SDL_FLIP_HORIZONTAL : 0) | (t.D < 0 ? SDL_FLIP_VERTICAL : 0);
  }
  Color tint = command.Tint;
  CachedTexture* texture = nullptr;
  if (_software && tint.R >= 1.0f && tint.G >= 1.0f && tint.B >= 1.0f && tint.A < 1.0f && tint.A > 0.0f) {
    // A see-through layer held at one opacity (a bank of mist) is drawn from
    // a copy with that opacity in its pixels: the software blitter that
    // modulates is several times slower than the plain blending one.
    texture = FadedTexture(command.Picture, flip, Byte(tint.A));
    if (texture != nullptr) tint.A = 1.0f;
  }
  if (texture == nullptr) texture = PictureTexture(command.Picture, flip);
  if (texture == nullptr) return;
  SDL_Rect source{0, 0, texture->Width, texture->Height};
  if (command.Source.W > 0 && command.Source.H > 0) {
    source = {static_cast<int>(command.Source.X), static_cast<int>(command.Source.Y),
              static_cast<int>(command.Source.W), static_cast<int>(command.Source.H)};
  }
  if ((flip & SDL_FLIP_HORIZONTAL) != 0) source.x = texture->Width - source.x - source.w;
  if ((flip & SDL_FLIP_VERTICAL) != 0) source.y = texture->Height - source.y - source.h;
  DrawQuad(texture->Texture, &source, {static_cast<float>(texture->Width), static_cast<float>(texture->Height)},
           command.Rect, command.Transform, tint, flip);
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
  CachedTexture* letters = TextTexture(command.Text, command.Font, size, 0);
  if (letters == nullptr) return;
  // Rasterised at another size the letters run a little wider or narrower than
  // laid out; they are fitted to the laid-out width so runs never overlap. A
  // pixel or two off is left alone: stretching would blur the letters.
  const float natural = letters->Width / scale;
  const bool fit = command.Rect.W > 0.0f && std::fabs(natural - command.Rect.W) * scale > 2.0f;
  const float width = fit ? command.Rect.W : natural;
  if (outline > 0) {
    if (CachedTexture* rim = TextTexture(command.Text, command.Font, size, outline)) {
      const float pad = static_cast<float>(outline) / scale;
      const RectF box{command.Rect.X - pad, command.Rect.Y - pad, width + 2 * pad, rim->Height / scale};
      DrawQuad(rim->Texture, nullptr, {}, box, command.Transform, command.OutlineTint);
    }
  }
  const RectF box{command.Rect.X, command.Rect.Y, width, letters->Height / scale};
  DrawQuad(letters->Texture, nullptr, {}, box, command.Transform, command.Tint);
}

namespace {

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
  if (picture->Surface() == nullptr) return nullptr;
  // In the window's own channel order the software blitter takes its fast
  // paths (about a sixth quicker per full-screen layer than byte-order RGBA).
  SDL_Surface* native = SDL_ConvertSurfaceFormat(picture->Surface(), SDL_PIXELFORMAT_ARGB8888, 0);
  if (native != nullptr && flip != 0) Mirror(native, flip);
  SDL_Texture* texture = SDL_CreateTextureFromSurface(_renderer, native != nullptr ? native : picture->Surface());
  if (native != nullptr) SDL_FreeSurface(native);
  if (texture == nullptr) {
    spdlog::error("picture {} cannot be drawn: {}", picture->Name(), SDL_GetError());
    return nullptr;
  }
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
  CachedTexture& entry = _pictures[key];
  entry = {texture, picture->Width(), picture->Height(), _frame, picture};
  return &entry;
}

SdlRenderer::CachedTexture* SdlRenderer::FadedTexture(const Sprite& picture, int flip, Uint8 alpha) {
  if (!picture) return nullptr;
  const std::uint64_t key = (picture->Id() * 4 + static_cast<std::uint64_t>(flip)) << 8 | alpha;
  if (auto found = _faded.find(key); found != _faded.end()) {
    found->second.LastUsed = _frame;
    return &found->second;
  }
  // Only an opacity that holds from one frame to the next is worth a copy;
  // a fade in progress draws through the modulating blitter.
  auto [seen, first] = _fadedSeen.try_emplace(key, _frame);
  if (first || seen->second < _frame - 1) {
    seen->second = _frame;
    return nullptr;
  }
  if (seen->second == _frame) return nullptr;
  _fadedSeen.erase(seen);
  if (picture->Surface() == nullptr) return nullptr;
  SDL_Surface* native = SDL_ConvertSurfaceFormat(picture->Surface(), SDL_PIXELFORMAT_ARGB8888, 0);
  if (native == nullptr) return nullptr;
  if (flip != 0) Mirror(native, flip);
  for (int y = 0; y < native->h; ++y) {
    auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(native->pixels) + y * native->pitch);
    for (int x = 0; x < native->w; ++x) {
      // As the modulating blitter scales each source alpha.
      const Uint32 a = (row[x] >> 24) * alpha / 255;
      row[x] = (row[x] & 0x00FFFFFFu) | a << 24;
    }
  }
  SDL_Texture* texture = SDL_CreateTextureFromSurface(_renderer, native);
  SDL_FreeSurface(native);
  if (texture == nullptr) return nullptr;
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
  CachedTexture& entry = _faded[key];
  entry = {texture, picture->Width(), picture->Height(), _frame, picture};
  return &entry;
}

SdlRenderer::CachedTexture* SdlRenderer::TextTexture(const std::string& text, const std::string& font, int size,
                                                     int outline) {
  std::string key = font;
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
  SDL_Surface* surface = TTF_RenderUTF8_Blended(face, text.c_str(), SDL_Color{255, 255, 255, 255});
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

void SdlRenderer::Sweep() {
  for (auto it = _pictures.begin(); it != _pictures.end();) {
    if (it->second.Source.expired() || _frame - it->second.LastUsed > FORGET_AFTER_FRAMES) {
      SDL_DestroyTexture(it->second.Texture);
      it = _pictures.erase(it);
    } else {
      ++it;
    }
  }
  for (auto it = _faded.begin(); it != _faded.end();) {
    // Opacity copies are let go sooner: a shown layer keeps drawing through one.
    if (it->second.Source.expired() || _frame - it->second.LastUsed > FORGET_FADED_AFTER_FRAMES) {
      SDL_DestroyTexture(it->second.Texture);
      it = _faded.erase(it);
    } else {
      ++it;
    }
  }
  std::erase_if(_fadedSeen, [this](const auto& seen) { return _frame - seen.second > 1; });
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
