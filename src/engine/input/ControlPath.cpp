/*
 * Turns binding text into a function that reads one control from InputDevices. Parse splits the
 * text at slashes and picks a builder by device kind; the builder matches the remaining parts and
 * returns a Reader, or nothing when no control fits. The string work is done there, so Read has
 * only to call the stored function. Readers keep indices and not pointers to device state, so the
 * current pad, joystick or touch is looked up at each read. A usage is built from several parsed
 * paths and answers with the most pushed of them.
 */
#include "engine/input/ControlPath.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

namespace quenwick::engine {

namespace {

// Goes through unsigned char because std::tolower is undefined for the negative values a plain
// char can hold.
std::string Lower(std::string_view text) {
  std::string out(text);
  std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
  return out;
}

// Keeps empty parts, and the <= in the loop gives a trailing slash one of its own: "a/b/" becomes
// "a", "b" and "". An empty text yields a single empty part, so the result always has a first
// element.
std::vector<std::string> SplitPath(std::string_view text) {
  std::vector<std::string> parts;
  size_t start = 0;
  while (start <= text.size()) {
    size_t slash = text.find('/', start);
    if (slash == std::string_view::npos) slash = text.size();
    parts.emplace_back(text.substr(start, slash - start));
    start = slash + 1;
  }
  return parts;
}

// Puts the state in both X and the actuation, so a held button reads {1, 0} with actuation 1.
ControlReading Button(bool down) { return down ? ControlReading{{1.0f, 0.0f}, 1.0f} : ControlReading{}; }

// Keeps the sign in the value but drops it from the actuation, so an axis at -0.7 counts as pushed
// by 0.7.
ControlReading Axis(float value) {
  float actuation = std::abs(value);
  return {{value, 0.0f}, actuation};
}

// The actuation is the vector's length: {0.6, 0.8} is pushed by 1.
ControlReading Vector(InputVector value) { return {value, value.Magnitude()}; }

// One direction or axis of a two-dimensional control, or the whole of it.
std::optional<std::function<ControlReading(InputVector)>> Component(std::string_view part) {
  // The four directions are clamped at zero, so opposite ones do not read together: with Y at
  // -0.4, "up" gives 0 and "down" gives 0.4. "x" and "y" keep their sign. An unknown name gives
  // nothing, which makes the whole path fail to parse.
  std::string name = Lower(part);
  if (name.empty()) return [](InputVector v) { return Vector(v); };
  if (name == "up") return [](InputVector v) { return Axis(std::max(0.0f, v.Y)); };
  if (name == "down") return [](InputVector v) { return Axis(std::max(0.0f, -v.Y)); };
  if (name == "left") return [](InputVector v) { return Axis(std::max(0.0f, -v.X)); };
  if (name == "right") return [](InputVector v) { return Axis(std::max(0.0f, v.X)); };
  if (name == "x") return [](InputVector v) { return Axis(v.X); };
  if (name == "y") return [](InputVector v) { return Axis(v.Y); };
  return std::nullopt;
}

using Reader = std::function<ControlReading(const InputDevices&)>;
using VectorSource = std::function<InputVector(const InputDevices&)>;

// Joins a source, which fetches the vector at each read, with the component named by the path's
// last part. The component is resolved once, here, so a misspelt one is refused at parse time.
std::optional<Reader> VectorControl(VectorSource source, std::string_view part) {
  auto component = Component(part);
  if (!component) return std::nullopt;
  return [source = std::move(source), pick = *component](const InputDevices& d) { return pick(source(d)); };
}

// Takes exactly one part. "anyKey" is tested before the scancode lookup because it stands for no
// single key and has no entry there.
std::optional<Reader> KeyboardControl(const std::vector<std::string>& rest) {
  if (rest.size() != 1) return std::nullopt;
  if (Lower(rest[0]) == "anykey") return [](const InputDevices& d) { return Button(d.Keyboard.AnyKeyHeld()); };
  auto scancode = KeyboardControlScancode(rest[0]);
  if (!scancode) return std::nullopt;
  return [key = *scancode](const InputDevices& d) { return Button(d.Keyboard.Keys[key].Reads()); };
}

// Takes a name and an optional component. A button with a component, as in "leftButton/x", matches
// no button entry and no vector name, and so ends at the refusal on the last line.
std::optional<Reader> MouseControl(const std::vector<std::string>& rest) {
  if (rest.empty() || rest.size() > 2) return std::nullopt;
  std::string name = Lower(rest[0]);
  std::string part = rest.size() > 1 ? rest[1] : "";
  static const std::pair<std::string_view, MouseButton> BUTTONS[] = {
      {"leftbutton", MouseButton::Left},       {"press", MouseButton::Left},
      {"rightbutton", MouseButton::Right},     {"middlebutton", MouseButton::Middle},
      {"forwardbutton", MouseButton::Forward}, {"backbutton", MouseButton::Back},
  };
  for (const auto& [buttonName, button] : BUTTONS) {
    if (name == buttonName && part.empty()) {
      return [index = static_cast<size_t>(button)](const InputDevices& d) {
        return Button(d.Mouse.Buttons[index].Reads());
      };
    }
  }
  if (name == "position") return VectorControl([](const InputDevices& d) { return d.Mouse.Position; }, part);
  if (name == "delta") return VectorControl([](const InputDevices& d) { return d.Mouse.Delta; }, part);
  if (name == "scroll") return VectorControl([](const InputDevices& d) { return d.Mouse.Scroll; }, part);
  return std::nullopt;
}

std::optional<Reader> PenControl(const std::vector<std::string>& rest) {
  if (rest.empty() || rest.size() > 2) return std::nullopt;
  std::string name = Lower(rest[0]);
  std::string part = rest.size() > 1 ? rest[1] : "";
  if (name == "position") return VectorControl([](const InputDevices& d) { return d.Pen.Position; }, part);
  // Of the pen's controls only the position has components, so from here on a second part refuses
  // the path.
  if (!part.empty()) return std::nullopt;
  if (name == "tip" || name == "press") return [](const InputDevices& d) { return Button(d.Pen.Tip.Reads()); };
  if (name == "eraser") return [](const InputDevices& d) { return Button(d.Pen.Eraser.Reads()); };
  if (name == "pressure") return [](const InputDevices& d) { return Axis(d.Pen.Pressure); };
  return std::nullopt;
}

// "touch3/position", "touch*/press", or the screen's own "position" and
// "press", which follow the first touch.
std::optional<Reader> TouchscreenControl(const std::vector<std::string>& rest) {
  if (rest.empty()) return std::nullopt;
  // Splits off a leading touch selector, if there is one. "touch3/position/x" gives index 3 and
  // the parts "position" and "x"; plain "position" has no selector, so the index stays 0 and the
  // parts are put back whole.
  std::string first = Lower(rest[0]);
  std::vector<std::string> controlParts(rest.begin() + 1, rest.end());
  bool anyTouch = false;
  size_t index = 0;
  if (first == "touch*") {
    anyTouch = true;
  } else if (first == "primarytouch") {
    index = 0;
  } else if (first.rfind("touch", 0) == 0 && first.size() > 5 &&
             std::all_of(first.begin() + 5, first.end(), [](unsigned char c) { return std::isdigit(c); })) {
    index = std::stoul(first.substr(5));
    // Checked while parsing, so the readers can index Touches without a check of their own.
    if (index >= TouchscreenState::MAX_TOUCHES) return std::nullopt;
  } else {
    controlParts = rest;  // a control of the screen itself
  }
  if (controlParts.empty() || controlParts.size() > 2) return std::nullopt;
  std::string name = Lower(controlParts[0]);
  std::string part = controlParts.size() > 1 ? controlParts[1] : "";
  // With touch*, the first touch in progress answers (or, with none, the first).
  auto pick = [anyTouch, index](const InputDevices& d) -> const TouchState& {
    const auto& touches = d.Touchscreen.Touches;
    if (!anyTouch) return touches[index];
    // Searched anew at each read, so the touch that answers can change from frame to frame, and
    // press, position and delta follow the same choice.
    for (const auto& touch : touches) {
      if (touch.Reads()) return touch;
    }
    return touches[0];
  };
  if (name == "press" && part.empty()) return [pick](const InputDevices& d) { return Button(pick(d).Reads()); };
  if (name == "position") return VectorControl([pick](const InputDevices& d) { return pick(d).Position; }, part);
  if (name == "delta") return VectorControl([pick](const InputDevices& d) { return pick(d).Delta; }, part);
  return std::nullopt;
}

// Expects a name already in lower case, since the table is. Face buttons are named by their place
// on the pad, south being SDL's A.
std::optional<SDL_GameControllerButton> GamepadButton(const std::string& name) {
  static const std::pair<std::string_view, SDL_GameControllerButton> BUTTONS[] = {
      {"buttonsouth", SDL_CONTROLLER_BUTTON_A},
      {"buttoneast", SDL_CONTROLLER_BUTTON_B},
      {"buttonwest", SDL_CONTROLLER_BUTTON_X},
      {"buttonnorth", SDL_CONTROLLER_BUTTON_Y},
      {"start", SDL_CONTROLLER_BUTTON_START},
      {"select", SDL_CONTROLLER_BUTTON_BACK},
      {"leftshoulder", SDL_CONTROLLER_BUTTON_LEFTSHOULDER},
      {"rightshoulder", SDL_CONTROLLER_BUTTON_RIGHTSHOULDER},
      {"leftstickpress", SDL_CONTROLLER_BUTTON_LEFTSTICK},
      {"rightstickpress", SDL_CONTROLLER_BUTTON_RIGHTSTICK},
  };
  for (const auto& [buttonName, button] : BUTTONS) {
    if (name == buttonName) return button;
  }
  return std::nullopt;
}

// Builds a vector from four buttons, with up and right positive. Opposite buttons cancel out, and
// a diagonal gives {1, 1}, whose length is about 1.41 and not 1.
InputVector DpadVector(const GamepadState& pad) {
  InputVector v;
  if (pad.Buttons[SDL_CONTROLLER_BUTTON_DPAD_UP].Reads()) v.Y += 1.0f;
  if (pad.Buttons[SDL_CONTROLLER_BUTTON_DPAD_DOWN].Reads()) v.Y -= 1.0f;
  if (pad.Buttons[SDL_CONTROLLER_BUTTON_DPAD_RIGHT].Reads()) v.X += 1.0f;
  if (pad.Buttons[SDL_CONTROLLER_BUTTON_DPAD_LEFT].Reads()) v.X -= 1.0f;
  return v;
}

// Looks the pad up at each read instead of keeping a pointer, so a pad may come or go while the
// binding lives. With no pad the vector is zero.
template <typename F>
VectorSource FromPad(F read) {
  return [read](const InputDevices& d) {
    const GamepadState* pad = d.CurrentGamepad();
    return pad == nullptr ? InputVector{} : read(*pad);
  };
}

// Tries buttons, then triggers, then the two-axis controls. The first two take no component, so
// "start/x" runs through to the end and is refused.
std::optional<Reader> GamepadControl(const std::vector<std::string>& rest) {
  if (rest.empty() || rest.size() > 2) return std::nullopt;
  std::string name = Lower(rest[0]);
  std::string part = rest.size() > 1 ? rest[1] : "";
  if (auto button = GamepadButton(name); button && part.empty()) {
    return [b = *button](const InputDevices& d) {
      const GamepadState* pad = d.CurrentGamepad();
      return Button(pad != nullptr && pad->Buttons[b].Reads());
    };
  }
  if ((name == "lefttrigger" || name == "righttrigger") && part.empty()) {
    auto axis = name == "lefttrigger" ? SDL_CONTROLLER_AXIS_TRIGGERLEFT : SDL_CONTROLLER_AXIS_TRIGGERRIGHT;
    return [axis](const InputDevices& d) {
      const GamepadState* pad = d.CurrentGamepad();
      // Axis measures by absolute value, so without the clamp a negative trigger value would count
      // as a push.
      return Axis(pad == nullptr ? 0.0f : std::max(0.0f, pad->Axes[axis]));
    };
  }
  if (name == "leftstick") return VectorControl(FromPad([](const GamepadState& p) { return p.LeftStick(); }), part);
  if (name == "rightstick") return VectorControl(FromPad([](const GamepadState& p) { return p.RightStick(); }), part);
  if (name == "dpad") return VectorControl(FromPad(DpadVector), part);
  return std::nullopt;
}

std::optional<Reader> JoystickControl(const std::vector<std::string>& rest) {
  if (rest.empty() || rest.size() > 2) return std::nullopt;
  std::string name = Lower(rest[0]);
  std::string part = rest.size() > 1 ? rest[1] : "";
  // The joystick counterpart of FromPad: with no current joystick the vector is zero.
  auto fromJoystick = [](auto read) -> VectorSource {
    return [read](const InputDevices& d) {
      const JoystickState* joystick = d.CurrentJoystick();
      return joystick == nullptr ? InputVector{} : read(*joystick);
    };
  };
  if (name == "stick") return VectorControl(fromJoystick([](const JoystickState& j) { return j.Stick(); }), part);
  if (name == "hat") return VectorControl(fromJoystick([](const JoystickState& j) { return j.HatVector(); }), part);
  // "trigger" is the first button; "button2" onwards count from one as printed on sticks.
  size_t index = 0;
  if (name == "trigger") {
    index = 0;
  } else if (name.rfind("button", 0) == 0 && name.size() > 6 &&
             std::all_of(name.begin() + 6, name.end(), [](unsigned char c) { return std::isdigit(c); })) {
    // "button2" becomes index 1, and "button1" is the same control as "trigger". "button0" is
    // refused before the subtraction, which would wrap the unsigned index round to a huge value.
    index = std::stoul(name.substr(6));
    if (index == 0) return std::nullopt;
    index -= 1;
  } else {
    return std::nullopt;
  }
  if (!part.empty()) return std::nullopt;
  return [index](const InputDevices& d) {
    const JoystickState* joystick = d.CurrentJoystick();
    // The number of buttons belongs to the joystick in use, so the index is checked at each read;
    // a button the joystick lacks reads as up.
    return Button(joystick != nullptr && index < joystick->Buttons.size() && joystick->Buttons[index].Reads());
  };
}

// Gives each device kind one bit in a 32-bit mask, so kinds must stay below 32.
uint32_t Bit(DeviceKind kind) { return 1u << static_cast<uint32_t>(kind); }

// Controls that carry a usage. Keyboards submit with Enter and cancel with
// Escape; pads with their south and east face buttons.
std::optional<std::pair<Reader, uint32_t>> UsageControl(const std::string& usage) {
  std::vector<std::string> paths;
  if (usage == "submit") {
    paths = {"<Keyboard>/enter", "<Keyboard>/numpadEnter", "<Gamepad>/buttonSouth"};
  } else if (usage == "cancel" || usage == "back") {
    paths = {"<Keyboard>/escape", "<Gamepad>/buttonEast"};
  } else {
    return std::nullopt;
  }
  // Both the parsed path and its device are dereferenced directly, so an entry added above must
  // name a device and a known control. A "*" path would have no device and would lead back into
  // this function.
  std::vector<ControlPath> controls;
  uint32_t mask = 0;
  for (const auto& path : paths) {
    controls.push_back(*ControlPath::Parse(path));
    mask |= Bit(*controls.back().Device());
  }
  Reader reader = [controls](const InputDevices& d) {
    ControlReading best;
    for (const auto& control : controls) {
      ControlReading reading = control.Read(d);
      // The strict comparison keeps the earlier control on a tie. A control whose device is not
      // connected reads zero through ControlPath::Read, so it cannot win.
      if (reading.Actuation > best.Actuation) best = reading;
    }
    return best;
  };
  return std::make_pair(reader, mask);
}

}  // namespace

// Looks in the table first, then tries the patterns: a single letter, a single digit, "digit" or
// "numpad" followed by one digit, and "f" followed by a number. Names that fit none of these give
// nothing.
std::optional<SDL_Scancode> KeyboardControlScancode(std::string_view name) {
  static const std::pair<std::string_view, SDL_Scancode> NAMED[] = {
      {"space", SDL_SCANCODE_SPACE},
      {"enter", SDL_SCANCODE_RETURN},
      {"return", SDL_SCANCODE_RETURN},
      {"tab", SDL_SCANCODE_TAB},
      {"escape", SDL_SCANCODE_ESCAPE},
      {"backspace", SDL_SCANCODE_BACKSPACE},
      {"backquote", SDL_SCANCODE_GRAVE},
      {"quote", SDL_SCANCODE_APOSTROPHE},
      {"semicolon", SDL_SCANCODE_SEMICOLON},
      {"comma", SDL_SCANCODE_COMMA},
      {"period", SDL_SCANCODE_PERIOD},
      {"slash", SDL_SCANCODE_SLASH},
      {"backslash", SDL_SCANCODE_BACKSLASH},
      {"leftbracket", SDL_SCANCODE_LEFTBRACKET},
      {"rightbracket", SDL_SCANCODE_RIGHTBRACKET},
      {"minus", SDL_SCANCODE_MINUS},
      {"equals", SDL_SCANCODE_EQUALS},
      {"uparrow", SDL_SCANCODE_UP},
      {"downarrow", SDL_SCANCODE_DOWN},
      {"leftarrow", SDL_SCANCODE_LEFT},
      {"rightarrow", SDL_SCANCODE_RIGHT},
      {"leftshift", SDL_SCANCODE_LSHIFT},
      {"rightshift", SDL_SCANCODE_RSHIFT},
      {"leftctrl", SDL_SCANCODE_LCTRL},
      {"rightctrl", SDL_SCANCODE_RCTRL},
      {"leftalt", SDL_SCANCODE_LALT},
      {"rightalt", SDL_SCANCODE_RALT},
      {"leftmeta", SDL_SCANCODE_LGUI},
      {"rightmeta", SDL_SCANCODE_RGUI},
      {"contextmenu", SDL_SCANCODE_APPLICATION},
      {"pageup", SDL_SCANCODE_PAGEUP},
      {"pagedown", SDL_SCANCODE_PAGEDOWN},
      {"home", SDL_SCANCODE_HOME},
      {"end", SDL_SCANCODE_END},
      {"insert", SDL_SCANCODE_INSERT},
      {"delete", SDL_SCANCODE_DELETE},
      {"capslock", SDL_SCANCODE_CAPSLOCK},
      {"numlock", SDL_SCANCODE_NUMLOCKCLEAR},
      {"printscreen", SDL_SCANCODE_PRINTSCREEN},
      {"scrolllock", SDL_SCANCODE_SCROLLLOCK},
      {"pause", SDL_SCANCODE_PAUSE},
      {"numpadenter", SDL_SCANCODE_KP_ENTER},
      {"numpaddivide", SDL_SCANCODE_KP_DIVIDE},
      {"numpadmultiply", SDL_SCANCODE_KP_MULTIPLY},
      {"numpadminus", SDL_SCANCODE_KP_MINUS},
      {"numpadplus", SDL_SCANCODE_KP_PLUS},
      {"numpadperiod", SDL_SCANCODE_KP_PERIOD},
  };
  std::string lower = Lower(name);
  for (const auto& [keyName, scancode] : NAMED) {
    if (lower == keyName) return scancode;
  }
  if (lower.size() == 1 && lower[0] >= 'a' && lower[0] <= 'z') {
    // SDL numbers the letters in order, so "d" is SDL_SCANCODE_A + 3.
    return static_cast<SDL_Scancode>(SDL_SCANCODE_A + (lower[0] - 'a'));
  }
  auto digit = [](std::string_view digits) -> std::optional<SDL_Scancode> {
    if (digits.size() != 1 || digits[0] < '0' || digits[0] > '9') return std::nullopt;
    // SDL places 0 after 9, as on the keyboard's number row, so zero needs its own case; "4" is
    // SDL_SCANCODE_1 + 3.
    return digits[0] == '0' ? SDL_SCANCODE_0 : static_cast<SDL_Scancode>(SDL_SCANCODE_1 + (digits[0] - '1'));
  };
  if (auto d = digit(lower)) return d;
  if (lower.rfind("digit", 0) == 0) return digit(std::string_view(lower).substr(5));
  if (lower.rfind("numpad", 0) == 0) {
    if (auto d = digit(std::string_view(lower).substr(6))) {
      // The keypad block runs in the same order, 1 to 9 and then 0, so the offset from the row's 1
      // carries over: "numpad7" lies 6 past SDL_SCANCODE_KP_1.
      return *d == SDL_SCANCODE_0 ? SDL_SCANCODE_KP_0
                                  : static_cast<SDL_Scancode>(SDL_SCANCODE_KP_1 + (*d - SDL_SCANCODE_1));
    }
  }
  // Needs two characters because a lone "f" is the letter key, already answered above.
  if (lower.size() >= 2 && lower[0] == 'f') {
    std::string number = lower.substr(1);
    if (std::all_of(number.begin(), number.end(), [](unsigned char c) { return std::isdigit(c); })) {
      int n = std::stoi(number);
      // F1 to F12 are consecutive, so "f5" is SDL_SCANCODE_F1 + 4. Higher function keys sit
      // elsewhere in SDL's numbering, so this sum would not reach them.
      if (n >= 1 && n <= 12) return static_cast<SDL_Scancode>(SDL_SCANCODE_F1 + (n - 1));
    }
  }
  return std::nullopt;
}

ControlPath::ControlPath(std::string text, std::optional<DeviceKind> device, Reader reader, uint32_t deviceMask)
    : _text(std::move(text)), _device(device), _reader(std::move(reader)), _deviceMask(deviceMask) {}

// Needs a head and at least one control part, so "<Keyboard>" alone is refused. A head of "*"
// leads to a usage in braces; otherwise the head must be a layout name in angle brackets, which
// selects the builder for the remaining parts.
std::optional<ControlPath> ControlPath::Parse(std::string_view text) {
  std::vector<std::string> parts = SplitPath(text);
  if (parts.size() < 2) return std::nullopt;
  const std::string& head = parts[0];
  std::vector<std::string> rest(parts.begin() + 1, parts.end());
  if (head == "*") {
    // Three characters are the least that leave something inside the braces. "{Submit}" has 8, so
    // substr(1, 6) gives "Submit".
    if (rest.size() != 1 || rest[0].size() < 3 || rest[0].front() != '{' || rest[0].back() != '}') return std::nullopt;
    auto usage = UsageControl(Lower(std::string_view(rest[0]).substr(1, rest[0].size() - 2)));
    if (!usage) return std::nullopt;
    // A usage belongs to no single device, so the device stays empty and the mask carries the
    // kinds its controls come from.
    return ControlPath(std::string(text), std::nullopt, usage->first, usage->second);
  }
  if (head.size() < 3 || head.front() != '<' || head.back() != '>') return std::nullopt;
  auto device = DeviceKindFromLayout(std::string_view(head).substr(1, head.size() - 2));
  if (!device) return std::nullopt;
  std::optional<Reader> reader;
  switch (*device) {
    case DeviceKind::Keyboard:
      reader = KeyboardControl(rest);
      break;
    case DeviceKind::Mouse:
      reader = MouseControl(rest);
      break;
    case DeviceKind::Pen:
      reader = PenControl(rest);
      break;
    case DeviceKind::Touchscreen:
      reader = TouchscreenControl(rest);
      break;
    case DeviceKind::Gamepad:
      reader = GamepadControl(rest);
      break;
    case DeviceKind::Joystick:
      reader = JoystickControl(rest);
      break;
    case DeviceKind::XRController:
      // No such device reaches us; the binding stays valid and reads nothing.
      reader = [](const InputDevices&) { return ControlReading{}; };
      break;
  }
  if (!reader) return std::nullopt;
  return ControlPath(std::string(text), device, *reader, Bit(*device));
}

bool ControlPath::UsesDevice(DeviceKind kind) const { return (_deviceMask & Bit(kind)) != 0; }

// A named device that is not connected reads as zero without its reader being called. A usage has
// no _device and skips this check, but its inner controls each make it for themselves.
ControlReading ControlPath::Read(const InputDevices& devices) const {
  if (_device && !devices.IsConnected(*_device)) return {};
  return _reader(devices);
}

}  // namespace quenwick::engine
