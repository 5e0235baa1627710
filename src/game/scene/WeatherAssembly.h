#pragma once

#include <nlohmann/json.hpp>
#include <vector>

#include "engine/scene/Node.h"
#include "game/scene/EventScreenAssembly.h"

namespace quenwick {

// Builds the weather effects over the event screen's background from the
// scene settings' "WeatherEffects" list (each entry: "Num", "Kind", "Picture").
// Kinds: "fog" is an overlay with a fade group whose banks drift; "rain",
// "snow" and "fireflies" are particle systems. The effects sit in one node
// right above the shown background, under the cards and panels, all hidden.
// Element i of the answer is effect i + 1; numbers no entry names stay null.
std::vector<engine::Node*> BuildWeatherEffects(engine::Node* eventScreen, const SceneLook& look,
                                               const nlohmann::json& effects);

}  // namespace quenwick
