#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/scene/Math.h"
#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/scene/EventScreenAssembly.h"
#include "game/scene/ScenePieces.h"
#include "game/shell/UINavi.h"

namespace quenwick::scene {

// The pieces every menu and dialog is built of, so they all look and steer
// alike: wooden buttons with parchment letters on parchment boxes, and one gold
// frame round the control that the keys, a pad or the pointer are on.

// A label that follows the profile's language from `key` on.
engine::Text* LocalisedLabel(engine::Node* node, const std::string& key, const std::string& font, int size, int minSize,
                             engine::Color tint, engine::TextAnchor alignment);

// Makes `control` reachable by the keys, a pad and the pointer alike: it gets
// explicit neighbours and, while selected, the gold frame of `frameRole` round
// `framed` (the control's own node when null), or a warmer face without the
// frame's picture.
UINavi* Framed(engine::Selectable* control, const SceneLook& look, const std::string& frameRole,
               engine::Node* framed = nullptr);
// A framed button on `node` showing `face`, running `press` when pressed.
engine::Button* Pressable(engine::Node* node, const SceneLook& look, engine::Image* face, const std::string& frameRole,
                          std::function<void()> press);
// A wooden button with a localised caption.
engine::Button* TextButton(engine::Node* parent, const std::string& name, engine::Vec2 centre, engine::Vec2 size,
                           const std::string& key, const SceneLook& look, std::function<void()> press);
// A round picture button whose transparent corners let the pointer through.
engine::Button* RoundButton(engine::Node* parent, const std::string& name, engine::Vec2 centre, float size,
                            const std::string& role, const SceneLook& look, std::function<void()> press);

// A dialog over the whole screen: a clear ground that keeps the pointer off
// what lies beneath, and a parchment box of `size` in the middle (`box`).
// Built hidden.
engine::Node* Dialog(engine::Node* canvas, const std::string& name, engine::Vec2 size, const SceneLook& look,
                     engine::Node*& box);
// A localised title across the top of a dialog's box.
engine::Text* DialogTitle(engine::Node* box, const std::string& key, const SceneLook& look);
// An on/off row: the whole row is the switch, its label at the left and its
// box at the right, framed while selected.
engine::Toggle* SwitchRow(engine::Node* parent, const std::string& name, engine::Vec2 centre, engine::Vec2 size,
                          const std::string& key, const SceneLook& look);

// Up and down a column of framed controls, round from the last to the first.
template <class Control>
void LinkColumn(const std::vector<Control*>& column) {
  const std::size_t count = column.size();
  for (std::size_t i = 0; i < count; ++i) {
    auto* navi = column[i]->GetNode()->template GetBehaviour<UINavi>();
    navi->SetUp(column[(i + count - 1) % count]);
    navi->SetDown(column[(i + 1) % count]);
  }
}
// Left and right along a row of framed controls, round from the last to the first.
template <class Control>
void LinkRow(const std::vector<Control*>& row) {
  const std::size_t count = row.size();
  for (std::size_t i = 0; i < count; ++i) {
    auto* navi = row[i]->GetNode()->template GetBehaviour<UINavi>();
    navi->SetLeft(row[(i + count - 1) % count]);
    navi->SetRight(row[(i + 1) % count]);
  }
}

}  // namespace quenwick::scene
