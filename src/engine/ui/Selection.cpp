/*
 * Moves and submits the selection from pad or keyboard input. The event system holds the selected
 * node, and this class finds the control on it and keeps the highlight in step. Process syncs the
 * highlight, takes at most one move and one submit, and syncs again in case a handler changed the
 * selection. A move asks Neighbour for its target, which comes from the explicit links or from
 * scoring the usable controls by screen position.
 */
#include "engine/ui/Selection.h"

#include <cmath>
#include <limits>

namespace quenwick::engine {

namespace {

Vec2 Centre(const Node& node) {
  Vec2 corners[4];
  node.ScreenCorners(corners);
  // The average of the corners is the middle of the rectangle even when the node is turned.
  return (corners[0] + corners[1] + corners[2] + corners[3]) * 0.25f;
}

// Screen directions, y down.
Vec2 Heading(MoveDirection direction) {
  switch (direction) {
    case MoveDirection::Up:
      return {0, -1};
    case MoveDirection::Down:
      return {0, 1};
    case MoveDirection::Left:
      return {-1, 0};
    case MoveDirection::Right:
      return {1, 0};
  }
  return {};
}

}  // namespace

Selection::Selection(Scene& scene, EventSystem& events) : _events(events), _scene(scene) {
  // Drops the highlighted control along with its node, as SyncHighlight would otherwise write to
  // it at the next change of selection.
  _listener = _scene.AddDestroyListener([this](const Node* node) {
    if (_highlighted != nullptr && _highlighted->GetNode() == node) _highlighted = nullptr;
  });
}

Selection::~Selection() { _scene.RemoveDestroyListener(_listener); }

bool Selection::Usable(const Selectable* selectable) {
  return selectable != nullptr && selectable->IsActiveAndEnabled() && selectable->IsInteractable();
}

Selectable* Selection::CurrentSelectable() const {
  Node* current = Current();
  return current == nullptr ? nullptr : current->GetBehaviour<Selectable>();
}

void Selection::Select(Node* node) {
  _events.SetSelected(node);
  SyncHighlight();
}

void Selection::SyncHighlight() {
  Selectable* now = CurrentSelectable();
  // Runs at least twice a frame through Process, so tints are refreshed only when the control has
  // changed.
  if (now == _highlighted) return;
  if (_highlighted != nullptr) {
    _highlighted->Highlighted = false;
    _highlighted->RefreshTint();
  }
  _highlighted = now;
  if (_highlighted != nullptr) {
    _highlighted->Highlighted = true;
    _highlighted->RefreshTint();
  }
}

Selectable* Selection::Neighbour(const Selectable& from, MoveDirection direction) {
  const SelectableNavigation& navigation = from.Navigation;
  switch (navigation.Mode) {
    case SelectableNavigation::Modes::None:
      return nullptr;
    // Links are returned as they were set, without the Usable test that the automatic search
    // makes.
    case SelectableNavigation::Modes::Explicit:
      switch (direction) {
        case MoveDirection::Up:
          return navigation.Up;
        case MoveDirection::Down:
          return navigation.Down;
        case MoveDirection::Left:
          return navigation.Left;
        case MoveDirection::Right:
          return navigation.Right;
      }
      return nullptr;
    case SelectableNavigation::Modes::Automatic:
      break;
  }
  // The nearest usable control ahead, favouring those straight ahead over
  // those off to the side.
  Vec2 origin = Centre(*from.GetNode());
  Vec2 heading = Heading(direction);
  Selectable* best = nullptr;
  float bestScore = std::numeric_limits<float>::max();
  for (Selectable* candidate : Selectable::AllSelectables()) {
    if (candidate == &from || !Usable(candidate)) continue;
    Vec2 offset = Centre(*candidate->GetNode()) - origin;
    // The dot product with the heading is the distance ahead; zero or less means level with the
    // origin or behind it, and is ruled out.
    float ahead = offset.X * heading.X + offset.Y * heading.Y;
    if (ahead <= 0.0f) continue;
    // The cross product gives the distance off to the side, which counts double. Moving right, an
    // offset of 100, 40 scores 100 + 80 = 180 and loses to 150, 0 with 150.
    float aside = std::abs(offset.X * heading.Y - offset.Y * heading.X);
    float score = ahead + 2.0f * aside;
    // On equal scores the control that was enabled earlier stays.
    if (score < bestScore) {
      bestScore = score;
      best = candidate;
    }
  }
  return best;
}

bool Selection::Move(MoveDirection direction) {
  Selectable* current = CurrentSelectable();
  if (current == nullptr) {
    // The first push picks a control instead of moving: the first-selected
    // one, or with none set the first usable control on screen.
    Node* first = FirstSelected();
    // A hidden first-selected node is treated like none at all.
    if (first == nullptr || !first->ActiveInHierarchy()) {
      first = nullptr;
      for (Selectable* candidate : Selectable::AllSelectables()) {
        if (Usable(candidate)) {
          first = candidate->GetNode();
          break;
        }
      }
    }
    if (first == nullptr) return false;
    Select(first);
    return true;
  }
  Selectable* target = Neighbour(*current, direction);
  // An explicit neighbour may be on a hidden screen; the move then fails and the selection stays
  // where it is.
  if (target == nullptr || target->GetNode() == nullptr || !target->GetNode()->ActiveInHierarchy()) return false;
  Select(target->GetNode());
  return true;
}

bool Selection::Move(InputVector vector) {
  // Only the sign counts, and x is tested before y, so 0.1, 0.9 moves right.
  if (vector.X < 0.0f) return Move(MoveDirection::Left);
  if (vector.X > 0.0f) return Move(MoveDirection::Right);
  if (vector.Y < 0.0f) return Move(MoveDirection::Down);  // action vectors point up
  if (vector.Y > 0.0f) return Move(MoveDirection::Up);
  return false;
}

bool Selection::Submit() {
  Selectable* current = CurrentSelectable();
  // Usable also rejects null, which covers having nothing selected.
  if (!Usable(current)) return false;
  current->OnSubmit();
  return true;
}

void Selection::Process(const InputAction* navigate, const InputAction* submit) {
  SyncHighlight();
  // A held stick keeps the value but fires no more once it stops changing,
  // so each push is one step.
  if (navigate != nullptr && navigate->WasPerformedThisFrame() && !_moveLatched) {
    // Latched only by a move that succeeded, so a push that led nowhere leaves the next firing
    // free to try.
    if (Move(navigate->ReadVector())) _moveLatched = true;
  }
  // The latch opens only at exactly zero: swinging from left to up without passing the centre
  // gives no second step.
  if (navigate == nullptr || navigate->ReadVector().Magnitude() == 0.0f) _moveLatched = false;
  if (submit != nullptr && submit->WasPerformedThisFrame()) Submit();
  SyncHighlight();
}

}  // namespace quenwick::engine
