#pragma once

#include <set>
#include <string>

#include "engine/anim/AnimationClip.h"

namespace quenwick::engine {

class Node;

// Poses a node and the nodes below it: scale, rotation and anchored position
// on the rect transform (pixels, y down, as the layout counts them), alpha on
// the node's fade group (or its graphic's tint when it has none), sprite
// frames on its image.
class NodeAnimationTarget : public AnimationTarget {
 public:
  explicit NodeAnimationTarget(Node& root) : _root(root) {}

  void SetProperty(const std::string& path, AnimatedProperty property, float value) override;
  void SetSprite(const std::string& path, const std::string& spriteName) override;

 private:
  Node* Resolve(const std::string& path);
  void WarnOnce(const std::string& what);

  Node& _root;
  std::set<std::string> _warned;
};

}  // namespace quenwick::engine
