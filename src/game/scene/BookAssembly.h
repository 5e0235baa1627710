#pragma once

#include <vector>

#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Toggle.h"
#include "game/scene/EventScreenAssembly.h"

namespace quenwick {

class BookPanel;
class GameCanvas;
class TitlePanel;
class TitleScript;

// The codex book and the titles panel, with the controls the tests and the
// scripts press.
struct BookParts {
  engine::Node* Book = nullptr;
  BookPanel* BookScreen = nullptr;
  std::vector<engine::Toggle*> Tabs;
  engine::Button* Close = nullptr;
  engine::Button* PreviousPage = nullptr;
  engine::Button* NextPage = nullptr;
  engine::Button* SetTitle = nullptr;

  engine::Node* Titles = nullptr;
  TitlePanel* TitlesScreen = nullptr;
  engine::Button* TitlesClose = nullptr;
  engine::Button* TitlesPrevious = nullptr;
  engine::Button* TitlesNext = nullptr;
};

// Builds both under `canvas` for the 1920x1080 reference, hidden, and hands
// them to the root canvas.
BookParts BuildBook(engine::Node* canvas, const SceneLook& look, GameCanvas& game);

}  // namespace quenwick
