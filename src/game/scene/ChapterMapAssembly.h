#pragma once

#include <nlohmann/json.hpp>

#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Toggle.h"
#include "game/scene/EventScreenAssembly.h"

namespace quenwick {

class GameCanvas;
class MapChaptersPanel;
class MapMovingPointsPanel;
class OpenedPathsPanel;

// The chapter map and the opened-paths panel, with the controls the tests
// and the scripts press.
struct ChapterMapParts {
  engine::Node* Screen = nullptr;
  MapChaptersPanel* Panel = nullptr;
  std::vector<engine::Toggle*> Paths;
  engine::Button* Apply = nullptr;
  engine::Button* Return = nullptr;

  engine::Node* OpenedPaths = nullptr;
  OpenedPathsPanel* OpenedPathsScreen = nullptr;
  engine::Button* OpenedPathsClose = nullptr;
  // On the moving-points map: the list of every open path.
  engine::Button* AllPaths = nullptr;
};

// Builds the chapter map from the "ChapterMap" section of the scene settings
// (its picture and one medallion per path), hidden; and the opened-paths
// panel over the moving-points map, with the path cards of the "Maps"
// section and a button on the map that lists every open path.
ChapterMapParts BuildChapterMap(engine::Node* canvas, const SceneLook& look, const nlohmann::json& chapterMap,
                                const nlohmann::json& maps, GameCanvas& game, MapMovingPointsPanel& movingMap);

}  // namespace quenwick
