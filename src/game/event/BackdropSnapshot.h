#pragma once

#include <future>
#include <vector>

#include "engine/render/DrawList.h"

namespace quenwick::engine {
class Node;
}

namespace quenwick {

// A background set flattened into one picture as it shows: a fade then blends
// one picture a frame where the layered set blends each of its layers. The
// picture is composed beside the frame from the layers' draw commands.
class BackdropSnapshot {
 public:
  BackdropSnapshot() = default;
  // Starts composing what `root` draws (its own fade left out) on a worker.
  // Nothing starts when the subtree draws what cannot be flattened.
  static BackdropSnapshot Start(const engine::Node& root);

  // The draw commands of `root`'s subtree with the subtree's own fades in
  // their tints and `root`'s left out; empty when something in it is clipped,
  // drawn reduced or is text.
  static std::vector<engine::DrawCommand> CommandsOf(const engine::Node& root);
  // The commands laid one over the other into a picture covering the first
  // one's rectangle, at the resolution it is drawn on screen; null when the
  // first is not an upright picture or a picture has no pixels. Named as the
  // first command's picture, which it stands for. Its pixels come in the
  // textures' channel order as well (see Picture::TexturePixels).
  static engine::Sprite Compose(const std::vector<engine::DrawCommand>& commands);

  bool Started() const { return _pending.valid(); }
  // The picture, waiting for the worker if it is still composing; null when
  // nothing was started or it could not be composed.
  engine::Sprite Take();

 private:
  std::shared_future<engine::Sprite> _pending;
};

}  // namespace quenwick
