/*
 * Holds a value within a range and shows it through the anchors of the fill and handle nodes.
 * Presses, drags, steps and the setters all end in Set, which clamps, rounds, updates the visuals
 * and then notifies.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Node.h"

namespace quenwick::engine {

float Slider::NormalizedValue() const {
  // An empty range would divide by zero below.
  if (MaxValue == MinValue) return 0.0f;
  // Works for a reversed range too: from 10 to 0, a value of 7.5 gives -2.5 / -10 = 0.25.
  return std::clamp((_value - MinValue) / (MaxValue - MinValue), 0.0f, 1.0f);
}

void Slider::SetValue(float value) { Set(value, true); }
void Slider::SetValueWithoutNotify(float value) { Set(value, false); }

void Slider::Set(float value, bool notify) {
  // std::clamp requires low not to exceed high, so a reversed range is sorted first.
  const float low = std::min(MinValue, MaxValue), high = std::max(MinValue, MaxValue);
  value = std::clamp(value, low, high);
  if (WholeNumbers) value = std::round(value);
  if (value == _value) {
    // The range or the nodes may have changed while the value did not, so the visuals are updated,
    // but no handler is called.
    UpdateVisuals();
    return;
  }
  _value = value;
  UpdateVisuals();
  if (!notify) return;
  // Called from a copy, so a handler may change the list while the loop runs.
  const auto handlers = OnValueChanged;
  for (const auto& handler : handlers) {
    if (handler) handler(value);
  }
}

void Slider::Step(int direction) {
  if (!IsInteractable()) return;
  const float step = WholeNumbers ? 1.0f : (MaxValue - MinValue) * 0.1f;
  SetValue(_value + step * static_cast<float>(direction));
}

void Slider::UpdateVisuals() {
  const float t = NormalizedValue();
  if (FillRect != nullptr) {
    FillRect->Rect.AnchorMin.X = 0.0f;
    FillRect->Rect.AnchorMax.X = t;
  }
  if (HandleRect != nullptr) {
    HandleRect->Rect.AnchorMin.X = t;
    HandleRect->Rect.AnchorMax.X = t;
  }
}

void Slider::FromPointer(Vec2 screen) {
  if (!IsInteractable()) return;
  // The track is the fill's parent when there is one: handles overhang the ends.
  const Node* track = FillRect != nullptr && FillRect->Parent() != nullptr ? FillRect->Parent() : GetNode();
  const RectF rect = track->Layout().Local;
  if (rect.W <= 0.0f) return;
  const Vec2 local = track->ScreenToLocal(screen);
  // A pointer 50 into a 200 wide track gives 0.25, which is 2.5 on a range of 0 to 10. Past the
  // ends it holds the limit.
  const float t = std::clamp((local.X - rect.X) / rect.W, 0.0f, 1.0f);
  SetValue(MinValue + (MaxValue - MinValue) * t);
}

void Slider::OnPointerDown(const PointerEvent& event) {
  Selectable::OnPointerDown(event);
  FromPointer(event.Position);
}

void Slider::OnDrag(const PointerEvent& event) { FromPointer(event.Position); }

void Slider::RemapReferences(const CloneMap& map) {
  Selectable::RemapReferences(map);
  map.Remap(FillRect);
  map.Remap(HandleRect);
}

void Slider::OnEnable() {
  Selectable::OnEnable();
  UpdateVisuals();
}

}  // namespace quenwick::engine
