/*
 * Writes animated values straight into scene nodes. Both setters turn a path into a node through
 * Resolve, then change its rect transform or a behaviour attached to it. When the node, behaviour
 * or sprite is absent, the call changes nothing and reports through WarnOnce, whose set of past
 * messages is shared by them all.
 */
#include "engine/anim/NodeAnimationTarget.h"

#include <spdlog/spdlog.h>

#include "engine/anim/Animator.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Node.h"
#include "engine/ui/FadeGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"

namespace quenwick::engine {

// An empty path means the root itself. Null comes back after the warning, so callers must check
// before use.
Node* NodeAnimationTarget::Resolve(const std::string& path) {
  Node* node = path.empty() ? &_root : _root.Find(path);
  if (node == nullptr) WarnOnce("animated node \"" + path + "\" not found under \"" + _root.Name + "\"");
  return node;
}

// A clip poses every frame; one message per missing piece is enough.
void NodeAnimationTarget::WarnOnce(const std::string& what) {
  // The whole text is the key, so two nodes with the same name and the same missing piece share
  // one log line.
  if (_warned.insert(what).second) spdlog::warn("{}", what);
}

void NodeAnimationTarget::SetProperty(const std::string& path, AnimatedProperty property, float value) {
  Node* node = Resolve(path);
  if (node == nullptr) return;
  RectTransform& rect = node->Rect;
  switch (property) {
    case AnimatedProperty::ScaleX:
      rect.LocalScale.X = value;
      break;
    case AnimatedProperty::ScaleY:
      rect.LocalScale.Y = value;
      break;
    case AnimatedProperty::RotationX:
      rect.LocalRotation.X = value;
      break;
    case AnimatedProperty::RotationY:
      rect.LocalRotation.Y = value;
      break;
    case AnimatedProperty::RotationZ:
      rect.LocalRotation.Z = value;
      break;
    case AnimatedProperty::PositionX:
      rect.AnchoredPosition.X = value;
      break;
    case AnimatedProperty::PositionY:
      rect.AnchoredPosition.Y = value;
      break;
    case AnimatedProperty::Alpha:
      if (auto* group = node->GetBehaviour<FadeGroup>()) {
        group->Alpha = value;
      } else if (auto* graphic = node->GetBehaviour<Graphic>()) {
        graphic->Tint.A = value;
      } else {
        WarnOnce("animated node \"" + node->Name + "\" has nothing to fade");
      }
      break;
  }
}

void NodeAnimationTarget::SetSprite(const std::string& path, const std::string& spriteName) {
  Node* node = Resolve(path);
  if (node == nullptr) return;
  auto* image = node->GetBehaviour<Image>();
  if (image == nullptr) {
    WarnOnce("animated node \"" + node->Name + "\" has no image for sprite frames");
    return;
  }
  // Clips pose every frame, so the lookup is skipped while the wanted sprite is already showing.
  if (image->Picture != nullptr && image->Picture->Name() == spriteName) return;
  // A SpriteLookup that is set replaces the resource load entirely: its null is not retried
  // through Resources.
  Sprite sprite = Animator::SpriteLookup ? Animator::SpriteLookup(spriteName) : Resources::LoadPicture(spriteName);
  if (sprite == nullptr) {
    WarnOnce("sprite frame \"" + spriteName + "\" not found");
    return;
  }
  image->Picture = std::move(sprite);
}

}  // namespace quenwick::engine
