#pragma once

#include <SDL.h>

namespace quenwick::engine {

// A part of a 32-bit picture stretched smoothly to Width x Height, pixel for
// pixel as SDL_SoftStretchLinear stretches that part (mirrored first by
// Flip, SDL_RendererFlip bits), without copying the part out: the window of
// the stretched picture a screen shows is made alone, and the mirrored part
// is read in place.
struct LinearStretch {
  const SDL_Surface* Picture = nullptr;
  SDL_Rect Part{};
  int Flip = 0;
  int Width = 0, Height = 0;
  // Channels scaled by it as the modulating blitter scales them (white: as they are).
  SDL_Color Tint{255, 255, 255, 255};

  // Whether it can be made: a 32-bit picture, a part of at least 2 x 2
  // pixels inside it, a size SDL's stretch takes.
  bool Valid() const;
  // Writes the window [window.x, +w) x [window.y, +h) of the stretched
  // picture to `out` (`pitch` bytes a row) in ARGB8888, from a picture in
  // RGBA32 or ARGB8888. Rows are made in bands side by side when `side`.
  void Write(const SDL_Rect& window, Uint32* out, int pitch, bool side) const;
  // The whole stretched picture as a new ARGB8888 surface; null if it cannot be made.
  SDL_Surface* Make() const;
};

// Scales the channels of ARGB8888 pixels by a tint, as the modulating blitter does.
void TintPixels(Uint32* pixels, int count, SDL_Color tint);

}  // namespace quenwick::engine
