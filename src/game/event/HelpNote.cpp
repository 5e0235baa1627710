#include "game/event/HelpNote.h"

#include <algorithm>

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
    Description->GetNode()->SetActive(described);
  }
  Note->SetActive(true);
}

void HelpNote::Hide(const engine::Node& owner) {
  if (_owner != &owner) return;
  _owner = nullptr;
  if (Note != nullptr) Note->SetActive(false);
}

bool HelpNote::ShownFor(const engine::Node& owner) const {
  return _owner == &owner && Note != nullptr && Note->ActiveSelf();
}

void HelpNote::ApplyLayout(engine::Node& node) {
  if (Note == nullptr || Name == nullptr || !Note->ActiveSelf() || _owner == nullptr) return;
  const engine::RectF layer = node.Layout().Local;
  const float inner = MAX_W - 2 * PAD;
  // As wide as the longest line needs, up to the most a note may take.
  const bool described = Description != nullptr && Description->GetNode()->ActiveSelf();
  float width = Name->BlockIn({inner, TEXT_BOX_H}).Width;
  float height = Name->BlockIn({inner, TEXT_BOX_H}).Height;
  if (described) {
    const engine::TextBlock& block = Description->BlockIn({inner, TEXT_BOX_H});
    width = std::max(width, block.Width);
    height += GAP + block.Height;
  }
  const engine::Vec2 size{std::clamp(width + 2 * PAD, MIN_W, MAX_W), height + 2 * PAD};
  Name->GetNode()->Rect.Place({PAD, PAD}, {inner, TEXT_BOX_H});
  if (described) {
    Description->GetNode()->Rect.Place({PAD, PAD + Name->BlockIn({inner, TEXT_BOX_H}).Height + GAP},
                                       {inner, TEXT_BOX_H});
  }

  // The owner's box in the layer's space, from its corners on the screen.
  const engine::RectLayout& at = _owner->Layout();
  const engine::Affine toLayer = node.Layout().ToScreen.Inverse();
  const engine::Vec2 a = toLayer.Apply(at.ToScreen.Apply({at.Local.X, at.Local.Y}));
  const engine::Vec2 b = toLayer.Apply(at.ToScreen.Apply({at.Local.X + at.Local.W, at.Local.Y + at.Local.H}));
  const float left = std::min(a.X, b.X) - layer.X, right = std::max(a.X, b.X) - layer.X;
  const float top = std::min(a.Y, b.Y) - layer.Y, bottom = std::max(a.Y, b.Y) - layer.Y;

  float x = (left + right) / 2 - size.X / 2;
  float y = bottom + MARGIN;
  if (y + size.Y > layer.H - MARGIN) y = top - MARGIN - size.Y;
  x = std::clamp(x, MARGIN, std::max(MARGIN, layer.W - MARGIN - size.X));
  y = std::clamp(y, MARGIN, std::max(MARGIN, layer.H - MARGIN - size.Y));
  Note->Rect.Place({x, y}, size);
}

void HelpNote::RemapReferences(const engine::CloneMap& map) {
  map.Remap(Note);
  map.Remap(Name);
  map.Remap(Description);
}

}  // namespace quenwick
