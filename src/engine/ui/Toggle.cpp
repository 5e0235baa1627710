/*
 * Switches toggles on and off and keeps grouped ones exclusive. Clicks, submits and calls from
 * code end in Toggle::Set, which stores the state, updates the checkmark, has the group switch the
 * others off and then calls the handlers. A group lists only enabled toggles: they join in
 * OnEnable or SetGroup and leave in OnDisable.
 */
#include "engine/ui/Toggle.h"

#include <algorithm>

#include "engine/ui/Graphic.h"

namespace quenwick::engine {

void Toggle::SetIsOn(bool on) { Set(on, true); }
void Toggle::SetIsOnWithoutNotify(bool on) { Set(on, false); }

void Toggle::Set(bool on, bool notify) {
  if (_isOn == on) return;
  _isOn = on;
  if (Checkmark != nullptr) Checkmark->SetEnabled(on);
  // Switching the others off comes back through Set with false, which skips this line, so the
  // calls end there. The others notify their handlers even when this change is silent.
  if (on && _group != nullptr && IsActiveAndEnabled()) _group->NotifyToggleOn(this);
  if (!notify) return;
  // Iterates a copy, so a handler may change the list while it runs.
  const auto handlers = OnValueChanged;
  for (const auto& handler : handlers) {
    if (handler) handler(on);
  }
}

void Toggle::SetGroup(ToggleGroup* group) {
  if (_group == group) return;
  if (_group != nullptr) _group->Unregister(this);
  _group = group;
  if (_group != nullptr && IsActiveAndEnabled()) {
    _group->Register(this);
    if (_isOn) _group->NotifyToggleOn(this);
  }
}

void Toggle::Flip() {
  if (!IsActiveAndEnabled() || !IsInteractable()) return;
  if (_isOn && _group != nullptr && !_group->AllowSwitchOff) return;
  SetIsOn(!_isOn);
}

void Toggle::OnPointerClick(const PointerEvent&) { Flip(); }
void Toggle::OnSubmit() { Flip(); }

void Toggle::RemapReferences(const CloneMap& map) {
  Selectable::RemapReferences(map);
  map.Remap(Checkmark);
  map.Remap(_group);
}

void Toggle::Start() {
  if (Checkmark != nullptr) Checkmark->SetEnabled(_isOn);
}

void Toggle::OnEnable() {
  Selectable::OnEnable();
  if (Checkmark != nullptr) Checkmark->SetEnabled(_isOn);
  if (_group != nullptr) {
    _group->Register(this);
    // The last toggle to join while on wins over the earlier ones.
    if (_isOn) _group->NotifyToggleOn(this);
  }
}

void Toggle::OnDisable() {
  Selectable::OnDisable();
  // _group is kept, so OnEnable can join it again.
  if (_group != nullptr) _group->Unregister(this);
}

void Toggle::OnDestroy() {
  if (_group != nullptr) _group->Unregister(this);
  _group = nullptr;
}

bool ToggleGroup::AnyTogglesOn() const {
  return std::any_of(_toggles.begin(), _toggles.end(), [](const Toggle* t) { return t->IsOn(); });
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
  std::vector<Toggle*> on;
  for (Toggle* toggle : _toggles) {
    if (toggle->IsOn()) on.push_back(toggle);
  }
  return on;
}

void ToggleGroup::SetAllTogglesOff() {
  const bool allowed = AllowSwitchOff;
  AllowSwitchOff = true;
  for (Toggle* toggle : std::vector<Toggle*>(_toggles)) toggle->SetIsOn(false);
  AllowSwitchOff = allowed;
}

void ToggleGroup::Register(Toggle* toggle) {
  if (std::find(_toggles.begin(), _toggles.end(), toggle) == _toggles.end()) _toggles.push_back(toggle);
}

void ToggleGroup::Unregister(Toggle* toggle) { std::erase(_toggles, toggle); }

void ToggleGroup::NotifyToggleOn(Toggle* toggle) {
  // A copy, since a handler run by SetIsOn may unregister a toggle.
  for (Toggle* other : std::vector<Toggle*>(_toggles)) {
    if (other != toggle) other->SetIsOn(false);
  }
}

}  // namespace quenwick::engine
