#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimatorController.h"
#include "engine/render/Picture.h"
#include "engine/scene/Node.h"

namespace quenwick {

class UIScript;
class ScreenServices;
class CardScript;
class BugPanel;
class StatusesPanel;

// What the assembly needs from outside: interface pictures by their role
// (game.json's "Interface" block names the picture of each role), animator
// controllers by asset name, and the fonts.
struct SceneLook {
  std::function<engine::Sprite(const std::string& name)> Picture;
  std::function<std::shared_ptr<const engine::AnimatorController>(const std::string& name)> Controller;
  std::map<std::string, std::string> Interface;
  std::string StoryFont = "EBGaramond";
  std::string PlainFont = "DejaVuSans";

  // The picture that plays `role`, or none when the role or its picture is missing.
  engine::Sprite RolePicture(const std::string& role) const;
};

// The nodes of the event screen that the root canvas holds beside UIScript.
struct EventScreenParts {
  engine::Node* Screen = nullptr;
  UIScript* UI = nullptr;
  std::vector<CardScript*> Cards;
  engine::Node* TopBar = nullptr;
  engine::Node* StatusesNode = nullptr;
  StatusesPanel* Statuses = nullptr;
  engine::Node* BugNode = nullptr;
  BugPanel* Bug = nullptr;
  engine::Node* MenuButton = nullptr;
  engine::Node* StatusesButton = nullptr;
};

// Builds the event screen for the 1920x1080 reference under `canvas`: the
// backgrounds, the card panel with its three slots and button layouts, the big
// card, the scroll and the portrait, the hero panel and strips, the top bar,
// the next-event button, and the death, bug, consequences and status panels.
// Everything starts hidden except what a fresh screen shows. Every behaviour
// built uses `services`.
EventScreenParts BuildEventScreen(engine::Node* canvas, const SceneLook& look, ScreenServices& services);

}  // namespace quenwick
