#include "engine/anim/AnimatorController.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <stdexcept>

namespace quenwick::engine {

namespace {

using nlohmann::json;

[[noreturn]] void Fail(const std::string& message) { throw std::runtime_error(message); }

const json& Member(const json& object, const char* key) {
  static const json NONE;
  auto it = object.find(key);
  return it == object.end() ? NONE : *it;
}

std::string Text(const json& object, const char* key, bool required = false) {
  const json& value = Member(object, key);
  if (value.is_null()) {
    if (required) Fail(fmt::format("\"{}\" is missing", key));
    return "";
  }
  if (!value.is_string()) Fail(fmt::format("\"{}\" is not a text", key));
  return value.get<std::string>();
}

double Number(const json& object, const char* key, double fallback) {
  const json& value = Member(object, key);
  if (value.is_null()) return fallback;
  if (!value.is_number()) Fail(fmt::format("\"{}\" is not a number", key));
  double number = value.get<double>();
  if (!std::isfinite(number)) Fail(fmt::format("\"{}\" is not finite", key));
  return number;
}

bool Flag(const json& object, const char* key, bool fallback) {
  const json& value = Member(object, key);
  if (value.is_null()) return fallback;
  if (!value.is_boolean()) Fail(fmt::format("\"{}\" is not true or false", key));
  return value.get<bool>();
}

const json& List(const json& object, const char* key) {
  static const json EMPTY = json::array();
  const json& value = Member(object, key);
  if (value.is_null()) return EMPTY;
  if (!value.is_array()) Fail(fmt::format("\"{}\" is not a list", key));
  return value;
}

double KeyTime(const json& key) {
  if (!key.is_array() || key.size() != 2 || !key[0].is_number()) Fail("a key is not [time, value]");
  double time = key[0].get<double>();
  if (!std::isfinite(time) || time < 0.0) Fail("a key's time is not a time");
  return time;
}

PropertyCurve ReadCurve(const json& curveJson) {
  PropertyCurve curve;
  curve.Path = Text(curveJson, "path");
  std::string property = Text(curveJson, "property", true);
  auto parsed = AnimatedPropertyFromName(property);
  if (!parsed) Fail(fmt::format("unknown property \"{}\"", property));
  curve.Property = *parsed;
  std::string mode = Text(curveJson, "interpolation");
  if (mode == "step") {
    curve.Mode = Interpolation::Step;
  } else if (mode == "smooth") {
    curve.Mode = Interpolation::Smooth;
  } else if (!mode.empty() && mode != "linear") {
    Fail(fmt::format("unknown interpolation \"{}\"", mode));
  }
  for (const json& key : List(curveJson, "keys")) {
    double time = KeyTime(key);
    if (!key[1].is_number()) Fail("a key's value is not a number");
    curve.Keys.push_back({time, key[1].get<float>()});
  }
  std::stable_sort(curve.Keys.begin(), curve.Keys.end(), [](auto& a, auto& b) { return a.Time < b.Time; });
  return curve;
}

SpriteCurve ReadSprites(const json& curveJson) {
  SpriteCurve curve;
  curve.Path = Text(curveJson, "path");
  for (const json& key : List(curveJson, "keys")) {
    double time = KeyTime(key);
    if (!key[1].is_string()) Fail("a sprite key's value is not a name");
    curve.Keys.push_back({time, key[1].get<std::string>()});
  }
  std::stable_sort(curve.Keys.begin(), curve.Keys.end(), [](auto& a, auto& b) { return a.Time < b.Time; });
  return curve;
}

AnimationClip ReadClip(const std::string& name, const json& clipJson) {
  if (!clipJson.is_object()) Fail(fmt::format("clip \"{}\" is not an object", name));
  AnimationClip clip;
  clip.Name = name;
  clip.Length = Number(clipJson, "length", 0.0);
  if (clip.Length < 0.0) Fail(fmt::format("clip \"{}\" has a negative length", name));
  clip.Loop = Flag(clipJson, "loop", false);
  for (const json& curve : List(clipJson, "curves")) clip.Curves.push_back(ReadCurve(curve));
  for (const json& curve : List(clipJson, "sprites")) clip.SpriteCurves.push_back(ReadSprites(curve));
  for (const json& eventJson : List(clipJson, "events")) {
    AnimationEvent event;
    event.Time = Number(eventJson, "time", 0.0);
    event.Function = Text(eventJson, "function", true);
    event.IntParameter = static_cast<int>(Number(eventJson, "int", 0.0));
    event.FloatParameter = static_cast<float>(Number(eventJson, "float", 0.0));
    event.StringParameter = Text(eventJson, "string");
    if (event.Time < 0.0 || event.Time > clip.Length) {
      Fail(fmt::format("event \"{}\" of clip \"{}\" lies outside the clip", event.Function, name));
    }
    clip.Events.push_back(std::move(event));
  }
  std::stable_sort(clip.Events.begin(), clip.Events.end(), [](auto& a, auto& b) { return a.Time < b.Time; });
  return clip;
}

}  // namespace

std::shared_ptr<AnimatorController> AnimatorController::FromJson(std::string_view text, std::string* error) {
  try {
    json root = json::parse(text);
    if (!root.is_object()) Fail("the description is not an object");
    auto controller = std::make_shared<AnimatorController>();
    for (const json& p : List(root, "parameters")) {
      AnimatorParameter parameter;
      parameter.Name = Text(p, "name", true);
      std::string type = Text(p, "type", true);
      if (type == "trigger") {
        parameter.Type = AnimatorParameterType::Trigger;
      } else if (type == "bool") {
        parameter.Type = AnimatorParameterType::Bool;
        parameter.Default = Flag(p, "default", false);
      } else {
        Fail(fmt::format("parameter \"{}\" has unknown type \"{}\"", parameter.Name, type));
      }
      controller->_parameters.push_back(std::move(parameter));
    }
    for (const json& s : List(root, "states")) {
      controller->_states.push_back({Text(s, "name", true), Text(s, "clip"), Number(s, "speed", 1.0)});
    }
    for (const json& t : List(root, "transitions")) {
      AnimatorTransition transition;
      transition.From = Text(t, "from", true);
      transition.To = Text(t, "to", true);
      for (const json& c : List(t, "conditions"))
        transition.Conditions.push_back({Text(c, "parameter", true), Flag(c, "equals", true)});
      if (!Member(t, "exitTime").is_null()) transition.ExitTime = Number(t, "exitTime", 1.0);
      controller->_transitions.push_back(std::move(transition));
    }
    const json& clips = Member(root, "clips");
    if (!clips.is_null() && !clips.is_object()) Fail("\"clips\" is not an object");
    if (clips.is_object()) {
      for (const auto& [name, clipJson] : clips.items()) controller->_clips.emplace(name, ReadClip(name, clipJson));
    }
    controller->_defaultState = Text(root, "defaultState");
    if (controller->_defaultState.empty() && !controller->_states.empty()) {
      controller->_defaultState = controller->_states.front().Name;
    }
    controller->Validate();
    return controller;
  } catch (const std::exception& e) {
    if (error != nullptr) *error = e.what();
    return nullptr;
  }
}

void AnimatorController::Validate() const {
  if (!_defaultState.empty() && FindState(_defaultState) == nullptr) {
    Fail(fmt::format("default state \"{}\" does not exist", _defaultState));
  }
  for (const auto& state : _states) {
    if (!state.Clip.empty() && FindClip(state.Clip) == nullptr) {
      Fail(fmt::format("state \"{}\" plays a clip \"{}\" that does not exist", state.Name, state.Clip));
    }
    if (std::count_if(_states.begin(), _states.end(), [&](auto& s) { return s.Name == state.Name; }) > 1) {
      Fail(fmt::format("two states \"{}\"", state.Name));
    }
  }
  for (const auto& transition : _transitions) {
    if ((transition.From != "*" && FindState(transition.From) == nullptr) || FindState(transition.To) == nullptr) {
      Fail(
          fmt::format("transition \"{}\" -> \"{}\" joins a state that does not exist", transition.From, transition.To));
    }
    if (transition.Conditions.empty() && !transition.ExitTime) {
      Fail(fmt::format("transition \"{}\" -> \"{}\" has neither conditions nor an exit time", transition.From,
                       transition.To));
    }
    for (const auto& condition : transition.Conditions) {
      if (FindParameter(condition.Parameter) == nullptr) {
        Fail(fmt::format("transition \"{}\" -> \"{}\" uses a parameter \"{}\" that does not exist", transition.From,
                         transition.To, condition.Parameter));
      }
    }
  }
}

const AnimatorParameter* AnimatorController::FindParameter(std::string_view name) const {
  for (const auto& parameter : _parameters) {
    if (parameter.Name == name) return &parameter;
  }
  return nullptr;
}

const AnimatorState* AnimatorController::FindState(std::string_view name) const {
  for (const auto& state : _states) {
    if (state.Name == name) return &state;
  }
  return nullptr;
}

const AnimationClip* AnimatorController::FindClip(std::string_view name) const {
  auto it = _clips.find(name);
  return it == _clips.end() ? nullptr : &it->second;
}

}  // namespace quenwick::engine
