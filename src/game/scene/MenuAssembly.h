#pragma once

#include <vector>

#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "game/scene/EventScreenAssembly.h"

namespace quenwick {

class GameCanvas;
class GameSettings;
class MainScreenScript;
class MenuScript;

// The main menu and the pause menu, with the buttons the tests and the
// scripts press.
struct MenuParts {
  engine::Node* MainMenu = nullptr;
  MainScreenScript* Main = nullptr;
  engine::Button* Continue = nullptr;
  engine::Button* Play = nullptr;
  engine::Button* Settings = nullptr;
  engine::Button* Credits = nullptr;
  engine::Button* Quit = nullptr;
  // The studio's pages, in the order of the handlers; a page without an
  // address has its button hidden.
  std::vector<engine::Button*> Pages;

  engine::Node* PauseMenu = nullptr;
  MenuScript* Pause = nullptr;
  engine::Button* Return = nullptr;
  engine::Button* Save = nullptr;
  engine::Button* Load = nullptr;
  engine::Button* PauseSettings = nullptr;
  engine::Button* ToMainMenu = nullptr;
};

// Builds both menus under `canvas` for the 1920x1080 reference, hidden, with
// the main menu's backgrounds, colours, track and pages from the settings,
// and hands them to the root canvas.
MenuParts BuildMenus(engine::Node* canvas, const SceneLook& look, const GameSettings& settings, GameCanvas& game);

}  // namespace quenwick
