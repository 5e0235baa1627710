#pragma once

#include <vector>

#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Toggle.h"
#include "game/scene/EventScreenAssembly.h"

namespace quenwick {

class GameCanvas;
class ResetDataPanel;
class SaveConfirmPanel;
class SaveGamePanel;
class SaveSlotScript;

// The slot list, its question and the profile reset, with the controls the
// tests and the scripts press.
struct SavePanelParts {
  engine::Node* SaveList = nullptr;
  SaveGamePanel* List = nullptr;
  std::vector<SaveSlotScript*> Slots;
  std::vector<engine::Button*> SlotButtons;
  engine::Button* ListCancel = nullptr;

  engine::Node* Confirm = nullptr;
  SaveConfirmPanel* Question = nullptr;
  engine::Button* Yes = nullptr;
  engine::Button* No = nullptr;

  engine::Node* Reset = nullptr;
  ResetDataPanel* ResetScreen = nullptr;
  engine::Toggle* ResetTitles = nullptr;
  engine::Toggle* ResetMarks = nullptr;
  engine::Button* ResetOk = nullptr;
  engine::Button* ResetCancel = nullptr;
};

// Builds the slot list with one entry per slot and its question under
// `canvas`, hidden, and hands them to the root canvas. They must come after the
// menus that open them: the stack keeps the drawing order.
SavePanelParts BuildSavePanels(engine::Node* canvas, const SceneLook& look, int slots, GameCanvas& game);
// Builds the profile reset into `parts`; it must come after the settings screen.
void BuildResetDataPanel(SavePanelParts& parts, engine::Node* canvas, const SceneLook& look, GameCanvas& game);

}  // namespace quenwick
