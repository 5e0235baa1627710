/*
 * Fills, sizes and places a single note shared by many controls. Show records the owner and sets
 * the texts, and the note's place is worked out later, when ApplyLayout runs on the layer. There
 * Shapes offers several widths for the current texts, and each is tried at a grid of positions
 * around the owner and the nodes to keep clear. The owner pointer ties it together: it decides who
 * may hide the note and what it is placed against, so an owner must call Hide before its node goes
 * away.
 */
#include "game/event/HelpNote.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/l10n/Localize.h"
#include "engine/scene/Node.h"
#include "game/event/ScreenRules.h"

namespace quenwick {

namespace {

// The texts are laid out in boxes this tall and drawn from their top: the
// note, not the box, is sized to them, so one box serves every length.
constexpr float TEXT_BOX_H = 1000.0f;

bool Usable(const std::string& key) { return !key.empty() && Localize::containsLocalizationKey(key); }

}  // namespace

// The latest caller takes the note over from any earlier owner. An unusable name key returns
// before anything is touched, so a note already up for another control stays.
void HelpNote::Show(const engine::Node& owner, const std::string& nameKey, const std::string& descriptionKey) {
  if (Note == nullptr || Name == nullptr || !Usable(nameKey)) return;
  _owner = &owner;
  if (Services != nullptr) {
    screen::UsePlayersFont(Services->Fonts(), Name->Font);
    if (Description != nullptr) screen::UsePlayersFont(Services->Fonts(), Description->Font);
  }
  Name->Content = Localize::getLocalization(nameKey);
  const bool described = Description != nullptr && Usable(descriptionKey);
  if (Description != nullptr) {
    Description->Content = described ? Localize::getLocalization(descriptionKey) : std::string();
    // Measure, Shapes and ApplyLayout read this active flag to learn whether there is a
    // description to make room for.
    Description->GetNode()->SetActive(described);
  }
  Note->SetActive(true);
}

// A call from a control that has lost the note does nothing, so when focus moves it does not
// matter whether the old control hides before or after the new one shows.
void HelpNote::Hide(const engine::Node& owner) {
  if (_owner != &owner) return;
  _owner = nullptr;
  if (Note != nullptr) Note->SetActive(false);
}

bool HelpNote::ShownFor(const engine::Node& owner) const {
  return _owner == &owner && Note != nullptr && Note->ActiveSelf();
}

// Wraps the texts at the given inner width and adds the padding around them. Name must not be
// null, which ApplyLayout checks first.
HelpNote::Shape HelpNote::Measure(float inner) const {
  const bool described = Description != nullptr && Description->GetNode()->ActiveSelf();
  const engine::TextBlock& name = Name->BlockIn({inner, TEXT_BOX_H});
  float width = name.Width;
  const float nameHeight = name.Height;
  float height = nameHeight;
  if (described) {
    const engine::TextBlock& block = Description->BlockIn({inner, TEXT_BOX_H});
    width = std::max(width, block.Width);
    height += GAP + block.Height;
  }
  // As wide as the longest line needs, up to the width tried.
  const float noteWidth = std::clamp(width + 2 * PAD, MIN_W, inner + 2 * PAD);
  // The texts keep the width they were measured in, so their lines break as measured.
  return {{noteWidth, height + 2 * PAD}, inner, nameHeight};
}

const std::vector<HelpNote::Shape>& HelpNote::Shapes() {
  const bool described = Description != nullptr && Description->GetNode()->ActiveSelf();
  // Whatever changes the measured size has to be part of this key, or old shapes would be reused
  // for new text.
  std::string key = Name->Content + '\n' + Name->Font + '\n' + std::to_string(engine::TextGraphic::TextScale);
  if (described) key += '\n' + Description->Content + '\n' + Description->Font;
  if (key == _shapesFor && !_shapes.empty()) return _shapes;
  _shapesFor = std::move(key);
  _shapes.clear();
  _shapes.push_back(Measure(MAX_W - 2 * PAD));
  // From a first shape 480 wide this tries 420, 360 and 300, then stops because 240 is under
  // NARROWEST.
  for (float width = _shapes.front().Size.X - NARROWER_BY; width >= NARROWEST; width -= NARROWER_BY) {
    const Shape narrower = Measure(width - 2 * PAD);
    // A tighter limit can still wrap to the same width as the shape before it. Such repeats are
    // dropped, which keeps the list strictly narrowing.
    if (narrower.Size.X < _shapes.back().Size.X) _shapes.push_back(narrower);
  }
  return _shapes;
}

void HelpNote::ApplyLayout(engine::Node& node) {
  if (Note == nullptr || Name == nullptr || !Note->ActiveSelf() || _owner == nullptr) return;
  const engine::RectF layer = node.Layout().Local;
  const engine::Affine toLayer = node.Layout().ToScreen.Inverse();
  // A node's box in the layer's space, from its corners on the screen.
  auto inLayer = [&](const engine::Node& other) {
    const engine::RectLayout& at = other.Layout();
    // Two opposite corners are enough while nothing is rotated, and min and abs below keep the box
    // upright if an axis is flipped.
    const engine::Vec2 a = toLayer.Apply(at.ToScreen.Apply({at.Local.X, at.Local.Y}));
    const engine::Vec2 b = toLayer.Apply(at.ToScreen.Apply({at.Local.X + at.Local.W, at.Local.Y + at.Local.H}));
    return engine::RectF{std::min(a.X, b.X) - layer.X, std::min(a.Y, b.Y) - layer.Y, std::abs(b.X - a.X),
                         std::abs(b.Y - a.Y)};
  };
  const engine::RectF owner = inLayer(*_owner);
  std::vector<engine::RectF> clear;
  // The owner is left out here because apart already rules out covering it.
  for (const engine::Node* kept : KeepClear) {
    if (kept != nullptr && kept != _owner && kept->ActiveInHierarchy()) clear.push_back(inLayer(*kept));
  }
  auto covered = [&clear](const engine::RectF& note) {
    float area = 0.0f;
    for (const engine::RectF& kept : clear) {
      const engine::RectF both = engine::Intersect(note, kept);
      if (both.W > 0 && both.H > 0) area += both.W * both.H;
    }
    return area;
  };
  auto apart = [&owner](const engine::RectF& note) {
    return note.X >= owner.X + owner.W || note.X + note.W <= owner.X || note.Y >= owner.Y + owner.H ||
           note.Y + note.H <= owner.Y;
  };
  auto inside = [&layer](engine::Vec2 at, engine::Vec2 size) {
    // The inner max keeps the clamp's bounds in order when the note is larger than the layer; it
    // then sits at MARGIN and runs over the far edge.
    return engine::RectF{std::clamp(at.X, MARGIN, std::max(MARGIN, layer.W - MARGIN - size.X)),
                         std::clamp(at.Y, MARGIN, std::max(MARGIN, layer.H - MARGIN - size.Y)), size.X, size.Y};
  };

  // The note may sit level with the control or clear of what is kept in
  // view, on any side of the control. The place that covers least of it
  // wins; of places that cover nothing, the one nearest the control, then
  // the widest shape.
  auto gap = [&owner](const engine::RectF& note) {
    // Each distance is 0 where the boxes overlap on that axis. An owner ending at x 200 and a note
    // starting at 208 give dx 8.
    const float dx = std::max({0.0f, owner.X - (note.X + note.W), note.X - (owner.X + owner.W)});
    const float dy = std::max({0.0f, owner.Y - (note.Y + note.H), note.Y - (owner.Y + owner.H)});
    return std::hypot(dx, dy);
  };
  const std::vector<Shape>& shapes = Shapes();
  std::size_t bestShape = 0;
  // Used as it stands when no candidate is apart from the owner: the widest shape, centred below
  // it.
  engine::RectF best =
      inside({owner.X + owner.W / 2 - shapes.front().Size.X / 2, owner.Y + owner.H + MARGIN}, shapes.front().Size);
  // A negative cover means nothing has been accepted yet, since real areas are never below 0.
  float bestCover = -1.0f, bestGap = 0.0f;
  for (std::size_t s = 0; s < shapes.size(); ++s) {
    const engine::Vec2 size = shapes[s].Size;
    std::vector<float> xs = {owner.X + owner.W / 2 - size.X / 2, owner.X, owner.X + owner.W - size.X,
                             owner.X + owner.W + MARGIN, owner.X - MARGIN - size.X};
    std::vector<float> ys = {owner.Y + owner.H + MARGIN, owner.Y - MARGIN - size.Y, owner.Y,
                             owner.Y + owner.H - size.Y};
    // Positions just past each kept box let the note clear it even when no place right beside the
    // owner does.
    for (const engine::RectF& kept : clear) {
      xs.push_back(kept.X + kept.W + MARGIN);
      xs.push_back(kept.X - MARGIN - size.X);
      ys.push_back(kept.Y + kept.H + MARGIN);
      ys.push_back(kept.Y - MARGIN - size.Y);
    }
    for (const float x : xs) {
      for (const float y : ys) {
        const engine::RectF note = inside({x, y}, size);
        // Tested after clamping, because being pushed back inside the layer can move a note onto
        // its owner.
        if (!apart(note)) continue;
        const float cover = covered(note);
        const float away = gap(note);
        // Strict comparisons let the earlier candidate win a tie, so the order of shapes, xs and
        // ys is itself a preference: widest first, then centred, then below.
        const bool better = bestCover < 0.0f || cover < bestCover || (cover == bestCover && away < bestGap);
        if (!better) continue;
        bestCover = cover;
        bestGap = away;
        best = note;
        bestShape = s;
      }
    }
  }

  const Shape& shape = shapes[bestShape];
  Name->GetNode()->Rect.Place({PAD, PAD}, {shape.Inner, TEXT_BOX_H});
  if (Description != nullptr && Description->GetNode()->ActiveSelf()) {
    // The description starts under the name as measured for this shape: a name 30 high puts it at
    // 22 + 30 + 6 = 58.
    Description->GetNode()->Rect.Place({PAD, PAD + shape.NameHeight + GAP}, {shape.Inner, TEXT_BOX_H});
  }
  Note->Rect.Place({best.X, best.Y}, {best.W, best.H});
}

void HelpNote::RemapReferences(const engine::CloneMap& map) {
  map.Remap(Note);
  map.Remap(Name);
  map.Remap(Description);
}

}  // namespace quenwick
