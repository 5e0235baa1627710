#pragma once

#include "engine/input/InputAction.h"
#include "engine/scene/Scene.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Selectable.h"

namespace quenwick::engine {

enum class MoveDirection { Up, Down, Left, Right };

// The pad and keyboard side of the event system: the current control (the
// event system's selection) shown highlighted, the first-selected one, moves
// along each control's navigation, and Submit using the current control
// (a button clicks). With explicit navigation a move goes to the neighbour set
// for that direction, or nowhere; with automatic navigation to the nearest
// usable control that lies that way on screen.
class Selection {
 public:
  Selection(Scene& scene, EventSystem& events);
  Selection(const Selection&) = delete;
  Selection& operator=(const Selection&) = delete;
  ~Selection();

  Node* Current() const { return _events.Selected(); }
  Selectable* CurrentSelectable() const;
  // Null clears the selection.
  void Select(Node* node);
  Node* FirstSelected() const { return _events.FirstSelected; }
  void SetFirstSelected(Node* node) { _events.FirstSelected = node; }

  // Where a move from `from` would go, or null.
  static Selectable* Neighbour(const Selectable& from, MoveDirection direction);
  // Moves the selection one step; false when there is nowhere to go. With
  // nothing selected the first-selected control (or else the first usable
  // one) is taken instead of moving.
  bool Move(MoveDirection direction);
  // Picks the direction of a stick or key vector: sideways wins on a diagonal.
  bool Move(InputVector vector);
  // Submits to the current control when it is usable; false otherwise.
  bool Submit();

  // Once a frame: one step each time Navigate fires with a push, and Submit
  // when it fires. Keeps the highlight on whatever is selected, however it
  // was selected.
  void Process(const InputAction* navigate, const InputAction* submit);

 private:
  void SyncHighlight();
  static bool Usable(const Selectable* selectable);

  EventSystem& _events;
  Scene& _scene;
  int _listener;
  Selectable* _highlighted = nullptr;
  bool _moveLatched = false;  // one step per push of the stick
};

}  // namespace quenwick::engine
