#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationClip.h"

namespace quenwick::engine {

enum class AnimatorParameterType { Trigger, Bool };

struct AnimatorParameter {
  std::string Name;
  AnimatorParameterType Type = AnimatorParameterType::Trigger;
  bool Default = false;
};

// All conditions of a transition must hold: each trigger set (and consumed
// when the transition is taken), each bool at its value, and, with an exit
// time, the state's clip played at least that far (normalised, 1 = its end).
struct AnimatorCondition {
  std::string Parameter;
  bool Value = true;
};

struct AnimatorTransition {
  std::string From;  // "*" for any state
  std::string To;
  std::vector<AnimatorCondition> Conditions;
  std::optional<double> ExitTime;
};

struct AnimatorState {
  std::string Name;
  std::string Clip;  // empty: a state that moves nothing
  double Speed = 1.0;
};

// A state machine and its clips, as one description file:
//
//   { "parameters": [ {"name": "Open", "type": "trigger"}, {"name": "Closed", "type": "bool"} ],
//     "defaultState": "Idle",
//     "states": [ {"name": "Idle", "clip": "Idle", "speed": 1} ],
//     "transitions": [ {"from": "Idle", "to": "Opening", "conditions": [ {"parameter": "Open"} ]},
//                      {"from": "Opening", "to": "Idle", "exitTime": 1} ],
//     "clips": { "Opening": { "length": 0.5, "loop": false,
//        "curves": [ {"path": "", "property": "scale.x", "interpolation": "linear",
//                     "keys": [[0, 1], [0.5, 1.2]]} ],
//        "sprites": [ {"path": "Picture", "keys": [[0, "Frame_1"], [0.25, "Frame_2"]]} ],
//        "events": [ {"time": 0.5, "function": "Opened", "int": 0, "float": 0, "string": ""} ] } } }
class AnimatorController {
 public:
  // Null when the text is no such description; `error` then says why.
  static std::shared_ptr<AnimatorController> FromJson(std::string_view text, std::string* error = nullptr);

  const std::string& DefaultState() const { return _defaultState; }
  const std::vector<AnimatorParameter>& Parameters() const { return _parameters; }
  const std::vector<AnimatorState>& States() const { return _states; }
  const std::vector<AnimatorTransition>& Transitions() const { return _transitions; }

  const AnimatorParameter* FindParameter(std::string_view name) const;
  const AnimatorState* FindState(std::string_view name) const;
  const AnimationClip* FindClip(std::string_view name) const;

 private:
  void Validate() const;

  std::string _defaultState;
  std::vector<AnimatorParameter> _parameters;
  std::vector<AnimatorState> _states;
  std::vector<AnimatorTransition> _transitions;
  std::map<std::string, AnimationClip, std::less<>> _clips;
};

}  // namespace quenwick::engine
