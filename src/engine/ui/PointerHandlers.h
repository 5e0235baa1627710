#pragma once

#include "engine/scene/Math.h"

namespace quenwick::engine {

class Node;

struct PointerEvent {
  // In screen pixels.
  Vec2 Position;
  // The node whose graphic was hit (the top one under the pointer).
  Node* Hit = nullptr;
};

// A behaviour receives pointer events by deriving from these. Events go to the
// hit node, or to the nearest node above it that has a handler of that kind.
class PointerEnterHandler {
 public:
  virtual ~PointerEnterHandler() = default;
  virtual void OnPointerEnter(const PointerEvent& event) = 0;
};
class PointerExitHandler {
 public:
  virtual ~PointerExitHandler() = default;
  virtual void OnPointerExit(const PointerEvent& event) = 0;
};
class PointerDownHandler {
 public:
  virtual ~PointerDownHandler() = default;
  virtual void OnPointerDown(const PointerEvent& event) = 0;
};
class PointerUpHandler {
 public:
  virtual ~PointerUpHandler() = default;
  virtual void OnPointerUp(const PointerEvent& event) = 0;
};
// Down and up on the same handler.
class PointerClickHandler {
 public:
  virtual ~PointerClickHandler() = default;
  virtual void OnPointerClick(const PointerEvent& event) = 0;
};
// Moves while held, sent to the handler that took the press.
class DragHandler {
 public:
  virtual ~DragHandler() = default;
  virtual void OnDrag(const PointerEvent& event) = 0;
};

}  // namespace quenwick::engine
