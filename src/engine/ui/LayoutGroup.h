#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/scene/SceneHooks.h"
#include "engine/ui/TextLayout.h"

namespace quenwick::engine {

struct RectPadding {
  float Left = 0, Right = 0, Top = 0, Bottom = 0;
};

// Lines the active children up in a row (or a column), each at its own size,
// with Spacing between them; the whole row is placed by ChildAlignment.
class HorizontalLayoutGroup : public Cloneable<HorizontalLayoutGroup>, public LayoutController {
 public:
  RectPadding Padding;
  float Spacing = 0.0f;
  TextAnchor ChildAlignment = TextAnchor::UpperLeft;
  bool Vertical = false;

  void ApplyLayout(Node& node) override;
};

// Cells of CellSize filled row by row from the top-left; with a constraint the
// number of columns (or rows) is fixed, otherwise as many columns as fit.
class GridLayoutGroup : public Cloneable<GridLayoutGroup>, public LayoutController {
 public:
  enum class Constraints { Flexible, FixedColumnCount, FixedRowCount };
  RectPadding Padding;
  Vec2 CellSize{100, 100};
  Vec2 Spacing{0, 0};
  Constraints Constraint = Constraints::Flexible;
  int ConstraintCount = 2;
  TextAnchor ChildAlignment = TextAnchor::UpperLeft;

  void ApplyLayout(Node& node) override;
};

}  // namespace quenwick::engine
