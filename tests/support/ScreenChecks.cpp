/*
 * Answers what can be seen on a screen by rebuilding its draw commands from the scene tree, with
 * no rendered image involved. One recursive walk carries fade and clip down from a root and hands
 * a node's commands to a callback; the topmost search and the per-node query both rest on it. The
 * centre check adds the event system's hit test to that search. The text checks stand apart from
 * the walk: they draw, measure or decode a single text directly. Positions come from the stored
 * layout, so the scene must be laid out first.
 */
#include "support/ScreenChecks.h"

#include <SDL_ttf.h>

#include <cmath>

#include "engine/render/TtfFonts.h"
#include "engine/scene/SceneHooks.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"

namespace quenwick::testing {

using engine::DrawCommand;
using engine::DrawContext;
using engine::Node;
using engine::Vec2;

namespace {

// Mirrors the scene's own walk: fade groups multiply, masks clip, drawables
// draw in behaviour order, children after their parent.
template <typename Visit>
void Walk(const Node& node, DrawContext context, const Visit& visit) {
  // Returning here skips the children too, so a hidden node takes its whole subtree with it.
  if (!node.ActiveInHierarchy() || node.IsDestroyed()) return;
  // Fades are gathered before anything draws, so a group counts wherever it sits among the
  // behaviours. The context is a copy: nested groups of 0.5 and 0.5 give 0.25 below them, while
  // siblings keep their own value.
  for (const auto& behaviour : node.Behaviours()) {
    if (!behaviour->IsActiveAndEnabled()) continue;
    if (auto* group = dynamic_cast<const engine::AlphaGroup*>(behaviour.get())) context.Alpha *= group->GroupAlpha();
  }
  if (context.Alpha <= 0.0f) return;
  for (const auto& behaviour : node.Behaviours()) {
    if (!behaviour->IsActiveAndEnabled()) continue;
    if (auto* clipper = dynamic_cast<const engine::Clipper*>(behaviour.get())) {
      const engine::RectF clip = clipper->ClipRect();
      if (context.Clipped) {
        // Nested clips intersect. Clips from 0 to 100 and from 50 to 150 leave x 50 with width 50;
        // disjoint ones would give a negative width, which is held at 0.
        const float x0 = std::max(context.Clip.X, clip.X), y0 = std::max(context.Clip.Y, clip.Y);
        const float x1 = std::min(context.Clip.X + context.Clip.W, clip.X + clip.W);
        const float y1 = std::min(context.Clip.Y + context.Clip.H, clip.Y + clip.H);
        context.Clip = {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
      } else {
        context.Clip = clip;
      }
      context.Clipped = true;
    }
  }
  // An empty clip ends the walk here, so neither this node nor its children reach the visitor.
  if (context.Clipped && (context.Clip.W <= 0.0f || context.Clip.H <= 0.0f)) return;
  std::vector<DrawCommand> commands;
  for (const auto& behaviour : node.Behaviours()) {
    if (!behaviour->IsActiveAndEnabled()) continue;
    auto* drawable = dynamic_cast<const engine::Drawable*>(behaviour.get());
    if (drawable == nullptr) continue;
    engine::DrawList list;
    drawable->Draw(list, context);
    for (DrawCommand& command : list.Commands) {
      if (context.Clipped) {
        command.Clipped = true;
        command.Clip = context.Clip;
      }
      commands.push_back(std::move(command));
    }
  }
  // Visiting before the children keeps paint order, which lets a caller treat the last match as
  // the topmost.
  visit(node, commands);
  for (const auto& child : node.Children()) Walk(*child, context, visit);
}

// Whether the command puts something a player can see at the point.
bool Covers(const DrawCommand& command, Vec2 point) {
  if (command.Tint.A <= 0.02f) return false;
  if (command.Clipped && !command.Clip.Contains(point)) return false;
  // A transform squashed to a line or point covers no area and has no inverse to map the point
  // with.
  if (std::fabs(command.Transform.Determinant()) < 1e-9f) return false;
  // The clip was tested in screen space; the rectangle is in the command's own space, so the point
  // is mapped back first.
  const Vec2 local = command.Transform.Inverse().Apply(point);
  if (!command.Rect.Contains(local)) return false;
  if (command.Kind == engine::DrawKind::Picture && command.Picture && command.Picture->Width() > 0 &&
      command.Rect.W > 0 && command.Rect.H > 0) {
    const engine::RectF source = command.Source.W > 0
                                     ? command.Source
                                     : engine::RectF{0, 0, static_cast<float>(command.Picture->Width()),
                                                     static_cast<float>(command.Picture->Height())};
    // Scales the place within the rectangle to a source pixel: local x 60 in a rectangle at 10 of
    // width 100, with a source at 0 of width 50, reads pixel 25.
    const int x = static_cast<int>(source.X + (local.X - command.Rect.X) / command.Rect.W * source.W);
    const int y = static_cast<int>(source.Y + (local.Y - command.Rect.Y) / command.Rect.H * source.H);
    // A transparent pixel does not count, so whatever lies beneath shows through a picture's
    // holes.
    return command.Picture->AlphaAt(x, y) > 0.05f;
  }
  return true;
}

// A null start gives false, so finding nothing at a point counts as not being within the node.
bool Within(const Node* node, const Node& ancestor) {
  for (; node != nullptr; node = node->Parent()) {
    if (node == &ancestor) return true;
  }
  return false;
}

}  // namespace

Node* TopmostDrawnAt(const engine::Scene& scene, Vec2 point) {
  const Node* top = nullptr;
  for (const auto& root : scene.Roots()) {
    Walk(*root, DrawContext{}, [&](const Node& node, const std::vector<DrawCommand>& commands) {
      for (const DrawCommand& command : commands) {
        // Later commands overwrite earlier ones, so the last one painted wins.
        if (Covers(command, point)) top = &node;
      }
    });
  }
  return const_cast<Node*>(top);
}

std::vector<DrawCommand> DrawnBy(const Node& node) {
  // The context the scene's walk would reach the node with.
  std::vector<const Node*> chain;
  for (const Node* up = &node; up != nullptr; up = up->Parent()) chain.push_back(up);
  std::vector<DrawCommand> drawn;
  // Starts at the root, the chain's last entry, so every ancestor's fade and clip applies. A node
  // the walk never reaches leaves the result empty.
  Walk(*chain.back(), DrawContext{}, [&](const Node& visited, const std::vector<DrawCommand>& commands) {
    if (&visited == &node) drawn = commands;
  });
  return drawn;
}

Vec2 ScreenCentre(const Node& node) {
  const engine::RectF local = node.Layout().Local;
  return node.Layout().ToScreen.Apply({local.X + local.W / 2, local.Y + local.H / 2});
}

std::string CoveredAtCentre(const engine::Scene& scene, const engine::EventSystem* events, const Node& node) {
  const Vec2 centre = ScreenCentre(node);
  const Node* drawn = TopmostDrawnAt(scene, centre);
  if (!Within(drawn, node)) return "drawn over by " + NameOf(drawn);
  // Without an event system only the drawing is checked.
  if (events != nullptr) {
    const Node* hit = events->HitTest(centre);
    if (!Within(hit, node)) return "the pointer reaches " + NameOf(hit);
  }
  return {};
}

std::vector<std::string> UndrawnSprites(const engine::TextGraphic& text) {
  std::vector<std::string> tags;
  for (const engine::TextRun& run : engine::ParseRichText(text.Content, static_cast<float>(text.FontSize))) {
    if (run.Kind == engine::TextRun::Kinds::Sprite) tags.push_back(run.Text);
  }
  if (tags.empty()) return {};
  engine::DrawList list;
  // Drawn with a default context, so fades and clips from ancestors play no part.
  text.Draw(list, DrawContext{});
  std::size_t pictures = 0;
  for (const DrawCommand& command : list.Commands) {
    if (command.Kind == engine::DrawKind::Picture && command.Picture) ++pictures;
  }
  // Pictures come in the order of their tags; the ones past the count drawn are missing.
  if (pictures >= tags.size()) return {};
  std::vector<std::string> missing;
  for (const std::string& tag : tags) {
    bool drawn = false;
    for (const DrawCommand& command : list.Commands) {
      if (command.Kind == engine::DrawKind::Picture && command.Picture && command.Picture->Name() == tag) drawn = true;
    }
    if (!drawn) missing.push_back(tag);
  }
  // Names alone can hide a shortfall: two equal tags with one picture of that name both look
  // drawn. All tags are then reported, so the result is not empty.
  if (missing.empty()) missing = tags;
  return missing;
}

namespace {

// The next code point of UTF-8 text; a broken byte counts as one unknown point.
char32_t NextPoint(std::string_view text, std::size_t& at) {
  const auto byte = static_cast<unsigned char>(text[at++]);
  // The lead byte tells how many bytes follow. E2 82 AC has two: 2, then 130, then 8364, which is
  // U+20AC.
  int extra = byte >= 0xF0 ? 3 : byte >= 0xE0 ? 2 : byte >= 0xC0 ? 1 : 0;
  char32_t point = extra == 3 ? byte & 0x07u : extra == 2 ? byte & 0x0Fu : extra == 1 ? byte & 0x1Fu : byte;
  // The length test stops a sequence cut short at the end of the text from reading past it.
  for (; extra > 0 && at < text.size(); --extra)
    point = (point << 6) | (static_cast<unsigned char>(text[at++]) & 0x3Fu);
  return point;
}

}  // namespace

std::vector<char32_t> MissingGlyphs(engine::TtfFonts& fonts, const std::vector<std::string>& chain,
                                    std::string_view text) {
  std::vector<char32_t> missing;
  for (std::size_t at = 0; at < text.size();) {
    const char32_t point = NextPoint(text, at);
    // Line breaks and spaces draw nothing to miss.
    if (point == U'\n' || point == U'\r' || point == U' ' || point == U'\t') continue;
    bool found = false;
    for (const std::string& font : chain) {
      TTF_Font* face = fonts.Get(font, 20);
      // The size asked for does not matter, since whether a face has a glyph is independent of it.
      // A face that is null is passed over for the next in the chain.
      if (face != nullptr && TTF_GlyphIsProvided32(face, static_cast<Uint32>(point)) != 0) {
        found = true;
        break;
      }
    }
    // Each missing point is listed once, in order of first appearance.
    if (!found && std::find(missing.begin(), missing.end(), point) == missing.end()) missing.push_back(point);
  }
  return missing;
}

bool CutOff(const engine::TextGraphic& text) { return text.Block().Overflows; }

std::string NameOf(const Node* node) { return node != nullptr ? node->Path() : std::string("nothing"); }

}  // namespace quenwick::testing
