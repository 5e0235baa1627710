#pragma once

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <string>

namespace quenwick::engine {

// A decoded picture kept on the CPU side: the renderers make their textures
// from it, and the alpha hit test reads its pixels. Sprites share pictures.
class Picture {
 public:
  // Takes ownership of the surface, converted to RGBA8888 if it is not already.
  Picture(std::string name, SDL_Surface* surface);
  Picture(const Picture&) = delete;
  Picture& operator=(const Picture&) = delete;
  ~Picture();

  // A picture of one flat colour, for panels, dims and tests.
  static std::shared_ptr<Picture> Solid(std::string name, int width, int height, std::uint32_t rgba);

  const std::string& Name() const { return _name; }
  int Width() const { return _surface ? _surface->w : 0; }
  int Height() const { return _surface ? _surface->h : 0; }
  SDL_Surface* Surface() const { return _surface; }
  // Alpha 0..1 at a pixel; outside the picture reads as 0.
  float AlphaAt(int x, int y) const;
  // Unique for the program's run: renderers key their textures on it.
  std::uint64_t Id() const { return _id; }

 private:
  std::string _name;
  SDL_Surface* _surface = nullptr;
  std::uint64_t _id;
};

using Sprite = std::shared_ptr<const Picture>;

}  // namespace quenwick::engine
