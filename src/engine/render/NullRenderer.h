#pragma once

#include "engine/render/Renderer.h"

namespace quenwick::engine {

// Draws nothing and remembers what it was asked to draw, for tests of what a
// screen shows without a window.
class NullRenderer : public Renderer {
 public:
  explicit NullRenderer(Vec2 size = {1920, 1080}) : _size(size) {}

  Vec2 OutputSize() const override { return _size; }
  void SetOutputSize(Vec2 size) {
    _size = size;
    Invalidate();
  }
  bool Present(const DrawList& list) override;
  void Invalidate() override { _invalid = true; }
  SDL_Surface* Capture() override { return nullptr; }
  void SetFullscreen(bool on) override { _fullscreen = on; }
  bool Fullscreen() const override { return _fullscreen; }

  const DrawList& LastFrame() const { return _last; }
  int FramesDrawn() const { return _framesDrawn; }

 private:
  Vec2 _size;
  DrawList _last;
  bool _invalid = true;
  bool _fullscreen = false;
  int _framesDrawn = 0;
};

}  // namespace quenwick::engine
