#pragma once

#include "engine/scene/Node.h"
#include "game/bindings/GameSettings.h"

namespace quenwick {

class ScreenServices;
class ShowcaseVideoPlayer;

// The idle showcase over the whole game: a black screen with the video on
// it, kept to the video's proportions, shown only while it plays. Every
// other part of the canvas built so far gets a cover to take it off the
// screen meanwhile, so this is built last. Null (nothing built) when the
// settings name no video.
ShowcaseVideoPlayer* BuildShowcase(engine::Node* canvas, const GameSettings& settings, ScreenServices& services);

}  // namespace quenwick
