#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/anim/AnimatorController.h"
#include "engine/render/Picture.h"
#include "engine/scene/Behaviour.h"

namespace quenwick::engine {

// A behaviour that answers clip events its animator's registry does not:
// return true when the event was for it.
class AnimationEventReceiver {
 public:
  virtual ~AnimationEventReceiver() = default;
  virtual bool ReceiveAnimationEvent(const AnimationEvent& event) = 0;
};

// Runs one controller's state machine over a target. Each update advances the
// current state's clip by the frame's time, calls the clip's events that the
// advance passed (each once per play, in time order, however long the frame),
// follows exit-time transitions inside the frame with the time left over, and
// writes the pose at the end. Transitions cut over at once; nothing blends.
//
// On a node it advances after the frame's updates by the scaled frame time,
// poses the node and the nodes below it, and calls events on the registered
// operations or else on the node's AnimationEventReceiver behaviours. Hiding
// the node rewinds it to its default state when shown again (unless
// KeepStateOnDisable); switching the animator itself off only pauses it.
class Animator : public Cloneable<Animator> {
 public:
  using Operation = std::function<void(const AnimationEvent&)>;

  explicit Animator(std::shared_ptr<const AnimatorController> controller = nullptr);
  // A clone keeps the controller, state and parameters; operations belong to
  // the behaviours that registered them, so the copy's behaviours register anew.
  Animator(const Animator& other);

  bool KeepStateOnDisable = false;
  // Seconds between two poses for ambient motion that needs no more (1/30:
  // thirty a second); 0 poses every frame. Time is never lost: a step
  // advances by all the time since the last one.
  double AmbientStep = 0.0;
  // How sprite-frame keys find their pictures; unset, the resources' pictures by name.
  static inline std::function<Sprite(const std::string&)> SpriteLookup;

  void SetController(std::shared_ptr<const AnimatorController> controller);
  const std::shared_ptr<const AnimatorController>& Controller() const { return _controller; }
  // Not owned; null poses the animator's node (or nothing without one).
  void SetTarget(AnimationTarget* target) { _target = target; }

  // The named operations that clip events call.
  void RegisterOperation(const std::string& function, std::function<void()> operation);
  void RegisterOperation(const std::string& function, Operation operation);
  void UnregisterOperation(const std::string& function);

  void SetTrigger(std::string_view name);
  void ResetTrigger(std::string_view name);
  void SetBool(std::string_view name, bool value);
  bool GetBool(std::string_view name) const;
  bool IsTriggerSet(std::string_view name) const;

  // Starts a state at a point of its clip (0 = start, 1 = end); events from
  // that point on fire, those before it do not.
  void Play(std::string_view state, double normalizedTime = 0.0);
  // Back to the default state with every parameter at its default.
  void Rebind();

  // Moves the machine on by this much time (seconds). A disabled animator
  // (SetEnabled(false)) holds its pose and state.
  void Advance(double deltaTime);

  // Whether the machine still changes by itself as time passes: a clip yet
  // to end, a loop that moves or fires events, a transition waiting on time.
  // A settled one stays as it is until a parameter or play changes it.
  bool Moving() const;

  const std::string& CurrentState() const { return _state; }
  bool IsInState(std::string_view name) const { return _state == name; }
  // Played time over clip length: 1 at the end of a one-shot clip, and
  // counting on past 1 through the loops of a looping one.
  double NormalizedTime() const;

 private:
  double _ambientPending = 0.0;
  static constexpr int MAX_TRANSITIONS_PER_UPDATE = 16;

  void LateUpdate() override;
  void OnEnable() override;
  void OnDisable() override;
  AnimationTarget* PoseTarget();

  void Enter(const std::string& state, double time);
  const AnimationClip* CurrentClip() const;
  double StateSpeed() const;
  bool ConditionsHold(const AnimatorTransition& transition) const;
  void Take(const AnimatorTransition& transition, double time);
  // A transition whose conditions hold now (without exit time, or with one already passed).
  const AnimatorTransition* ReadyTransition() const;
  // The earliest exit-time transition reached in (from, to]; its clip time in `at`.
  const AnimatorTransition* ExitCrossing(double from, double to, double& at) const;
  // Fires the events in the window; false when an event replaced the play.
  bool FireEvents(double from, double to);
  void CallEvent(const AnimationEvent& event);
  void WritePose();

  std::shared_ptr<const AnimatorController> _controller;
  AnimationTarget* _target = nullptr;
  std::map<std::string, Operation, std::less<>> _operations;
  std::map<std::string, bool, std::less<>> _bools;
  std::map<std::string, bool, std::less<>> _triggers;
  std::unique_ptr<AnimationTarget> _nodeTarget;
  bool _rewindOnEnable = false;

  std::string _state;
  double _time = 0.0;         // seconds into the play, unwrapped
  bool _atPlayStart = false;  // events at the start time are still due
  uint64_t _play = 0;         // changes whenever a new play starts
};

}  // namespace quenwick::engine
