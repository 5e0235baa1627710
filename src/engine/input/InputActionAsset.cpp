/*
 * Turns a JSON description into action maps with their actions, bindings and control schemes, then
 * answers lookups and passes the per-frame step down to the maps. FromJson reads the maps first
 * and the schemes after them; the small readers at the top throw on a value of the wrong kind, and
 * FromJson catches that in one place. Lookups walk the maps in description order, so the first
 * match wins. The binding mask and the device filter are held here and handed to the maps at each
 * Update.
 */
#include "engine/input/InputActionAsset.h"

#include <fmt/format.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <stdexcept>

namespace quenwick::engine {

namespace {

using nlohmann::json;

// An absent key and a null count as the same default, so keys are optional. A value of another
// kind throws, which FromJson turns into its error text.
std::string Text(const json& object, const char* key) {
  auto it = object.find(key);
  if (it == object.end() || it->is_null()) return "";
  if (!it->is_string()) throw std::runtime_error(fmt::format("\"{}\" is not a text", key));
  return it->get<std::string>();
}

bool Flag(const json& object, const char* key) {
  auto it = object.find(key);
  if (it == object.end() || it->is_null()) return false;
  if (!it->is_boolean()) throw std::runtime_error(fmt::format("\"{}\" is not true or false", key));
  return it->get<bool>();
}

// Returns a reference so that callers can loop without copying. The empty list is static because
// it must outlive the call; otherwise the reference lives as long as the parsed root.
const json& List(const json& object, const char* key) {
  static const json EMPTY = json::array();
  auto it = object.find(key);
  if (it == object.end() || it->is_null()) return EMPTY;
  if (!it->is_array()) throw std::runtime_error(fmt::format("\"{}\" is not a list", key));
  return *it;
}

// Matched exactly, case included: "button" is refused although "Button" is known.
InputActionType ActionType(const std::string& text) {
  if (text == "Value") return InputActionType::Value;
  if (text == "Button") return InputActionType::Button;
  if (text == "PassThrough") return InputActionType::PassThrough;
  throw std::runtime_error(fmt::format("unknown action type \"{}\"", text));
}

// Works in a fixed order: actions, then bindings, then ResolveBindings, which looks up each
// binding's action by name and so needs the actions in place.
std::unique_ptr<InputActionMap> ReadMap(const json& mapJson) {
  if (!mapJson.is_object()) throw std::runtime_error("a map is not an object");
  auto map = std::make_unique<InputActionMap>(Text(mapJson, "name"), Text(mapJson, "id"));
  for (const json& actionJson : List(mapJson, "actions")) {
    if (!actionJson.is_object()) throw std::runtime_error("an action is not an object");
    std::string name = Text(actionJson, "name");
    if (name.empty()) throw std::runtime_error(fmt::format("an action of map \"{}\" has no name", map->Name()));
    // FindAction compares ids too, so a name equal to an earlier action's id is refused as well.
    if (map->FindAction(name) != nullptr) {
      throw std::runtime_error(fmt::format("map \"{}\" has two actions \"{}\"", map->Name(), name));
    }
    map->AddAction(std::make_unique<InputAction>(
        name, Text(actionJson, "id"), ActionType(Text(actionJson, "type")), Text(actionJson, "expectedControlType"),
        Text(actionJson, "interactions"), Flag(actionJson, "initialStateCheck")));
  }
  // Bindings are added in description order, which must be kept: composite parts are recognised by
  // following their head, and actions refer to bindings by index.
  for (const json& bindingJson : List(mapJson, "bindings")) {
    if (!bindingJson.is_object()) throw std::runtime_error("a binding is not an object");
    InputBinding binding;
    binding.Id = Text(bindingJson, "id");
    binding.Name = Text(bindingJson, "name");
    binding.Path = Text(bindingJson, "path");
    binding.Interactions = Text(bindingJson, "interactions");
    binding.Processors = Text(bindingJson, "processors");
    binding.Groups = Text(bindingJson, "groups");
    binding.Action = Text(bindingJson, "action");
    binding.IsComposite = Flag(bindingJson, "isComposite");
    binding.IsPartOfComposite = Flag(bindingJson, "isPartOfComposite");
    map->AddBinding(std::move(binding));
  }
  // A binding that cannot be resolved costs a warning, not the map. Structural errors above throw
  // and fail the whole description.
  for (const std::string& problem : map->ResolveBindings()) {
    spdlog::warn("input map \"{}\": {}", map->Name(), problem);
  }
  return map;
}

InputControlScheme ReadScheme(const json& schemeJson) {
  if (!schemeJson.is_object()) throw std::runtime_error("a control scheme is not an object");
  InputControlScheme scheme;
  scheme.Name = Text(schemeJson, "name");
  scheme.BindingGroup = Text(schemeJson, "bindingGroup");
  // A scheme without a group of its own uses its name as the group.
  if (scheme.BindingGroup.empty()) scheme.BindingGroup = scheme.Name;
  for (const json& deviceJson : List(schemeJson, "devices")) {
    if (!deviceJson.is_object()) throw std::runtime_error("a scheme device is not an object");
    scheme.Devices.push_back(
        {Text(deviceJson, "devicePath"), Flag(deviceJson, "isOptional"), Flag(deviceJson, "isOR")});
  }
  return scheme;
}

// True for an empty group list, so a mask without groups matches any binding here. A binding
// without groups fails as soon as the mask has one, unlike in InputBinding::InGroup.
bool InAllGroups(const InputBinding& binding, const std::vector<std::string>& groups) {
  std::vector<std::string> own = binding.GroupList();
  return std::all_of(groups.begin(), groups.end(),
                     [&](const std::string& group) { return std::find(own.begin(), own.end(), group) != own.end(); });
}

}  // namespace

// All or nothing: parse errors and the readers' exceptions end in the catch below, and the
// half-built asset is released. The error text is written on failure only.
std::unique_ptr<InputActionAsset> InputActionAsset::FromJson(std::string_view text, std::string* error) {
  try {
    json root = json::parse(text);
    if (!root.is_object()) throw std::runtime_error("the description is not an object");
    auto asset = std::unique_ptr<InputActionAsset>(new InputActionAsset());
    asset->_name = Text(root, "name");
    for (const json& mapJson : List(root, "maps")) {
      auto map = ReadMap(mapJson);
      if (asset->FindActionMap(map->Name()) != nullptr) {
        throw std::runtime_error(fmt::format("two maps \"{}\"", map->Name()));
      }
      asset->_maps.push_back(std::move(map));
    }
    for (const json& schemeJson : List(root, "controlSchemes")) asset->_schemes.push_back(ReadScheme(schemeJson));
    return asset;
  } catch (const std::exception& e) {
    if (error != nullptr) *error = e.what();
    return nullptr;
  }
}

// The id is compared only when the map has one, so that an empty search text cannot hit a map
// merely for lacking an id.
InputActionMap* InputActionAsset::FindActionMap(std::string_view name) const {
  for (const auto& map : _maps) {
    if (map->Name() == name || (!map->Id().empty() && map->Id() == name)) return map.get();
  }
  return nullptr;
}

// Splits at the first slash: "UI/Click" looks for "Click" in map "UI". When that map is unknown
// the result is null, without trying the other maps.
InputAction* InputActionAsset::FindAction(std::string_view name) const {
  size_t slash = name.find('/');
  if (slash != std::string_view::npos) {
    InputActionMap* map = FindActionMap(name.substr(0, slash));
    return map == nullptr ? nullptr : map->FindAction(name.substr(slash + 1));
  }
  for (const auto& map : _maps) {
    if (InputAction* action = map->FindAction(name)) return action;
  }
  return nullptr;
}

int InputActionAsset::FindControlSchemeIndex(std::string_view name) const {
  for (size_t i = 0; i < _schemes.size(); ++i) {
    if (_schemes[i].Name == name) return static_cast<int>(i);
  }
  return -1;
}

// The returned index counts within one map, not across the asset: a match at position 3 of the
// second map gives 3 whatever the first map holds. The action tells which map was meant, but it
// can be null beside a valid index when the binding names no known action.
int InputActionAsset::FindBinding(const InputBinding& mask, InputAction** action) const {
  for (const auto& map : _maps) {
    const auto& bindings = map->Bindings();
    for (size_t i = 0; i < bindings.size(); ++i) {
      const InputBinding& binding = bindings[i];
      if (!mask.Path.empty() && binding.Path != mask.Path) continue;
      if (!InAllGroups(binding, mask.GroupList())) continue;
      if (!mask.Action.empty() && binding.Action != mask.Action) continue;
      if (action != nullptr) *action = map->FindAction(binding.Action);
      return static_cast<int>(i);
    }
  }
  if (action != nullptr) *action = nullptr;
  return -1;
}

// Compares addresses, so an action with the same name from another asset does not count.
bool InputActionAsset::Contains(const InputAction* action) const {
  if (action == nullptr) return false;
  auto actions = AllActions();
  return std::find(actions.begin(), actions.end(), action) != actions.end();
}

std::vector<InputAction*> InputActionAsset::AllActions() const {
  std::vector<InputAction*> actions;
  for (const auto& map : _maps) {
    for (const auto& action : map->Actions()) actions.push_back(action.get());
  }
  return actions;
}

// Copies the bindings of the maps end to end. Positions here differ from FindBinding's after the
// first map: with 10 bindings in the first, number 3 of the second sits at 13.
std::vector<InputBinding> InputActionAsset::AllBindings() const {
  std::vector<InputBinding> bindings;
  for (const auto& map : _maps) bindings.insert(bindings.end(), map->Bindings().begin(), map->Bindings().end());
  return bindings;
}

void InputActionAsset::Enable() {
  for (auto& map : _maps) map->Enable();
}

void InputActionAsset::Disable() {
  for (auto& map : _maps) map->Disable();
}

// False without maps, since all_of alone would be true for an empty list.
bool InputActionAsset::Enabled() const {
  return !_maps.empty() && std::all_of(_maps.begin(), _maps.end(), [](const auto& m) { return m->Enabled(); });
}

// The mask and filter are passed anew on every call, so a change to either takes effect at the
// next update.
void InputActionAsset::Update(const InputDevices& devices) {
  for (auto& map : _maps) map->Update(devices, _bindingMask, _devices);
}

}  // namespace quenwick::engine
