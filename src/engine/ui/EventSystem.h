#pragma once

#include <vector>

#include "engine/scene/Scene.h"
#include "engine/ui/PointerHandlers.h"

namespace quenwick::engine {

class Graphic;

// Routes the pointer to the scene's widgets: the top graphic under it (in
// reverse draw order) is hit; enter and exit follow the hit node and its
// ancestors; a click is a press and a release on the same handler. Also keeps
// the selected control, for pad and keyboard navigation.
class EventSystem {
 public:
  explicit EventSystem(Scene& scene);
  EventSystem(const EventSystem&) = delete;
  EventSystem& operator=(const EventSystem&) = delete;
  ~EventSystem();

  // The one the game's widgets and screens talk to (the last one made).
  static EventSystem* Current() { return _current; }

  // Pointer positions in screen pixels, as the window reports them.
  void PointerMove(Vec2 position);
  void PointerDown(Vec2 position);
  void PointerUp(Vec2 position);
  // The pointer left the window: everything hovered is exited.
  void PointerLeave();

  // The node of the top graphic under a point, or nullptr.
  Node* HitTest(Vec2 position) const;
  // Whether the pointer is over any widget that catches pointers.
  bool IsPointerOverInterface() const;
  Vec2 PointerPosition() const { return _position; }

  Node* Selected() const { return _selected; }
  void SetSelected(Node* node) { _selected = node; }
  Node* FirstSelected = nullptr;

 private:
  void Forget(const Node* node);
  void UpdateHover(Node* hit);

  static inline EventSystem* _current = nullptr;
  EventSystem* _previous;
  Scene& _scene;
  int _listener;
  Vec2 _position{-1, -1};
  bool _pointerKnown = false;
  std::vector<Node*> _hovered;
  Node* _pressHandler = nullptr;  // the node whose click handler took the press
  Node* _pressDown = nullptr;     // the node whose down handler took the press
  Node* _dragHandler = nullptr;
  Node* _selected = nullptr;
};

}  // namespace quenwick::engine
