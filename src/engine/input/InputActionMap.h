#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/InputAction.h"

namespace quenwick::engine {

class InputActionMap {
 public:
  InputActionMap(std::string name, std::string id);

  const std::string& Name() const { return _name; }
  const std::string& Id() const { return _id; }
  const std::vector<std::unique_ptr<InputAction>>& Actions() const { return _actions; }
  const std::vector<InputBinding>& Bindings() const { return _bindings; }

  InputAction* FindAction(std::string_view name) const;
  void Enable();
  void Disable();
  // True while every action of the map is on.
  bool Enabled() const;

  // Building, from the description.
  InputAction& AddAction(std::unique_ptr<InputAction> action);
  void AddBinding(InputBinding binding);
  // Resolves the bindings' paths against the actions; returns the problems found.
  std::vector<std::string> ResolveBindings();

  void Update(const InputDevices& devices, const std::optional<std::string>& mask,
              const std::optional<std::vector<DeviceKind>>& only);

 private:
  std::string _name;
  std::string _id;
  std::vector<std::unique_ptr<InputAction>> _actions;
  std::vector<InputBinding> _bindings;
};

}  // namespace quenwick::engine
