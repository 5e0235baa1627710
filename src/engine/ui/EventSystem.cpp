/*
 * Turns pointer positions into enter, exit, down, up, click and drag calls on behaviours in the
 * scene tree. A move hit-tests the roots, updates the hovered chain and then feeds the drag.
 * Presses and releases run a full move first, so hover is current before their own events go out.
 * The press is kept as three separate nodes, because the down, click and drag handlers may sit on
 * different ancestors of the hit. The stored nodes are not owned, and a destroy listener on the
 * scene clears them.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>

#include "engine/scene/SceneHooks.h"
#include "engine/ui/Graphic.h"

namespace quenwick::engine {

namespace {

// Climbs from the node towards the root and stops at the first one with an enabled handler of this
// type, so a press on a child graphic resolves to the control around it.
template <typename Handler>
Node* HandlerNode(Node* node) {
  for (; node != nullptr; node = node->Parent()) {
    for (const auto& behaviour : node->Behaviours()) {
      if (behaviour->IsActiveAndEnabled() && dynamic_cast<Handler*>(behaviour.get()) != nullptr) return node;
    }
  }
  return nullptr;
}

template <typename Handler, typename Call>
void Send(Node* node, Call call) {
  if (node == nullptr) return;
  // A handler may hide or rebuild its node; look at the list as it was.
  std::vector<Behaviour*> behaviours;
  for (const auto& behaviour : node->Behaviours()) behaviours.push_back(behaviour.get());
  for (Behaviour* behaviour : behaviours) {
    // Tested per behaviour inside the loop, because a handler called just before may have disabled
    // this one.
    if (!behaviour->IsActiveAndEnabled()) continue;
    if (auto* handler = dynamic_cast<Handler*>(behaviour)) call(*handler);
  }
}

void CollectHit(Node& node, Vec2 position, Node*& hit) {
  if (!node.ActiveInHierarchy() || node.IsDestroyed()) return;
  // Groups and clippers get a pass of their own before the graphics: a return here drops the node
  // with its whole subtree, whatever order its behaviours were added in.
  for (const auto& behaviour : node.Behaviours()) {
    if (!behaviour->IsActiveAndEnabled()) continue;
    if (auto* group = dynamic_cast<AlphaGroup*>(behaviour.get()); group && !group->BlocksPointer()) return;
    if (auto* clipper = dynamic_cast<Clipper*>(behaviour.get()); clipper && !clipper->ClipRect().Contains(position)) {
      return;
    }
  }
  for (const auto& behaviour : node.Behaviours()) {
    if (!behaviour->IsActiveAndEnabled()) continue;
    auto* graphic = dynamic_cast<Graphic*>(behaviour.get());
    if (graphic != nullptr && graphic->RaycastTarget && graphic->HitTest(position)) hit = &node;
  }
  // Later in draw order is on top, so the last hit found wins.
  for (const auto& child : node.Children()) CollectHit(*child, position, hit);
}

}  // namespace

EventSystem::EventSystem(Scene& scene) : _previous(_current), _scene(scene) {
  _current = this;
  _listener = _scene.AddDestroyListener([this](const Node* node) { Forget(node); });
}

EventSystem::~EventSystem() {
  _scene.RemoveDestroyListener(_listener);
  if (_current == this) _current = _previous;
}

void EventSystem::Forget(const Node* node) {
  std::erase(_hovered, node);
  if (_pressHandler == node) _pressHandler = nullptr;
  if (_pressDown == node) _pressDown = nullptr;
  if (_dragHandler == node) _dragHandler = nullptr;
  if (_selected == node) _selected = nullptr;
  if (FirstSelected == node) FirstSelected = nullptr;
}

Node* EventSystem::HitTest(Vec2 position) const {
  Node* hit = nullptr;
  // The hit carries over from root to root, so a later root covers an earlier one.
  for (const auto& root : _scene.Roots()) CollectHit(*root, position, hit);
  return hit;
}

// The last position stays stored after the pointer leaves, so the flag has to be tested too.
bool EventSystem::IsPointerOverInterface() const { return _pointerKnown && HitTest(_position) != nullptr; }

// Compares the old and new chains from hit node to root and tells only the nodes that differ.
// Going from child B to child C of the same parent A exits B and enters C, while A hears nothing.
void EventSystem::UpdateHover(Node* hit) {
  std::vector<Node*> chain;
  for (Node* node = hit; node != nullptr; node = node->Parent()) chain.push_back(node);
  const PointerEvent event{_position, hit};
  const std::vector<Node*> old = _hovered;
  // Stored before any handler runs, so an update started from a handler compares against the new
  // chain.
  _hovered = chain;
  for (Node* node : old) {
    if (std::find(chain.begin(), chain.end(), node) == chain.end()) {
      Send<PointerExitHandler>(node, [&](PointerExitHandler& h) { h.OnPointerExit(event); });
    }
  }
  // Outermost first, as the pointer crosses the outer edge before the inner one.
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
    if (std::find(old.begin(), old.end(), *it) == old.end()) {
      Send<PointerEnterHandler>(*it, [&](PointerEnterHandler& h) { h.OnPointerEnter(event); });
    }
  }
}

void EventSystem::PointerMove(Vec2 position) {
  _position = position;
  _pointerKnown = true;
  Node* hit = HitTest(position);
  UpdateHover(hit);
  // The drag stays with the node that took the press even when the pointer has moved off it; only
  // the event's Hit follows the pointer.
  if (_dragHandler != nullptr) {
    const PointerEvent event{position, hit};
    Send<DragHandler>(_dragHandler, [&](DragHandler& h) { h.OnDrag(event); });
  }
}

void EventSystem::PointerDown(Vec2 position) {
  PointerMove(position);
  // Tested again because handlers run by the move may have changed what lies under the pointer.
  Node* hit = HitTest(position);
  const PointerEvent event{position, hit};
  _pressDown = HandlerNode<PointerDownHandler>(hit);
  _pressHandler = HandlerNode<PointerClickHandler>(hit);
  _dragHandler = HandlerNode<DragHandler>(hit);
  Send<PointerDownHandler>(_pressDown, [&](PointerDownHandler& h) { h.OnPointerDown(event); });
}

void EventSystem::PointerUp(Vec2 position) {
  // The drag handler is still set here, so it gets one last OnDrag at the release position.
  PointerMove(position);
  Node* hit = HitTest(position);
  const PointerEvent event{position, hit};
  // Copied and cleared before any call, so handlers already see the press as over.
  Node* down = _pressDown;
  Node* pressed = _pressHandler;
  _pressDown = nullptr;
  _pressHandler = nullptr;
  _dragHandler = nullptr;
  Send<PointerUpHandler>(down, [&](PointerUpHandler& h) { h.OnPointerUp(event); });
  // The release may land on a different child than the press, as long as both resolve to the same
  // click handler.
  if (pressed != nullptr && pressed == HandlerNode<PointerClickHandler>(hit)) {
    Send<PointerClickHandler>(pressed, [&](PointerClickHandler& h) { h.OnPointerClick(event); });
  }
}

void EventSystem::PointerLeave() {
  _pointerKnown = false;
  // An empty chain exits everything hovered. The press nodes are kept, so a drag goes on if the
  // pointer comes back.
  UpdateHover(nullptr);
}

}  // namespace quenwick::engine
