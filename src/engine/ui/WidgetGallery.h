#pragma once

#include <memory>
#include <string>

#include "engine/render/Picture.h"
#include "engine/scene/Scene.h"

namespace quenwick::engine {

class Button;
class FadeGroup;
class RichText;
class Slider;
class Text;
class Toggle;

// A test screen with every kind of widget, drawn from pictures made in code so
// it looks the same whatever the story ships. Screenshot scripts and golden
// image tests look at it.
struct WidgetGallery {
  Node* Root = nullptr;
  Button* CountButton = nullptr;  // counts its clicks on CountLabel
  Text* CountLabel = nullptr;
  Button* FadeButton = nullptr;  // fades FadeGroup out and in again over 0.6 s each way
  Button* DisabledButton = nullptr;
  FadeGroup* Fade = nullptr;
  RichText* Rich = nullptr;
  Toggle* Tabs[3] = {nullptr, nullptr, nullptr};
  Slider* Volume = nullptr;
  int Clicks = 0;

  // Builds the gallery as a new root of the scene; its handlers point into the
  // returned object, which must outlive the nodes' use.
  static std::unique_ptr<WidgetGallery> Build(Scene& scene);
  // The inline pictures the gallery's rich text names ("coin", "heart"), or null.
  static Sprite GallerySprite(const std::string& name);
};

}  // namespace quenwick::engine
