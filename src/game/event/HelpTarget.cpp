/*
 * Pointer handlers only set flags and restart timers; Update turns these and the current selection
 * into one wish and calls the note when that wish and the note's state differ.
 */
#include "game/event/HelpTarget.h"

#include "engine/app/Time.h"
#include "engine/scene/Scene.h"
#include "engine/ui/EventSystem.h"
#include "game/event/HelpNote.h"

namespace quenwick {

void HelpTarget::OnPointerEnter(const engine::PointerEvent&) {
  _hovered = true;
  _hoverTime = 0.0;
}

void HelpTarget::OnPointerExit(const engine::PointerEvent&) {
  _hovered = false;
  // Leaving the target also ends a press, so a finger that slides off does not bring up the note.
  _pressed = false;
}

void HelpTarget::OnPointerDown(const engine::PointerEvent&) {
  _pressed = true;
  _pressTime = 0.0;
}

void HelpTarget::OnPointerUp(const engine::PointerEvent&) { _pressed = false; }

void HelpTarget::Update() {
  if (Note == nullptr) return;
  // Unscaled time keeps both delays the same when game time is slowed or stopped.
  const double dt = engine::Time::UnscaledDeltaTime();
  if (_hovered) _hoverTime += dt;
  if (_pressed) _pressTime += dt;
  const auto* events = engine::EventSystem::Current();
  const bool selected = events != nullptr && events->Selected() == GetNode();
  const bool wanted =
      selected || (_hovered && _hoverTime >= HOVER_SECONDS) || (_pressed && _pressTime >= PRESS_SECONDS);
  // A pointer resting on the target sends no events: the note still comes on time.
  engine::Scene* scene = GetScene();
  // After 0.1 s of rest this asks for a wake within the remaining 0.3 s.
  if (scene != nullptr && _hovered && _hoverTime < HOVER_SECONDS) scene->WakeWithin(HOVER_SECONDS - _hoverTime);
  if (scene != nullptr && _pressed && _pressTime < PRESS_SECONDS) scene->WakeWithin(PRESS_SECONDS - _pressTime);
  if (wanted && !Note->ShownFor(*GetNode())) {
    Note->Show(*GetNode(), NameKey, DescriptionKey);
  } else if (!wanted && Note->ShownFor(*GetNode())) {
    Note->Hide(*GetNode());
  }
}

// Clearing the flags keeps a hover or press from before from counting when the target is enabled
// again.
void HelpTarget::OnDisable() {
  _hovered = false;
  _pressed = false;
  if (Note != nullptr) Note->Hide(*GetNode());
}

}  // namespace quenwick
