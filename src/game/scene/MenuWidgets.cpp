/*
 * Builds the shared controls of the menus and dialogs: localised labels, buttons, switch rows and
 * the dialog shell. TextButton and RoundButton place a node, give it a face and pass both to
 * Pressable, which adds the button and its listener and ends in Framed. SwitchRow puts its own
 * toggle together and goes to Framed directly, so each control made here has a UINavi on its own
 * node. LinkColumn and LinkRow fetch that UINavi, so framing must come before linking.
 */
#include "game/scene/MenuWidgets.h"

#include "game/bindings/LocalizeBehaviour.h"
#include "game/scene/Look.h"
#include "game/scene/ScenePieces.h"

namespace quenwick::scene {

using engine::Color;
using engine::Node;
using engine::TextAnchor;
using engine::Vec2;

namespace {
constexpr float SELECT_RIM = 12;
constexpr int BUTTON_TEXT_SIZE = 40, BUTTON_TEXT_MIN = 26;
constexpr float TITLE_TOP = 24, TITLE_H = 110, TITLE_MARGIN = 48;
constexpr int TITLE_TEXT_SIZE = 60, TITLE_TEXT_MIN = 40;
constexpr float ROW_MARGIN = 24, SWITCH_BOX = 64;
constexpr int ROW_TEXT_SIZE = 32, ROW_TEXT_MIN = 22;
const Color SELECTED_TINT{1.0f, 0.88f, 0.6f, 1.0f};
}  // namespace

engine::Text* LocalisedLabel(Node* node, const std::string& key, const std::string& font, int size, int minSize,
                             Color tint, TextAnchor alignment) {
  engine::Text* text = Label(node, font, size, minSize, tint, alignment);
  node->AddBehaviour<LocalizeBehaviour>()->Logic.LocalizeKey = key;
  return text;
}

UINavi* Framed(engine::Selectable* control, const SceneLook& look, const std::string& frameRole, Node* framed) {
  // The UINavi goes on the control's own node even when the frame is drawn round another one,
  // because the linking code looks it up through the control's GetNode().
  Node* node = control->GetNode();
  auto* navi = node->AddBehaviour<UINavi>();
  if (engine::Sprite frame = look.RolePicture(frameRole)) {
    Node* mark = Filling(framed != nullptr ? framed : node, "Selected");
    // The mark stretches with the framed node and its Size is added to that, so the frame stands
    // 12 outside each edge: round an 880x84 row it measures 904x108.
    mark->Rect.Size = {2 * SELECT_RIM, 2 * SELECT_RIM};
    // The frame lies over the control, so it must let the pointer through or it would take the
    // presses meant for the face.
    Picture(mark, frame)->RaycastTarget = false;
    mark->SetActive(false);
    navi->Highlight = mark;
  } else {
    control->Colors.Selected = SELECTED_TINT;
  }
  return navi;
}

engine::Button* Pressable(Node* node, const SceneLook& look, engine::Image* face, const std::string& frameRole,
                          std::function<void()> press) {
  auto* button = node->AddBehaviour<engine::Button>();
  button->TargetGraphic = face;
  button->AddListener(std::move(press));
  // Framed finds the node through the control, so the button has to be on its node by now.
  Framed(button, look, frameRole);
  return button;
}

engine::Button* TextButton(Node* parent, const std::string& name, Vec2 centre, Vec2 size, const std::string& key,
                           const SceneLook& look, std::function<void()> press) {
  Node* node = Centred(parent, name, centre, size);
  engine::Image* face = Panel(node, look, "Button", WOOD_LIGHT);
  Node* label = Filling(node, "Label");
  // A negative Size insets the stretched label: on a 380x84 button the caption gets 332x72.
  label->Rect.Size = {-48, -12};
  LocalisedLabel(label, key, look.StoryFont, BUTTON_TEXT_SIZE, BUTTON_TEXT_MIN, PARCHMENT, TextAnchor::MiddleCenter);
  return Pressable(node, look, face, "SelectFrame", std::move(press));
}

engine::Button* RoundButton(Node* parent, const std::string& name, Vec2 centre, float size, const std::string& role,
                            const SceneLook& look, std::function<void()> press) {
  Node* node = Centred(parent, name, centre, {size, size});
  engine::Image* face = Panel(node, look, role, WOOD_LIGHT);
  face->AlphaHitThreshold = 0.1f;
  return Pressable(node, look, face, "SelectRing", std::move(press));
}

Node* Dialog(Node* canvas, const std::string& name, Vec2 size, const SceneLook& look, Node*& box) {
  Node* screen = Filling(canvas, name);
  screen->SetActive(false);
  Picture(screen, nullptr, Color{0, 0, 0, 0});
  box = Pin(Centred(screen, "Box", {SCREEN_W / 2, SCREEN_H / 2}, size), MIDDLE);
  Panel(box, look, "Panel", PARCHMENT);
  return screen;
}

engine::Text* DialogTitle(Node* box, const std::string& key, const SceneLook& look) {
  // The width is read from the box's own Size, so the box needs a fixed size rather than a
  // stretched one. A box 1000 wide gives a title 904 wide, centred at 500, 79.
  const float width = box->Rect.Size.X;
  Node* title = Centred(box, "Title", {width / 2, TITLE_TOP + TITLE_H / 2}, {width - 2 * TITLE_MARGIN, TITLE_H});
  return LocalisedLabel(title, key, look.StoryFont, TITLE_TEXT_SIZE, TITLE_TEXT_MIN, INK, TextAnchor::MiddleCenter);
}

engine::Toggle* SwitchRow(Node* parent, const std::string& name, Vec2 centre, Vec2 size, const std::string& key,
                          const SceneLook& look) {
  Node* row = Centred(parent, name, centre, size);
  engine::Image* ground = Picture(row, nullptr, PARCHMENT_SHADE);
  // For a row 880 wide the label runs from 24 to 768 and the box from 792 to 856, which leaves one
  // ROW_MARGIN at both ends and between them.
  Node* label = Centred(row, "Label", {(size.X - SWITCH_BOX - ROW_MARGIN) / 2, size.Y / 2},
                        {size.X - SWITCH_BOX - 3 * ROW_MARGIN, size.Y});
  LocalisedLabel(label, key, look.PlainFont, ROW_TEXT_SIZE, ROW_TEXT_MIN, INK, TextAnchor::MiddleLeft);
  Node* box = Centred(row, "Box", {size.X - ROW_MARGIN - SWITCH_BOX / 2, size.Y / 2}, {SWITCH_BOX, SWITCH_BOX});
  // Neither the box nor its check takes the pointer, so a press on them lands on the row's ground,
  // the toggle's target.
  Panel(box, look, "ToggleOff", PARCHMENT)->RaycastTarget = false;
  Node* check = Filling(box, "Check");
  engine::Image* mark = Panel(check, look, "ToggleOn", GOLD);
  mark->RaycastTarget = false;
  auto* toggle = row->AddBehaviour<engine::Toggle>();
  toggle->TargetGraphic = ground;
  toggle->Checkmark = mark;
  Framed(toggle, look, "SelectFrame");
  return toggle;
}

}  // namespace quenwick::scene
