#pragma once

#include <string>

#include "engine/render/Picture.h"
#include "engine/scene/Math.h"
#include "engine/scene/Node.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/scene/EventScreenAssembly.h"

namespace quenwick::scene {

// The engine's words every assembly speaks on each line, for the files that
// take the scene's pieces in.
using engine::Color;
using engine::Node;
using engine::TextAnchor;
using engine::Vec2;

// The few pieces every screen's assembly places its boxes and pictures with.

// A child box at `topLeft` of `size`, in its parent's reference coordinates.
engine::Node* Box(engine::Node* parent, const std::string& name, engine::Vec2 topLeft, engine::Vec2 size);
// A child box of `size` centred on `centre`.
engine::Node* Centred(engine::Node* parent, const std::string& name, engine::Vec2 centre, engine::Vec2 size);

// A picture on `node` that takes the pointer, as a control's face must.
engine::Image* Picture(engine::Node* node, const engine::Sprite& sprite, engine::Color tint = engine::Color{});
// The look's picture for `role`, or a flat `fallback` colour without it.
engine::Image* Panel(engine::Node* node, const SceneLook& look, const std::string& role, engine::Color fallback);

// The same for what is only shown: the pointer passes through to what lies beneath.
engine::Image* QuietPicture(engine::Node* node, const engine::Sprite& sprite, engine::Color tint = engine::Color{});
engine::Image* QuietPanel(engine::Node* node, const SceneLook& look, const std::string& role, engine::Color fallback);

// A best-fit label that lets the pointer through: a plain text, or a rich
// text (`Label<engine::RichText>`) where sprite tags may come in.
template <class TextKind = engine::Text>
TextKind* Label(engine::Node* node, const std::string& font, int size, int minSize, engine::Color tint,
                engine::TextAnchor alignment) {
  auto* text = node->AddBehaviour<TextKind>();
  text->Font = font;
  text->FontSize = text->MaxSize = size;
  text->MinSize = minSize;
  text->BestFit = true;
  text->Tint = tint;
  text->Alignment = alignment;
  text->RaycastTarget = false;
  return text;
}

}  // namespace quenwick::scene
