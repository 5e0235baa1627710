/*
 * Checks how text paths such as <Gamepad>/leftStick/up become controls and what those controls
 * read. Parse() returns an empty optional for a path it does not know; a parsed path is read
 * against an InputDevices fed by hand and reports a value and how far the control is actuated.
 */
#include "engine/input/ControlPath.h"

#include <gtest/gtest.h>

namespace quenwick::engine {
namespace {

TEST(ControlPathTest, ParsesTheControlsWeKnowAndRefusesTheRest) {
  // The refused paths mark the limits: function keys stop at f12, joystick buttons count from 1,
  // touch10 is out of range, a plain key has no parts, and the device must stand in angle
  // brackets.
  const struct {
    const char* Path;
    bool Known;
  } cases[] = {
      {"<Keyboard>/w", true},
      {"<Keyboard>/upArrow", true},
      {"<Keyboard>/Space", true},
      {"<Keyboard>/Enter", true},
      {"<Keyboard>/E", true},
      {"<Keyboard>/digit1", true},
      {"<Keyboard>/f12", true},
      {"<Keyboard>/f13", false},
      {"<Keyboard>/anyKey", true},
      {"<Keyboard>/w/up", false},
      {"<Gamepad>/leftStick/up", true},
      {"<Gamepad>/rightStick/x", true},
      {"<Gamepad>/leftStick/sideways", false},
      {"<Gamepad>/dpad", true},
      {"<Gamepad>/buttonNorth", true},
      {"<Gamepad>/leftTrigger", true},
      {"<Gamepad>/start", true},
      {"<Gamepad>/turbo", false},
      {"<Joystick>/stick/left", true},
      {"<Joystick>/trigger", true},
      {"<Joystick>/button3", true},
      {"<Joystick>/button0", false},
      {"<Mouse>/position", true},
      {"<Mouse>/scroll", true},
      {"<Mouse>/scroll/y", true},
      {"<Mouse>/leftButton", true},
      {"<Pen>/position", true},
      {"<Pen>/tip", true},
      {"<Touchscreen>/touch*/position", true},
      {"<Touchscreen>/touch*/press", true},
      {"<Touchscreen>/touch3/position", true},
      {"<Touchscreen>/touch10/position", false},
      {"<XRController>/trigger", true},
      {"*/{Submit}", true},
      {"*/{Cancel}", true},
      {"*/{Jump}", false},
      {"<Toaster>/lever", false},
      {"Keyboard/w", false},
      {"", false},
  };
  for (const auto& c : cases) EXPECT_EQ(ControlPath::Parse(c.Path).has_value(), c.Known) << c.Path;
}

TEST(ControlPathTest, StickDirectionsReadTheirHalfWithADeadzone) {
  InputDevices devices;
  auto up = ControlPath::Parse("<Gamepad>/leftStick/up");
  auto down = ControlPath::Parse("<Gamepad>/leftStick/down");
  auto stick = ControlPath::Parse("<Gamepad>/leftStick");
  EXPECT_EQ(up->Read(devices).Actuation, 0.0f);  // no pad at all
  // Feeding an axis is enough to bring a pad into being. The 0.1 lies inside the deadzone, so it
  // reads as exactly 0.
  devices.FeedGamepadAxis(SDL_CONTROLLER_AXIS_LEFTY, 0.1f);
  EXPECT_EQ(stick->Read(devices).Actuation, 0.0f);  // resting wobble
  // Fed values have y up, so +1 pushes the stick up; SDL's own stick axis counts downwards.
  devices.FeedGamepadAxis(SDL_CONTROLLER_AXIS_LEFTY, 1.0f);
  EXPECT_FLOAT_EQ(up->Read(devices).Actuation, 1.0f);
  EXPECT_EQ(down->Read(devices).Actuation, 0.0f);
  EXPECT_EQ(stick->Read(devices).Value, (InputVector{0, 1}));
}

TEST(ControlPathTest, UsagesSpanTheirDevices) {
  auto submit = ControlPath::Parse("*/{Submit}");
  // A usage belongs to no single device, so Device() is empty and code has to ask UsesDevice()
  // about each kind.
  EXPECT_FALSE(submit->Device().has_value());
  EXPECT_TRUE(submit->UsesDevice(DeviceKind::Keyboard));
  EXPECT_TRUE(submit->UsesDevice(DeviceKind::Gamepad));
  EXPECT_FALSE(submit->UsesDevice(DeviceKind::Mouse));
}

TEST(ControlPathTest, PadButtonsReadNothingOnceThePadIsGone) {
  InputDevices devices;
  auto north = ControlPath::Parse("<Gamepad>/buttonNorth");
  devices.FeedGamepadButton(SDL_CONTROLLER_BUTTON_Y, true);
  EXPECT_EQ(north->Read(devices).Actuation, 1.0f);
  EXPECT_TRUE(devices.CurrentGamepad()->AnyButtonPressed());
  // The button is still down when the pad goes. The path must then read 0 and not the last state,
  // and CurrentGamepad() is null, so callers have to check it.
  devices.DisconnectFedGamepad();
  EXPECT_EQ(devices.CurrentGamepad(), nullptr);
  EXPECT_EQ(north->Read(devices).Actuation, 0.0f);
}

TEST(ControlPathTest, StickPushIsNotAButtonPress) {
  InputDevices devices;
  devices.FeedGamepadAxis(SDL_CONTROLLER_AXIS_LEFTX, 1.0f);
  EXPECT_FALSE(devices.CurrentGamepad()->AnyButtonPressed());
  // A trigger pulled right in counts as a button, while a stick at full tilt does not.
  devices.FeedGamepadAxis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 1.0f);
  EXPECT_TRUE(devices.CurrentGamepad()->AnyButtonPressed());
}

}  // namespace
}  // namespace quenwick::engine
