/*
 * Holds the actions of one map with their bindings and links the two. Actions and bindings are
 * added first; ResolveBindings then parses the control paths and hands each action what it should
 * read, along with indices into the binding list. Update passes that same list back to the
 * actions, so its order must not change once it has been resolved.
 */
#include "engine/input/InputActionMap.h"

#include <fmt/format.h>

#include <algorithm>

namespace quenwick::engine {

namespace {

// Parameters are cut off before comparing: "2DVector(mode=2)" is tested as "2DVector". A path
// without a bracket is taken whole.
bool IsTwoDimensionalComposite(const std::string& path) {
  std::string head = path.substr(0, path.find('('));
  return head == "2DVector" || head == "Dpad";
}

// "mode=2" (analog) reads the parts as they are; the digital modes treat them as buttons.
bool IsAnalogMode(const std::string& path) { return path.find("mode=2") != std::string::npos; }

}  // namespace

InputActionMap::InputActionMap(std::string name, std::string id) : _name(std::move(name)), _id(std::move(id)) {}

InputAction* InputActionMap::FindAction(std::string_view name) const {
  for (const auto& action : _actions) {
    if (action->Name() == name || action->Id() == name) return action.get();
  }
  return nullptr;
}

void InputActionMap::Enable() {
  for (auto& action : _actions) action->Enable();
}

void InputActionMap::Disable() {
  for (auto& action : _actions) action->Disable();
}

// A map without actions counts as off, since all_of would be true for an empty list.
bool InputActionMap::Enabled() const {
  return !_actions.empty() && std::all_of(_actions.begin(), _actions.end(), [](const auto& a) { return a->Enabled(); });
}

InputAction& InputActionMap::AddAction(std::unique_ptr<InputAction> action) {
  _actions.push_back(std::move(action));
  return *_actions.back();
}

void InputActionMap::AddBinding(InputBinding binding) { _bindings.push_back(std::move(binding)); }

// Meant to run once, after the last action and binding are added: a second run would hand the
// actions the same bindings again. Problems are collected rather than thrown, so one bad binding
// does not stop the others.
std::vector<std::string> InputActionMap::ResolveBindings() {
  std::vector<std::string> problems;
  for (size_t i = 0; i < _bindings.size(); ++i) {
    const InputBinding& binding = _bindings[i];
    // The loop further down consumes the parts behind a composite head, so a part met here has no
    // usable head before it.
    if (binding.IsPartOfComposite) {
      problems.push_back(fmt::format("binding {} \"{}\" is a composite part without a composite", i, binding.Path));
      continue;
    }
    InputAction* action = FindAction(binding.Action);
    if (action == nullptr) {
      problems.push_back(fmt::format("binding {} names no action \"{}\"", i, binding.Action));
      continue;
    }
    if (!binding.IsComposite) {
      auto control = ControlPath::Parse(binding.Path);
      if (!control) {
        problems.push_back(fmt::format("binding {} of {}: unknown control \"{}\"", i, action->Name(), binding.Path));
        continue;
      }
      action->AddBinding(i, ResolvedBinding::Single(i, std::move(*control)));
      continue;
    }
    if (!IsTwoDimensionalComposite(binding.Path)) {
      problems.push_back(fmt::format("binding {} of {}: unknown composite \"{}\"", i, action->Name(), binding.Path));
    }
    ResolvedBinding composite = ResolvedBinding::Composite(i, IsAnalogMode(binding.Path));
    // The loop below moves i onto the parts, so the head's index is saved for the action.
    size_t headIndex = i;
    while (i + 1 < _bindings.size() && _bindings[i + 1].IsPartOfComposite) {
      ++i;
      const InputBinding& part = _bindings[i];
      auto direction = CompositeDirection(part.Name);
      auto control = ControlPath::Parse(part.Path);
      if (!direction || !control) {
        // Only the bad part is left out; the composite keeps its other parts.
        problems.push_back(
            fmt::format("binding {} of {}: bad composite part \"{}\" \"{}\"", i, action->Name(), part.Name, part.Path));
        continue;
      }
      composite.AddPart(*direction, i, std::move(*control));
    }
    action->AddBinding(headIndex, std::move(composite));
  }
  return problems;
}

void InputActionMap::Update(const InputDevices& devices, const std::optional<std::string>& mask,
                            const std::optional<std::vector<DeviceKind>>& only) {
  for (auto& action : _actions) action->Update(devices, _bindings, mask, only);
}

}  // namespace quenwick::engine
