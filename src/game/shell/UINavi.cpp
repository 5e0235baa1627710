#include "game/shell/UINavi.h"

#include <algorithm>
#include <vector>

#include "core/log/Log.h"
#include "core/state/GameManager.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "game/shell/QuenwickInputSystem.h"
#include "game/shell/SelectOnInput.h"

namespace quenwick {

namespace {
// A picture's fully transparent corners do not catch the pointer.
constexpr float SOLID_ENOUGH = 0.5f;
}  // namespace

engine::Selectable* UINavi::Neighbour(quenwick::SelectDirection direction) const {
  switch (direction) {
    case quenwick::SelectDirection::Up:
      return Up;
    case quenwick::SelectDirection::Down:
      return Down;
    case quenwick::SelectDirection::Left:
      return Left;
    case quenwick::SelectDirection::Right:
      return Right;
  }
  return nullptr;
}

engine::Selectable* UINavi::Walk(quenwick::SelectDirection direction) const {
  engine::Selectable* candidate = Neighbour(direction);
  // Controls that cannot be used are passed; a chain that leads back to one
  // already passed has nowhere to go, and neither has one that just ends.
  std::vector<const engine::Selectable*> passed;
  while (candidate != nullptr && SelectOnInput::Unusable(candidate->GetNode())) {
    if (std::find(passed.begin(), passed.end(), candidate) != passed.end()) return nullptr;
    passed.push_back(candidate);
    const UINavi* navi = candidate->GetNode()->GetBehaviour<UINavi>();
    if (navi == nullptr) return nullptr;
    candidate =
        navi->SelectedWhenNotInteractable != nullptr ? navi->SelectedWhenNotInteractable : navi->Neighbour(direction);
  }
  return candidate;
}

void UINavi::Start() {
  if (AlphaIsInteractable) return;
  if (auto* image = GetNode()->GetBehaviour<engine::Image>()) image->AlphaHitThreshold = SOLID_ENOUGH;
}

void UINavi::OnPointerEnter(const engine::PointerEvent&) {
  _pointerOver = true;
  if (!PointerSelects) return;
  auto* events = engine::EventSystem::Current();
  if (events != nullptr && events->Selected() != GetNode()) events->SetSelected(GetNode());
}

void UINavi::OnPointerExit(const engine::PointerEvent&) {
  _pointerOver = false;
  if (!PointerSelects) return;
  auto* events = engine::EventSystem::Current();
  if (events != nullptr && events->Selected() == GetNode()) events->SetSelected(nullptr);
}

void UINavi::Update() {
  auto* events = engine::EventSystem::Current();
  if (events == nullptr) return;
  engine::Node* self = GetNode();
  engine::Node* selected = events->Selected();
  ShowHighlight(selected == self || (!PointerSelects && _pointerOver));
  // Only the selected control moves the selection; with none selected, the
  // first-selected one does, and with none of those whichever control comes first.
  if (selected != nullptr && selected != self) return;
  if (selected == nullptr) {
    if (!TakesFirstPush) return;
    engine::Node* first = events->FirstSelected;
    if (first != nullptr && first != self && first->ActiveInHierarchy()) return;
  }
  QuenwickInputSystem* controls = Services != nullptr ? Services->Controls() : nullptr;
  if (controls == nullptr) return;
  engine::InputAction& navigate = controls->UI().Navigate();
  const engine::InputVector move = navigate.WasPerformedThisFrame() ? navigate.ReadVector() : engine::InputVector{};
  if (GameManager::MenuMoving || move == engine::InputVector{}) return;
  // One step per push: the root canvas lets go once the stick is back at rest.
  GameManager::MenuMoving = true;

  engine::Node* target = nullptr;
  if (selected == nullptr) {
    target = self;
  } else {
    // Sideways wins on a diagonal.
    quenwick::SelectDirection direction;
    if (move.X < 0 && Left != nullptr) {
      direction = quenwick::SelectDirection::Left;
    } else if (move.X > 0 && Right != nullptr) {
      direction = quenwick::SelectDirection::Right;
    } else if (move.Y < 0 && Down != nullptr) {
      direction = quenwick::SelectDirection::Down;
    } else if (move.Y > 0 && Up != nullptr) {
      direction = quenwick::SelectDirection::Up;
    } else {
      return;
    }
    target = NodeOf(Walk(direction));
  }
  StartRoutine(SelectAtEndOfFrame(target));
}

engine::Routine UINavi::SelectAtEndOfFrame(engine::Node* target) {
  co_await engine::EndOfFrame{};
  if (target == nullptr) {
    // The selection stays where it was rather than vanishing under the player.
    Log::Warning("Проверьте, что явная навигация настроена верно: за пропущенными элементами нет цели.");
    co_return;
  }
  if (auto* events = engine::EventSystem::Current()) events->SetSelected(target);
}

void UINavi::OnDisable() {
  _pointerOver = false;
  ShowHighlight(false);
}

void UINavi::ShowHighlight(bool shown) {
  if (Highlight != nullptr && Highlight->ActiveSelf() != shown) Highlight->SetActive(shown);
  if (shown == _highlighted) return;
  _highlighted = shown;
  if (auto* control = GetNode()->GetBehaviour<engine::Selectable>()) {
    control->Highlighted = shown;
    control->RefreshTint();
  }
}

void UINavi::RemapReferences(const engine::CloneMap& map) {
  map.Remap(Up);
  map.Remap(Down);
  map.Remap(Left);
  map.Remap(Right);
  map.Remap(SelectedWhenNotInteractable);
  map.Remap(Highlight);
}

}  // namespace quenwick
