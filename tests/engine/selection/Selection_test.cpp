/*
 * Drives a Selection over a small canvas of buttons and checks where it lands, which button is
 * highlighted and which clicks come out. The fixture builds one scene shared by an EventSystem and
 * the Selection, and each button's listener appends its name to a common list, so a test can tell
 * who was clicked. Tests either call Move and Submit directly or feed gamepad input through an
 * action asset into Process. The buttons must be placed and the scene laid out before a test
 * moves, which SetUp sees to.
 */
#include "engine/ui/Selection.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/input/InputActionAsset.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"

namespace quenwick::engine {
namespace {

// Three buttons in a row and one below the middle:  [A] [B] [C]
//                                                       [D]
class SelectionTest : public ::testing::Test {
 protected:
  // The listener keeps the bare name pointer, not a copy of the text, so pass string literals or
  // something else that outlives the button.
  Button* MakeButton(const char* name, RectF rect) {
    Node* node = canvas->AddChild(name);
    node->Rect.Place({rect.X, rect.Y}, {rect.W, rect.H});
    auto* image = node->AddBehaviour<Image>();
    auto* button = node->AddBehaviour<Button>();
    button->TargetGraphic = image;
    button->AddListener([this, name] { clicks.push_back(name); });
    return button;
  }
  // Layout comes last, once all four boxes are placed. A spans x 100 to 300, B 400 to 600 and C
  // 700 to 900 on one row; D has the same x range as B but starts 300 lower.
  void SetUp() override {
    canvas = scene.CreateRoot("Canvas");
    canvas->Rect.Fill();
    canvas->AddBehaviour<CanvasScaler>();
    a = MakeButton("A", {100, 100, 200, 100});
    b = MakeButton("B", {400, 100, 200, 100});
    c = MakeButton("C", {700, 100, 200, 100});
    d = MakeButton("D", {400, 400, 200, 100});
    scene.Layout({1920, 1080});
  }
  // A link goes one way, so every way back is set as well: B to D needs Down on B and Up on D.
  // Directions left unset, such as Up from B, are the dead ends the tests rely on.
  void Explicit() {
    for (Button* button : {a, b, c, d}) button->Navigation.Mode = SelectableNavigation::Modes::Explicit;
    a->Navigation.Right = b;
    b->Navigation.Left = a;
    b->Navigation.Right = c;
    b->Navigation.Down = d;
    c->Navigation.Left = b;
    d->Navigation.Up = b;
  }

  Scene scene;
  // Built from the scene, and the selection from both, so these three members must stay in this
  // order.
  EventSystem events{scene};
  Selection selection{scene, events};
  Node* canvas = nullptr;
  Button *a, *b, *c, *d;
  std::vector<std::string> clicks;
};

TEST_F(SelectionTest, ExplicitNeighboursAndNowhereElse) {
  Explicit();
  selection.Select(b->GetNode());
  // The steps form one continuous walk, each starting where the last ended, so they can't be
  // reordered. A refused move leaves the selection alone: Left from D has no link, so D is still
  // expected.
  const struct {
    MoveDirection Direction;
    bool Moves;
    const char* After;
  } steps[] = {
      {MoveDirection::Up, false, "B"},  {MoveDirection::Down, true, "D"},  {MoveDirection::Left, false, "D"},
      {MoveDirection::Up, true, "B"},   {MoveDirection::Right, true, "C"}, {MoveDirection::Right, false, "C"},
      {MoveDirection::Left, true, "B"}, {MoveDirection::Left, true, "A"},
  };
  for (const auto& step : steps) {
    EXPECT_EQ(selection.Move(step.Direction), step.Moves) << step.After;
    EXPECT_EQ(selection.Current()->Name, step.After);
  }
}

TEST_F(SelectionTest, AutomaticNavigationFindsTheNearestControlThatWay) {
  selection.Select(b->GetNode());
  EXPECT_TRUE(selection.Move(MoveDirection::Down));
  EXPECT_EQ(selection.Current(), d->GetNode());
  EXPECT_TRUE(selection.Move(MoveDirection::Up));
  EXPECT_EQ(selection.Current(), b->GetNode());
  c->SetInteractable(false);  // unusable controls are passed over
  // D doesn't count as being to the right, since it sits straight below B. With C disabled the
  // move fails and B stays selected, which is why the next Left reaches A.
  EXPECT_FALSE(selection.Move(MoveDirection::Right));
  EXPECT_TRUE(selection.Move(MoveDirection::Left));
  EXPECT_EQ(selection.Current(), a->GetNode());
}

TEST_F(SelectionTest, WithNothingSelectedAMoveTakesTheFirstSelected) {
  a->SetInteractable(false);
  EXPECT_TRUE(selection.Move(MoveDirection::Right));  // none set: the first usable control
  EXPECT_EQ(selection.Current(), b->GetNode());
  // Cleared first, because a move with something selected would navigate from there. The direction
  // plays no part in the pick: Right gave B above, and Down gives C here.
  selection.Select(nullptr);
  selection.SetFirstSelected(c->GetNode());
  EXPECT_TRUE(selection.Move(MoveDirection::Down));
  EXPECT_EQ(selection.Current(), c->GetNode());
  EXPECT_EQ(selection.FirstSelected(), c->GetNode());
}

TEST_F(SelectionTest, TheSelectedControlIsHighlightedAndSubmitClicksIt) {
  selection.Select(a->GetNode());
  EXPECT_TRUE(a->Highlighted);
  selection.Select(b->GetNode());
  EXPECT_FALSE(a->Highlighted);
  EXPECT_TRUE(b->Highlighted);
  EXPECT_TRUE(selection.Submit());
  EXPECT_EQ(clicks, (std::vector<std::string>{"B"}));
  b->SetInteractable(false);
  // Submit reports false and clicks nothing for a disabled button, an inactive node or an empty
  // selection, so the count stays at the one click made above.
  EXPECT_FALSE(selection.Submit());
  b->GetNode()->SetActive(false);
  EXPECT_FALSE(selection.Submit());
  EXPECT_EQ(clicks.size(), 1u);
  selection.Select(nullptr);
  EXPECT_FALSE(b->Highlighted);
  EXPECT_FALSE(selection.Submit());
}

TEST_F(SelectionTest, HighlightFollowsASelectionMadeElsewhereAndForgetsDestroyedNodes) {
  events.SetSelected(c->GetNode());
  // Process takes null for both actions and still brings the highlight in line with what the event
  // system holds.
  selection.Process(nullptr, nullptr);
  EXPECT_TRUE(c->Highlighted);
  // The node is gone only after ProcessDestroyed; Current must then give null and not the old
  // pointer.
  c->GetNode()->Destroy();
  scene.ProcessDestroyed();
  selection.Process(nullptr, nullptr);
  EXPECT_EQ(selection.Current(), nullptr);
}

TEST_F(SelectionTest, NavigateAndSubmitActionsDriveIt) {
  Explicit();
  auto asset = InputActionAsset::FromJson(R"({"maps": [{"name": "UI",
    "actions": [{"name": "Navigate", "type": "Value", "initialStateCheck": true}, {"name": "Submit", "type": "Button"}],
    "bindings": [{"path": "<Gamepad>/dpad", "action": "Navigate"}, {"path": "<Gamepad>/leftStick", "action": "Navigate"},
                 {"path": "*/{Submit}", "action": "Submit"}]}]})");
  ASSERT_NE(asset, nullptr);
  asset->Enable();
  InputDevices devices;
  // Input is fed before this runs, so a fed value has to outlast NewFrame for Update to read it.
  // Process comes last because it acts on the state Update has just given the actions.
  auto frame = [&] {
    devices.NewFrame();
    asset->Update(devices);
    selection.Process(asset->FindAction("Navigate"), asset->FindAction("Submit"));
  };
  selection.Select(a->GetNode());
  devices.FeedGamepadButton(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, true);
  frame();
  EXPECT_EQ(selection.Current(), b->GetNode());
  // B links on to C, so a repeated step would show up as C being selected.
  frame();  // held: still one step
  frame();
  EXPECT_EQ(selection.Current(), b->GetNode());
  // The release needs a frame of its own, so that the stick push after it counts as a new one.
  devices.FeedGamepadButton(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, false);
  frame();
  // A stick pushed further along the same way is still one push.
  devices.FeedGamepadAxis(SDL_CONTROLLER_AXIS_LEFTY, -0.6f);
  frame();
  devices.FeedGamepadAxis(SDL_CONTROLLER_AXIS_LEFTY, -1.0f);
  frame();
  EXPECT_EQ(selection.Current(), d->GetNode());
  devices.FeedGamepadAxis(SDL_CONTROLLER_AXIS_LEFTY, 0.0f);
  devices.FeedGamepadButton(SDL_CONTROLLER_BUTTON_A, true);
  frame();
  EXPECT_EQ(clicks, (std::vector<std::string>{"D"}));
  // The button is still down here: only the press submits, not the hold.
  frame();
  EXPECT_EQ(clicks.size(), 1u);
}

}  // namespace
}  // namespace quenwick::engine
