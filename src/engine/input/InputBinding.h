#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/ControlPath.h"

namespace quenwick::engine {

// One binding as the description writes it. A composite is a head binding
// ("2DVector") followed by its parts ("up", "down", ...).
struct InputBinding {
  std::string Id;
  std::string Name;
  std::string Path;
  std::string Interactions;
  std::string Processors;
  std::string Groups;  // ";"-separated control scheme binding groups
  std::string Action;
  bool IsComposite = false;
  bool IsPartOfComposite = false;

  // A binding with no group belongs to every scheme.
  bool InGroup(std::string_view group) const;
  std::vector<std::string> GroupList() const;
};

struct InputDeviceRequirement {
  std::string DevicePath;  // "<Keyboard>"
  bool IsOptional = false;
  bool IsOR = false;
};

struct InputControlScheme {
  std::string Name;
  std::string BindingGroup;
  std::vector<InputDeviceRequirement> Devices;

  // Every required device is connected (an OR entry is met by itself or its predecessor).
  bool SupportsDevices(const InputDevices& devices) const;
};

// A binding turned into something that reads the devices: one control, or a
// two-dimensional composite of four directions with any number of controls each.
class ResolvedBinding {
 public:
  enum Direction { UP, DOWN, LEFT, RIGHT, DIRECTION_COUNT };

  static ResolvedBinding Single(size_t bindingIndex, ControlPath control);
  static ResolvedBinding Composite(size_t bindingIndex, bool analog);
  void AddPart(Direction direction, size_t partIndex, ControlPath control);

  size_t BindingIndex() const { return _bindingIndex; }
  bool IsComposite() const { return _composite; }
  // Reads the controls that the mask and the device filter let through.
  ControlReading Read(const InputDevices& devices, const std::vector<InputBinding>& bindings,
                      const std::optional<std::string>& mask, const std::optional<std::vector<DeviceKind>>& only) const;

 private:
  struct Part {
    size_t BindingIndex;
    ControlPath Control;
  };
  size_t _bindingIndex = 0;
  bool _composite = false;
  bool _analog = false;
  std::optional<ControlPath> _control;
  std::array<std::vector<Part>, DIRECTION_COUNT> _parts;
};

std::optional<ResolvedBinding::Direction> CompositeDirection(std::string_view partName);

}  // namespace quenwick::engine
