#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/render/DrawList.h"
#include "engine/scene/Math.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

namespace quenwick::engine {
class EventSystem;
class TextGraphic;
class TtfFonts;
}  // namespace quenwick::engine

namespace quenwick::testing {

// Checks of what a screen draws, for tests on the shipped scene. Each looks
// at the frame as the renderer gets it: a node faded out, hidden or clipped
// away draws nothing, whatever its state says.

// The node whose drawing is on top at a screen point: the last one in draw
// order that puts something visible there (a fully transparent fill, such as
// a hit area, does not count). Null when nothing is drawn there.
engine::Node* TopmostDrawnAt(const engine::Scene& scene, engine::Vec2 point);

// What one node draws this frame, as the renderer would get it.
std::vector<engine::DrawCommand> DrawnBy(const engine::Node& node);

// The node's middle on the screen, as last laid out.
engine::Vec2 ScreenCentre(const engine::Node& node);

// Whether `node` is itself, or holds, what is on top under its own middle:
// both the drawing and, for a control, what the pointer hits there. Empty when
// it is; otherwise what covers it, for the failure message.
std::string CoveredAtCentre(const engine::Scene& scene, const engine::EventSystem* events, const engine::Node& node);

// The sprite tags of a rich text that draw no picture.
std::vector<std::string> UndrawnSprites(const engine::TextGraphic& text);

// Code points of `text` that no face of the chain has (each would show as a
// box); the chain is tried in order, as the text drawing does.
std::vector<char32_t> MissingGlyphs(engine::TtfFonts& fonts, const std::vector<std::string>& chain,
                                    std::string_view text);

// The text does not fit its box at the size it is drawn at.
bool CutOff(const engine::TextGraphic& text);

// A path to name a node in a failure message.
std::string NameOf(const engine::Node* node);

}  // namespace quenwick::testing
