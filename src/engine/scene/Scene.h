#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/app/Routine.h"
#include "engine/render/DrawList.h"
#include "engine/scene/Node.h"

namespace quenwick::engine {

// The tree of nodes, the routines of its behaviours, and the order in which
// they are called. Nodes destroyed during a phase go away when that phase ends.
class Scene {
 public:
  Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;
  ~Scene();

  Node* CreateRoot(std::string name);
  const std::vector<std::unique_ptr<Node>>& Roots() const { return _roots; }
  // "Root/Child/..." from the roots, inactive nodes included.
  Node* Find(std::string_view path) const;

  Scheduler& Routines() { return _routines; }

  // Asks for a frame within this many wall seconds even if nothing else
  // happens, for what changes on time by itself without a routine waiting for
  // it (a countdown, an ambient step): an idle loop sleeps until then. The
  // earliest ask counts; a frame that still needs one asks again, since the
  // loop forgets them as each frame starts.
  void WakeWithin(double seconds);
  // Wall time (the loop's unscaled clock) of the earliest ask, or a negative number.
  double WakeAt() const { return _wakeAt; }
  void ForgetWakes() { _wakeAt = -1.0; }

  // Told of every node just before it is freed (so holders of plain pointers can
  // let go); returns an id for RemoveDestroyListener.
  int AddDestroyListener(std::function<void(const Node*)> listener);
  void RemoveDestroyListener(int id);

  // The behaviour phases of one frame, in the loop's order.
  void FixedUpdate();
  void Update();
  void LateUpdate();
  void ProcessDestroyed();

  // Lays every active node out for a screen of this many pixels.
  void Layout(Vec2 screenSize);
  // Again, for the last screen size (after a change a handler needs placed now).
  void Layout() { Layout(_screenSize); }
  Vec2 ScreenSize() const { return _screenSize; }
  // What the visible nodes draw, back to front.
  void BuildDrawList(DrawList& list) const;

 private:
  friend class Node;
  friend class Behaviour;

  static void LayoutNode(Node& node, const RectF& parentLocal, const Affine& parentToScreen);
  void QueueStart(Behaviour* behaviour);
  void ForgetBehaviour(Behaviour* behaviour);
  void RunPendingStarts();
  void QueueDestroy(Node* node);
  void DestroyNow(std::unique_ptr<Node> node);
  std::vector<std::unique_ptr<Node>>& SiblingsOf(Node* parent);

  void NotifyDestroyed(const Node& node);

  std::vector<std::unique_ptr<Node>> _roots;
  std::vector<std::pair<int, std::function<void(const Node*)>>> _destroyListeners;
  int _nextListenerId = 0;
  std::vector<Behaviour*> _pendingStart;
  std::vector<Node*> _destroyQueue;
  Scheduler _routines;
  Vec2 _screenSize{1920, 1080};
  double _wakeAt = -1.0;
  bool _tearingDown = false;
};

}  // namespace quenwick::engine
