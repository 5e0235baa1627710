#pragma once

#include <string>
#include <vector>

#include "engine/render/Picture.h"
#include "engine/scene/Math.h"

namespace quenwick::engine {

enum class DrawKind {
  // A picture (or a part of it) stretched over Rect.
  Picture,
  // Rect filled with Tint.
  Fill,
  // One line of text, rasterised at Size in the tint's colour; Rect is where the
  // measured line goes.
  Text,
};

// One thing to draw. Rect is in the space Transform maps to screen pixels.
// Commands compare equal when they would draw the same pixels, which is how a
// renderer tells an unchanged frame (or an unchanged bottom of the frame).
struct DrawCommand {
  DrawKind Kind = DrawKind::Fill;
  Sprite Picture;
  RectF Source;  // within the picture; W == 0 means all of it
  std::string Text;
  std::string Font;
  int Size = 0;
  int Outline = 0;  // text outline width, drawn in OutlineTint under the letters
  Color OutlineTint{0, 0, 0, 1};
  RectF Rect;
  Affine Transform;
  Color Tint;
  // Drawn only inside Clip (screen pixels) when Clipped.
  bool Clipped = false;
  RectF Clip;
  // Neighbouring commands of one Reduction above 1 form a layer the renderer
  // may draw at 1/Reduction of the resolution and scale up.
  int Reduction = 1;

  bool operator==(const DrawCommand&) const = default;
};

struct DrawList {
  std::vector<DrawCommand> Commands;
  Color Clear{0, 0, 0, 1};

  void Reset() { Commands.clear(); }
  bool operator==(const DrawList&) const = default;
};

}  // namespace quenwick::engine
