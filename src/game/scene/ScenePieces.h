#pragma once

#include <string>

#include "engine/render/Picture.h"
#include "engine/scene/Math.h"
#include "engine/scene/Node.h"
#include "engine/ui/Image.h"
#include "game/scene/EventScreenAssembly.h"

namespace quenwick::scene {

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

}  // namespace quenwick::scene
