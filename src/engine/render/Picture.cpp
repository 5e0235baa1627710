#include "engine/render/Picture.h"

#include <atomic>

namespace quenwick::engine {

namespace {

std::uint64_t NextPictureId() {
  static std::atomic<std::uint64_t> next = 0;
  return ++next;
}

SDL_Surface* InRgba(SDL_Surface* surface) {
  if (surface != nullptr && surface->format->format != SDL_PIXELFORMAT_RGBA32) {
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(surface);
    surface = converted;
  }
  return surface;
}

}  // namespace

Picture::Picture(std::string name, SDL_Surface* surface) : _name(std::move(name)), _id(NextPictureId()) {
  Adopt(InRgba(surface), false);
  if (_surface != nullptr) {
    _width = _surface->w;
    _height = _surface->h;
  }
}

Picture::Picture(std::string name, int width, int height, Decoder decode)
    : _name(std::move(name)), _width(width), _height(height), _id(NextPictureId()), _decode(std::move(decode)) {}

Picture::~Picture() {
  // A prefetch still running finishes first; its pixels are let go with the rest.
  if (_pending.valid() && !_decoded) {
    if (SDL_Surface* late = _pending.get()) SDL_FreeSurface(late);
  }
  if (_surface != nullptr) SDL_FreeSurface(_surface);
}

void Picture::Adopt(SDL_Surface* surface, bool announced) const {
  // Pixels of another size than the one announced would be read out of bounds.
  if (surface != nullptr && announced && (surface->w != _width || surface->h != _height)) {
    SDL_FreeSurface(surface);
    surface = nullptr;
  }
  _surface = surface;
  _decoded = true;
  _decode = nullptr;
}

std::shared_ptr<Picture> Picture::Solid(std::string name, int width, int height, std::uint32_t rgba) {
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
  if (surface != nullptr) {
    const Uint32 pixel =
        SDL_MapRGBA(surface->format, (rgba >> 24) & 0xFF, (rgba >> 16) & 0xFF, (rgba >> 8) & 0xFF, rgba & 0xFF);
    SDL_FillRect(surface, nullptr, pixel);
  }
  return std::make_shared<Picture>(std::move(name), surface);
}

SDL_Surface* Picture::Surface() const {
  std::unique_lock lock(_mutex);
  if (_decoded) return _surface;
  if (_pending.valid()) {
    const std::shared_future<SDL_Surface*> pending = _pending;
    lock.unlock();
    SDL_Surface* surface = pending.get();
    lock.lock();
    if (!_decoded) Adopt(surface, true);
    return _surface;
  }
  Adopt(_decode ? InRgba(_decode()) : nullptr, true);
  return _surface;
}

bool Picture::Decoded() const {
  std::lock_guard lock(_mutex);
  return _decoded;
}

void Picture::Prefetch() const {
  std::lock_guard lock(_mutex);
  if (_decoded || _pending.valid() || !_decode) return;
  // The worker holds its own copy of the decoder, never the picture.
  _pending = std::async(std::launch::async, [decode = _decode] { return InRgba(decode()); }).share();
}

float Picture::AlphaAt(int x, int y) const {
  SDL_Surface* surface = Surface();
  if (surface == nullptr || x < 0 || y < 0 || x >= surface->w || y >= surface->h) return 0.0f;
  const auto* row = static_cast<const std::uint8_t*>(surface->pixels) + y * surface->pitch;
  const Uint32 pixel = reinterpret_cast<const Uint32*>(row)[x];
  Uint8 r, g, b, a;
  SDL_GetRGBA(pixel, surface->format, &r, &g, &b, &a);
  return a / 255.0f;
}

}  // namespace quenwick::engine
