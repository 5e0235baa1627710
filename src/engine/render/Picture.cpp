#include "engine/render/Picture.h"

#include <atomic>

namespace quenwick::engine {

namespace {
std::uint64_t NextPictureId() {
  static std::uint64_t next = 0;
  return ++next;
}
}  // namespace

Picture::Picture(std::string name, SDL_Surface* surface) : _name(std::move(name)), _id(NextPictureId()) {
  if (surface != nullptr && surface->format->format != SDL_PIXELFORMAT_RGBA32) {
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(surface);
    surface = converted;
  }
  _surface = surface;
}

Picture::~Picture() {
  if (_surface != nullptr) SDL_FreeSurface(_surface);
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

float Picture::AlphaAt(int x, int y) const {
  if (_surface == nullptr || x < 0 || y < 0 || x >= _surface->w || y >= _surface->h) return 0.0f;
  const auto* row = static_cast<const std::uint8_t*>(_surface->pixels) + y * _surface->pitch;
  const Uint32 pixel = reinterpret_cast<const Uint32*>(row)[x];
  Uint8 r, g, b, a;
  SDL_GetRGBA(pixel, _surface->format, &r, &g, &b, &a);
  return a / 255.0f;
}

}  // namespace quenwick::engine
