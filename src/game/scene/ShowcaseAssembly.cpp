/*
 * Builds a hidden full-screen video layer on the canvas and returns the player that runs it. The
 * canvas's existing children are gathered first, then the layer is nested as player node, black
 * surface and picture frame. The video draws into the frame's image.
 */
#include "game/scene/ShowcaseAssembly.h"

#include "engine/ui/Image.h"
#include "engine/video/VideoPlayer.h"
#include "game/scene/Look.h"
#include "game/shell/ShowcaseCover.h"
#include "game/shell/ShowcaseVideoPlayer.h"

namespace quenwick {

ShowcaseVideoPlayer* BuildShowcase(engine::Node* canvas, const GameSettings& settings, ScreenServices& services) {
  if (settings.Showcase.Video.empty()) return nullptr;
  std::vector<engine::Node*> gameplay;
  // This runs before the showcase node is added, so the showcase gets no cover and is absent from
  // its own list.
  for (std::size_t i = 0; i < canvas->ChildCount(); ++i) {
    engine::Node* part = canvas->Child(i);
    part->AddBehaviour<ShowcaseCover>();
    gameplay.push_back(part);
  }

  engine::Node* showcase = scene::Filling(canvas, "Showcase");
  auto* player = showcase->AddBehaviour<ShowcaseVideoPlayer>();
  player->GameplaySystems = std::move(gameplay);
  player->WaitDelay = settings.Showcase.WaitDelay;
  player->Services = &services;

  // The black takes every pointer, so nothing beneath is reached through it.
  engine::Node* surface = scene::Filling(showcase, "Video");
  surface->AddBehaviour<engine::Image>()->Tint = engine::Color{0, 0, 0, 1};
  engine::Node* frame = scene::Filling(surface, "Frame");
  auto* picture = frame->AddBehaviour<engine::Image>();
  picture->PreserveAspect = true;
  picture->RaycastTarget = false;
  auto* video = frame->AddBehaviour<engine::VideoPlayer>();
  video->Clip = settings.Showcase.Video;
  video->IsLooping = true;
  video->Target = picture;
  player->VideoVisualization = surface;
  player->VideoPlayer = video;
  // Just the surface is switched off; the node that carries the player stays active.
  surface->SetActive(false);
  return player;
}

}  // namespace quenwick
