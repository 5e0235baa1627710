#pragma once

#include <SDL.h>

#include "engine/render/DrawList.h"
#include "engine/scene/Math.h"

namespace quenwick::engine {

// Draws frames of commands. A frame equal to the last one drawn is not drawn
// again, so an idle screen costs nothing.
class Renderer {
 public:
  virtual ~Renderer() = default;

  // The drawable size in pixels.
  virtual Vec2 OutputSize() const = 0;
  // Draws and shows the frame unless it matches the last one; true when it drew.
  virtual bool Present(const DrawList& list) = 0;
  // The next Present draws whatever it is given (the window was uncovered, resized...).
  virtual void Invalidate() = 0;
  // The pixels of the last frame as an RGBA surface the caller frees; null if it cannot.
  virtual SDL_Surface* Capture() = 0;
  virtual void SetFullscreen(bool) {}
  virtual bool Fullscreen() const { return false; }
};

}  // namespace quenwick::engine
