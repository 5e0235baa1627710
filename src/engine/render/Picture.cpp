/*
 * Makes a picture's pixels once and hands the same surface to each later caller. They come from a
 * surface given at construction, from the decoder run inside Surface, or from a worker started by
 * Prefetch; all three end in Adopt, which marks the picture decoded and drops the decoder. One
 * mutex guards this state. The picture owns both surfaces, so callers must not free them, and the
 * texture copy can go early through ReleaseTexturePixels.
 */
#include "engine/render/Picture.h"

#include <atomic>
#include <chrono>

namespace quenwick::engine {

namespace {

std::uint64_t NextPictureId() {
  static std::atomic<std::uint64_t> next = 0;
  return ++next;
}

// Consumes its argument: when the format differs the input is freed even if conversion fails, and
// null comes back, so callers may use only the returned pointer.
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
  // Not announced: the width and height are still 0 here, and the size check would reject the
  // surface.
  Adopt({InRgba(surface), nullptr}, false);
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
    const Made late = _pending.get();
    if (late.Pixels != nullptr) SDL_FreeSurface(late.Pixels);
    if (late.ForTexture != nullptr) SDL_FreeSurface(late.ForTexture);
  }
  if (_surface != nullptr) SDL_FreeSurface(_surface);
  if (_forTexture != nullptr) SDL_FreeSurface(_forTexture);
}

// Except in the constructor, the caller holds the mutex. Null or rejected pixels still count as
// decoded, so a failure is final and never retried.
void Picture::Adopt(Made made, bool announced) const {
  // Pixels of another size than the one announced would be read out of bounds.
  if (made.Pixels != nullptr && announced && (made.Pixels->w != _width || made.Pixels->h != _height)) {
    SDL_FreeSurface(made.Pixels);
    made.Pixels = nullptr;
  }
  if (made.ForTexture != nullptr &&
      (made.Pixels == nullptr || made.ForTexture->w != made.Pixels->w || made.ForTexture->h != made.Pixels->h)) {
    SDL_FreeSurface(made.ForTexture);
    made.ForTexture = nullptr;
  }
  _surface = made.Pixels;
  _forTexture = made.ForTexture;
  _decoded = true;
  _decode = nullptr;
}

std::shared_ptr<Picture> Picture::Solid(std::string name, int width, int height, std::uint32_t rgba) {
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
  if (surface != nullptr) {
    // Red is the top byte and alpha the lowest: 0xFF000080 gives red 255, alpha 128.
    const Uint32 pixel =
        SDL_MapRGBA(surface->format, (rgba >> 24) & 0xFF, (rgba >> 16) & 0xFF, (rgba >> 8) & 0xFF, rgba & 0xFF);
    SDL_FillRect(surface, nullptr, pixel);
  }
  return std::make_shared<Picture>(std::move(name), surface);
}

// Waits with the lock released, so other threads can still query the picture. Several waiters may
// receive the same pointers; the second check of _decoded lets only one adopt them, or a later one
// could bring back texture pixels already freed.
void Picture::Settle(std::unique_lock<std::mutex>& lock) const {
  if (_decoded || !_pending.valid()) return;
  const std::shared_future<Made> pending = _pending;
  lock.unlock();
  const Made made = pending.get();
  lock.lock();
  if (!_decoded) Adopt(made, true);
}

SDL_Surface* Picture::Surface() const {
  std::unique_lock lock(_mutex);
  Settle(lock);
  // The decoder runs under the lock, so a second caller waits instead of decoding again; it must
  // not call back into this picture.
  if (!_decoded) Adopt({_decode ? InRgba(_decode()) : nullptr, nullptr}, true);
  return _surface;
}

bool Picture::Decoded() const {
  std::lock_guard lock(_mutex);
  return _decoded;
}

bool Picture::Ready() const {
  std::lock_guard lock(_mutex);
  if (_decoded || !_decode) return true;
  // A zero timeout only polls the worker.
  return _pending.valid() && _pending.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

bool Picture::UnderWay() const {
  std::lock_guard lock(_mutex);
  return !_decoded && _pending.valid() && _pending.wait_for(std::chrono::seconds(0)) != std::future_status::ready;
}

void Picture::Prefetch(bool withTexturePixels) const {
  std::lock_guard lock(_mutex);
  if (_decoded || _pending.valid() || !_decode) return;
  // The worker holds its own copy of the decoder, never the picture.
  _pending = std::async(std::launch::async, [decode = _decode, withTexturePixels] {
               Made made;
               made.Pixels = InRgba(decode());
               if (made.Pixels != nullptr && withTexturePixels) {
                 made.ForTexture = SDL_ConvertSurfaceFormat(made.Pixels, TEXTURE_FORMAT, 0);
               }
               return made;
             }).share();
}

SDL_Surface* Picture::TexturePixels() const {
  std::unique_lock lock(_mutex);
  Settle(lock);
  return _forTexture;
}

// Pointers obtained earlier from TexturePixels dangle after this.
void Picture::ReleaseTexturePixels() const {
  std::lock_guard lock(_mutex);
  if (_forTexture != nullptr) SDL_FreeSurface(_forTexture);
  _forTexture = nullptr;
}

float Picture::AlphaAt(int x, int y) const {
  SDL_Surface* surface = Surface();
  if (surface == nullptr || x < 0 || y < 0 || x >= surface->w || y >= surface->h) return 0.0f;
  // Rows are stepped by pitch in bytes, since a row may be padded beyond its width.
  const auto* row = static_cast<const std::uint8_t*>(surface->pixels) + y * surface->pitch;
  const Uint32 pixel = reinterpret_cast<const Uint32*>(row)[x];
  Uint8 r, g, b, a;
  SDL_GetRGBA(pixel, surface->format, &r, &g, &b, &a);
  return a / 255.0f;
}

}  // namespace quenwick::engine
