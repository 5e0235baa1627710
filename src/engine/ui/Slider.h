#pragma once

#include <functional>
#include <vector>

#include "engine/ui/Selectable.h"

namespace quenwick::engine {

class Node;

// A value between MinValue and MaxValue set by pressing or dragging along the
// slider (left to right). The fill stretches from the left to the value; the
// handle sits at it. Both are positioned through their anchors.
class Slider : public Cloneable<Slider, Selectable>, public DragHandler {
 public:
  Node* FillRect = nullptr;
  Node* HandleRect = nullptr;
  float MinValue = 0.0f;
  float MaxValue = 1.0f;
  bool WholeNumbers = false;
  std::vector<std::function<void(float)>> OnValueChanged;

  float Value() const { return _value; }
  void SetValue(float value);
  void SetValueWithoutNotify(float value);
  float NormalizedValue() const;
  // A step of the pad or the arrow keys: one whole number, or a tenth of the range.
  void Step(int direction);

  void OnPointerDown(const PointerEvent& event) override;
  void OnDrag(const PointerEvent& event) override;
  void RemapReferences(const CloneMap& map) override;

 protected:
  void OnEnable() override;

 private:
  void Set(float value, bool notify);
  void FromPointer(Vec2 screen);
  void UpdateVisuals();
  float _value = 0.0f;
};

}  // namespace quenwick::engine
