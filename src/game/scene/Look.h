#pragma once

#include <string>

#include "engine/scene/Math.h"
#include "engine/scene/Node.h"

namespace quenwick::scene {

// The painted look's colours, for what the screens draw without a picture
// (and as stand-ins where a picture is missing).
inline const engine::Color PARCHMENT = engine::Color::FromHex("#E9D8B4");
inline const engine::Color PARCHMENT_SHADE = engine::Color::FromHex("#CDB68A");
inline const engine::Color INK = engine::Color::FromHex("#2B1D14");
inline const engine::Color WOOD = engine::Color::FromHex("#4A3426");
inline const engine::Color WOOD_LIGHT = engine::Color::FromHex("#6B4C36");
inline const engine::Color GOLD = engine::Color::FromHex("#C9A24A");
inline const engine::Color BLOOD = engine::Color::FromHex("#8E2A2A");
inline const engine::Color EMBER = engine::Color::FromHex("#C8642A");

// The reference screen every layout is drawn for.
inline constexpr float SCREEN_W = 1920, SCREEN_H = 1080;

// A child stretched over the whole of its parent.
inline engine::Node* Filling(engine::Node* parent, const std::string& name) {
  engine::Node* node = parent->AddChild(name);
  node->Rect.Fill();
  return node;
}

// Keeps a box placed in reference coordinates where it is at 1920x1080, but
// measured from `anchor` (fractions of the parent): on a taller or wider
// screen it stays with that corner, edge or centre instead of the top-left.
inline engine::Node* Pin(engine::Node* node, engine::Vec2 anchor) {
  node->Rect.AnchorMin = node->Rect.AnchorMax = anchor;
  node->Rect.AnchoredPosition = node->Rect.AnchoredPosition - engine::Vec2{anchor.X * SCREEN_W, anchor.Y * SCREEN_H};
  return node;
}
inline constexpr engine::Vec2 MIDDLE{0.5f, 0.5f}, TOP_CENTRE{0.5f, 0.0f}, TOP_RIGHT{1.0f, 0.0f},
    BOTTOM_CENTRE{0.5f, 1.0f}, BOTTOM_RIGHT{1.0f, 1.0f};

}  // namespace quenwick::scene
