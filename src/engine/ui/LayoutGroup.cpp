/*
 * Places a node's active children by writing their rects, either in one line at their own sizes or
 * in a grid of equal cells. Both layouts measure the whole block first, use ChildAlignment to
 * share out the space left inside the padding, and then walk the children in order. Inactive and
 * destroyed children take up no room.
 */
#include "engine/ui/LayoutGroup.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/scene/Node.h"

namespace quenwick::engine {

namespace {

std::vector<Node*> ActiveChildren(Node& node) {
  std::vector<Node*> children;
  for (const auto& child : node.Children()) {
    if (child->ActiveSelf() && !child->IsDestroyed()) children.push_back(child.get());
  }
  return children;
}

// Turns a column or row index of 0, 1 or 2 into 0, 0.5 or 1, the share of the free space that goes
// before the content.
float AlignFraction(int index) { return static_cast<float>(index) * 0.5f; }

// Puts a child's top-left corner at `topLeft` of the parent's rectangle, keeping its pivot.
void PlaceChild(Node& child, Vec2 topLeft, Vec2 size) {
  child.Rect.AnchorMin = child.Rect.AnchorMax = {0, 0};
  child.Rect.Size = size;
  // The position is that of the pivot: a 100x40 child with its pivot at 0.5, 0.5 and its corner at
  // 10, 20 gets 60, 40.
  child.Rect.AnchoredPosition = topLeft + size * child.Rect.Pivot;
}

}  // namespace

void HorizontalLayoutGroup::ApplyLayout(Node& node) {
  const std::vector<Node*> children = ActiveChildren(node);
  if (children.empty()) return;
  const RectF rect = node.Layout().Local;
  const int along = Vertical ? 1 : 0;
  float total = 0.0f, across = 0.0f;
  for (Node* child : children) {
    const Vec2 size = child->Rect.Size;
    total += along == 0 ? size.X : size.Y;
    across = std::max(across, along == 0 ? size.Y : size.X);
  }
  // Gaps lie only between children. The early return on an empty list keeps the unsigned size() -
  // 1 from wrapping.
  total += Spacing * static_cast<float>(children.size() - 1);
  const float innerW = rect.W - Padding.Left - Padding.Right;
  const float innerH = rect.H - Padding.Top - Padding.Bottom;
  // The anchor's value is read as row * 3 + column, so 5 gives column 2 and row 1, or fractions 1
  // and 0.5. This depends on the order of the enum.
  const float column = AlignFraction(static_cast<int>(ChildAlignment) % 3);
  const float row = AlignFraction(static_cast<int>(ChildAlignment) / 3);
  // With 400 inside the padding and a total of 300, a middle column starts the row 50 past the
  // left padding. Content too long for the space makes the difference negative and overhangs.
  float cursor = along == 0 ? Padding.Left + (innerW - total) * column : Padding.Top + (innerH - total) * row;
  for (Node* child : children) {
    const Vec2 size = child->Rect.Size;
    Vec2 topLeft;
    if (along == 0) {
      // Across the line each child is aligned by its own size.
      topLeft = {cursor, Padding.Top + (innerH - size.Y) * row};
      cursor += size.X + Spacing;
    } else {
      topLeft = {Padding.Left + (innerW - size.X) * column, cursor};
      cursor += size.Y + Spacing;
    }
    PlaceChild(*child, topLeft, size);
  }
}

void GridLayoutGroup::ApplyLayout(Node& node) {
  const std::vector<Node*> children = ActiveChildren(node);
  if (children.empty()) return;
  const RectF rect = node.Layout().Local;
  const int count = static_cast<int>(children.size());
  const float innerW = rect.W - Padding.Left - Padding.Right;
  const float innerH = rect.H - Padding.Top - Padding.Bottom;
  int columns = 1;
  if (Constraint == Constraints::FixedColumnCount) {
    columns = std::max(1, ConstraintCount);
  } else if (Constraint == Constraints::FixedRowCount) {
    const int rows = std::max(1, ConstraintCount);
    // Rounds up so that no child is left over: 7 children in 3 rows need 3 columns.
    columns = (count + rows - 1) / rows;
  } else {
    const float pitch = CellSize.X + Spacing.X;
    // The last column needs no spacing after it, so one is added to the width first: 320 with
    // cells of 100 and spacing 10 gives 330 / 110 = 3 columns.
    columns = pitch > 0.0f ? static_cast<int>(std::floor((innerW + Spacing.X) / pitch)) : count;
  }
  // Keeps one column when not even one cell fits, and no more columns than children, so the
  // aligned block has no empty columns.
  columns = std::clamp(columns, 1, count);
  const int rows = (count + columns - 1) / columns;
  const float blockW = columns * CellSize.X + (columns - 1) * Spacing.X;
  const float blockH = rows * CellSize.Y + (rows - 1) * Spacing.Y;
  const float left = Padding.Left + (innerW - blockW) * AlignFraction(static_cast<int>(ChildAlignment) % 3);
  const float top = Padding.Top + (innerH - blockH) * AlignFraction(static_cast<int>(ChildAlignment) / 3);
  for (int i = 0; i < count; ++i) {
    const int col = i % columns, r = i / columns;
    PlaceChild(*children[i], {left + col * (CellSize.X + Spacing.X), top + r * (CellSize.Y + Spacing.Y)}, CellSize);
  }
}

}  // namespace quenwick::engine
