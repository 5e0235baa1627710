/*
 * Supplies the default rectangle hit test, false without a node, and a draw tint whose alpha is
 * also scaled by the context's.
 */
#include "engine/ui/Graphic.h"

#include "engine/scene/Node.h"

namespace quenwick::engine {

bool Graphic::HitTest(Vec2 screenPoint) const {
  const Node* node = GetNode();
  return node != nullptr && node->ContainsScreenPoint(screenPoint);
}

Color Graphic::FinalTint(const DrawContext& context) const {
  Color tint = Tint * StateTint;
  tint.A *= context.Alpha;
  return tint;
}

}  // namespace quenwick::engine
