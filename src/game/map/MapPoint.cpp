/*
 * Switches the outlines and colliders of map points and gates along with their nodes, and swaps a
 * gate's picture when it opens or closes.
 */
#include "game/map/MapPoint.h"

#include "engine/scene/Node.h"
#include "engine/ui/Image.h"

namespace quenwick {

void MapPoint::UpdateOutline(bool on) {
  for (engine::Node* mark : spriteRenderer) {
    if (mark != nullptr) mark->SetActive(on);
  }
}

// A hidden point is neither pointed at nor walked into.
void MapPoint::OnEnable() {
  // OnDisable leaves the marks as they were, so a point hidden while lit is darkened here.
  UpdateOutline(false);
  if (Collider != nullptr) Collider->Enabled = true;
}

void MapPoint::OnDisable() {
  if (Collider != nullptr) Collider->Enabled = false;
}

void MapGate::SetGate(bool opened) {
  _gateOpened = opened;
  if (spriteRenderer != nullptr) spriteRenderer->Picture = opened ? spriteOpened : spriteClosed;
}

void MapGate::UpdateOutline(bool on) {
  // Only lighting is refused: a gate that closes while lit can still be darkened.
  if (on && !_gateOpened) return;
  if (Outline != nullptr) Outline->SetActive(on);
}

void MapGate::OnEnable() {
  UpdateOutline(false);
  if (Collider != nullptr) Collider->Enabled = true;
}

void MapGate::OnDisable() {
  if (Collider != nullptr) Collider->Enabled = false;
}

}  // namespace quenwick
