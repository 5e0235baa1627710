#pragma once

#include <functional>
#include <vector>

#include "engine/ui/Selectable.h"

namespace quenwick::engine {

class Graphic;
class ToggleGroup;

// An on/off control; its Checkmark graphic shows while it is on.
class Toggle : public Cloneable<Toggle, Selectable>, public PointerClickHandler {
 public:
  Graphic* Checkmark = nullptr;
  std::vector<std::function<void(bool)>> OnValueChanged;

  bool IsOn() const { return _isOn; }
  void SetIsOn(bool on);
  void SetIsOnWithoutNotify(bool on);
  ToggleGroup* Group() const { return _group; }
  void SetGroup(ToggleGroup* group);

  void OnPointerClick(const PointerEvent& event) override;
  void OnSubmit() override;
  void RemapReferences(const CloneMap& map) override;

 protected:
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  friend class ToggleGroup;
  void Set(bool on, bool notify);
  void Flip();
  bool _isOn = false;
  ToggleGroup* _group = nullptr;
};

// Keeps at most one of its toggles on; with AllowSwitchOff false, the one that
// is on cannot be switched off by the player.
class ToggleGroup : public Cloneable<ToggleGroup> {
 public:
  ToggleGroup() = default;
  // A copy's toggles join it when they are cloned with it.
  ToggleGroup(const ToggleGroup& other) : Cloneable(other), AllowSwitchOff(other.AllowSwitchOff) {}
  bool AllowSwitchOff = false;

  bool AnyTogglesOn() const;
  std::vector<Toggle*> ActiveToggles() const;
  void SetAllTogglesOff();
  const std::vector<Toggle*>& Toggles() const { return _toggles; }

 private:
  friend class Toggle;
  void Register(Toggle* toggle);
  void Unregister(Toggle* toggle);
  void NotifyToggleOn(Toggle* toggle);
  std::vector<Toggle*> _toggles;
};

}  // namespace quenwick::engine
