/*
 * Feeds keys, mouse, pad and touch into an InputDevices and checks what the actions of a
 * JSON-described asset report. The fixture builds the asset, enables it and runs one idle frame;
 * each test then feeds devices and calls Frame(), so that edges such as performed and released
 * belong to a single frame. State fed once stays until it is fed again, which is how a key is held
 * over several frames. The last two tests work without the fixture and check which descriptions
 * are refused and which bindings are dropped.
 */
#include "engine/input/InputAction.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/input/InputActionAsset.h"
#include "support/LogCapture.h"

namespace quenwick::engine {
namespace {

// A small map with one action of each kind, bound across several schemes.
constexpr const char* DESCRIPTION = R"({
  "name": "Test",
  "maps": [{
    "name": "UI",
    "actions": [
      {"name": "Move", "type": "Value", "expectedControlType": "Vector2", "initialStateCheck": true},
      {"name": "Submit", "type": "Button", "expectedControlType": "Button"},
      {"name": "Cancel", "type": "Button", "expectedControlType": "Button"},
      {"name": "Point", "type": "PassThrough", "expectedControlType": "Vector2"},
      {"name": "Click", "type": "PassThrough", "expectedControlType": "Button"},
      {"name": "Shoulder", "type": "Button", "interactions": "Press"}
    ],
    "bindings": [
      {"name": "Keys", "path": "2DVector", "action": "Move", "isComposite": true},
      {"name": "up", "path": "<Keyboard>/w", "groups": ";Keyboard&Mouse", "action": "Move", "isPartOfComposite": true},
      {"name": "up", "path": "<Keyboard>/upArrow", "groups": ";Keyboard&Mouse", "action": "Move", "isPartOfComposite": true},
      {"name": "down", "path": "<Keyboard>/s", "groups": ";Keyboard&Mouse", "action": "Move", "isPartOfComposite": true},
      {"name": "left", "path": "<Keyboard>/a", "groups": ";Keyboard&Mouse", "action": "Move", "isPartOfComposite": true},
      {"name": "right", "path": "<Keyboard>/d", "groups": ";Keyboard&Mouse", "action": "Move", "isPartOfComposite": true},
      {"path": "<Gamepad>/dpad", "groups": ";Gamepad", "action": "Move"},
      {"path": "*/{Submit}", "action": "Submit"},
      {"path": "<Keyboard>/Space", "groups": ";Keyboard&Mouse", "action": "Submit"},
      {"path": "*/{Cancel}", "action": "Cancel"},
      {"path": "<Gamepad>/start", "groups": ";Gamepad", "action": "Cancel"},
      {"path": "<Mouse>/position", "groups": ";Keyboard&Mouse", "action": "Point"},
      {"path": "<Touchscreen>/touch*/position", "groups": ";Touch", "action": "Point"},
      {"path": "<Mouse>/leftButton", "groups": ";Keyboard&Mouse", "action": "Click"},
      {"path": "<Gamepad>/leftShoulder", "groups": ";Gamepad", "action": "Shoulder"}
    ]
  }],
  "controlSchemes": [
    {"name": "Keyboard&Mouse", "bindingGroup": "Keyboard&Mouse",
     "devices": [{"devicePath": "<Keyboard>"}, {"devicePath": "<Mouse>"}]},
    {"name": "Gamepad", "bindingGroup": "Gamepad", "devices": [{"devicePath": "<Gamepad>"}]}
  ]
})";

class InputActionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    asset = InputActionAsset::FromJson(DESCRIPTION, &error);
    // A fatal failure in SetUp() keeps the test body from running, so no test works with a null
    // asset.
    ASSERT_NE(asset, nullptr) << error;
    asset->Enable();
    // Right after being enabled, an action treats a control that is already down differently from
    // a new press. This frame with nothing held gets that over with, so what a test feeds next
    // counts as new.
    Frame();
  }

  // One frame: what the test fed since the last frame, then the actions.
  void Frame() {
    // The order matters: NewFrame() makes what was fed into this frame's state, and Update() reads
    // that state. The other way round the actions would lag a frame behind.
    devices.NewFrame();
    asset->Update(devices);
  }

  // Dereferenced without a check, so the name has to be one that DESCRIPTION defines.
  InputAction& Action(const char* name) { return *asset->FindAction(name); }

  InputDevices devices;
  std::unique_ptr<InputActionAsset> asset;
};

// What an action should report in one frame. Fired and Released hold for a single frame each,
// while Held stays true from the press frame until the release.
struct Edges {
  bool Fired;
  bool Held;
  bool Released;
};

// The frame number only labels a failure, since the same check runs for many frames.
void ExpectEdges(const InputAction& action, Edges expected, int frame) {
  EXPECT_EQ(action.WasPerformedThisFrame(), expected.Fired) << action.Name() << " frame " << frame;
  EXPECT_EQ(action.IsPressed(), expected.Held) << action.Name() << " frame " << frame;
  EXPECT_EQ(action.WasReleasedThisFrame(), expected.Released) << action.Name() << " frame " << frame;
}

TEST_F(InputActionTest, ButtonFiresOnlyOnThePressFrameAndReleasesOnlyOnTheReleaseFrame) {
  InputAction& submit = Action("Submit");
  // frame: key state fed before it, then what the action reports
  const struct {
    bool Down;
    Edges Expected;
  } frames[] = {
      {true, {true, true, false}},   {true, {false, true, false}},   {true, {false, true, false}},
      {false, {false, false, true}}, {false, {false, false, false}}, {true, {true, true, false}},
  };
  // Three frames down give one press and then two frames of holding. The release shows for one
  // frame, the next is at rest, and the sixth fires again because the key came up in between.
  int index = 0;
  for (const auto& frame : frames) {
    devices.FeedKey(SDL_SCANCODE_SPACE, frame.Down);
    Frame();
    ExpectEdges(submit, frame.Expected, index++);
  }
}

TEST_F(InputActionTest, ATapShorterThanAFrameIsOnePressThenOneRelease) {
  InputAction& submit = Action("Submit");
  devices.FeedKey(SDL_SCANCODE_RETURN, true);
  // Press and release both arrive before the frame. The release is held back to the next frame;
  // taken at face value the key would be up again and the tap lost.
  devices.FeedKey(SDL_SCANCODE_RETURN, false);
  Frame();
  ExpectEdges(submit, {true, true, false}, 0);
  Frame();
  ExpectEdges(submit, {false, false, true}, 1);
  Frame();
  ExpectEdges(submit, {false, false, false}, 2);
}

TEST_F(InputActionTest, CompositeValueFollowsTheKeysAndFiresOnChange) {
  InputAction& move = Action("Move");
  // Two keys at right angles would give (1, 1), which is longer than 1, so the composite scales it
  // to about 0.707 on each axis.
  const float diagonal = 1.0f / std::sqrt(2.0f);
  // Each row lists only the changes, so earlier keys stay down. In the fourth row W, D and S are
  // all held: up and down cancel and leave (1, 0). In the last row the value goes back to zero,
  // which ends the action but does not count as performing it.
  const struct {
    std::vector<SDL_Scancode> Down;
    std::vector<SDL_Scancode> Up;
    InputVector Value;
    bool Fired;
  } frames[] = {
      {{SDL_SCANCODE_W}, {}, {0, 1}, true},
      {{}, {}, {0, 1}, false},  // held still: no new firing
      {{SDL_SCANCODE_D}, {}, {diagonal, diagonal}, true},
      {{SDL_SCANCODE_S}, {}, {1, 0}, true},  // up and down cancel out
      {{SDL_SCANCODE_UP}, {SDL_SCANCODE_S}, {diagonal, diagonal}, true},
      {{}, {SDL_SCANCODE_W, SDL_SCANCODE_D}, {0, 1}, true},  // the arrow still holds up
      {{}, {SDL_SCANCODE_UP}, {0, 0}, false},
  };
  int index = 0;
  for (const auto& frame : frames) {
    for (auto key : frame.Down) devices.FeedKey(key, true);
    for (auto key : frame.Up) devices.FeedKey(key, false);
    Frame();
    EXPECT_NEAR(move.ReadVector().X, frame.Value.X, 1e-5f) << "frame " << index;
    EXPECT_NEAR(move.ReadVector().Y, frame.Value.Y, 1e-5f) << "frame " << index;
    EXPECT_EQ(move.WasPerformedThisFrame(), frame.Fired) << "frame " << index;
    ++index;
  }
}

TEST_F(InputActionTest, BindingMaskKeepsOnlyTheSchemesBindingsAndTheUngroupedOnes) {
  // Under a mask a binding counts if it belongs to the named group or to no group at all.
  asset->SetBindingMask("Keyboard&Mouse");
  devices.FeedGamepadButton(SDL_CONTROLLER_BUTTON_START, true);  // Gamepad group: masked
  devices.FeedKey(SDL_SCANCODE_SPACE, true);                     // Keyboard&Mouse group
  Frame();
  EXPECT_FALSE(Action("Cancel").WasPerformedThisFrame());
  EXPECT_TRUE(Action("Submit").WasPerformedThisFrame());

  devices.FeedGamepadButton(SDL_CONTROLLER_BUTTON_B, true);  // the pad's cancel usage has no group
  Frame();
  EXPECT_TRUE(Action("Cancel").WasPerformedThisFrame());

  asset->SetBindingMask("Gamepad");
  // Everything is let go and a frame passes under the new mask, so the presses that follow are
  // fresh edges and not keys held from before.
  devices.FeedKey(SDL_SCANCODE_SPACE, false);
  devices.FeedGamepadButton(SDL_CONTROLLER_BUTTON_B, false);
  devices.FeedGamepadButton(SDL_CONTROLLER_BUTTON_START, false);
  Frame();
  devices.FeedKey(SDL_SCANCODE_SPACE, true);
  devices.FeedGamepadButton(SDL_CONTROLLER_BUTTON_START, true);
  Frame();
  // Space reaches Submit only through its Keyboard&Mouse binding; the ungrouped {Submit} usage
  // does not include it, so the new mask silences the key.
  EXPECT_FALSE(Action("Submit").WasPerformedThisFrame());
  EXPECT_TRUE(Action("Cancel").WasPerformedThisFrame());
}

TEST_F(InputActionTest, SchemesRequireTheirDevices) {
  ASSERT_EQ(asset->ControlSchemes().size(), 2u);
  const InputControlScheme& keyboardMouse = asset->ControlSchemes()[0];
  const InputControlScheme& gamepad = asset->ControlSchemes()[1];
  // Keyboard and mouse count as present from the start, while a pad has to be connected first.
  EXPECT_TRUE(keyboardMouse.SupportsDevices(devices));
  EXPECT_FALSE(gamepad.SupportsDevices(devices));
  devices.ConnectFedGamepad();
  EXPECT_TRUE(gamepad.SupportsDevices(devices));
  // A scheme needs all the devices it lists, so losing the mouse rules this one out although the
  // keyboard is still there.
  devices.Mouse.Connected = false;
  EXPECT_FALSE(keyboardMouse.SupportsDevices(devices));
  devices.DisconnectFedGamepad();
  EXPECT_FALSE(gamepad.SupportsDevices(devices));
}

TEST_F(InputActionTest, UsagesSubmitAndCancelReachKeyboardAndPad) {
  const struct {
    const char* Action;
    SDL_Scancode Key;
    SDL_GameControllerButton Button;
  } cases[] = {
      {"Submit", SDL_SCANCODE_RETURN, SDL_CONTROLLER_BUTTON_A},
      {"Cancel", SDL_SCANCODE_ESCAPE, SDL_CONTROLLER_BUTTON_B},
  };
  for (const auto& c : cases) {
    devices.FeedKey(c.Key, true);
    Frame();
    EXPECT_TRUE(Action(c.Action).WasPerformedThisFrame()) << c.Action;
    // The key has to be up for a frame before the pad's turn. While it still held the action down,
    // the pad button would bring no new press and the check would fail.
    devices.FeedKey(c.Key, false);
    Frame();
    devices.FeedGamepadButton(c.Button, true);
    Frame();
    EXPECT_TRUE(Action(c.Action).WasPerformedThisFrame()) << c.Action;
    devices.FeedGamepadButton(c.Button, false);
    Frame();
  }
}

TEST_F(InputActionTest, DisabledActionsReportNothingAndHeldKeysDoNotFireOnEnable) {
  InputAction& submit = Action("Submit");
  submit.Disable();
  // The key goes down while the action is off and stays down across Enable(), so the action never
  // sees it being pressed.
  devices.FeedKey(SDL_SCANCODE_SPACE, true);
  Frame();
  ExpectEdges(submit, {false, false, false}, 0);
  submit.Enable();
  Frame();
  EXPECT_FALSE(submit.WasPerformedThisFrame());  // already down when switched on
  // A button that was held when switched on fires again only after a release and a new press.
  devices.FeedKey(SDL_SCANCODE_SPACE, false);
  Frame();
  devices.FeedKey(SDL_SCANCODE_SPACE, true);
  Frame();
  EXPECT_TRUE(submit.WasPerformedThisFrame());
}

// The opposite of a plain button: Move asks for an initial state check, so a key held from before
// counts on the first frame after enabling.
TEST_F(InputActionTest, ValueWithInitialStateCheckFiresForWhatIsHeldWhenEnabled) {
  InputAction& move = Action("Move");
  move.Disable();
  devices.FeedKey(SDL_SCANCODE_A, true);
  Frame();
  EXPECT_FALSE(move.WasPerformedThisFrame());
  // While disabled the action reads as zero, although the key is down.
  EXPECT_EQ(move.ReadVector(), (InputVector{0, 0}));
  move.Enable();
  Frame();
  EXPECT_TRUE(move.WasPerformedThisFrame());
  EXPECT_EQ(move.ReadVector(), (InputVector{-1, 0}));
}

TEST_F(InputActionTest, PassThroughFiresOnEveryChangeIncludingBackToRest) {
  InputAction& point = Action("Point");
  InputAction& click = Action("Click");
  devices.FeedMousePosition({100, 50});
  Frame();
  EXPECT_TRUE(point.WasPerformedThisFrame());
  EXPECT_EQ(point.ReadVector(), (InputVector{100, 50}));
  // Nothing moved, so nothing fires, but the value keeps the last position and does not fall back
  // to zero.
  Frame();
  EXPECT_FALSE(point.WasPerformedThisFrame());
  EXPECT_EQ(point.ReadVector(), (InputVector{100, 50}));

  devices.FeedMouseButton(MouseButton::Left, true);
  Frame();
  EXPECT_TRUE(click.WasPerformedThisFrame());
  EXPECT_TRUE(click.WasPressedThisFrame());
  Frame();
  EXPECT_FALSE(click.WasPerformedThisFrame());
  EXPECT_TRUE(click.IsPressed());
  // A Button action performs only on the press. A PassThrough performs on the way back too, so
  // performed and released are both true in this frame.
  devices.FeedMouseButton(MouseButton::Left, false);
  Frame();
  EXPECT_TRUE(click.WasPerformedThisFrame());
  EXPECT_TRUE(click.WasReleasedThisFrame());

  // A touch moves the pointer too, and the last mover speaks.
  devices.FeedTouch(0, true, {300, 400});
  Frame();
  // The mouse still stands at (100, 50). The result is the touch alone, neither a sum nor the
  // larger of the two.
  EXPECT_EQ(point.ReadVector(), (InputVector{300, 400}));
}

TEST_F(InputActionTest, PadDpadAndStickAndShoulderPress) {
  InputAction& move = Action("Move");
  InputAction& shoulder = Action("Shoulder");
  // The d-pad is bound as one two-dimensional control, not as four parts of a composite, and still
  // gives a unit vector to the left.
  devices.FeedGamepadButton(SDL_CONTROLLER_BUTTON_DPAD_LEFT, true);
  devices.FeedGamepadButton(SDL_CONTROLLER_BUTTON_LEFTSHOULDER, true);
  Frame();
  EXPECT_EQ(move.ReadVector(), (InputVector{-1, 0}));
  EXPECT_TRUE(shoulder.WasPerformedThisFrame());
  Frame();
  EXPECT_FALSE(shoulder.WasPerformedThisFrame());
  EXPECT_TRUE(shoulder.IsPressed());
}

TEST_F(InputActionTest, SdlEventsFeedTheDevices) {
  // Zeroed first, so the fields this test does not set have a known value.
  SDL_Event event{};
  event.type = SDL_KEYDOWN;
  event.key.keysym.scancode = SDL_SCANCODE_SPACE;
  devices.HandleEvent(event);
  event.type = SDL_MOUSEWHEEL;
  event.wheel.preciseY = 2.0f;
  event.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
  devices.HandleEvent(event);
  EXPECT_EQ(devices.Mouse.Scroll, (InputVector{0, 0}));  // the next frame's, not yet this one's
  // HandleEvent() only collects; the wheel movement shows once a new frame begins and is cleared
  // by the one after.
  Frame();
  EXPECT_TRUE(Action("Submit").WasPerformedThisFrame());
  EXPECT_EQ(devices.Mouse.Scroll, (InputVector{0, 2}));
  Frame();
  EXPECT_EQ(devices.Mouse.Scroll, (InputVector{0, 0}));  // wheel counts per frame

  // The scancode from the key press is used again: SDL_Event is a union, and the wheel fields
  // written in between do not overlap it.
  event.type = SDL_KEYUP;
  devices.HandleEvent(event);
  Frame();
  EXPECT_TRUE(Action("Submit").WasReleasedThisFrame());
}

TEST_F(InputActionTest, CallbacksSeeStartedPerformedCanceled) {
  std::vector<InputActionPhase> phases;
  // The callback refers to the local phases and is removed by its token. One press and release
  // bring Started, Performed and Canceled, and the later press adds nothing because the callback
  // is gone by then.
  int token = Action("Submit").Subscribe([&](const InputActionContext& c) { phases.push_back(c.Phase); });
  devices.FeedKey(SDL_SCANCODE_SPACE, true);
  Frame();
  devices.FeedKey(SDL_SCANCODE_SPACE, false);
  Frame();
  Action("Submit").Unsubscribe(token);
  devices.FeedKey(SDL_SCANCODE_SPACE, true);
  Frame();
  EXPECT_EQ(phases, (std::vector<InputActionPhase>{InputActionPhase::Started, InputActionPhase::Performed,
                                                   InputActionPhase::Canceled}));
}

TEST(InputActionAssetTest, BadDescriptionsAreRefusedWithAReason) {
  // In order: text that is no JSON, a list where an object belongs, an unknown action type, two
  // actions of one name, a number as a name, and an object in place of the list of maps.
  const char* cases[] = {
      "not json",
      "[]",
      R"({"maps": [{"name": "UI", "actions": [{"name": "A", "type": "Sometimes"}]}]})",
      R"({"maps": [{"name": "UI", "actions": [{"name": "A", "type": "Button"}, {"name": "A", "type": "Button"}]}]})",
      R"({"maps": [{"name": "UI", "actions": [{"name": 5, "type": "Button"}]}]})",
      R"({"maps": {"name": "UI"}})",
  };
  for (const char* text : cases) {
    std::string error;
    EXPECT_EQ(InputActionAsset::FromJson(text, &error), nullptr) << text;
    EXPECT_FALSE(error.empty()) << text;
  }
}

TEST(InputActionAssetTest, UnknownControlsAreDroppedWithAWarning) {
  testing::LogCapture log;
  // Unlike a malformed description, a binding to an unknown control or action costs only that
  // binding; the asset still loads.
  auto asset = InputActionAsset::FromJson(R"({"maps": [{"name": "UI",
    "actions": [{"name": "A", "type": "Button"}],
    "bindings": [{"path": "<Keyboard>/noSuchKey", "action": "A"}, {"path": "<Keyboard>/x", "action": "B"},
                 {"path": "<Keyboard>/x", "action": "A"}]}]})");
  ASSERT_NE(asset, nullptr);
  // ASSERT, because the lines below index into the warnings.
  ASSERT_EQ(log.Warnings().size(), 2u);
  EXPECT_EQ(log.Warnings()[0], "input map \"UI\": binding 0 of A: unknown control \"<Keyboard>/noSuchKey\"");
  EXPECT_EQ(log.Warnings()[1], "input map \"UI\": binding 1 names no action \"B\"");
  // Indices are places in the description's list and do not close up when a binding is dropped: 0
  // and 1 are gone, and the one that is left keeps 2.
  EXPECT_EQ(asset->FindAction("UI/A")->BindingIndices(), (std::vector<size_t>{2}));
}

}  // namespace
}  // namespace quenwick::engine
