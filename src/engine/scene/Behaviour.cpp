/*
 * Turns changes of state into lifecycle callbacks, using flags to keep their order. RunEnable does
 * nothing before RunAwake, RunDisable needs an earlier enable, and the first enable queues Start
 * with the scene. Each flag is set before its callback, so a nested call does not repeat it.
 */
#include "engine/scene/Behaviour.h"

#include <algorithm>

#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

namespace quenwick::engine {

void CloneMap::Remap(Node*& node) const {
  if (node == nullptr) return;
  auto found = Nodes.find(node);
  if (found != Nodes.end()) node = found->second;
}

Scene* Behaviour::GetScene() const { return _node != nullptr ? _node->GetScene() : nullptr; }

bool Behaviour::IsActiveAndEnabled() const {
  return _enabled && _node != nullptr && _node->ActiveInHierarchy() && !_node->IsDestroyed();
}

void Behaviour::SetEnabled(bool enabled) {
  if (_enabled == enabled) return;
  _enabled = enabled;
  if (_node == nullptr || !_node->ActiveInHierarchy()) return;
  if (enabled) {
    RunEnable();
  } else {
    RunDisable();
  }
}

RoutineHandle Behaviour::StartRoutine(Routine routine) {
  Scene* scene = GetScene();
  // A hidden behaviour cannot run routines: they would stop at once anyway.
  if (scene == nullptr || _node == nullptr || !_node->ActiveInHierarchy()) return {};
  // Finished handles are dropped here, so the list does not grow with every routine started.
  std::erase_if(_routines, [](const RoutineHandle& handle) { return !handle.Running(); });
  RoutineHandle handle = scene->Routines().Start(std::move(routine));
  if (handle.Running()) _routines.push_back(handle);
  return handle;
}

void Behaviour::StopAllRoutines() {
  // Moved to a local first, so a change to _routines during the stops cannot upset the loop.
  auto routines = std::move(_routines);
  _routines.clear();
  for (auto& routine : routines) routine.Stop();
}

void Behaviour::RunAwake() {
  if (_awoken) return;
  _awoken = true;
  Awake();
}

void Behaviour::RunEnable() {
  if (!_awoken || _enableCalled || !_enabled) return;
  _enableCalled = true;
  OnEnable();
  // Hiding and showing the node before Start has run does not queue it twice.
  if (!_started && !_startQueued && _node != nullptr) {
    _startQueued = true;
    _node->GetScene()->QueueStart(this);
  }
}

void Behaviour::RunDisable() {
  if (!_enableCalled) return;
  _enableCalled = false;
  OnDisable();
}

void Behaviour::RunStart() {
  _startQueued = false;
  if (_started) return;
  _started = true;
  Start();
}

}  // namespace quenwick::engine
