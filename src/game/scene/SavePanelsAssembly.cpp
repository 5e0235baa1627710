/*
 * Assembles the save slot list, the question it asks and the profile reset, each a hidden Dialog
 * with its script on the screen node. Buttons call back into those scripts through raw pointers
 * captured in their listeners, so the scripts must live as long as the buttons do. BuildSavePanels
 * makes the list and the question and then points them at each other, while BuildResetDataPanel
 * fills the rest of the same SavePanelParts in a separate call. Each builder ends by handing its
 * screen to the GameCanvas.
 */
#include "game/scene/SavePanelsAssembly.h"

#include <algorithm>
#include <string>

#include "game/bindings/LocalizeBehaviour.h"
#include "game/saves/ResetDataPanel.h"
#include "game/saves/SaveConfirmPanel.h"
#include "game/saves/SaveGamePanel.h"
#include "game/saves/SaveSlotScript.h"
#include "game/scene/Look.h"
#include "game/scene/MenuWidgets.h"
#include "game/shell/GameCanvas.h"
#include "game/shell/SelectOnInput.h"
#include "game/shell/UINavi.h"

namespace quenwick {

using engine::Node;
using engine::TextAnchor;
using engine::Vec2;

namespace {

using namespace scene;

// Layout at the 1920x1080 reference, in each dialog's box.
constexpr float LIST_W = 1200, LIST_TOP = 160, SLOT_W = 1080, SLOT_H = 104, SLOT_GAP = 16;
// However many slots the game keeps, the list stays inside the screen.
constexpr float SLOTS_SPACE = 600;
constexpr Vec2 CANCEL_BUTTON{400, 84};
constexpr float BOTTOM_MARGIN = 40;
constexpr int SLOT_TEXT_SIZE = 32, SLOT_TEXT_MIN = 20;
constexpr Vec2 CONFIRM_SIZE{1000, 440};
// The question covers 50 to 270 down the box and the buttons start at 316, so a taller text area
// has to stay above that line.
constexpr Vec2 QUESTION_CENTRE{500, 160}, QUESTION_SIZE{880, 220};
constexpr int QUESTION_TEXT_SIZE = 44, QUESTION_TEXT_MIN = 28;
constexpr Vec2 DIALOG_BUTTON{380, 84};
// These are centres in a box 1000 wide, each 280 from its side. With buttons 380 wide they cover
// 90 to 470 and 530 to 910, a gap of 60. Both the question and the reset use them, so their boxes
// must keep the same width.
constexpr float LEFT_BUTTON_X = 280, RIGHT_BUTTON_X = 720;
constexpr Vec2 RESET_SIZE{1000, 560};
constexpr Vec2 RESET_ROW{880, 84};
// The buttons' centre follows from the box: 560 less the bottom margin of 40 and half a button,
// 42, is 478. It has to be worked out again when RESET_SIZE changes.
constexpr float RESET_FIRST_ROW_Y = 200, RESET_ROW_STEP = 104, RESET_BUTTONS_Y = 478;

// Sizes the dialog from the number of slots before creating it, since the box's height depends on
// where Cancel ends up. The list, its slots and their buttons go into `parts` in slot order.
void BuildSaveList(SavePanelParts& parts, Node* canvas, const SceneLook& look, int slots, GameCanvas& game) {
  // At least one slot is built, so taking the front of SlotButtons below is valid even when
  // `slots` is zero.
  const int count = std::max(slots, 1);
  // Up to five slots keep the full step of 120. Ten slots get 60 each and rows 44 high, which puts
  // Cancel's centre at 818 and makes the box 900 high.
  const float step = std::min(SLOT_H + SLOT_GAP, SLOTS_SPACE / static_cast<float>(count));
  const float slotH = step - SLOT_GAP;
  const float cancelY = LIST_TOP + step * static_cast<float>(count) + SLOT_GAP + CANCEL_BUTTON.Y / 2;
  const Vec2 size{LIST_W, cancelY + CANCEL_BUTTON.Y / 2 + BOTTOM_MARGIN};

  Node* box = nullptr;
  Node* screen = Dialog(canvas, "SaveGamePanel", size, look, box);
  parts.SaveList = screen;
  auto* list = screen->AddBehaviour<SaveGamePanel>(game.Services);
  parts.List = list;
  // The panel gets the title's LocalizeBehaviour rather than its Text, so the wording goes through
  // a key. LocalisedLabel put both on the same node, which is why the lookup finds it.
  list->SaveGameText = DialogTitle(box, "SAVE", look)->GetNode()->GetBehaviour<LocalizeBehaviour>();

  std::vector<engine::Button*> column;
  for (int i = 0; i < count; ++i) {
    const std::string name = "Slot" + std::to_string(i);
    Node* node = Centred(box, name, {LIST_W / 2, LIST_TOP + step * static_cast<float>(i) + slotH / 2}, {SLOT_W, slotH});
    // Entries of a list rather than a column of big buttons: parchment rows
    // as the settings have them, ink on the shade.
    engine::Image* face = Picture(node, nullptr, PARCHMENT_SHADE);
    Node* caption = Filling(node, "Caption");
    caption->Rect.Size = {-48, -12};
    auto* slot = node->AddBehaviour<SaveSlotScript>();
    // The slot needs its panel, its text and its control, and the list needs the slot: both
    // directions are wired here by hand.
    slot->Panel = list;
    // A plain Label without a key, unlike the title, because the caption is left for the slot
    // script to fill.
    slot->SaveText = Label(caption, look.PlainFont, SLOT_TEXT_SIZE, SLOT_TEXT_MIN, INK, TextAnchor::MiddleCenter);
    slot->SlotControl = Pressable(node, look, face, "SelectFrame", [slot] { slot->SlotButton(); });
    list->GameSaves.push_back(slot);
    parts.Slots.push_back(slot);
    parts.SlotButtons.push_back(slot->SlotControl);
    column.push_back(slot->SlotControl);
  }
  parts.ListCancel =
      TextButton(box, "Cancel", {LIST_W / 2, cancelY}, CANCEL_BUTTON, "CANCEL", look, [list] { list->CancelButton(); });
  // Cancel joins the column last, so Down from the last slot reaches it and Up from the first slot
  // wraps round to it.
  column.push_back(parts.ListCancel);
  LinkColumn(column);

  // The first slot that can be pressed: the autosave cannot be written by hand.
  auto* select = screen->AddBehaviour<SelectOnInput>();
  select->selectedObject = parts.SlotButtons.front()->GetNode();
  select->UseSelectDirection = true;
  select->SelectDirection = SelectDirection::Down;
  game.SaveGamePanel = screen;
}

void BuildQuestion(SavePanelParts& parts, Node* canvas, const SceneLook& look, GameCanvas& game) {
  Node* box = nullptr;
  Node* screen = Dialog(canvas, "SaveConfirmPanel", CONFIRM_SIZE, look, box);
  parts.Confirm = screen;
  auto* question = screen->AddBehaviour<SaveConfirmPanel>(game.Services);
  parts.Question = question;
  Node* text = Centred(box, "Question", QUESTION_CENTRE, QUESTION_SIZE);
  question->SaveGameText =
      Label(text, look.StoryFont, QUESTION_TEXT_SIZE, QUESTION_TEXT_MIN, INK, TextAnchor::MiddleCenter);
  // 440 less 40 and 42 puts the buttons' centre at 358.
  const float buttonsY = CONFIRM_SIZE.Y - BOTTOM_MARGIN - DIALOG_BUTTON.Y / 2;
  parts.Yes = TextButton(box, "Confirm", {LEFT_BUTTON_X, buttonsY}, DIALOG_BUTTON, "CONFIRM", look,
                         [question] { question->ConfirmButton(); });
  parts.No = TextButton(box, "Cancel", {RIGHT_BUTTON_X, buttonsY}, DIALOG_BUTTON, "CANCEL", look,
                        [question] { question->CancelButton(); });
  // With two buttons each is the other's neighbour on both sides, so left and right both switch
  // between them.
  LinkRow(std::vector<engine::Button*>{parts.Yes, parts.No});
  // Overwriting and loading lose something: the safe answer comes first.
  screen->AddBehaviour<SelectOnInput>()->selectedObject = parts.No->GetNode();
  game.SaveConfirmPanel = screen;
}

}  // namespace

SavePanelParts BuildSavePanels(Node* canvas, const SceneLook& look, int slots, GameCanvas& game) {
  SavePanelParts parts;
  BuildSaveList(parts, canvas, look, slots, game);
  BuildQuestion(parts, canvas, look, game);
  // The list and the question refer to each other, so this waits until both exist.
  parts.List->Confirm = parts.Question;
  parts.Question->List = parts.List;
  return parts;
}

void BuildResetDataPanel(SavePanelParts& parts, Node* canvas, const SceneLook& look, GameCanvas& game) {
  Node* box = nullptr;
  Node* screen = Dialog(canvas, "ResetDataPanel", RESET_SIZE, look, box);
  parts.Reset = screen;
  auto* reset = screen->AddBehaviour<ResetDataPanel>(game.Services);
  parts.ResetScreen = reset;
  DialogTitle(box, "RESET_DATA_TITLE", look);
  // The switches stand at 200 and 304, a row of 84 and a gap of 20 apart.
  parts.ResetTitles = SwitchRow(box, "Titles", {RESET_SIZE.X / 2, RESET_FIRST_ROW_Y}, RESET_ROW, "RESET_TITLES", look);
  parts.ResetMarks = SwitchRow(box, "MarkedCards", {RESET_SIZE.X / 2, RESET_FIRST_ROW_Y + RESET_ROW_STEP}, RESET_ROW,
                               "RESET_MARKED_CARDS", look);
  reset->TitleResetToggle = parts.ResetTitles;
  reset->MarkedCardResetToggle = parts.ResetMarks;
  parts.ResetOk = TextButton(box, "Reset", {LEFT_BUTTON_X, RESET_BUTTONS_Y}, DIALOG_BUTTON, "RESET", look,
                             [reset] { reset->ResetButton(); });
  parts.ResetCancel = TextButton(box, "Cancel", {RIGHT_BUTTON_X, RESET_BUTTONS_Y}, DIALOG_BUTTON, "CANCEL", look,
                                 [reset] { reset->CancelButton(); });
  // LinkRow sets only left and right; the up and down links are set by hand below, since two rows
  // and a pair of buttons do not form one column.
  LinkRow(std::vector<engine::Button*>{parts.ResetOk, parts.ResetCancel});
  // Down the two switches to the buttons and round again.
  auto* titles = parts.ResetTitles->GetNode()->GetBehaviour<UINavi>();
  auto* marks = parts.ResetMarks->GetNode()->GetBehaviour<UINavi>();
  titles->SetUp(parts.ResetOk);
  titles->SetDown(parts.ResetMarks);
  marks->SetUp(parts.ResetTitles);
  marks->SetDown(parts.ResetOk);
  // Both buttons share the same way up and down, but Down from the second switch and Up from the
  // first lead to Reset only.
  for (engine::Button* button : {parts.ResetOk, parts.ResetCancel}) {
    auto* navi = button->GetNode()->GetBehaviour<UINavi>();
    navi->SetUp(parts.ResetMarks);
    navi->SetDown(parts.ResetTitles);
  }
  screen->AddBehaviour<SelectOnInput>()->selectedObject = parts.ResetTitles->GetNode();
  game.ResetDataPanel = screen;
}

}  // namespace quenwick
