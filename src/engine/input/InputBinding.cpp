/*
 * Interprets bindings: splits their groups, checks whether a control scheme fits the connected
 * devices, and reads the devices through resolved bindings. A resolved binding is either one
 * control or a composite filled by AddPart. Read needs the same binding list its indices were made
 * from, because the groups are looked up there at each read.
 */
#include "engine/input/InputBinding.h"

#include <algorithm>
#include <cctype>

namespace quenwick::engine {

namespace {

constexpr float PRESS_POINT = 0.5f;

// The mask and the device filter must both pass. A filter that is set but empty lets nothing
// through, while an unset one lets everything through.
bool Allowed(const ControlPath& control, const InputBinding& binding, const std::optional<std::string>& mask,
             const std::optional<std::vector<DeviceKind>>& only) {
  if (mask && !binding.InGroup(*mask)) return false;
  if (!only) return true;
  return std::any_of(only->begin(), only->end(), [&](DeviceKind kind) { return control.UsesDevice(kind); });
}

}  // namespace

// Empty entries are dropped: "A;;B" gives A and B. Spaces are not trimmed. Setting start past the
// end after the last entry is what stops the loop.
std::vector<std::string> InputBinding::GroupList() const {
  std::vector<std::string> groups;
  size_t start = 0;
  while (start <= Groups.size()) {
    size_t end = Groups.find(';', start);
    if (end == std::string::npos) end = Groups.size();
    if (end > start) groups.push_back(Groups.substr(start, end - start));
    start = end + 1;
  }
  return groups;
}

bool InputBinding::InGroup(std::string_view group) const {
  std::vector<std::string> groups = GroupList();
  return groups.empty() || std::find(groups.begin(), groups.end(), group) != groups.end();
}

bool InputControlScheme::SupportsDevices(const InputDevices& devices) const {
  auto connected = [&](const InputDeviceRequirement& requirement) {
    std::string_view path = requirement.DevicePath;
    if (path.size() < 3 || path.front() != '<' || path.back() != '>') return false;
    auto kind = DeviceKindFromLayout(path.substr(1, path.size() - 2));
    return kind && devices.IsConnected(*kind);
  };
  // Requirements joined by OR form one chain that any member meets.
  size_t i = 0;
  // Each round takes one chain: Keyboard, Mouse (OR), Gamepad makes two, {Keyboard, Mouse} and
  // {Gamepad}, and both must pass. The chain's first entry is taken whatever its own IsOR says.
  while (i < Devices.size()) {
    size_t j = i + 1;
    while (j < Devices.size() && Devices[j].IsOR) ++j;
    bool met = false;
    bool optional = true;
    for (size_t k = i; k < j; ++k) {
      met = met || connected(Devices[k]);
      optional = optional && Devices[k].IsOptional;
    }
    // An unmet chain is forgiven only when all its members are optional.
    if (!met && !optional) return false;
    i = j;
  }
  return true;
}

std::optional<ResolvedBinding::Direction> CompositeDirection(std::string_view partName) {
  std::string name(partName);
  std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
  if (name == "up") return ResolvedBinding::UP;
  if (name == "down") return ResolvedBinding::DOWN;
  if (name == "left") return ResolvedBinding::LEFT;
  if (name == "right") return ResolvedBinding::RIGHT;
  return std::nullopt;
}

ResolvedBinding ResolvedBinding::Single(size_t bindingIndex, ControlPath control) {
  ResolvedBinding resolved;
  resolved._bindingIndex = bindingIndex;
  resolved._control = std::move(control);
  return resolved;
}

ResolvedBinding ResolvedBinding::Composite(size_t bindingIndex, bool analog) {
  ResolvedBinding resolved;
  resolved._bindingIndex = bindingIndex;
  resolved._composite = true;
  resolved._analog = analog;
  return resolved;
}

// A direction may hold several controls, such as W and the up arrow; Read takes the strongest.
void ResolvedBinding::AddPart(Direction direction, size_t partIndex, ControlPath control) {
  _parts[direction].push_back({partIndex, std::move(control)});
}

ControlReading ResolvedBinding::Read(const InputDevices& devices, const std::vector<InputBinding>& bindings,
                                     const std::optional<std::string>& mask,
                                     const std::optional<std::vector<DeviceKind>>& only) const {
  if (!_composite) {
    if (!_control || !Allowed(*_control, bindings[_bindingIndex], mask, only)) return {};
    return _control->Read(devices);
  }
  std::array<float, DIRECTION_COUNT> amount{};
  for (size_t d = 0; d < DIRECTION_COUNT; ++d) {
    for (const auto& part : _parts[d]) {
      // Parts are filtered by their own binding, not by the head's, so one composite can mix
      // keyboard and pad parts and still obey the mask.
      if (!Allowed(part.Control, bindings[part.BindingIndex], mask, only)) continue;
      amount[d] = std::max(amount[d], part.Control.Read(devices).Actuation);
    }
    // Digital composites treat each direction as a button, like keys are.
    if (!_analog) amount[d] = amount[d] >= PRESS_POINT ? 1.0f : 0.0f;
  }
  // Opposite directions cancel out: left and right together give 0.
  InputVector value{amount[RIGHT] - amount[LEFT], amount[UP] - amount[DOWN]};
  float length = value.Magnitude();
  // Digital directions come out at length 1: up and right give (0.71, 0.71) rather than (1, 1), so
  // diagonals are not stronger. The length check avoids dividing by zero at rest.
  if (!_analog && length > 0.0f) value = {value.X / length, value.Y / length};
  // Analog values are only shortened: (0.3, 0.4) keeps its length of 0.5, while (1, 1) is brought
  // back to 1.
  if (_analog && length > 1.0f) value = {value.X / length, value.Y / length};
  return {value, value.Magnitude()};
}

}  // namespace quenwick::engine
