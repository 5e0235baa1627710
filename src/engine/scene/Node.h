#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/scene/Behaviour.h"
#include "engine/scene/RectTransform.h"

namespace quenwick::engine {

class Scene;

// An object of the scene: a name, an active flag, a rectangle in its parent,
// behaviours, and children in sibling order (which is also the draw order:
// later siblings draw over earlier ones). Nodes are owned by their parent, or
// by the scene for roots; they are made with AddChild or Scene::CreateRoot.
class Node {
 public:
  Node(const Node&) = delete;
  Node& operator=(const Node&) = delete;
  ~Node();

  std::string Name;
  RectTransform Rect;

  Scene* GetScene() const { return _scene; }
  Node* Parent() const { return _parent; }
  const std::vector<std::unique_ptr<Node>>& Children() const { return _children; }
  std::size_t ChildCount() const { return _children.size(); }
  Node* Child(std::size_t index) const;

  bool ActiveSelf() const { return _activeSelf; }
  bool ActiveInHierarchy() const { return _activeInHierarchy; }
  // Showing and hiding run OnEnable and OnDisable over the subtree.
  void SetActive(bool active);
  bool IsDestroyed() const { return _destroyed; }

  Node* AddChild(std::string name);
  // Moves the node under another parent (nullptr: a root), as the last child.
  void SetParent(Node* parent);
  std::size_t SiblingIndex() const;
  void SetSiblingIndex(std::size_t index);
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling();

  // Copies this node and its subtree with every behaviour, under `parent`
  // (nullptr: as a root). The copy's behaviours wake as any new behaviour does.
  Node* Clone(Node* parent) const;
  // Goes away at the end of the current phase of the frame (see Scene).
  void Destroy();

  // "A/B/C" below this node, inactive nodes included.
  Node* Find(std::string_view path) const;
  // Names from the root down, joined by "/".
  std::string Path() const;

  template <typename T, typename... Args>
  T* AddBehaviour(Args&&... args) {
    auto behaviour = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = behaviour.get();
    Attach(std::move(behaviour));
    return raw;
  }
  template <typename T>
  T* GetBehaviour() const {
    for (const auto& behaviour : _behaviours) {
      if (auto* found = dynamic_cast<T*>(behaviour.get())) return found;
    }
    return nullptr;
  }
  template <typename T>
  T* GetBehaviourInParent() const {
    for (const Node* node = this; node != nullptr; node = node->_parent) {
      if (auto* found = node->GetBehaviour<T>()) return found;
    }
    return nullptr;
  }
  template <typename T>
  T* GetBehaviourInChildren(bool includeInactive = false) const {
    if (!includeInactive && !_activeInHierarchy) return nullptr;
    if (auto* found = GetBehaviour<T>()) return found;
    for (const auto& child : _children) {
      if (auto* found = child->GetBehaviourInChildren<T>(includeInactive)) return found;
    }
    return nullptr;
  }
  template <typename T>
  void GetBehavioursInChildren(std::vector<T*>& out, bool includeInactive = false) const {
    if (!includeInactive && !_activeInHierarchy) return;
    for (const auto& behaviour : _behaviours) {
      if (auto* found = dynamic_cast<T*>(behaviour.get())) out.push_back(found);
    }
    for (const auto& child : _children) child->GetBehavioursInChildren(out, includeInactive);
  }
  const std::vector<std::unique_ptr<Behaviour>>& Behaviours() const { return _behaviours; }

  // Filled by Scene::Layout.
  const RectLayout& Layout() const { return _layout; }
  // The four corners of the node's rectangle on screen, clockwise from top-left.
  void ScreenCorners(Vec2 (&corners)[4]) const;
  // Whether a screen point falls inside the node's (possibly turned) rectangle.
  bool ContainsScreenPoint(Vec2 point) const;
  // A screen point in the node's own space (pivot at the origin).
  Vec2 ScreenToLocal(Vec2 point) const;

 private:
  friend class Scene;
  Node(Scene* scene, Node* parent, std::string name);

  void Attach(std::unique_ptr<Behaviour> behaviour);
  void UpdateActiveInHierarchy();
  void Activate();
  void Deactivate();
  std::unique_ptr<Node> CloneTree(Node* parent, CloneMap& map) const;
  std::unique_ptr<Node> Detach();

  Scene* _scene;
  Node* _parent;
  std::vector<std::unique_ptr<Node>> _children;
  std::vector<std::unique_ptr<Behaviour>> _behaviours;
  bool _activeSelf = true;
  bool _activeInHierarchy = false;
  bool _destroyed = false;
  RectLayout _layout;
};

}  // namespace quenwick::engine
