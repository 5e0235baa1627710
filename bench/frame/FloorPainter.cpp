#include "FloorPainter.h"

#include <algorithm>
#include <cmath>

namespace quenwick::bench {

namespace {

constexpr float AXIS_EPSILON = 1e-5f;

Uint8 Byte(float value) { return static_cast<Uint8>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f)); }

SDL_Color ToSdl(engine::Color color) { return {Byte(color.R), Byte(color.G), Byte(color.B), Byte(color.A)}; }

void Mirror(SDL_Surface* surface, int flip) {
  auto row = [surface](int y) {
    return reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface->pixels) + y * surface->pitch);
  };
  if ((flip & SDL_FLIP_HORIZONTAL) != 0) {
    for (int y = 0; y < surface->h; ++y) std::reverse(row(y), row(y) + surface->w);
  }
  if ((flip & SDL_FLIP_VERTICAL) != 0) {
    for (int y = 0; y < surface->h / 2; ++y) std::swap_ranges(row(y), row(y) + surface->w, row(surface->h - 1 - y));
  }
}

}  // namespace

FloorPainter::FloorPainter(SDL_Renderer* renderer, engine::TtfFonts& fonts) : _renderer(renderer), _fonts(fonts) {
  SDL_GetRendererOutputSize(renderer, &_width, &_height);
  _cache = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, _width, _height);
}

FloorPainter::~FloorPainter() {
  for (auto& [key, texture] : _pictures) SDL_DestroyTexture(texture);
  for (auto& [key, text] : _texts) SDL_DestroyTexture(std::get<0>(text));
  if (_cache != nullptr) SDL_DestroyTexture(_cache);
}

SDL_Texture* FloorPainter::PictureTexture(const engine::Sprite& picture, int flip, SDL_Color tint,
                                          const SDL_Rect& source, int width, int height) {
  const auto key = std::make_tuple(picture->Id(), flip, tint.r << 24 | tint.g << 16 | tint.b << 8 | tint.a, source.x,
                                   source.y, source.w, source.h, width, height);
  if (auto found = _pictures.find(key); found != _pictures.end()) return found->second;
  SDL_Texture* texture = nullptr;
  if (SDL_Surface* pixels = picture->Surface()) {
    SDL_Surface* native = SDL_ConvertSurfaceFormat(pixels, SDL_PIXELFORMAT_ARGB8888, 0);
    if (flip != 0) Mirror(native, flip);
    SDL_Rect from = source;
    if ((flip & SDL_FLIP_HORIZONTAL) != 0) from.x = native->w - source.x - source.w;
    if ((flip & SDL_FLIP_VERTICAL) != 0) from.y = native->h - source.y - source.h;
    SDL_Surface* copy = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_SetSurfaceBlendMode(native, SDL_BLENDMODE_NONE);
    const SDL_Rect to{0, 0, width, height};
    if (width != from.w || height != from.h) {
      SDL_SoftStretchLinear(native, &from, copy, &to);
    } else {
      SDL_BlitSurface(native, &from, copy, nullptr);
    }
    SDL_FreeSurface(native);
    for (int y = 0; y < copy->h; ++y) {
      auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(copy->pixels) + y * copy->pitch);
      for (int x = 0; x < copy->w; ++x) {
        const Uint32 p = row[x];
        row[x] = ((p >> 24) * tint.a / 255) << 24 | ((p >> 16 & 0xFFu) * tint.r / 255) << 16 |
                 ((p >> 8 & 0xFFu) * tint.g / 255) << 8 | (p & 0xFFu) * tint.b / 255;
      }
    }
    texture = SDL_CreateTextureFromSurface(_renderer, copy);
    SDL_FreeSurface(copy);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
  }
  _pictures[key] = texture;
  return texture;
}

SDL_Texture* FloorPainter::TextTexture(const std::string& text, const std::string& font, int size, int outline,
                                       SDL_Color colour, int& width, int& height) {
  std::string key = font + '\0' + std::to_string(size) + '\0' + std::to_string(outline) + '\0' +
                    std::to_string(colour.r << 16 | colour.g << 8 | colour.b) + '\0' + text;
  auto found = _texts.find(key);
  if (found == _texts.end()) {
    SDL_Texture* texture = nullptr;
    int w = 0, h = 0;
    if (TTF_Font* face = _fonts.Get(font, size, outline)) {
      if (SDL_Surface* surface =
              TTF_RenderUTF8_Blended(face, text.c_str(), SDL_Color{colour.r, colour.g, colour.b, 255})) {
        texture = SDL_CreateTextureFromSurface(_renderer, surface);
        w = surface->w;
        h = surface->h;
        SDL_FreeSurface(surface);
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
      }
    }
    found = _texts.emplace(key, std::make_tuple(texture, w, h)).first;
  }
  width = std::get<1>(found->second);
  height = std::get<2>(found->second);
  return std::get<0>(found->second);
}

void FloorPainter::Quad(Frame& frame, SDL_Texture* texture, const SDL_Rect* source, float textureW, float textureH,
                        const engine::RectF& rect, const engine::Affine& t, SDL_Color colour, int flipped,
                        const Op& base) {
  if (colour.a == 0) return;
  Op op = base;
  op.Texture = texture;
  op.Colour = colour;
  if (std::fabs(t.B) < AXIS_EPSILON && std::fabs(t.C) < AXIS_EPSILON) {
    const engine::Vec2 a = t.Apply({rect.X, rect.Y});
    const engine::Vec2 b = t.Apply({rect.X + rect.W, rect.Y + rect.H});
    op.Target = {std::min(a.X, b.X), std::min(a.Y, b.Y), std::fabs(b.X - a.X), std::fabs(b.Y - a.Y)};
    if (op.Target.w <= 0.0f || op.Target.h <= 0.0f) return;
    op.What = texture == nullptr ? Op::Fill : Op::Copy;
    if (source != nullptr) op.Source = *source;
    op.Flip = ((t.A < 0 ? SDL_FLIP_HORIZONTAL : 0) | (t.D < 0 ? SDL_FLIP_VERTICAL : 0)) & ~flipped;
    if (source == nullptr && texture != nullptr) {
      int w = 0, h = 0;
      SDL_QueryTexture(texture, nullptr, nullptr, &w, &h);
      op.Source = {0, 0, w, h};
    }
    frame.Ops.push_back(op);
    return;
  }
  const engine::Vec2 corners[4] = {t.Apply({rect.X, rect.Y}), t.Apply({rect.X + rect.W, rect.Y}),
                                   t.Apply({rect.X + rect.W, rect.Y + rect.H}), t.Apply({rect.X, rect.Y + rect.H})};
  float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
  if (source != nullptr && textureW > 0 && textureH > 0) {
    u0 = source->x / textureW;
    v0 = source->y / textureH;
    u1 = (source->x + source->w) / textureW;
    v1 = (source->y + source->h) / textureH;
  }
  if (textureW > 0 && textureH > 0) {
    const float du = 0.5f / textureW, dv = 0.5f / textureH;
    u0 = std::clamp(u0, du, 1.0f - du);
    u1 = std::clamp(u1, du, 1.0f - du);
    v0 = std::clamp(v0, dv, 1.0f - dv);
    v1 = std::clamp(v1, dv, 1.0f - dv);
  }
  const SDL_FPoint uv[4] = {{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}};
  for (int i = 0; i < 4; ++i) op.Vertices[i] = {{corners[i].X, corners[i].Y}, colour, uv[i]};
  op.What = Op::Geometry;
  frame.Ops.push_back(op);
}

FloorPainter::Frame FloorPainter::Compile(const engine::DrawList& list) {
  Frame frame;
  frame.Clear = ToSdl(list.Clear);
  frame.Clear.a = 255;
  for (const engine::DrawCommand& command : list.Commands) {
    frame.OpsBefore.push_back(frame.Ops.size());
    Op base;
    if (command.Clipped) {
      base.Clipped = true;
      base.Clip = {static_cast<int>(std::floor(command.Clip.X)), static_cast<int>(std::floor(command.Clip.Y)),
                   static_cast<int>(std::ceil(command.Clip.X + command.Clip.W) - std::floor(command.Clip.X)),
                   static_cast<int>(std::ceil(command.Clip.Y + command.Clip.H) - std::floor(command.Clip.Y))};
      if (base.Clip.w <= 0 || base.Clip.h <= 0) continue;
    }
    const engine::Affine& t = command.Transform;
    switch (command.Kind) {
      case engine::DrawKind::Fill:
        Quad(frame, nullptr, nullptr, 0, 0, command.Rect, t, ToSdl(command.Tint), 0, base);
        break;
      case engine::DrawKind::Picture: {
        if (!command.Picture) break;
        const bool upright = std::fabs(t.B) < AXIS_EPSILON && std::fabs(t.C) < AXIS_EPSILON;
        const int w = command.Picture->Width(), h = command.Picture->Height();
        SDL_Rect source{0, 0, w, h};
        if (command.Source.W > 0 && command.Source.H > 0) {
          source = {static_cast<int>(command.Source.X), static_cast<int>(command.Source.Y),
                    static_cast<int>(command.Source.W), static_cast<int>(command.Source.H)};
        }
        if (upright) {
          // A program that knows its pictures hold still makes each one
          // mirrored, tinted and at its size on screen beforehand.
          const engine::Vec2 a = t.Apply({command.Rect.X, command.Rect.Y});
          const engine::Vec2 b = t.Apply({command.Rect.X + command.Rect.W, command.Rect.Y + command.Rect.H});
          const int tw = static_cast<int>(std::lround(std::fabs(b.X - a.X)));
          const int th = static_cast<int>(std::lround(std::fabs(b.Y - a.Y)));
          const SDL_Color tint = ToSdl(command.Tint);
          if (tw < 1 || th < 1 || tint.a == 0) break;
          const int flip = (t.A < 0 ? SDL_FLIP_HORIZONTAL : 0) | (t.D < 0 ? SDL_FLIP_VERTICAL : 0);
          Op op = base;
          op.Texture = PictureTexture(command.Picture, flip, tint, source, tw, th);
          if (op.Texture == nullptr) break;
          op.Source = {0, 0, tw, th};
          op.Target = {std::min(a.X, b.X), std::min(a.Y, b.Y), static_cast<float>(tw), static_cast<float>(th)};
          frame.Ops.push_back(op);
          break;
        }
        SDL_Texture* texture = PictureTexture(command.Picture, 0, {255, 255, 255, 255}, {0, 0, w, h}, w, h);
        if (texture == nullptr) break;
        Quad(frame, texture, &source, static_cast<float>(w), static_cast<float>(h), command.Rect, t,
             ToSdl(command.Tint), 0, base);
        break;
      }
      case engine::DrawKind::Text: {
        const float scale = std::sqrt(t.C * t.C + t.D * t.D);
        if (scale <= 0.0f) break;
        const int size = std::max(1, static_cast<int>(std::lround(static_cast<float>(command.Size) * scale)));
        const int outline =
            command.Outline > 0 ? std::max(1, static_cast<int>(std::lround(command.Outline * scale))) : 0;
        SDL_Color colour = ToSdl(command.Tint);
        int w = 0, h = 0;
        SDL_Texture* letters = TextTexture(command.Text, command.Font, size, 0, colour, w, h);
        if (letters == nullptr) break;
        const float natural = w / scale;
        const bool fit = command.Rect.W > 0.0f && std::fabs(natural - command.Rect.W) * scale > 2.0f;
        const float width = fit ? command.Rect.W : natural;
        if (outline > 0) {
          SDL_Color rimColour = ToSdl(command.OutlineTint);
          int rw = 0, rh = 0;
          if (SDL_Texture* rim = TextTexture(command.Text, command.Font, size, outline, rimColour, rw, rh)) {
            const float pad = static_cast<float>(outline) / scale;
            const engine::RectF box{command.Rect.X - pad, command.Rect.Y - pad, width + 2 * pad, rh / scale};
            Quad(frame, rim, nullptr, 0, 0, box, t, {255, 255, 255, rimColour.a}, 0, base);
          }
        }
        const engine::RectF box{command.Rect.X, command.Rect.Y, width, h / scale};
        Quad(frame, letters, nullptr, 0, 0, box, t, {255, 255, 255, colour.a}, 0, base);
        break;
      }
    }
  }
  frame.OpsBefore.push_back(frame.Ops.size());
  return frame;
}

void FloorPainter::Run(const Op& op) {
  if (op.Clipped) SDL_RenderSetClipRect(_renderer, &op.Clip);
  switch (op.What) {
    case Op::Fill:
      SDL_SetRenderDrawBlendMode(_renderer, op.Colour.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
      SDL_SetRenderDrawColor(_renderer, op.Colour.r, op.Colour.g, op.Colour.b, op.Colour.a);
      SDL_RenderFillRectF(_renderer, &op.Target);
      break;
    case Op::Copy:
      SDL_SetTextureColorMod(op.Texture, op.Colour.r, op.Colour.g, op.Colour.b);
      SDL_SetTextureAlphaMod(op.Texture, op.Colour.a);
      if (op.Flip == 0) {
        SDL_RenderCopyF(_renderer, op.Texture, &op.Source, &op.Target);
      } else {
        SDL_RenderCopyExF(_renderer, op.Texture, &op.Source, &op.Target, 0.0, nullptr,
                          static_cast<SDL_RendererFlip>(op.Flip));
      }
      break;
    case Op::Geometry: {
      static const int indices[6] = {0, 1, 2, 0, 2, 3};
      if (op.Texture != nullptr) {
        SDL_SetTextureColorMod(op.Texture, 255, 255, 255);
        SDL_SetTextureAlphaMod(op.Texture, 255);
      } else {
        SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
      }
      SDL_RenderGeometry(_renderer, op.Texture, op.Vertices, 4, indices, 6);
      break;
    }
  }
  if (op.Clipped) SDL_RenderSetClipRect(_renderer, nullptr);
}

void FloorPainter::DrawAll(const Frame& frame) {
  SDL_SetRenderDrawColor(_renderer, frame.Clear.r, frame.Clear.g, frame.Clear.b, 255);
  SDL_RenderClear(_renderer);
  for (const Op& op : frame.Ops) Run(op);
  SDL_RenderPresent(_renderer);
}

void FloorPainter::DrawCaching(const Frame& frame) {
  if (frame.Cached == 0 || _cache == nullptr) {
    DrawAll(frame);
    return;
  }
  if (frame.Recompose) {
    SDL_SetRenderTarget(_renderer, _cache);
    SDL_SetRenderDrawColor(_renderer, frame.Clear.r, frame.Clear.g, frame.Clear.b, 255);
    SDL_RenderClear(_renderer);
    for (std::size_t i = 0; i < frame.Cached; ++i) Run(frame.Ops[i]);
    SDL_SetRenderTarget(_renderer, nullptr);
  }
  SDL_SetTextureBlendMode(_cache, SDL_BLENDMODE_NONE);
  SDL_RenderCopy(_renderer, _cache, nullptr, nullptr);
  for (std::size_t i = frame.Cached; i < frame.Ops.size(); ++i) Run(frame.Ops[i]);
  SDL_RenderPresent(_renderer);
}

}  // namespace quenwick::bench
