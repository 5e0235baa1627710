#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/input/InputBinding.h"

namespace quenwick::engine {

// Value: reports the strongest bound control and fires when it changes while
// pushed. Button: fires when pushed past the press point. PassThrough: fires
// on every change of any bound control, including back to rest.
enum class InputActionType { Value, Button, PassThrough };

enum class InputActionPhase { Started, Performed, Canceled };

class InputAction;

struct InputActionContext {
  const InputAction* Action = nullptr;
  InputActionPhase Phase = InputActionPhase::Performed;
  InputVector Value;
};

using InputActionCallback = std::function<void(const InputActionContext&)>;

class InputAction {
 public:
  // The "Press" interaction's behaviours; the default fires on the press only.
  enum class PressBehaviour { PressOnly, ReleaseOnly, PressAndRelease };

  InputAction(std::string name, std::string id, InputActionType type, std::string expectedControlType,
              std::string interactions, bool initialStateCheck);

  const std::string& Name() const { return _name; }
  const std::string& Id() const { return _id; }
  InputActionType Type() const { return _type; }
  const std::string& ExpectedControlType() const { return _expectedControlType; }
  const std::string& Interactions() const { return _interactions; }
  bool InitialStateCheck() const { return _initialStateCheck; }
  // Indices into the owning map's binding list.
  const std::vector<size_t>& BindingIndices() const { return _bindingIndices; }

  void Enable();
  void Disable();
  bool Enabled() const { return _enabled; }

  // "Fired": the action was performed this frame.
  bool WasPerformedThisFrame() const { return _performedThisFrame; }
  bool WasPressedThisFrame() const { return _pressedThisFrame; }
  bool WasReleasedThisFrame() const { return _releasedThisFrame; }
  // "Held": pushed past the press point.
  bool IsPressed() const { return _pressed; }
  InputVector ReadVector() const { return _value; }
  float ReadFloat() const { return _value.X; }

  // Returns a token for Unsubscribe.
  int Subscribe(InputActionCallback callback);
  void Unsubscribe(int token);

  // Map internals: bindings and the per-frame step.
  void AddBinding(size_t bindingIndex, ResolvedBinding resolved);
  void Update(const InputDevices& devices, const std::vector<InputBinding>& bindings,
              const std::optional<std::string>& mask, const std::optional<std::vector<DeviceKind>>& only);

 private:
  struct Frame {
    InputVector Value;
    float Actuation = 0.0f;
    bool Performed = false;
  };
  Frame EvaluateValue(const std::vector<ControlReading>& readings) const;
  Frame EvaluateButton(const std::vector<ControlReading>& readings, bool wasPressed) const;
  Frame EvaluatePassThrough(const std::vector<ControlReading>& readings) const;
  void Notify(InputActionPhase phase);
  void ClearFrame();

  std::string _name;
  std::string _id;
  InputActionType _type;
  std::string _expectedControlType;
  std::string _interactions;
  bool _initialStateCheck;
  PressBehaviour _pressBehaviour = PressBehaviour::PressOnly;
  std::vector<size_t> _bindingIndices;
  std::vector<ResolvedBinding> _resolved;

  bool _enabled = false;
  bool _baselinePending = false;  // first update after enabling
  std::vector<ControlReading> _lastReadings;
  InputVector _value;
  float _actuation = 0.0f;
  bool _pressed = false;
  bool _performedThisFrame = false;
  bool _pressedThisFrame = false;
  bool _releasedThisFrame = false;

  std::vector<std::pair<int, InputActionCallback>> _callbacks;
  int _nextToken = 1;
};

}  // namespace quenwick::engine
