#pragma once

#include "engine/scene/Node.h"
#include "game/scene/EventScreenAssembly.h"

namespace quenwick {

class FinalPanel;
class CreditsPanel;

// The ending screen and the credits screen as the root canvas holds them.
struct EndingsParts {
  engine::Node* Final = nullptr;
  FinalPanel* FinalScreen = nullptr;
  engine::Node* Credits = nullptr;
  CreditsPanel* CreditsScreen = nullptr;
};

// Builds, hidden, for the 1920x1080 reference under `canvas`: the ending
// screen (its painted scene over the whole screen whatever its shape, the page
// text on a shade along the bottom, the final-info block, the credits page and
// the next button) and the credits screen the main menu opens, both using
// `services`.
EndingsParts BuildEndings(engine::Node* canvas, const SceneLook& look, ScreenServices& services);

}  // namespace quenwick
