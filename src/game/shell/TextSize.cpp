/*
 * Turns the profile's text size step into the one scale the text graphics share; with no profile,
 * step 0 gives the written size, 1.0.
 */
#include "game/shell/TextSize.h"

#include "core/save/SaveLoadScript.h"
#include "engine/ui/Text.h"

namespace quenwick {

float TextSize::ScaleOf(int step) {
  return step >= 0 && step < STEPS ? SCALES[static_cast<std::size_t>(step)] : SCALES[0];
}

void TextSize::Apply() {
  const auto& profile = SaveLoadScript::NodesData;
  engine::TextGraphic::TextScale = ScaleOf(profile ? profile->TextSize : 0);
}

void TextSize::Reset() { engine::TextGraphic::TextScale = SCALES[0]; }

}  // namespace quenwick
