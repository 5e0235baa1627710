/*
 * Stores and counts a frame unless it repeats the last one without an Invalidate between.
 */
#include "engine/render/NullRenderer.h"

namespace quenwick::engine {

bool NullRenderer::Present(const DrawList& list) {
  if (!_invalid && list == _last) return false;
  _invalid = false;
  _last = list;
  ++_framesDrawn;
  return true;
}

}  // namespace quenwick::engine
