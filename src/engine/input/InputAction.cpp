/*
 * Reduces the readings of an action's bindings to one value per frame, with press and release
 * flags and callbacks. Update reads the resolved bindings, combines them by the rule for the
 * action's type, stores the result and compares it with the frame before to decide what to notify.
 * Enable only asks for a baseline, which the next Update takes. Actuation above zero marks the
 * span from Started to Canceled, while PRESS_POINT decides pressed and released.
 */
#include "engine/input/InputAction.h"

#include <algorithm>
#include <cctype>

namespace quenwick::engine {

namespace {

constexpr float PRESS_POINT = 0.5f;

bool SameReading(const ControlReading& a, const ControlReading& b) { return a.Value == b.Value; }

// "Press" or "Press(behavior=2)"; anything else keeps the plain press.
InputAction::PressBehaviour ParsePressBehaviour(const std::string& interactions) {
  size_t at = interactions.find("behavior=");
  if (interactions.find("Press") == std::string::npos || at == std::string::npos) {
    return InputAction::PressBehaviour::PressOnly;
  }
  // The key is 9 characters long, so this is the character after it: "Press(behavior=2)" gives
  // '2'. Text that stops at the equals sign counts as '0', the plain press.
  char digit = at + 9 < interactions.size() ? interactions[at + 9] : '0';
  if (digit == '1') return InputAction::PressBehaviour::ReleaseOnly;
  if (digit == '2') return InputAction::PressBehaviour::PressAndRelease;
  return InputAction::PressBehaviour::PressOnly;
}

}  // namespace

// The press behaviour is parsed from the member because the parameter has been moved from by then,
// so _interactions must be declared before _pressBehaviour in the class.
InputAction::InputAction(std::string name, std::string id, InputActionType type, std::string expectedControlType,
                         std::string interactions, bool initialStateCheck)
    : _name(std::move(name)),
      _id(std::move(id)),
      _type(type),
      _expectedControlType(std::move(expectedControlType)),
      _interactions(std::move(interactions)),
      _initialStateCheck(initialStateCheck),
      _pressBehaviour(ParsePressBehaviour(_interactions)) {}

void InputAction::Enable() {
  if (_enabled) return;
  _enabled = true;
  _baselinePending = true;
}

// State is cleared before Canceled goes out, so callbacks see a zero value and an action already
// disabled.
void InputAction::Disable() {
  if (!_enabled) return;
  bool wasActive = _actuation > 0.0f;
  _enabled = false;
  ClearFrame();
  _value = {};
  _actuation = 0.0f;
  _pressed = false;
  _lastReadings.clear();
  if (wasActive) Notify(InputActionPhase::Canceled);
}

int InputAction::Subscribe(InputActionCallback callback) {
  int token = _nextToken++;
  _callbacks.emplace_back(token, std::move(callback));
  return token;
}

void InputAction::Unsubscribe(int token) {
  std::erase_if(_callbacks, [token](const auto& entry) { return entry.first == token; });
}

// The two lists run in step, and a binding's position here is also its position in _lastReadings.
void InputAction::AddBinding(size_t bindingIndex, ResolvedBinding resolved) {
  _bindingIndices.push_back(bindingIndex);
  _resolved.push_back(std::move(resolved));
}

void InputAction::ClearFrame() {
  _performedThisFrame = false;
  _pressedThisFrame = false;
  _releasedThisFrame = false;
}

void InputAction::Update(const InputDevices& devices, const std::vector<InputBinding>& bindings,
                         const std::optional<std::string>& mask, const std::optional<std::vector<DeviceKind>>& only) {
  ClearFrame();
  if (!_enabled) return;
  std::vector<ControlReading> readings;
  readings.reserve(_resolved.size());
  for (const auto& resolved : _resolved) readings.push_back(resolved.Read(devices, bindings, mask, only));

  if (_baselinePending) {
    // Without the initial state check, whatever is already held when the
    // action is switched on is taken as the resting state.
    _lastReadings = _initialStateCheck ? std::vector<ControlReading>(readings.size()) : readings;
    if (!_initialStateCheck) {
      // Seeds the stored state, so a control already held gives no Started and no press in this
      // first Update. The Performed result is dropped, so false will do for wasPressed.
      Frame rest = _type == InputActionType::Button ? EvaluateButton(readings, false) : EvaluateValue(readings);
      _value = rest.Value;
      _actuation = rest.Actuation;
      _pressed = rest.Actuation >= PRESS_POINT;
    }
    _baselinePending = false;
  }

  // Taken before the new frame is stored, since the edges below compare the two. A plain-press
  // button reading 0, 0.3, 0.6, 0.4 and 0 gives Started at 0.3, Performed at 0.6, a release at 0.4
  // and Canceled at 0.
  bool wasPressed = _pressed;
  float lastActuation = _actuation;
  Frame frame;
  switch (_type) {
    case InputActionType::Value:
      frame = EvaluateValue(readings);
      // Fires on the first push and on a changed value while pushed: a stick held at 0.5 performs
      // once, then again when it moves to 0.6.
      frame.Performed = frame.Actuation > 0.0f && !(frame.Value == _value && lastActuation > 0.0f);
      break;
    case InputActionType::Button:
      frame = EvaluateButton(readings, wasPressed);
      break;
    case InputActionType::PassThrough:
      frame = EvaluatePassThrough(readings);
      break;
  }
  _lastReadings = std::move(readings);
  _value = frame.Value;
  _actuation = frame.Actuation;
  _pressed = frame.Actuation >= PRESS_POINT;
  _pressedThisFrame = _pressed && !wasPressed;
  _releasedThisFrame = !_pressed && wasPressed;
  _performedThisFrame = frame.Performed;

  if (_type != InputActionType::PassThrough && lastActuation <= 0.0f && _actuation > 0.0f) {
    Notify(InputActionPhase::Started);
  }
  if (_performedThisFrame) Notify(InputActionPhase::Performed);
  if (_type != InputActionType::PassThrough && lastActuation > 0.0f && _actuation <= 0.0f) {
    Notify(InputActionPhase::Canceled);
  }
}

InputAction::Frame InputAction::EvaluateValue(const std::vector<ControlReading>& readings) const {
  // The most pushed control wins, so a resting stick does not mask a key.
  Frame frame;
  for (const auto& reading : readings) {
    if (reading.Actuation > frame.Actuation) {
      frame.Value = reading.Value;
      frame.Actuation = reading.Actuation;
    }
  }
  return frame;
}

// Works from the strongest actuation, so letting go of one bound control while another is still
// held is no release.
InputAction::Frame InputAction::EvaluateButton(const std::vector<ControlReading>& readings, bool wasPressed) const {
  Frame frame;
  for (const auto& reading : readings) frame.Actuation = std::max(frame.Actuation, reading.Actuation);
  frame.Value = {frame.Actuation, 0.0f};
  bool pressed = frame.Actuation >= PRESS_POINT;
  switch (_pressBehaviour) {
    case PressBehaviour::PressOnly:
      frame.Performed = pressed && !wasPressed;
      break;
    case PressBehaviour::ReleaseOnly:
      frame.Performed = !pressed && wasPressed;
      break;
    case PressBehaviour::PressAndRelease:
      frame.Performed = pressed != wasPressed;
      break;
  }
  return frame;
}

InputAction::Frame InputAction::EvaluatePassThrough(const std::vector<ControlReading>& readings) const {
  // Whichever control moved last speaks for the action; with none moving it
  // keeps its value and does not fire.
  Frame frame{_value, _actuation, false};
  for (size_t i = 0; i < readings.size(); ++i) {
    // A binding without an earlier reading counts as changed. When several change in one frame,
    // the last in binding order wins.
    bool changed = i >= _lastReadings.size() || !SameReading(readings[i], _lastReadings[i]);
    if (!changed) continue;
    frame.Value = readings[i].Value;
    frame.Actuation = readings[i].Actuation;
    frame.Performed = true;
  }
  return frame;
}

// Because of the copy, a callback subscribed during the walk waits for the next notification, and
// one removed during it is still called this time.
void InputAction::Notify(InputActionPhase phase) {
  InputActionContext context{this, phase, _value};
  // A callback may unsubscribe itself; walk a copy.
  auto callbacks = _callbacks;
  for (const auto& [token, callback] : callbacks) callback(context);
}

}  // namespace quenwick::engine
