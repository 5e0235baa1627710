#pragma once

#include "engine/scene/Math.h"

namespace quenwick::engine {

// Where a node sits in its parent's rectangle (y down, see Math.h). The anchors
// are fractions of the parent's rectangle; with both anchors equal, Size is the
// node's size, otherwise it is added to the span between the anchors (so a
// stretched node with Size 0 fills the span). The pivot, a fraction of the
// node's own rectangle, lands at the anchors' point plus AnchoredPosition, and
// is what scale and rotation turn about.
struct RectTransform {
  Vec2 AnchorMin{0.5f, 0.5f};
  Vec2 AnchorMax{0.5f, 0.5f};
  Vec2 Pivot{0.5f, 0.5f};
  Vec2 AnchoredPosition{};
  Vec2 Size{100.0f, 100.0f};
  Vec2 LocalScale{1.0f, 1.0f};
  Vec3 LocalRotation{};

  // Stretches over the whole parent.
  void Fill() {
    AnchorMin = {0, 0};
    AnchorMax = {1, 1};
    Size = {0, 0};
    AnchoredPosition = {0, 0};
  }
  // A fixed-size box whose top-left corner sits at `topLeft` in a parent of the
  // reference layout (anchors and pivot at the top-left).
  void Place(Vec2 topLeft, Vec2 size) {
    AnchorMin = AnchorMax = Pivot = {0, 0};
    AnchoredPosition = topLeft;
    Size = size;
  }
  // A fixed-size box centred on `centre` in its parent's top-left coordinates.
  void PlaceCentred(Vec2 centre, Vec2 size) {
    AnchorMin = AnchorMax = {0, 0};
    Pivot = {0.5f, 0.5f};
    AnchoredPosition = centre;
    Size = size;
  }
  bool operator==(const RectTransform&) const = default;
};

// The result of layout for one node.
struct RectLayout {
  // The node's rectangle in its own space: the pivot is the origin.
  RectF Local;
  // The parent's space to the node's space, and the node's space to the screen.
  Affine ToParent;
  Affine ToScreen;
};

// Lays out a node inside its parent's local rectangle.
RectLayout ComputeRectLayout(const RectTransform& rect, const RectF& parentLocal, const Affine& parentToScreen);

}  // namespace quenwick::engine
