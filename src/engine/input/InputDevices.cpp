/*
 * Keeps the state of keyboard, mouse, pen, touches, pads and joysticks, filled either by SDL
 * events through HandleEvent or directly by the Feed methods. Motion and taps gather in pending
 * fields until NewFrame moves them into the fields for the frame, so it must run after the events
 * and before the state is read. Pads and joysticks live in lists that run parallel to their SDL
 * handles, and both lists of a pair must change together. Fed devices have a negative instance id
 * and a null handle. One pad at a time is current, tracked by index.
 */
#include "engine/input/InputDevices.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <cmath>
#include <string>

namespace quenwick::engine {

namespace {

// Worn sticks rest a little off centre and rarely reach the rim: values
// inside the inner radius read as zero and the outer one as full.
constexpr float STICK_DEADZONE_MIN = 0.125f;
constexpr float STICK_DEADZONE_MAX = 0.925f;

// The negative side reaches one step further than the positive: -32768 / 32767 falls just below
// -1, hence the clamp.
float AxisFromSdl(Sint16 raw) { return std::clamp(static_cast<float>(raw) / 32767.0f, -1.0f, 1.0f); }

// Works on the length, not on each axis, so the direction is kept. Example: (0.315, 0.42) has
// length 0.525, which scales to (0.525 - 0.125) / 0.8 = 0.5 and gives (0.3, 0.4). The early return
// also keeps a zero length out of the division.
InputVector RadialDeadzone(InputVector v) {
  float length = v.Magnitude();
  if (length < STICK_DEADZONE_MIN) return {};
  float scaled = std::min(1.0f, (length - STICK_DEADZONE_MIN) / (STICK_DEADZONE_MAX - STICK_DEADZONE_MIN));
  return {v.X / length * scaled, v.Y / length * scaled};
}

// SDL counts stick Y downwards; HandleEvent negates these axes so that up is positive.
bool IsStickY(SDL_GameControllerAxis axis) {
  return axis == SDL_CONTROLLER_AXIS_LEFTY || axis == SDL_CONTROLLER_AXIS_RIGHTY;
}

}  // namespace

float InputVector::Magnitude() const { return std::sqrt(X * X + Y * Y); }

// Ignores case, so "gamepad" finds Gamepad. The sizes are compared first because std::equal reads
// as many characters of the layout as the name has.
std::optional<DeviceKind> DeviceKindFromLayout(std::string_view layout) {
  static constexpr std::pair<std::string_view, DeviceKind> KINDS[] = {
      {"Keyboard", DeviceKind::Keyboard},         {"Mouse", DeviceKind::Mouse},     {"Pen", DeviceKind::Pen},
      {"Touchscreen", DeviceKind::Touchscreen},   {"Gamepad", DeviceKind::Gamepad}, {"Joystick", DeviceKind::Joystick},
      {"XRController", DeviceKind::XRController},
  };
  for (const auto& [name, kind] : KINDS) {
    if (name.size() == layout.size() && std::equal(name.begin(), name.end(), layout.begin(), [](char a, char b) {
          return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
        })) {
      return kind;
    }
  }
  return std::nullopt;
}

// Uses the same spellings as DeviceKindFromLayout, so a name can be turned back into its kind.
std::string_view DeviceKindName(DeviceKind kind) {
  switch (kind) {
    case DeviceKind::Keyboard:
      return "Keyboard";
    case DeviceKind::Mouse:
      return "Mouse";
    case DeviceKind::Pen:
      return "Pen";
    case DeviceKind::Touchscreen:
      return "Touchscreen";
    case DeviceKind::Gamepad:
      return "Gamepad";
    case DeviceKind::Joystick:
      return "Joystick";
    case DeviceKind::XRController:
      return "XRController";
  }
  return "";
}

// Notes a tap only on the change from up to down, so a repeated down adds nothing. The release
// leaves PendingTap alone, so a press and release between two frames is still on record.
void ButtonState::Set(bool down) {
  if (down && !Down) PendingTap = true;
  Down = down;
}

bool KeyboardState::AnyKeyHeld() const {
  return std::any_of(Keys.begin(), Keys.end(), [](const ButtonState& key) { return key.Reads(); });
}

InputVector GamepadState::LeftStick() const {
  return RadialDeadzone({Axes[SDL_CONTROLLER_AXIS_LEFTX], Axes[SDL_CONTROLLER_AXIS_LEFTY]});
}

InputVector GamepadState::RightStick() const {
  return RadialDeadzone({Axes[SDL_CONTROLLER_AXIS_RIGHTX], Axes[SDL_CONTROLLER_AXIS_RIGHTY]});
}

// Triggers are axes and not in the button list, so they are tested apart and count from half
// travel.
bool GamepadState::AnyButtonPressed() const {
  if (std::any_of(Buttons.begin(), Buttons.end(), [](const ButtonState& b) { return b.Reads(); })) return true;
  return Axes[SDL_CONTROLLER_AXIS_TRIGGERLEFT] >= 0.5f || Axes[SDL_CONTROLLER_AXIS_TRIGGERRIGHT] >= 0.5f;
}

// Takes the first two axes as X and Y; a device with fewer leaves the missing ones at 0.
InputVector JoystickState::Stick() const {
  InputVector v;
  if (Axes.size() > 0) v.X = Axes[0];
  if (Axes.size() > 1) v.Y = Axes[1];
  return RadialDeadzone(v);
}

// A diagonal sets two bits, so up and right give (1, 1), which is not brought to length 1.
InputVector JoystickState::HatVector() const {
  InputVector v;
  if (Hat & SDL_HAT_UP) v.Y += 1.0f;
  if (Hat & SDL_HAT_DOWN) v.Y -= 1.0f;
  if (Hat & SDL_HAT_RIGHT) v.X += 1.0f;
  if (Hat & SDL_HAT_LEFT) v.X -= 1.0f;
  return v;
}

// Touch devices are counted only once SDL video is running. A touchscreen missed here is marked
// connected by its first touch.
InputDevices::InputDevices() {
  Touchscreen.Connected = SDL_WasInit(SDL_INIT_VIDEO) != 0 && SDL_GetNumTouchDevices() > 0;
}

// Fed devices have null handles, so there is nothing to close for them.
InputDevices::~InputDevices() {
  for (SDL_GameController* controller : _controllers) {
    if (controller != nullptr) SDL_GameControllerClose(controller);
  }
  for (SDL_Joystick* joystick : _joystickHandles) {
    if (joystick != nullptr) SDL_JoystickClose(joystick);
  }
}

void InputDevices::NewFrame() {
  for (auto& key : Keyboard.Keys) key.NewFrame();
  for (auto& button : Mouse.Buttons) button.NewFrame();
  // What gathered since the last frame becomes this frame's motion, and clearing the pending part
  // keeps it from counting twice. Two moves of 3 and 4 between frames read as 7 once.
  Mouse.Delta = Mouse.PendingDelta;
  Mouse.Scroll = Mouse.PendingScroll;
  Mouse.PendingDelta = {};
  Mouse.PendingScroll = {};
  Pen.Tip.NewFrame();
  Pen.Eraser.NewFrame();
  for (auto& touch : Touchscreen.Touches) {
    touch.TappedThisFrame = touch.PendingTap;
    touch.Delta = touch.PendingDelta;
    touch.PendingTap = false;
    touch.PendingDelta = {};
  }
  for (auto& pad : _pads) {
    for (auto& button : pad.Buttons) button.NewFrame();
  }
  for (auto& joystick : _joysticks) {
    for (auto& button : joystick.Buttons) button.NewFrame();
  }
}

void InputDevices::HandleEvent(const SDL_Event& event) {
  switch (event.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      // Repeats sent by the system while a key is held are not new presses.
      if (event.key.repeat == 0) FeedKey(event.key.keysym.scancode, event.type == SDL_KEYDOWN);
      break;
    case SDL_MOUSEMOTION:
      if (event.motion.which == SDL_TOUCH_MOUSEID) break;  // touches are read as touches
      Mouse.PendingDelta.X += static_cast<float>(event.motion.xrel);
      Mouse.PendingDelta.Y += static_cast<float>(event.motion.yrel);
      Mouse.Position = {static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)};
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      if (event.button.which == SDL_TOUCH_MOUSEID) break;
      static constexpr std::pair<Uint8, MouseButton> BUTTONS[] = {
          {SDL_BUTTON_LEFT, MouseButton::Left},     {SDL_BUTTON_RIGHT, MouseButton::Right},
          {SDL_BUTTON_MIDDLE, MouseButton::Middle}, {SDL_BUTTON_X2, MouseButton::Forward},
          {SDL_BUTTON_X1, MouseButton::Back},
      };
      Mouse.Position = {static_cast<float>(event.button.x), static_cast<float>(event.button.y)};
      for (const auto& [sdlButton, button] : BUTTONS) {
        if (sdlButton == event.button.button) FeedMouseButton(button, event.type == SDL_MOUSEBUTTONDOWN);
      }
      break;
    }
    case SDL_MOUSEWHEEL: {
      if (event.wheel.which == SDL_TOUCH_MOUSEID) break;
      // With a flipped wheel SDL reports the values with the opposite sign, so multiplying by -1
      // restores them: -1 reads as 1.
      float flip = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
      FeedScroll({event.wheel.preciseX * flip, event.wheel.preciseY * flip});
      break;
    }
    case SDL_FINGERDOWN:
      OnFinger(event.tfinger, true, false);
      break;
    case SDL_FINGERUP:
      OnFinger(event.tfinger, false, true);
      break;
    case SDL_FINGERMOTION:
      OnFinger(event.tfinger, false, false);
      break;
    case SDL_CONTROLLERDEVICEADDED:
      OnControllerAdded(event.cdevice.which);
      break;
    case SDL_CONTROLLERDEVICEREMOVED:
      OnControllerRemoved(event.cdevice.which);
      break;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
      if (GamepadState* pad = PadById(event.cbutton.which);
          pad != nullptr && event.cbutton.button < SDL_CONTROLLER_BUTTON_MAX) {
        // The button bound was checked above, as it indexes the array. Unlike an axis, a button
        // event makes its pad current whether it is a press or a release.
        pad->Buttons[event.cbutton.button].Set(event.type == SDL_CONTROLLERBUTTONDOWN);
        MakeCurrent(pad);
      }
      break;
    case SDL_CONTROLLERAXISMOTION:
      if (GamepadState* pad = PadById(event.caxis.which);
          pad != nullptr && event.caxis.axis < SDL_CONTROLLER_AXIS_MAX) {
        auto axis = static_cast<SDL_GameControllerAxis>(event.caxis.axis);
        float value = AxisFromSdl(event.caxis.value);
        // Stored with up positive: a left stick pushed fully up arrives as about -1 and is kept as
        // 1. Triggers and X axes keep their sign.
        pad->Axes[axis] = IsStickY(axis) ? -value : value;
        // A resting stick's drift on a second pad must not take the game from the one in use.
        if (std::abs(value) >= 0.5f) MakeCurrent(pad);
      }
      break;
    case SDL_JOYDEVICEADDED:
      OnJoystickAdded(event.jdevice.which);
      break;
    case SDL_JOYDEVICEREMOVED:
      OnJoystickRemoved(event.jdevice.which);
      break;
    case SDL_JOYAXISMOTION:
      if (JoystickState* joystick = JoystickById(event.jaxis.which);
          joystick != nullptr && event.jaxis.axis < joystick->Axes.size()) {
        float value = AxisFromSdl(event.jaxis.value);
        // Axis 1 is what Stick() reads as Y, so it alone is turned to make up positive.
        joystick->Axes[event.jaxis.axis] = event.jaxis.axis == 1 ? -value : value;
      }
      break;
    case SDL_JOYBUTTONDOWN:
    case SDL_JOYBUTTONUP:
      if (JoystickState* joystick = JoystickById(event.jbutton.which);
          joystick != nullptr && event.jbutton.button < joystick->Buttons.size()) {
        joystick->Buttons[event.jbutton.button].Set(event.type == SDL_JOYBUTTONDOWN);
      }
      break;
    case SDL_JOYHATMOTION:
      // Only the first hat is followed, as JoystickState holds a single hat value.
      if (JoystickState* joystick = JoystickById(event.jhat.which); joystick != nullptr && event.jhat.hat == 0) {
        joystick->Hat = event.jhat.value;
      }
      break;
    default:
      break;
  }
}

int InputDevices::AddControllerMappings(std::string_view mappingsText) {
  SDL_RWops* rw = SDL_RWFromConstMem(mappingsText.data(), static_cast<int>(mappingsText.size()));
  if (rw == nullptr) return 0;
  // The 1 tells SDL to close the stream itself, on failure too, so it must not be closed here. The
  // stream reads the caller's text in place, which has to stay valid during this call.
  int added = SDL_GameControllerAddMappingsFromRW(rw, 1);
  if (added < 0) {
    spdlog::warn("pad mappings not loaded: {}", SDL_GetError());
    return 0;
  }
  return added;
}

// Null when there is no pad. The pointer leads into the pad list, so do not keep it across a
// connect or disconnect.
const GamepadState* InputDevices::CurrentGamepad() const {
  return _currentPad >= 0 && _currentPad < static_cast<int32_t>(_pads.size()) ? &_pads[_currentPad] : nullptr;
}

GamepadState* InputDevices::CurrentGamepad() {
  return _currentPad >= 0 && _currentPad < static_cast<int32_t>(_pads.size()) ? &_pads[_currentPad] : nullptr;
}

// The joystick connected last is the current one; unlike with pads, using another does not change
// that.
const JoystickState* InputDevices::CurrentJoystick() const { return _joysticks.empty() ? nullptr : &_joysticks.back(); }

bool InputDevices::IsConnected(DeviceKind kind) const {
  switch (kind) {
    case DeviceKind::Keyboard:
      return Keyboard.Connected;
    case DeviceKind::Mouse:
      return Mouse.Connected;
    case DeviceKind::Pen:
      return Pen.Connected;
    case DeviceKind::Touchscreen:
      return Touchscreen.Connected;
    case DeviceKind::Gamepad:
      return CurrentGamepad() != nullptr;
    case DeviceKind::Joystick:
      return CurrentJoystick() != nullptr;
    // The layout name is known but the device is never reported as connected, so a scheme that
    // requires it can pass only through an optional or OR entry.
    case DeviceKind::XRController:
      return false;
  }
  return false;
}

void InputDevices::FeedKey(SDL_Scancode key, bool down) {
  if (key > SDL_SCANCODE_UNKNOWN && key < SDL_NUM_SCANCODES) Keyboard.Keys[key].Set(down);
}

void InputDevices::FeedMouseButton(MouseButton button, bool down) {
  if (button != MouseButton::Count) Mouse.Buttons[static_cast<size_t>(button)].Set(down);
}

void InputDevices::FeedMousePosition(InputVector position) {
  // The delta is taken against the old position, so it must be added before the position is
  // replaced. Moving from (100, 50) to (110, 45) adds (10, -5).
  Mouse.PendingDelta.X += position.X - Mouse.Position.X;
  Mouse.PendingDelta.Y += position.Y - Mouse.Position.Y;
  Mouse.Position = position;
}

void InputDevices::FeedScroll(InputVector notches) {
  Mouse.PendingScroll.X += notches.X;
  Mouse.PendingScroll.Y += notches.Y;
}

// Fed touches and SDL fingers both end here. An index past the last slot is ignored.
void InputDevices::FeedTouch(size_t index, bool inProgress, InputVector position) {
  if (index >= TouchscreenState::MAX_TOUCHES) return;
  Touchscreen.Connected = true;
  TouchState& touch = Touchscreen.Touches[index];
  if (inProgress && !touch.InProgress) {
    touch.PendingTap = true;
    // The slot's old position belongs to an earlier touch, so the jump to the new one must not
    // count as motion.
    touch.PendingDelta = {};
  } else {
    // A lift comes through here too, so the last stretch of movement before it is kept.
    touch.PendingDelta.X += position.X - touch.Position.X;
    touch.PendingDelta.Y += position.Y - touch.Position.Y;
  }
  touch.InProgress = inProgress;
  touch.Position = position;
}

// Returns the fed pad that already exists, if there is one, so that buttons and axes fed one after
// another land on the same pad. Either way that pad becomes current.
GamepadState& InputDevices::ConnectFedGamepad() {
  for (size_t i = 0; i < _pads.size(); ++i) {
    if (_pads[i].InstanceId < 0) {
      _currentPad = static_cast<int32_t>(i);
      return _pads[i];
    }
  }
  GamepadState pad;
  pad.InstanceId = _nextFedId--;
  _pads.push_back(pad);
  // The null handle keeps the two lists at equal length, so an index fits both.
  _controllers.push_back(nullptr);
  _currentPad = static_cast<int32_t>(_pads.size() - 1);
  return _pads.back();
}

void InputDevices::FeedGamepadButton(SDL_GameControllerButton button, bool down) {
  if (button <= SDL_CONTROLLER_BUTTON_INVALID || button >= SDL_CONTROLLER_BUTTON_MAX) return;
  ConnectFedGamepad().Buttons[button].Set(down);
}

void InputDevices::FeedGamepadAxis(SDL_GameControllerAxis axis, float value) {
  if (axis <= SDL_CONTROLLER_AXIS_INVALID || axis >= SDL_CONTROLLER_AXIS_MAX) return;
  // Taken as given apart from the clamp: Y is not negated as it is for SDL events, so up must be
  // passed as positive.
  ConnectFedGamepad().Axes[axis] = std::clamp(value, -1.0f, 1.0f);
}

void InputDevices::DisconnectFedGamepad() {
  for (size_t i = 0; i < _pads.size(); ++i) {
    if (_pads[i].InstanceId < 0) {
      OnControllerRemoved(_pads[i].InstanceId);
      return;
    }
  }
}

// Each call adds another joystick, where ConnectFedGamepad reuses one. The reference is good only
// until the joystick list changes.
JoystickState& InputDevices::ConnectFedJoystick(size_t axes, size_t buttons) {
  JoystickState joystick;
  joystick.InstanceId = _nextFedId--;
  joystick.Axes.assign(axes, 0.0f);
  joystick.Buttons.assign(buttons, ButtonState{});
  _joysticks.push_back(std::move(joystick));
  _joystickHandles.push_back(nullptr);
  return _joysticks.back();
}

// Removes the oldest fed joystick only; with several, call it once for each.
void InputDevices::DisconnectFedJoystick() {
  for (const auto& joystick : _joysticks) {
    if (joystick.InstanceId < 0) {
      OnJoystickRemoved(joystick.InstanceId);
      return;
    }
  }
}

// An added event carries a device index, whereas later events carry the instance id. The device
// has to be opened to learn that id, which is then used for every lookup.
void InputDevices::OnControllerAdded(int deviceIndex) {
  SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex);
  if (controller == nullptr) {
    spdlog::warn("pad {} could not be opened: {}", deviceIndex, SDL_GetError());
    return;
  }
  int32_t id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
  if (PadById(id) != nullptr) {
    // Opening the same pad again gives SDL one more reference to it, so this one is handed back
    // while the first stays open.
    SDL_GameControllerClose(controller);  // SDL also announces pads present at start
    return;
  }
  GamepadState pad;
  pad.InstanceId = id;
  _pads.push_back(pad);
  _controllers.push_back(controller);
  // A newly connected pad takes over as the current one at once.
  _currentPad = static_cast<int32_t>(_pads.size() - 1);
  // A pad with a mapping is read through the game-controller interface only.
  OnJoystickRemoved(id);
}

void InputDevices::OnControllerRemoved(int32_t instanceId) {
  for (size_t i = 0; i < _pads.size(); ++i) {
    if (_pads[i].InstanceId != instanceId) continue;
    if (_controllers[i] != nullptr) SDL_GameControllerClose(_controllers[i]);
    _pads.erase(_pads.begin() + static_cast<std::ptrdiff_t>(i));
    _controllers.erase(_controllers.begin() + static_cast<std::ptrdiff_t>(i));
    // Erasing shifts the pads behind it, so the old index may no longer fit. The pad at the end of
    // the list becomes current, or -1 stands for none.
    _currentPad = _pads.empty() ? -1 : static_cast<int32_t>(_pads.size() - 1);
    return;
  }
}

void InputDevices::OnJoystickAdded(int deviceIndex) {
  if (SDL_IsGameController(deviceIndex)) return;  // handled as a pad
  SDL_Joystick* handle = SDL_JoystickOpen(deviceIndex);
  if (handle == nullptr) return;
  int32_t id = SDL_JoystickInstanceID(handle);
  if (JoystickById(id) != nullptr) {
    SDL_JoystickClose(handle);
    return;
  }
  JoystickState joystick;
  joystick.InstanceId = id;
  // SDL reports a failed count as a negative number, which would turn into a huge size without the
  // max.
  joystick.Axes.assign(static_cast<size_t>(std::max(0, SDL_JoystickNumAxes(handle))), 0.0f);
  joystick.Buttons.assign(static_cast<size_t>(std::max(0, SDL_JoystickNumButtons(handle))), ButtonState{});
  _joysticks.push_back(std::move(joystick));
  _joystickHandles.push_back(handle);
}

// Does nothing for an unknown id, which lets OnControllerAdded call it without checking whether
// the pad was also open as a joystick.
void InputDevices::OnJoystickRemoved(int32_t instanceId) {
  for (size_t i = 0; i < _joysticks.size(); ++i) {
    if (_joysticks[i].InstanceId != instanceId) continue;
    if (_joystickHandles[i] != nullptr) SDL_JoystickClose(_joystickHandles[i]);
    _joysticks.erase(_joysticks.begin() + static_cast<std::ptrdiff_t>(i));
    _joystickHandles.erase(_joystickHandles.begin() + static_cast<std::ptrdiff_t>(i));
    return;
  }
}

// The result points into the list and is lost when a pad is added or removed; callers use it at
// once.
GamepadState* InputDevices::PadById(int32_t instanceId) {
  for (auto& pad : _pads) {
    if (pad.InstanceId == instanceId) return &pad;
  }
  return nullptr;
}

JoystickState* InputDevices::JoystickById(int32_t instanceId) {
  for (auto& joystick : _joysticks) {
    if (joystick.InstanceId == instanceId) return &joystick;
  }
  return nullptr;
}

void InputDevices::OnFinger(const SDL_TouchFingerEvent& finger, bool down, bool up) {
  Touchscreen.Connected = true;
  int width = 0;
  int height = 0;
  if (SDL_Window* window = SDL_GetWindowFromID(finger.windowID); window != nullptr) {
    SDL_GetWindowSize(window, &width, &height);
  }
  // SDL gives finger positions as fractions of the window, so 0.5 across a width of 1280 becomes
  // 640. Without a window the size stays 0 and so does the position.
  InputVector position{finger.x * static_cast<float>(width), finger.y * static_cast<float>(height)};
  auto& touches = Touchscreen.Touches;
  // A finger keeps its slot while it is down. Only touches in progress are compared, since a
  // finished one still holds its old finger id.
  auto slot = std::find_if(touches.begin(), touches.end(),
                           [&](const TouchState& t) { return t.InProgress && t.FingerId == finger.fingerId; });
  if (slot == touches.end()) {
    // Motion or lift of a finger that has no slot is dropped, so a finger that found no room stays
    // ignored until it is put down again.
    if (!down) return;
    slot = std::find_if(touches.begin(), touches.end(), [](const TouchState& t) { return !t.InProgress; });
    if (slot == touches.end()) return;  // more fingers than we follow
  }
  slot->FingerId = finger.fingerId;
  FeedTouch(static_cast<size_t>(slot - touches.begin()), !up, position);
}

// Gets the index from the distance to the start of the list, so the pointer must come from _pads,
// as PadById's does.
void InputDevices::MakeCurrent(GamepadState* pad) { _currentPad = static_cast<int32_t>(pad - _pads.data()); }

}  // namespace quenwick::engine
