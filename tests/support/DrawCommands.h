#pragma once

#include "engine/render/DrawList.h"

namespace quenwick::testing {

// A rectangle filled with one colour, as the renderers draw panels and dims.
inline engine::DrawCommand Fill(engine::RectF rect, engine::Color tint) {
  engine::DrawCommand command;
  command.Kind = engine::DrawKind::Fill;
  command.Rect = rect;
  command.Tint = tint;
  return command;
}

}  // namespace quenwick::testing
