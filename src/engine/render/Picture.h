#pragma once

#include <SDL.h>

#include <cstdint>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <string>

namespace quenwick::engine {

// A decoded picture kept on the CPU side: the renderers make their textures
// from it, and the alpha hit test reads its pixels. Sprites share pictures.
// A picture read from a file knows its size at once but is decoded only when
// its pixels are first asked for, so what is never shown costs no memory;
// Prefetch decodes it beside the frame, ahead of the first draw, and converts
// it to the textures' channel order there too, so the frame that first shows
// it only copies pixels.
class Picture {
 public:
  // Makes the pixels; may run on a worker thread, so it touches no shared
  // state but what is safe from any thread. Null when it cannot.
  using Decoder = std::function<SDL_Surface*()>;

  // The channel order the renderers make textures in: the window's own, in
  // which the software blitter takes its fast paths.
  static constexpr Uint32 TEXTURE_FORMAT = SDL_PIXELFORMAT_ARGB8888;

  // Takes ownership of the surface, converted to RGBA8888 if it is not already.
  Picture(std::string name, SDL_Surface* surface);
  // Decoded on first use; the pixels are expected at width x height.
  Picture(std::string name, int width, int height, Decoder decode);
  Picture(const Picture&) = delete;
  Picture& operator=(const Picture&) = delete;
  ~Picture();

  // A picture of one flat colour, for panels, dims and tests.
  static std::shared_ptr<Picture> Solid(std::string name, int width, int height, std::uint32_t rgba);

  const std::string& Name() const { return _name; }
  int Width() const { return _width; }
  int Height() const { return _height; }
  // The pixels in RGBA8888, decoded now if they were not yet (waiting for a
  // prefetch under way); null if they cannot be.
  SDL_Surface* Surface() const;
  // Whether the pixels are in memory already.
  bool Decoded() const;
  // Whether Surface() would return at once: the pixels are made, or known
  // not to be made. Never waits.
  bool Ready() const;
  // Whether a prefetch is making the pixels now and they are not ready yet.
  bool UnderWay() const;
  // Starts decoding on a worker thread, which also makes the pixels in
  // TEXTURE_FORMAT unless told not to; nothing when decoded or under way.
  // The main thread still makes the textures.
  void Prefetch(bool withTexturePixels = true) const;
  // The pixels in TEXTURE_FORMAT as a prefetch made them, waiting for it like
  // Surface(); null when no prefetch made them or they were let go.
  SDL_Surface* TexturePixels() const;
  // Lets the TEXTURE_FORMAT pixels go once a texture holds them: a screen's
  // picture would otherwise be kept twice over.
  void ReleaseTexturePixels() const;
  // Alpha 0..1 at a pixel; outside the picture reads as 0.
  float AlphaAt(int x, int y) const;
  // Unique for the program's run: renderers key their textures on it.
  std::uint64_t Id() const { return _id; }

 private:
  // What a worker makes: the pixels, and the same in TEXTURE_FORMAT.
  struct Made {
    SDL_Surface* Pixels = nullptr;
    SDL_Surface* ForTexture = nullptr;
  };

  void Adopt(Made made, bool announced) const;
  // Waits for the prefetch under way, if any, and takes what it made.
  void Settle(std::unique_lock<std::mutex>& lock) const;

  std::string _name;
  int _width = 0;
  int _height = 0;
  std::uint64_t _id;
  mutable std::mutex _mutex;
  mutable Decoder _decode;
  mutable std::shared_future<Made> _pending;
  mutable SDL_Surface* _surface = nullptr;
  mutable SDL_Surface* _forTexture = nullptr;
  mutable bool _decoded = false;
};

using Sprite = std::shared_ptr<const Picture>;

}  // namespace quenwick::engine
