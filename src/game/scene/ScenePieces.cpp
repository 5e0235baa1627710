/*
 * Creates the nodes and images that the screens are made of. Box and Centred add a named child and
 * place it, and the picture helpers all end in Picture, which adds an Image to the node given. The
 * quiet variants build the same image and then stop it taking the pointer.
 */
#include "game/scene/ScenePieces.h"

namespace quenwick::scene {

using engine::Color;
using engine::Node;
using engine::Vec2;

Node* Box(Node* parent, const std::string& name, Vec2 topLeft, Vec2 size) {
  Node* node = parent->AddChild(name);
  node->Rect.Place(topLeft, size);
  return node;
}

Node* Centred(Node* parent, const std::string& name, Vec2 centre, Vec2 size) {
  Node* node = parent->AddChild(name);
  node->Rect.PlaceCentred(centre, size);
  return node;
}

engine::Image* Picture(Node* node, const engine::Sprite& sprite, Color tint) {
  auto* image = node->AddBehaviour<engine::Image>();
  image->Picture = sprite;
  image->Tint = tint;
  return image;
}

engine::Image* Panel(Node* node, const SceneLook& look, const std::string& role, Color fallback) {
  engine::Sprite sprite = look.RolePicture(role);
  // The fallback colour is used only without a picture; with one the default Color goes in, so the
  // wood or parchment tone does not tint the artwork.
  return Picture(node, sprite, sprite ? Color{} : fallback);
}

engine::Image* QuietPicture(Node* node, const engine::Sprite& sprite, Color tint) {
  engine::Image* image = Picture(node, sprite, tint);
  image->RaycastTarget = false;
  return image;
}

engine::Image* QuietPanel(Node* node, const SceneLook& look, const std::string& role, Color fallback) {
  engine::Image* image = Panel(node, look, role, fallback);
  image->RaycastTarget = false;
  return image;
}

}  // namespace quenwick::scene
