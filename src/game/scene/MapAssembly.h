#pragma once

#include <nlohmann/json.hpp>

#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "game/scene/EventScreenAssembly.h"

namespace quenwick {

class GameCanvas;
class MapMovingPointsPanel;

// The moving-points map with the buttons the tests and the scripts press.
struct MapParts {
  engine::Node* Screen = nullptr;
  MapMovingPointsPanel* Panel = nullptr;
  engine::Button* Apply = nullptr;
  engine::Button* Go = nullptr;
};

// Builds the moving-points map under `canvas`, hidden, from the "Maps"
// section of the scene settings: each map's picture with its road network,
// points, gates, buildings and creatures, the hero token, the pad's cursor and
// the panels that name places and confirm them. Hands it to the root canvas.
MapParts BuildMap(engine::Node* canvas, const SceneLook& look, const nlohmann::json& maps, GameCanvas& game);

}  // namespace quenwick
