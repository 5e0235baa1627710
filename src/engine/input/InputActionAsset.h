#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/InputActionMap.h"

namespace quenwick::engine {

// A set of action maps and control schemes built from a JSON description:
//
//   { "name": "...", "maps": [ { "name": "UI", "actions": [ {"name", "type",
//     "expectedControlType", "interactions", "initialStateCheck"} ],
//     "bindings": [ {"name", "path", "groups", "action", "isComposite",
//     "isPartOfComposite", "interactions"} ] } ],
//     "controlSchemes": [ {"name", "bindingGroup", "devices": [ {"devicePath",
//     "isOptional", "isOR"} ] } ] }
//
// Composite parts follow their composite's head binding in the list.
class InputActionAsset {
 public:
  // Null when the text is not such a description; `error` then says why.
  // Bindings naming unknown controls are dropped, each logged as a warning.
  static std::unique_ptr<InputActionAsset> FromJson(std::string_view text, std::string* error = nullptr);

  const std::string& Name() const { return _name; }
  const std::vector<std::unique_ptr<InputActionMap>>& ActionMaps() const { return _maps; }
  const std::vector<InputControlScheme>& ControlSchemes() const { return _schemes; }

  InputActionMap* FindActionMap(std::string_view name) const;
  // "Map/Action" or a bare action name (the first map holding it wins).
  InputAction* FindAction(std::string_view name) const;
  // Index into ControlSchemes(), -1 when there is none of that name.
  int FindControlSchemeIndex(std::string_view name) const;
  // Index into the map's binding list of the first binding that matches the
  // mask's path (when given) and group (when given), or -1.
  int FindBinding(const InputBinding& mask, InputAction** action) const;
  bool Contains(const InputAction* action) const;
  std::vector<InputAction*> AllActions() const;
  std::vector<InputBinding> AllBindings() const;

  void Enable();
  void Disable();
  bool Enabled() const;

  // Only bindings of this group (and those of no group) count while set.
  const std::optional<std::string>& BindingMask() const { return _bindingMask; }
  void SetBindingMask(std::optional<std::string> group) { _bindingMask = std::move(group); }
  // Only controls of these devices count while set.
  const std::optional<std::vector<DeviceKind>>& Devices() const { return _devices; }
  void SetDevices(std::optional<std::vector<DeviceKind>> devices) { _devices = std::move(devices); }

  // Once per frame, after the frame's device events.
  void Update(const InputDevices& devices);

 private:
  std::string _name;
  std::vector<std::unique_ptr<InputActionMap>> _maps;
  std::vector<InputControlScheme> _schemes;
  std::optional<std::string> _bindingMask;
  std::optional<std::vector<DeviceKind>> _devices;
};

}  // namespace quenwick::engine
