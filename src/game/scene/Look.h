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

// A child stretched over the whole of its parent.
inline engine::Node* Filling(engine::Node* parent, const std::string& name) {
  engine::Node* node = parent->AddChild(name);
  node->Rect.Fill();
  return node;
}

}  // namespace quenwick::scene
