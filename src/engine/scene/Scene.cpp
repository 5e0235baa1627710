/*
 * Owns the root nodes, calls their behaviours phase by phase, and lays out and draws the tree.
 * FixedUpdate and Update first run queued starts, then walk the active nodes from parent to child;
 * LateUpdate only walks. Destruction has two steps: QueueDestroy records a node, and
 * ProcessDestroyed later detaches and frees it. Layout passes rectangles and transforms down the
 * tree, while BuildDrawList passes down alpha, clip and reduction and collects draw commands.
 */
#include "engine/scene/Scene.h"

#include <algorithm>

#include "engine/app/Time.h"
#include "engine/scene/SceneHooks.h"

namespace quenwick::engine {

Scene::Scene() = default;

void Scene::WakeWithin(double seconds) {
  // Negative requests count as zero, so the stored time never lies before the current clock.
  const double at = Time::UnscaledTimeSinceStart() + std::max(seconds, 0.0);
  // A negative _wakeAt means nobody has asked yet. At clock 10, asks for 5 and then 2 seconds
  // store 15 and then 12; a further ask for 8 changes nothing.
  if (_wakeAt < 0.0 || at < _wakeAt) _wakeAt = at;
}

Scene::~Scene() {
  _tearingDown = true;
  _routines.StopAll();
  // Behaviours may look at the scene while they go; keep it whole until then.
  while (!_roots.empty()) {
    // The root leaves the list before it is freed, so code running during its destruction does not
    // find a half-destroyed node in _roots.
    std::unique_ptr<Node> root = std::move(_roots.back());
    _roots.pop_back();
    root.reset();
  }
}

Node* Scene::CreateRoot(std::string name) {
  _roots.push_back(std::unique_ptr<Node>(new Node(this, nullptr, std::move(name))));
  Node* root = _roots.back().get();
  root->UpdateActiveInHierarchy();
  return root;
}

Node* Scene::Find(std::string_view path) const {
  const std::size_t slash = path.find('/');
  // For "Menu/Panel/Title" this is "Menu", and "Panel/Title" is left for the node's own Find.
  // Without a slash the whole path is the root's name.
  const std::string_view rootName = path.substr(0, slash);
  for (const auto& root : _roots) {
    if (root->Name != rootName || root->IsDestroyed()) continue;
    if (slash == std::string_view::npos) return root.get();
    // Roots may share a name, so a miss below this one moves on to the next.
    if (Node* found = root->Find(path.substr(slash + 1))) return found;
  }
  return nullptr;
}

// Returns the live list, so changes made through it change the tree; a null parent stands for the
// root level.
std::vector<std::unique_ptr<Node>>& Scene::SiblingsOf(Node* parent) {
  return parent == nullptr ? _roots : parent->_children;
}

void Scene::QueueStart(Behaviour* behaviour) { _pendingStart.push_back(behaviour); }

// Keeps the pending list from holding a pointer to a freed behaviour; does nothing if it was not
// queued.
void Scene::ForgetBehaviour(Behaviour* behaviour) { std::erase(_pendingStart, behaviour); }

void Scene::RunPendingStarts() {
  // Starts may add behaviours that want starting too; those wait for the next pass.
  auto pending = std::move(_pendingStart);
  _pendingStart.clear();
  for (Behaviour* behaviour : pending) {
    if (behaviour == nullptr) continue;
    if (behaviour->IsActiveAndEnabled()) {
      behaviour->RunStart();
    } else {
      // Disabled before its first frame: it is queued again when it next enables.
      behaviour->_startQueued = false;
    }
  }
}

namespace {

// Each behaviour is checked right before its call, so one disabled by an earlier call in the same
// pass is skipped.
template <typename Call>
void VisitActive(Node& node, Call call) {
  if (!node.ActiveInHierarchy() || node.IsDestroyed()) return;
  const auto& behaviours = node.Behaviours();
  for (std::size_t i = 0; i < behaviours.size(); ++i) {
    Behaviour* behaviour = behaviours[i].get();
    if (behaviour->IsActiveAndEnabled()) call(*behaviour);
  }
  const auto& children = node.Children();
  for (std::size_t i = 0; i < children.size(); ++i) VisitActive(*children[i], call);
}

}  // namespace

void Scene::FixedUpdate() {
  RunPendingStarts();
  // Indexed because a behaviour may call CreateRoot, which can reallocate _roots; the new root is
  // then reached in this same pass.
  for (std::size_t i = 0; i < _roots.size(); ++i) {
    VisitActive(*_roots[i], [](Behaviour& behaviour) {
      // A behaviour enabled during this pass has not had its start yet and waits for a later one.
      if (behaviour._started) behaviour.FixedUpdate();
    });
  }
}

void Scene::Update() {
  RunPendingStarts();
  for (std::size_t i = 0; i < _roots.size(); ++i) {
    VisitActive(*_roots[i], [](Behaviour& behaviour) {
      if (behaviour._started) behaviour.Update();
    });
  }
}

// Runs no pending starts: a behaviour added during Update gets neither its start nor a LateUpdate
// until a later phase has started it.
void Scene::LateUpdate() {
  for (std::size_t i = 0; i < _roots.size(); ++i) {
    VisitActive(*_roots[i], [](Behaviour& behaviour) {
      if (behaviour._started) behaviour.LateUpdate();
    });
  }
}

int Scene::AddDestroyListener(std::function<void(const Node*)> listener) {
  // Ids start at 1 and are not reused: after 1 and 2, removing 1 and adding another listener gives
  // 3.
  _destroyListeners.emplace_back(++_nextListenerId, std::move(listener));
  return _nextListenerId;
}

void Scene::RemoveDestroyListener(int id) {
  std::erase_if(_destroyListeners, [id](const auto& entry) { return entry.first == id; });
}

void Scene::NotifyDestroyed(const Node& node) {
  for (const auto& child : node.Children()) NotifyDestroyed(*child);
  // This iterates the live list, so a listener must not add or remove listeners while it is being
  // called.
  for (const auto& [id, listener] : _destroyListeners) listener(&node);
}

void Scene::QueueDestroy(Node* node) { _destroyQueue.push_back(node); }

namespace {
bool HasDestroyedAncestor(const Node* node) {
  for (const Node* above = node->Parent(); above != nullptr; above = above->Parent()) {
    if (above->IsDestroyed()) return true;
  }
  return false;
}

// Only gathers the behaviours, parents before children; DestroyNow makes the OnDestroy calls.
void CallOnDestroy(Node& node, std::vector<Behaviour*>& gone) {
  for (const auto& behaviour : node.Behaviours()) gone.push_back(behaviour.get());
  for (const auto& child : node.Children()) CallOnDestroy(*child, gone);
}
}  // namespace

void Scene::ProcessDestroyed() {
  // OnDestroy handlers may queue more nodes, so this repeats until a round adds none.
  while (!_destroyQueue.empty()) {
    auto queue = std::move(_destroyQueue);
    _destroyQueue.clear();
    // An ancestor's removal takes its subtree along: only the topmost ones go.
    std::erase_if(queue, [](Node* node) { return HasDestroyedAncestor(node); });
    // Every node of the round is detached before the first OnDestroy runs.
    std::vector<std::unique_ptr<Node>> doomed;
    for (Node* node : queue) {
      std::unique_ptr<Node> owned = node->Detach();
      if (owned) doomed.push_back(std::move(owned));
    }
    for (auto& node : doomed) DestroyNow(std::move(node));
  }
}

void Scene::DestroyNow(std::unique_ptr<Node> node) {
  if (node->_activeInHierarchy) node->Deactivate();
  // Gathered up front, so the loop below does not walk lists that an OnDestroy handler could
  // change.
  std::vector<Behaviour*> gone;
  CallOnDestroy(*node, gone);
  for (Behaviour* behaviour : gone) {
    ForgetBehaviour(behaviour);
    behaviour->StopAllRoutines();
    // A behaviour that never awoke gets no OnDestroy.
    if (behaviour->_awoken) behaviour->OnDestroy();
  }
  // Listeners come after OnDestroy but before the memory goes, so the pointer they receive can
  // still be read.
  NotifyDestroyed(*node);
  node.reset();
}

void Scene::LayoutNode(Node& node, const RectF& parentLocal, const Affine& parentToScreen) {
  if (!node.ActiveInHierarchy()) return;
  node._layout = ComputeRectLayout(node.Rect, parentLocal, parentToScreen);
  for (const auto& behaviour : node.Behaviours()) {
    if (!behaviour->IsActiveAndEnabled()) continue;
    if (auto* controller = dynamic_cast<LayoutController*>(behaviour.get())) controller->ApplyLayout(node);
  }
  for (const auto& child : node.Children()) LayoutNode(*child, node._layout.Local, node._layout.ToScreen);
}

void Scene::Layout(Vec2 screenSize) {
  _screenSize = screenSize;
  for (const auto& root : _roots) {
    if (!root->ActiveInHierarchy()) continue;
    // Without a RootFrame the root gets the whole screen in pixels; a frame overwrites both
    // values.
    RectF parentRect{0, 0, screenSize.X, screenSize.Y};
    Affine parentToScreen;
    for (const auto& behaviour : root->Behaviours()) {
      if (!behaviour->IsActiveAndEnabled()) continue;
      if (auto* frame = dynamic_cast<RootFrame*>(behaviour.get())) {
        frame->FrameRoot(screenSize, parentRect, parentToScreen);
      }
    }
    LayoutNode(*root, parentRect, parentToScreen);
  }
}

namespace {

// The context is passed by value, so what a node adds reaches its subtree but not its siblings.
void DrawNode(const Node& node, DrawList& list, DrawContext context) {
  if (!node.ActiveInHierarchy() || node.IsDestroyed()) return;
  for (const auto& behaviour : node.Behaviours()) {
    if (!behaviour->IsActiveAndEnabled()) continue;
    // Nested groups multiply: 0.5 inside 0.5 gives 0.25. This loop finishes before any drawing, so
    // the order of behaviours on a node does not matter.
    if (auto* group = dynamic_cast<const AlphaGroup*>(behaviour.get())) context.Alpha *= group->GroupAlpha();
  }
  if (context.Alpha <= 0.0f) return;
  for (const auto& behaviour : node.Behaviours()) {
    if (!behaviour->IsActiveAndEnabled()) continue;
    if (auto* clipper = dynamic_cast<const Clipper*>(behaviour.get())) {
      const RectF clip = clipper->ClipRect();
      // The first clip is taken as it is, because the default rectangle is no real limit to
      // intersect with.
      context.Clip = context.Clipped ? Intersect(context.Clip, clip) : clip;
      context.Clipped = true;
    }
    if (auto* layer = dynamic_cast<const ReducedLayer*>(behaviour.get())) {
      // Reductions do not multiply: a layer of 2 inside one of 4 stays at 4.
      context.Reduction = std::max(context.Reduction, layer->Reduction());
    }
  }
  if (context.Clipped && (context.Clip.W <= 0.0f || context.Clip.H <= 0.0f)) return;
  for (const auto& behaviour : node.Behaviours()) {
    if (!behaviour->IsActiveAndEnabled()) continue;
    auto* drawable = dynamic_cast<const Drawable*>(behaviour.get());
    if (drawable == nullptr) continue;
    // Marks where this drawable's commands begin, so that only those are stamped below.
    const std::size_t first = list.Commands.size();
    drawable->Draw(list, context);
    for (std::size_t i = first; i < list.Commands.size(); ++i) {
      list.Commands[i].Reduction = context.Reduction;
      if (!context.Clipped) continue;
      list.Commands[i].Clipped = true;
      list.Commands[i].Clip = context.Clip;
    }
  }
  for (const auto& child : node.Children()) DrawNode(*child, list, context);
}

}  // namespace

void Scene::BuildDrawList(DrawList& list) const {
  list.Reset();
  for (const auto& root : _roots) DrawNode(*root, list, DrawContext{});
}

}  // namespace quenwick::engine
