#pragma once

#include <SDL.h>

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace quenwick::engine {

// A pair of floats for stick, pointer and composite values. y points up for
// sticks and composites (as a player pushes), down for pointer positions
// (as the window counts pixels).
struct InputVector {
  float X = 0.0f;
  float Y = 0.0f;

  float Magnitude() const;
  bool operator==(const InputVector&) const = default;
};

enum class DeviceKind { Keyboard, Mouse, Pen, Touchscreen, Gamepad, Joystick, XRController };

std::optional<DeviceKind> DeviceKindFromLayout(std::string_view layout);
std::string_view DeviceKindName(DeviceKind kind);

// Events between two frames collect into the pending parts; NewFrame makes
// them the frame's own, so everything read during a frame agrees. A button
// remembers a press that came and went between two frames, so a tap shorter
// than a frame is still seen once as a press and then as a release.
struct ButtonState {
  bool Down = false;
  bool TappedThisFrame = false;
  bool PendingTap = false;

  bool Reads() const { return Down || TappedThisFrame; }
  void Set(bool down);
  void NewFrame() {
    TappedThisFrame = PendingTap;
    PendingTap = false;
  }
};

struct KeyboardState {
  bool Connected = true;
  std::array<ButtonState, SDL_NUM_SCANCODES> Keys{};

  bool AnyKeyHeld() const;
};

enum class MouseButton { Left, Right, Middle, Forward, Back, Count };

struct MouseState {
  bool Connected = true;
  InputVector Position;
  InputVector Delta;   // movement this frame, pixels
  InputVector Scroll;  // wheel this frame, notches; y up
  InputVector PendingDelta;
  InputVector PendingScroll;
  std::array<ButtonState, static_cast<size_t>(MouseButton::Count)> Buttons{};
};

struct PenState {
  bool Connected = false;
  InputVector Position;
  ButtonState Tip;
  ButtonState Eraser;
  float Pressure = 0.0f;
};

struct TouchState {
  int64_t FingerId = -1;
  bool InProgress = false;
  InputVector Position;  // window pixels
  InputVector Delta;     // movement this frame, pixels
  bool TappedThisFrame = false;
  InputVector PendingDelta;
  bool PendingTap = false;

  bool Reads() const { return InProgress || TappedThisFrame; }
};

struct TouchscreenState {
  static constexpr size_t MAX_TOUCHES = 10;
  bool Connected = false;
  std::array<TouchState, MAX_TOUCHES> Touches{};
};

struct GamepadState {
  int32_t InstanceId = -1;  // SDL's joystick instance id; negative for a fed pad
  std::array<ButtonState, SDL_CONTROLLER_BUTTON_MAX> Buttons{};
  std::array<float, SDL_CONTROLLER_AXIS_MAX> Axes{};  // -1..1, sticks with y up; triggers 0..1

  InputVector LeftStick() const;
  InputVector RightStick() const;
  // Physical buttons and triggers only: stick directions and the like are
  // derived controls and do not count as the player touching the pad.
  bool AnyButtonPressed() const;
};

struct JoystickState {
  int32_t InstanceId = -1;
  std::vector<float> Axes;  // -1..1, y up
  std::vector<ButtonState> Buttons;
  uint8_t Hat = SDL_HAT_CENTERED;

  InputVector Stick() const;
  InputVector HatVector() const;
};

// Everything the action maps read, fed from SDL events or directly by tests
// and scripted input. One instance per program.
class InputDevices {
 public:
  InputDevices();
  ~InputDevices();
  InputDevices(const InputDevices&) = delete;
  InputDevices& operator=(const InputDevices&) = delete;

  // Makes what arrived since the last frame (movement, wheel, taps) this
  // frame's; call once a frame after its events and before anything reads.
  void NewFrame();
  void HandleEvent(const SDL_Event& event);

  // Loads extra pad mappings in SDL's database format; SDL's own built-in
  // database and SDL_GAMECONTROLLERCONFIG are always in force.
  int AddControllerMappings(std::string_view mappingsText);

  KeyboardState Keyboard;
  MouseState Mouse;
  PenState Pen;
  TouchscreenState Touchscreen;

  // The pad used last (or connected last), or null with no pad.
  const GamepadState* CurrentGamepad() const;
  GamepadState* CurrentGamepad();
  const JoystickState* CurrentJoystick() const;
  bool IsConnected(DeviceKind kind) const;

  // Direct feeding, for tests and for scripted play that must count as real.
  void FeedKey(SDL_Scancode key, bool down);
  void FeedMouseButton(MouseButton button, bool down);
  void FeedMousePosition(InputVector position);
  void FeedScroll(InputVector notches);
  void FeedTouch(size_t index, bool inProgress, InputVector position);
  GamepadState& ConnectFedGamepad();
  void FeedGamepadButton(SDL_GameControllerButton button, bool down);
  void FeedGamepadAxis(SDL_GameControllerAxis axis, float value);
  void DisconnectFedGamepad();
  JoystickState& ConnectFedJoystick(size_t axes, size_t buttons);
  void DisconnectFedJoystick();

 private:
  void OnControllerAdded(int deviceIndex);
  void OnControllerRemoved(int32_t instanceId);
  void OnJoystickAdded(int deviceIndex);
  void OnJoystickRemoved(int32_t instanceId);
  GamepadState* PadById(int32_t instanceId);
  JoystickState* JoystickById(int32_t instanceId);
  void OnFinger(const SDL_TouchFingerEvent& finger, bool down, bool up);
  void MakeCurrent(GamepadState* pad);

  std::vector<GamepadState> _pads;
  std::vector<SDL_GameController*> _controllers;
  std::vector<JoystickState> _joysticks;
  std::vector<SDL_Joystick*> _joystickHandles;
  int32_t _currentPad = -1;  // index into _pads
  int32_t _nextFedId = -2;
};

}  // namespace quenwick::engine
