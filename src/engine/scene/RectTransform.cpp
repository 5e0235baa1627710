#include "engine/scene/RectTransform.h"

#include <cmath>

namespace quenwick::engine {

namespace {
// Edge-on must be exactly edge-on, or a turned card keeps a sliver that can be clicked.
float CosDegrees(float degrees) {
  const float c = std::cos(degrees * 3.14159265358979f / 180.0f);
  return std::fabs(c) < 1e-6f ? 0.0f : c;
}
}  // namespace

RectLayout ComputeRectLayout(const RectTransform& rect, const RectF& parentLocal, const Affine& parentToScreen) {
  const Vec2 anchorLow{parentLocal.X + rect.AnchorMin.X * parentLocal.W,
                       parentLocal.Y + rect.AnchorMin.Y * parentLocal.H};
  const Vec2 anchorHigh{parentLocal.X + rect.AnchorMax.X * parentLocal.W,
                        parentLocal.Y + rect.AnchorMax.Y * parentLocal.H};
  const Vec2 span = anchorHigh - anchorLow;
  const Vec2 size = span + rect.Size;
  const Vec2 pivotAt = anchorLow + span * rect.Pivot + rect.AnchoredPosition;

  RectLayout layout;
  layout.Local = {-rect.Pivot.X * size.X, -rect.Pivot.Y * size.Y, size.X, size.Y};
  // Tilts about x and y show as a squash of the flat picture by their cosine.
  const Vec2 squash{rect.LocalScale.X * CosDegrees(rect.LocalRotation.Y),
                    rect.LocalScale.Y * CosDegrees(rect.LocalRotation.X)};
  Affine local = Affine::Translation(pivotAt);
  if (rect.LocalRotation.Z != 0.0f) local = local * Affine::RotationDegrees(rect.LocalRotation.Z);
  layout.ToParent = local * Affine::Scale(squash);
  layout.ToScreen = parentToScreen * layout.ToParent;
  return layout;
}

}  // namespace quenwick::engine
