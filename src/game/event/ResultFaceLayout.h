#pragma once

#include <vector>

#include "engine/scene/Behaviour.h"
#include "engine/scene/SceneHooks.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace quenwick {

// Composes a card's result face each time it is laid out: the result text and
// the row under it (the item, skill or title slots, or the death mark) are
// stacked as one block and centred in the face, so a short text sits with its
// row in the middle of the card rather than at the top of an empty one. The
// text keeps the box height the card gives it; one slot is centred, two share
// the width, and each name takes the whole width of its slot's share.
class ResultFaceLayout : public engine::Cloneable<ResultFaceLayout>, public engine::LayoutController {
 public:
  engine::TextGraphic* Text = nullptr;
  std::vector<engine::Image*> Icons;
  std::vector<engine::TextGraphic*> Names;
  engine::Node* DeathMark = nullptr;

  // At the 1920x1080 reference: the face's margin, the slots' pictures and
  // name boxes, and the space between the text and the row.
  static constexpr float PAD = 24.0f;
  static constexpr float ICON = 112.0f;
  static constexpr float NAME_GAP = 8.0f;
  // Three lines of the smallest name size in the tallest font: the kind of
  // change, and a long name broken in two.
  static constexpr float NAME_H = 140.0f;
  static constexpr float ROW_GAP = 24.0f;

  void ApplyLayout(engine::Node& node) override;
  void RemapReferences(const engine::CloneMap& map) override;

 private:
  float TextHeight(float width) const;
  float RowHeight(int slots, bool death, float width) const;
  static float NameWidth(float width, int slots);
};

}  // namespace quenwick
