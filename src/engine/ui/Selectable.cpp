/*
 * Keeps a control's hover, press and interactable flags and turns them into one tint on its target
 * graphic. Changes to these flags end in RefreshTint, which picks the colour afresh from the
 * current state. Enabled controls are also listed in a shared vector.
 */
#include "engine/ui/Selectable.h"

#include <algorithm>

#include "engine/scene/Node.h"
#include "engine/scene/SceneHooks.h"
#include "engine/ui/Graphic.h"

namespace quenwick::engine {

void Selectable::SetInteractable(bool interactable) {
  _interactable = interactable;
  // Ends a press in progress, so the control does not come back pressed when it is made
  // interactable again.
  if (!interactable) _pressed = false;
  RefreshTint();
}

bool Selectable::IsInteractable() const {
  if (!_interactable) return false;
  // Starts at the control's own node, so a group sitting beside it counts as well as those above.
  for (const Node* node = GetNode(); node != nullptr; node = node->Parent()) {
    for (const auto& behaviour : node->Behaviours()) {
      if (!behaviour->IsActiveAndEnabled()) continue;
      if (auto* group = dynamic_cast<AlphaGroup*>(behaviour.get()); group && !group->GroupInteractable()) {
        return false;
      }
    }
  }
  return true;
}

void Selectable::RefreshTint() {
  if (TargetGraphic == nullptr) return;
  // The first match wins, so a pressed control under the pointer shows Pressed. Colors.Highlighted
  // stands for hover, while the Highlighted flag picks Colors.Selected.
  if (!IsInteractable()) {
    TargetGraphic->StateTint = Colors.Disabled;
  } else if (_pressed) {
    TargetGraphic->StateTint = Colors.Pressed;
  } else if (_hovered) {
    TargetGraphic->StateTint = Colors.Highlighted;
  } else if (Highlighted) {
    TargetGraphic->StateTint = Colors.Selected;
  } else {
    TargetGraphic->StateTint = Colors.Normal;
  }
}

void Selectable::OnPointerEnter(const PointerEvent&) {
  _hovered = true;
  RefreshTint();
}

void Selectable::OnPointerExit(const PointerEvent&) {
  _hovered = false;
  RefreshTint();
}

void Selectable::OnPointerDown(const PointerEvent&) {
  if (!IsInteractable()) return;
  _pressed = true;
  RefreshTint();
}

void Selectable::OnPointerUp(const PointerEvent&) {
  // Cleared without asking IsInteractable, so a release ends the press even if the control was
  // silenced meanwhile.
  _pressed = false;
  RefreshTint();
}

void Selectable::RemapReferences(const CloneMap& map) {
  map.Remap(TargetGraphic);
  map.Remap(Navigation.Up);
  map.Remap(Navigation.Down);
  map.Remap(Navigation.Left);
  map.Remap(Navigation.Right);
}

void Selectable::OnEnable() {
  _all.push_back(this);
  RefreshTint();
}

void Selectable::OnDisable() {
  std::erase(_all, this);
  // Pointer events skip disabled behaviours, so no exit or release would come to reset these
  // flags.
  _hovered = false;
  _pressed = false;
  RefreshTint();
}

}  // namespace quenwick::engine
