/*
 * Measures the result text and the row under it, then places both as one centred block. TextHeight
 * and RowHeight measure in the same widths that ApplyLayout gives the boxes, so a change to one
 * side must be made on the other too.
 */
#include "game/event/ResultFaceLayout.h"

#include <algorithm>

#include "engine/scene/Node.h"

namespace quenwick {

namespace {

bool Shown(const engine::Node* node) { return node != nullptr && node->ActiveSelf(); }

}  // namespace

float ResultFaceLayout::TextHeight(float width) const {
  if (Text == nullptr || Text->Content.empty() || !Text->GetNode()->ActiveSelf()) return 0.0f;
  const float box = Text->GetNode()->Rect.Size.Y;
  // Measured in the very box the text is about to be laid out in.
  return std::min(Text->BlockIn({width, box}).Height, box);
}

// With a width of 400, one name gets 400 and two get 400 / 2 - 8 = 192 each.
float ResultFaceLayout::NameWidth(float width, int slots) {
  // Two names keep a little apart.
  return width / static_cast<float>(slots) - (slots > 1 ? NAME_GAP : 0.0f);
}

float ResultFaceLayout::RowHeight(int slots, bool death, float width) const {
  // The death mark takes the place of the slots, so their icons and names count for nothing here.
  if (death && DeathMark != nullptr) return DeathMark->Rect.Size.Y;
  if (slots <= 0) return 0.0f;
  // As tall as the tallest name's lines, measured in the box it gets, so a
  // short name leaves no empty room under the row.
  float names = 0.0f;
  for (int slot = 0; slot < slots && static_cast<std::size_t>(slot) < Names.size(); ++slot) {
    const engine::TextGraphic* name = Names[static_cast<std::size_t>(slot)];
    if (name == nullptr || name->Content.empty() || !name->GetNode()->ActiveSelf()) continue;
    names = std::max(names, std::min(NAME_H, name->BlockIn({NameWidth(width, slots), NAME_H}).Height));
  }
  // A tallest name of 40 makes the row 112 + 8 + 40 = 160; with no names it is the icon's 112.
  return ICON + (names > 0 ? NAME_GAP + names : 0.0f);
}

void ResultFaceLayout::ApplyLayout(engine::Node& node) {
  const engine::RectF face = node.Layout().Local;
  const float width = face.W - 2 * PAD;
  const float height = face.H - 2 * PAD;
  int slots = 0;
  // Counting stops at the first missing or hidden icon, so a shown icon after it is not placed.
  while (static_cast<std::size_t>(slots) < Icons.size() && Icons[static_cast<std::size_t>(slots)] != nullptr &&
         Shown(Icons[static_cast<std::size_t>(slots)]->GetNode())) {
    ++slots;
  }
  const bool death = Shown(DeathMark);
  const float textHeight = TextHeight(width);
  const float rowHeight = RowHeight(slots, death, width);
  const float gap = textHeight > 0 && rowHeight > 0 ? ROW_GAP : 0.0f;
  // With 352 inside the margins, text 100, gap 24 and row 160, the block starts at 24 + (352 -
  // 284) / 2 = 58. A block taller than the face starts at the margin and runs over at the bottom.
  const float top = PAD + std::max(0.0f, (height - textHeight - gap - rowHeight) / 2);

  if (Text != nullptr) {
    // The lines are centred in their box, and the box on the text's middle.
    engine::RectTransform& rect = Text->GetNode()->Rect;
    const float box = rect.Size.Y;
    const float middle = textHeight > 0 ? top + textHeight / 2 : PAD + height / 2;
    rect.PlaceCentred({face.W / 2, middle}, {width, box});
  }
  const float rowTop = top + textHeight + gap;
  if (death) {
    DeathMark->Rect.PlaceCentred({face.W / 2, rowTop + rowHeight / 2}, DeathMark->Rect.Size);
    return;
  }
  for (int slot = 0; slot < slots; ++slot) {
    // Each slot sits in the middle of its share: two slots in a width of 400 have their centres at
    // 24 + 100 and 24 + 300.
    const float centre = PAD + width * static_cast<float>(2 * slot + 1) / static_cast<float>(2 * slots);
    Icons[static_cast<std::size_t>(slot)]->GetNode()->Rect.PlaceCentred({centre, rowTop + ICON / 2}, {ICON, ICON});
    if (static_cast<std::size_t>(slot) >= Names.size() || Names[static_cast<std::size_t>(slot)] == nullptr) continue;
    engine::RectTransform& name = Names[static_cast<std::size_t>(slot)]->GetNode()->Rect;
    name.PlaceCentred({centre, rowTop + ICON + NAME_GAP + NAME_H / 2}, {NameWidth(width, slots), NAME_H});
  }
}

void ResultFaceLayout::RemapReferences(const engine::CloneMap& map) {
  map.Remap(Text);
  for (auto& icon : Icons) map.Remap(icon);
  for (auto& name : Names) map.Remap(name);
  map.Remap(DeathMark);
}

}  // namespace quenwick
