/*
 * Lets one screen at a time, held in the static activeGO, steer the engine's control selection.
 * Enabling a screen claims that role and selects its first control at the end of the frame;
 * disabling or destroying the holder frees it for a screen that UIManager reports as high. Each
 * update of the holder first puts the first selection right and then handles Submit, so a press
 * acts on the corrected state.
 */
#include "game/shell/SelectOnInput.h"

#include <vector>

#include "core/state/GameManager.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Selectable.h"
#include "game/shell/GameCanvas.h"
#include "game/shell/QuenwickInputSystem.h"
#include "game/shell/UIManager.h"
#include "game/shell/UINavi.h"

namespace quenwick {

bool SelectOnInput::Unusable(const engine::Node* control) {
  if (control == nullptr || !control->ActiveInHierarchy()) return true;
  const auto* selectable = control->GetBehaviour<engine::Selectable>();
  // A shown node without a Selectable passes as usable here, though Update asks for one before it
  // restores the first control.
  return selectable != nullptr && !selectable->IsInteractable();
}

QuenwickInputSystem* SelectOnInput::Controls() const { return Services != nullptr ? Services->Controls() : nullptr; }

void SelectOnInput::SetSelectedButton(engine::Node* control) {
  auto* events = engine::EventSystem::Current();
  if (events == nullptr) return;
  // Set without a pad too, so that a later Submit has a control to start from.
  events->FirstSelected = control;
  events->SetSelected(IsGamepadInterface ? control : nullptr);
}

engine::Routine SelectOnInput::DelayedSelection(engine::Node* control) {
  co_await engine::EndOfFrame{};
  SetSelectedButton(control);
}

void SelectOnInput::OnEnable() {
  activeGO = this;
  if (IsGamepadInterface && !WorkingOnGamepad) return;
  StartRoutine(DelayedSelection(selectedObject));
}

void SelectOnInput::OnDisable() {
  if (activeGO == this) activeGO = nullptr;
  auto* events = engine::EventSystem::Current();
  if (events == nullptr) return;
  // A control another screen has selected meanwhile keeps its selection.
  engine::Node* selected = events->Selected();
  // This screen's first control is cleared even while still shown; its other controls only once
  // they are inactive in the hierarchy.
  if (selected != nullptr && selected != selectedObject && selected->ActiveInHierarchy()) return;
  events->FirstSelected = nullptr;
  events->SetSelected(nullptr);
}

void SelectOnInput::OnDestroy() {
  // The static pointer must not outlive the screen it names.
  if (activeGO == this) activeGO = nullptr;
}

bool SelectOnInput::Owns(const engine::Node* control) const {
  for (const engine::Node* node = control; node != nullptr; node = node->Parent()) {
    if (node == GetNode()) return true;
  }
  return false;
}

void SelectOnInput::Update() {
  if (IsGamepadInterface && !WorkingOnGamepad) return;
  if (activeGO == nullptr && UIManager::CheckIsHighInterface(GetNode())) activeGO = this;
  if (activeGO != this) return;
  auto* events = engine::EventSystem::Current();
  if (events == nullptr) return;

  engine::Node* first = events->FirstSelected;
  const bool firstUsable = selectedObject != nullptr && selectedObject->ActiveInHierarchy() &&
                           selectedObject->GetBehaviour<engine::Selectable>() != nullptr &&
                           selectedObject->GetBehaviour<engine::Selectable>()->IsInteractable();
  // Once the first control is registered this stays false, so the player can move the selection
  // without it being pulled back.
  if ((first == nullptr && events->Selected() == nullptr) || (firstUsable && first != selectedObject)) {
    SetSelectedButton(selectedObject);
  } else if (UseSelectDirection && Unusable(selectedObject) && first == selectedObject) {
    // A successful walk changes FirstSelected, which ends the walking; when selectedObject becomes
    // usable again, the branch above returns to it.
    WalkFromFirst();
  }
  SubmitSelected();
}

void SelectOnInput::WalkFromFirst() {
  const UINavi* navi = selectedObject != nullptr ? selectedObject->GetBehaviour<UINavi>() : nullptr;
  if (navi == nullptr) return;
  if (engine::Selectable* found = navi->Walk(SelectDirection)) SetSelectedButton(found->GetNode());
}

// Submit uses the selected control of this screen. With nothing selected it
// only selects the first control, as the first push of the stick does, so a
// key press never acts on a control the player could not see highlighted.
void SelectOnInput::SubmitSelected() {
  QuenwickInputSystem* controls = Controls();
  // Blocked controls stop only Submit; the selection upkeep in Update goes on.
  if (controls == nullptr || GameManager::ControlBlocked) return;
  if (!controls->UI().Submit().WasPerformedThisFrame()) return;
  // Not checked for null, as Update returns before this call when there is no event system.
  auto* events = engine::EventSystem::Current();
  engine::Node* selected = events->Selected();
  if (selected == nullptr) {
    engine::Node* first = events->FirstSelected;
    // Selects directly, because SetSelectedButton would clear the selection when no pad is in use.
    if (first != nullptr && Owns(first) && !Unusable(first)) events->SetSelected(first);
    return;
  }
  if (!Owns(selected) || Unusable(selected)) return;
  if (auto* control = selected->GetBehaviour<engine::Selectable>()) control->OnSubmit();
}

}  // namespace quenwick
