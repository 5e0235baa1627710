#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/input/InputDevices.h"

namespace quenwick::engine {

// What one control reads this frame: its value, and how far it is pushed
// (a button's 0 or 1, a stick's length), which decides presses.
struct ControlReading {
  InputVector Value;
  float Actuation = 0.0f;
};

// A control path such as "<Keyboard>/w", "<Gamepad>/leftStick/up",
// "<Touchscreen>/touch*/press" or "*/{Submit}", resolved once against the
// device model so that reading it each frame is a plain function call.
class ControlPath {
 public:
  // Null for a path naming no control we know (logged by the caller).
  static std::optional<ControlPath> Parse(std::string_view text);

  const std::string& Text() const { return _text; }
  // The device the path names; none for a usage such as "*/{Submit}".
  std::optional<DeviceKind> Device() const { return _device; }
  // Whether the control is read from this kind of device (a usage spans several).
  bool UsesDevice(DeviceKind kind) const;
  ControlReading Read(const InputDevices& devices) const;

 private:
  using Reader = std::function<ControlReading(const InputDevices&)>;
  ControlPath(std::string text, std::optional<DeviceKind> device, Reader reader, uint32_t deviceMask);

  std::string _text;
  std::optional<DeviceKind> _device;
  Reader _reader;
  uint32_t _deviceMask = 0;
};

// SDL scancode for a keyboard control name ("w", "upArrow", "Space", "enter"),
// matched without regard to case.
std::optional<SDL_Scancode> KeyboardControlScancode(std::string_view name);

}  // namespace quenwick::engine
