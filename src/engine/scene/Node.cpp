/*
 * Keeps the tree of nodes: who owns whom, which nodes are active, and how copies are made. A node
 * is active in the hierarchy when its own flag is set, it is not destroyed and its parent, if it
 * has one, is active. UpdateActiveInHierarchy compares that with the cached flag and acts only on
 * a change, which Activate and Deactivate pass on to behaviours and children.
 */
#include "engine/scene/Node.h"

#include <spdlog/spdlog.h>

#include <algorithm>

#include "engine/scene/Scene.h"

namespace quenwick::engine {

Node::Node(Scene* scene, Node* parent, std::string name) : Name(std::move(name)), _scene(scene), _parent(parent) {}

Node::~Node() = default;

Node* Node::Child(std::size_t index) const { return index < _children.size() ? _children[index].get() : nullptr; }

Node* Node::AddChild(std::string name) {
  _children.push_back(std::unique_ptr<Node>(new Node(_scene, this, std::move(name))));
  Node* child = _children.back().get();
  child->UpdateActiveInHierarchy();
  return child;
}

void Node::Attach(std::unique_ptr<Behaviour> behaviour) {
  Behaviour* raw = behaviour.get();
  raw->_node = this;
  _behaviours.push_back(std::move(behaviour));
  // On an inactive node the behaviour just waits for Activate. RunAwake may switch the node off,
  // hence the second test before enabling.
  if (_activeInHierarchy && !_destroyed) {
    raw->RunAwake();
    if (_activeInHierarchy) raw->RunEnable();
  }
}

void Node::SetActive(bool active) {
  if (_activeSelf == active) return;
  _activeSelf = active;
  UpdateActiveInHierarchy();
}

void Node::UpdateActiveInHierarchy() {
  const bool shouldBe = _activeSelf && !_destroyed && (_parent == nullptr || _parent->_activeInHierarchy);
  if (shouldBe == _activeInHierarchy) return;
  if (shouldBe) {
    Activate();
  } else {
    Deactivate();
  }
}

// Parents wake before their children, so a screen's behaviour may rely on its
// panel being set up when the widgets below it enable.
void Node::Activate() {
  // Set before the callbacks so that children see an active parent. Each loop tests the flag again
  // because a callback may deactivate the node, and goes by index because one may add to the
  // vectors.
  _activeInHierarchy = true;
  for (std::size_t i = 0; i < _behaviours.size() && _activeInHierarchy; ++i) _behaviours[i]->RunAwake();
  for (std::size_t i = 0; i < _behaviours.size() && _activeInHierarchy; ++i) _behaviours[i]->RunEnable();
  for (std::size_t i = 0; i < _children.size() && _activeInHierarchy; ++i) {
    _children[i]->UpdateActiveInHierarchy();
  }
}

void Node::Deactivate() {
  // Cleared first, since the children read this flag to work out their own state.
  _activeInHierarchy = false;
  for (std::size_t i = 0; i < _behaviours.size(); ++i) {
    _behaviours[i]->RunDisable();
    _behaviours[i]->StopAllRoutines();
  }
  for (std::size_t i = 0; i < _children.size(); ++i) _children[i]->UpdateActiveInHierarchy();
}

std::unique_ptr<Node> Node::Detach() {
  auto& siblings = _scene->SiblingsOf(_parent);
  auto found = std::find_if(siblings.begin(), siblings.end(),
                            [this](const std::unique_ptr<Node>& node) { return node.get() == this; });
  if (found == siblings.end()) return nullptr;
  std::unique_ptr<Node> self = std::move(*found);
  siblings.erase(found);
  return self;
}

void Node::SetParent(Node* parent) {
  if (parent == _parent) return;
  for (Node* above = parent; above != nullptr; above = above->_parent) {
    if (above == this) {
      spdlog::error("node \"{}\" cannot move under its own child \"{}\"", Name, parent->Name);
      return;
    }
  }
  // Detach looks in the list of the old _parent, so it must run before _parent changes.
  std::unique_ptr<Node> self = Detach();
  if (!self) return;
  _parent = parent;
  _scene->SiblingsOf(parent).push_back(std::move(self));
  UpdateActiveInHierarchy();
}

std::size_t Node::SiblingIndex() const {
  const auto& siblings = _scene->SiblingsOf(_parent);
  for (std::size_t i = 0; i < siblings.size(); ++i) {
    if (siblings[i].get() == this) return i;
  }
  return 0;
}

void Node::SetSiblingIndex(std::size_t index) {
  auto& siblings = _scene->SiblingsOf(_parent);
  const std::size_t from = SiblingIndex();
  if (siblings.empty()) return;
  // The index is the final position, clamped to the last: moving A to 2 in A, B, C, D erases to B,
  // C, D and inserts to B, C, A, D.
  index = std::min(index, siblings.size() - 1);
  if (from == index) return;
  std::unique_ptr<Node> self = std::move(siblings[from]);
  siblings.erase(siblings.begin() + static_cast<std::ptrdiff_t>(from));
  siblings.insert(siblings.begin() + static_cast<std::ptrdiff_t>(index), std::move(self));
}

void Node::SetAsLastSibling() {
  const auto& siblings = _scene->SiblingsOf(_parent);
  if (!siblings.empty()) SetSiblingIndex(siblings.size() - 1);
}

// Builds the copy without activating it, as its _activeInHierarchy stays false, and records each
// old-to-new pair in the map for the remapping done by Clone.
std::unique_ptr<Node> Node::CloneTree(Node* parent, CloneMap& map) const {
  auto copy = std::unique_ptr<Node>(new Node(_scene, parent, Name));
  copy->Rect = Rect;
  copy->_activeSelf = _activeSelf;
  copy->_layout = _layout;
  map.Nodes[this] = copy.get();
  for (const auto& behaviour : _behaviours) {
    std::unique_ptr<Behaviour> cloned = behaviour->CloneBehaviour();
    if (!cloned) {
      spdlog::error("a behaviour of node \"{}\" cannot be cloned and was left out", Path());
      continue;
    }
    cloned->_node = copy.get();
    map.Behaviours[behaviour.get()] = cloned.get();
    copy->_behaviours.push_back(std::move(cloned));
  }
  for (const auto& child : _children) copy->_children.push_back(child->CloneTree(copy.get(), map));
  return copy;
}

namespace {
void RemapTree(Node& node, const CloneMap& map) {
  for (const auto& behaviour : node.Behaviours()) behaviour->RemapReferences(map);
  for (const auto& child : node.Children()) RemapTree(*child, map);
}
}  // namespace

Node* Node::Clone(Node* parent) const {
  CloneMap map;
  std::unique_ptr<Node> copy = CloneTree(parent, map);
  // Runs only after the whole subtree is copied, because a behaviour may refer to a node or
  // behaviour that is cloned later than itself.
  RemapTree(*copy, map);
  Node* raw = copy.get();
  // Linking the finished copy last also lets a node be cloned under itself without the copy being
  // copied again.
  _scene->SiblingsOf(parent).push_back(std::move(copy));
  raw->UpdateActiveInHierarchy();
  return raw;
}

void Node::Destroy() {
  if (_destroyed) return;
  _destroyed = true;
  _scene->QueueDestroy(this);
}

Node* Node::Find(std::string_view path) const {
  const Node* node = this;
  while (!path.empty() && node != nullptr) {
    const std::size_t slash = path.find('/');
    const std::string_view name = path.substr(0, slash);
    const Node* next = nullptr;
    // The first live child with the name wins, and there is no going back to a later namesake if
    // the rest of the path fails below it.
    for (const auto& child : node->_children) {
      if (child->Name == name && !child->_destroyed) {
        next = child.get();
        break;
      }
    }
    node = next;
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  return const_cast<Node*>(node);
}

std::string Node::Path() const { return _parent == nullptr ? Name : _parent->Path() + "/" + Name; }

void Node::ScreenCorners(Vec2 (&corners)[4]) const {
  const RectF& r = _layout.Local;
  corners[0] = _layout.ToScreen.Apply({r.X, r.Y});
  corners[1] = _layout.ToScreen.Apply({r.X + r.W, r.Y});
  corners[2] = _layout.ToScreen.Apply({r.X + r.W, r.Y + r.H});
  corners[3] = _layout.ToScreen.Apply({r.X, r.Y + r.H});
}

Vec2 Node::ScreenToLocal(Vec2 point) const { return _layout.ToScreen.Inverse().Apply(point); }

bool Node::ContainsScreenPoint(Vec2 point) const {
  // Inverse gives identity for a flat map, which would test the raw screen point against Local;
  // this limit is wider than the one in Inverse, so that case ends here.
  if (std::fabs(_layout.ToScreen.Determinant()) < 1e-9f) return false;
  return _layout.Local.Contains(ScreenToLocal(point));
}

}  // namespace quenwick::engine
