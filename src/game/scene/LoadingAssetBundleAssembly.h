#pragma once

#include "engine/scene/Node.h"
#include "game/bindings/GameSettings.h"
#include "game/scene/EventScreenAssembly.h"

namespace quenwick {

class GameCanvas;
class LoadingAssetBundlePanelScript;

// The download screen of a build that fetches part of its pictures: the
// card back under a status line and a progress line. Built hidden; the root
// canvas opens it first when the settings ask for a bundle.
LoadingAssetBundlePanelScript* BuildLoadingAssetBundlePanel(engine::Node* canvas, const SceneLook& look,
                                                            const GameSettings& settings, GameCanvas& game);

}  // namespace quenwick
