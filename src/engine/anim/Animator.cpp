#include "engine/anim/Animator.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <cmath>

#include "engine/anim/NodeAnimationTarget.h"
#include "engine/app/Time.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

namespace quenwick::engine {

Animator::Animator(std::shared_ptr<const AnimatorController> controller) { SetController(std::move(controller)); }

Animator::Animator(const Animator& other)
    : Cloneable<Animator>(other),
      KeepStateOnDisable(other.KeepStateOnDisable),
      AmbientStep(other.AmbientStep),
      _controller(other._controller),
      _bools(other._bools),
      _triggers(other._triggers),
      _state(other._state),
      _time(other._time),
      _atPlayStart(other._atPlayStart) {}

void Animator::LateUpdate() {
  if (!(AmbientStep > 0.0)) {
    Advance(Time::DeltaTime());
  } else {
    // The slack absorbs a clock that advances by exact sixtieths.
    _ambientPending += Time::DeltaTime();
    if (_ambientPending + 1e-9 >= AmbientStep) {
      Advance(_ambientPending);
      _ambientPending = 0.0;
    }
  }
  // An idle loop sleeps until the next pose is due; with time standing still none is.
  Scene* scene = GetScene();
  const double scale = Time::TimeScale();
  if (scene == nullptr || !(scale > 0.0) || !Moving()) return;
  scene->WakeWithin(AmbientStep > 0.0 ? std::max(AmbientStep - _ambientPending, 0.0) / scale : 0.0);
}

bool Animator::Moving() const {
  if (!Enabled() || _controller == nullptr || _state.empty()) return false;
  if (ReadyTransition() != nullptr) return true;
  const AnimationClip* clip = CurrentClip();
  if (clip == nullptr || !(StateSpeed() > 0.0)) return false;
  // A one-shot clip stops at its end, and no exit time lies beyond it.
  if (!clip->Loop) return _time < clip->Length;
  if (!clip->Still()) return true;
  return std::any_of(_controller->Transitions().begin(), _controller->Transitions().end(),
                     [this](const AnimatorTransition& transition) {
                       return transition.From == _state && transition.ExitTime.has_value();
                     });
}

void Animator::OnEnable() {
  if (_rewindOnEnable) Rebind();
  _rewindOnEnable = false;
}

void Animator::OnDisable() {
  // Hidden with its node (rather than switched off itself): start afresh when shown.
  if (!KeepStateOnDisable && GetNode() != nullptr && !GetNode()->ActiveInHierarchy()) _rewindOnEnable = true;
}

AnimationTarget* Animator::PoseTarget() {
  if (_target != nullptr) return _target;
  if (GetNode() == nullptr) return nullptr;
  if (_nodeTarget == nullptr) _nodeTarget = std::make_unique<NodeAnimationTarget>(*GetNode());
  return _nodeTarget.get();
}

void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
  _controller = std::move(controller);
  Rebind();
}

void Animator::RegisterOperation(const std::string& function, std::function<void()> operation) {
  _operations[function] = [operation = std::move(operation)](const AnimationEvent&) { operation(); };
}

void Animator::RegisterOperation(const std::string& function, Operation operation) {
  _operations[function] = std::move(operation);
}

void Animator::UnregisterOperation(const std::string& function) { _operations.erase(function); }

void Animator::SetTrigger(std::string_view name) {
  auto it = _triggers.find(name);
  if (it == _triggers.end()) {
    spdlog::warn("animator has no trigger \"{}\"", name);
    return;
  }
  it->second = true;
}

void Animator::ResetTrigger(std::string_view name) {
  auto it = _triggers.find(name);
  if (it != _triggers.end()) it->second = false;
}

void Animator::SetBool(std::string_view name, bool value) {
  auto it = _bools.find(name);
  if (it == _bools.end()) {
    spdlog::warn("animator has no bool \"{}\"", name);
    return;
  }
  it->second = value;
}

bool Animator::GetBool(std::string_view name) const {
  auto it = _bools.find(name);
  return it != _bools.end() && it->second;
}

bool Animator::IsTriggerSet(std::string_view name) const {
  auto it = _triggers.find(name);
  return it != _triggers.end() && it->second;
}

void Animator::Play(std::string_view state, double normalizedTime) {
  if (_controller == nullptr || _controller->FindState(state) == nullptr) {
    spdlog::warn("animator has no state \"{}\"", state);
    return;
  }
  std::string name(state);
  const AnimationClip* clip = _controller->FindClip(_controller->FindState(state)->Clip);
  double length = clip == nullptr ? 0.0 : clip->Length;
  Enter(name, std::max(0.0, normalizedTime) * length);
}

void Animator::Rebind() {
  _bools.clear();
  _triggers.clear();
  _state.clear();
  if (_controller == nullptr) return;
  for (const auto& parameter : _controller->Parameters()) {
    if (parameter.Type == AnimatorParameterType::Bool) {
      _bools[parameter.Name] = parameter.Default;
    } else {
      _triggers[parameter.Name] = false;
    }
  }
  if (!_controller->DefaultState().empty()) Enter(_controller->DefaultState(), 0.0);
}

void Animator::Enter(const std::string& state, double time) {
  _state = state;
  _time = time;
  _atPlayStart = true;
  ++_play;
}

const AnimationClip* Animator::CurrentClip() const {
  if (_controller == nullptr) return nullptr;
  const AnimatorState* state = _controller->FindState(_state);
  return state == nullptr ? nullptr : _controller->FindClip(state->Clip);
}

double Animator::StateSpeed() const {
  const AnimatorState* state = _controller == nullptr ? nullptr : _controller->FindState(_state);
  return state == nullptr ? 1.0 : std::max(0.0, state->Speed);
}

double Animator::NormalizedTime() const {
  const AnimationClip* clip = CurrentClip();
  if (clip == nullptr || clip->Length <= 0.0) return 1.0;
  return _time / clip->Length;
}

bool Animator::ConditionsHold(const AnimatorTransition& transition) const {
  for (const auto& condition : transition.Conditions) {
    if (auto b = _bools.find(condition.Parameter); b != _bools.end()) {
      if (b->second != condition.Value) return false;
    } else if (!IsTriggerSet(condition.Parameter)) {
      return false;
    }
  }
  return true;
}

void Animator::Take(const AnimatorTransition& transition, double time) {
  for (const auto& condition : transition.Conditions) ResetTrigger(condition.Parameter);
  Enter(transition.To, time);
}

const AnimatorTransition* Animator::ReadyTransition() const {
  const AnimationClip* clip = CurrentClip();
  bool looping = clip != nullptr && clip->Loop && clip->Length > 0.0;
  // Transitions from any state are looked at first, then the current state's.
  for (int pass = 0; pass < 2; ++pass) {
    for (const auto& transition : _controller->Transitions()) {
      bool fromAny = transition.From == "*";
      if (fromAny != (pass == 0)) continue;
      if (!fromAny && transition.From != _state) continue;
      if (fromAny && transition.To == _state) continue;  // would restart itself every frame
      if (transition.ExitTime && (looping || NormalizedTime() < *transition.ExitTime)) continue;
      if (transition.Conditions.empty() && !transition.ExitTime) continue;
      if (ConditionsHold(transition)) return &transition;
    }
  }
  return nullptr;
}

const AnimatorTransition* Animator::ExitCrossing(double from, double to, double& at) const {
  const AnimationClip* clip = CurrentClip();
  double length = clip == nullptr ? 0.0 : clip->Length;
  const AnimatorTransition* best = nullptr;
  for (const auto& transition : _controller->Transitions()) {
    if (transition.From != _state || !transition.ExitTime || !ConditionsHold(transition)) continue;
    double exit = *transition.ExitTime * length;
    // In a looping clip an exit time below 1 comes round again every cycle:
    // take the first such point not yet passed.
    if (clip != nullptr && clip->Loop && length > 0.0 && *transition.ExitTime < 1.0) {
      double cycles = std::max(0.0, std::ceil((from - exit) / length));
      exit += cycles * length;
      if (exit <= from && !_atPlayStart) exit += length;
    }
    bool reached = (exit > from || (_atPlayStart && exit >= from)) && exit <= to;
    if (reached && (best == nullptr || exit < at)) {
      best = &transition;
      at = std::max(exit, from);
    }
  }
  return best;
}

bool Animator::FireEvents(double from, double to) {
  const AnimationClip* clip = CurrentClip();
  if (clip == nullptr || clip->Events.empty()) return true;
  uint64_t play = _play;
  auto due = [&](double time) { return (time > from || (_atPlayStart && time == from)) && time <= to; };
  auto call = [&](const AnimationEvent& event) {
    CallEvent(event);
    return _play == play && Enabled();
  };
  if (!clip->Loop || clip->Length <= 0.0) {
    for (const auto& event : clip->Events) {
      if (due(event.Time) && !call(event)) return false;
    }
    return true;
  }
  double length = clip->Length;
  for (double cycle = std::floor(from / length); cycle <= std::floor(to / length); cycle += 1.0) {
    for (const auto& event : clip->Events) {
      if (due(event.Time + cycle * length) && !call(event)) return false;
    }
  }
  return true;
}

void Animator::CallEvent(const AnimationEvent& event) {
  auto it = _operations.find(event.Function);
  if (it == _operations.end()) {
    if (GetNode() != nullptr) {
      std::vector<AnimationEventReceiver*> receivers;
      for (const auto& behaviour : GetNode()->Behaviours()) {
        if (auto* receiver = dynamic_cast<AnimationEventReceiver*>(behaviour.get())) receivers.push_back(receiver);
      }
      for (AnimationEventReceiver* receiver : receivers) {
        if (receiver->ReceiveAnimationEvent(event)) return;
      }
    }
    spdlog::warn("animation event \"{}\" has no receiver", event.Function);
    return;
  }
  // The operation may register or drop operations; call a copy.
  Operation operation = it->second;
  operation(event);
}

void Animator::Advance(double deltaTime) {
  if (!Enabled() || _controller == nullptr || _state.empty()) return;
  double remaining = std::isfinite(deltaTime) ? std::max(0.0, deltaTime) : 0.0;
  for (int hop = 0; hop <= MAX_TRANSITIONS_PER_UPDATE; ++hop) {
    if (const AnimatorTransition* ready = ReadyTransition()) {
      Take(*ready, 0.0);
      continue;
    }
    const AnimationClip* clip = CurrentClip();
    double speed = StateSpeed();
    double from = _time;
    double to = from + remaining * speed;
    if (clip == nullptr || !clip->Loop) to = std::min(to, std::max(from, clip == nullptr ? 0.0 : clip->Length));
    double at = to;
    const AnimatorTransition* exit = ExitCrossing(from, to, at);
    double stop = exit != nullptr ? at : to;
    if (!FireEvents(from, stop)) break;  // an event started another play; it moves from next frame
    _time = stop;
    _atPlayStart = false;
    if (exit == nullptr) break;
    remaining = speed > 0.0 ? std::max(0.0, remaining - (stop - from) / speed) : 0.0;
    // The state being left shows its last pose; what the next clip does not move keeps it.
    WritePose();
    Take(*exit, 0.0);
  }
  WritePose();
}

void Animator::WritePose() {
  const AnimationClip* clip = CurrentClip();
  AnimationTarget* target = PoseTarget();
  if (clip == nullptr || target == nullptr) return;
  double time = _time;
  if (clip->Loop && clip->Length > 0.0) {
    time = std::fmod(_time, clip->Length);
  } else {
    time = std::min(_time, clip->Length);
  }
  clip->Sample(time, *target);
}

}  // namespace quenwick::engine
