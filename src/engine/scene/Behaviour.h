#pragma once

#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/app/Routine.h"

namespace quenwick::engine {

class Node;
class Scene;
class Behaviour;

// Old-to-new pointers of one clone, so a cloned behaviour that pointed into its
// template (a card's picture, its text) points into the copy instead.
struct CloneMap {
  std::unordered_map<const Node*, Node*> Nodes;
  std::unordered_map<const Behaviour*, Behaviour*> Behaviours;

  void Remap(Node*& node) const;
  // Pointers outside the cloned tree stay as they are.
  template <typename T>
  void Remap(T*& behaviour) const {
    if (behaviour == nullptr) return;
    auto found = Behaviours.find(behaviour);
    if (found != Behaviours.end()) behaviour = dynamic_cast<T*>(found->second);
  }
};

// A piece of behaviour attached to a node. The lifecycle:
// - Awake: once, when the node is first active in the hierarchy (at creation
//   if it already is);
// - OnEnable / OnDisable: each time it becomes active and enabled, and stops being;
// - Start: once, before its first FixedUpdate or Update;
// - Update every frame, FixedUpdate every fixed step, LateUpdate after the
//   frame's routines, while active and enabled;
// - OnDestroy: when the node goes away, if it was ever awake.
// Routines started through StartRoutine stop when the node is hidden or destroyed.
class Behaviour {
 public:
  Behaviour() = default;
  // A copy belongs to no node and has been through none of its lifecycle.
  Behaviour(const Behaviour& other) : _enabled(other._enabled) {}
  Behaviour& operator=(const Behaviour&) = delete;
  virtual ~Behaviour() = default;

  Node* GetNode() const { return _node; }
  Scene* GetScene() const;
  bool Enabled() const { return _enabled; }
  void SetEnabled(bool enabled);
  bool IsActiveAndEnabled() const;

  RoutineHandle StartRoutine(Routine routine);
  void StopAllRoutines();

  // The copy used when a template is cloned; see Cloneable.
  virtual std::unique_ptr<Behaviour> CloneBehaviour() const { return nullptr; }
  virtual void RemapReferences(const CloneMap&) {}

 protected:
  virtual void Awake() {}
  virtual void Start() {}
  virtual void OnEnable() {}
  virtual void OnDisable() {}
  virtual void Update() {}
  virtual void FixedUpdate() {}
  virtual void LateUpdate() {}
  virtual void OnDestroy() {}

 private:
  friend class Node;
  friend class Scene;

  void RunAwake();
  void RunEnable();
  void RunDisable();
  void RunStart();

  Node* _node = nullptr;
  bool _enabled = true;
  bool _awoken = false;
  bool _started = false;
  bool _enableCalled = false;
  bool _startQueued = false;
  std::vector<RoutineHandle> _routines;
};

// Gives a behaviour its clone by copy construction: `class Card : public Cloneable<Card>`.
template <typename Derived, typename Base = Behaviour>
class Cloneable : public Base {
 public:
  using Base::Base;
  std::unique_ptr<Behaviour> CloneBehaviour() const override {
    return std::make_unique<Derived>(static_cast<const Derived&>(*this));
  }
};

}  // namespace quenwick::engine
