/*
 * Feeds made-up key and pad presses through a small action map and checks what the actions report.
 * ScriptedInput writes to the device set that InputSystem owns, and the actions see a press or a
 * release only when input.Update() next reads those devices. Each press is therefore followed by
 * one update that performs the action and a second that releases it.
 */
#include <gtest/gtest.h>

#include "engine/input/InputSystem.h"

namespace quenwick::engine {
namespace {

constexpr const char* DESCRIPTION = R"({"maps": [{"name": "UI",
  "actions": [{"name": "Submit", "type": "Button"}, {"name": "Cancel", "type": "Button"},
              {"name": "LT", "type": "Button", "interactions": "Press"}, {"name": "Left", "type": "Button"}],
  "bindings": [{"path": "*/{Submit}", "action": "Submit"}, {"path": "*/{Cancel}", "action": "Cancel"},
               {"path": "<Gamepad>/leftTrigger", "action": "LT"}, {"path": "<Gamepad>/dpad/left", "action": "Left"},
               {"path": "<Keyboard>/leftArrow", "action": "Left"}]}]})";

TEST(ScriptedInputTest, NamedPressesFireOnceAndReleaseNextFrame) {
  InputSystem input;
  EXPECT_EQ(InputSystem::Current(), &input);
  auto asset = InputActionAsset::FromJson(DESCRIPTION);
  ASSERT_NE(asset, nullptr);
  asset->Enable();
  input.Register(asset.get());
  input.Register(asset.get());  // once is enough
  ScriptedInput script(input.Devices);
  // The release has to come before the update, or the update would still read the button as held.
  auto frame = [&] {
    script.ReleasePressed();
    input.Update();
  };
  frame();  // the maps take their resting state
  const struct {
    const char* Kind;
    const char* Name;
    const char* Action;
  } presses[] = {
      {"key", "Return", "Submit"}, {"key", "Escape", "Cancel"},  {"key", "Left", "Left"},   {"pad", "a", "Submit"},
      {"pad", "b", "Cancel"},      {"pad", "lefttrigger", "LT"}, {"pad", "dpleft", "Left"},
  };
  for (const auto& press : presses) {
    bool known = std::string(press.Kind) == "key" ? script.PressKey(press.Name) : script.PressPadButton(press.Name);
    ASSERT_TRUE(known) << press.Name;
    // A bare update, not frame(), because frame() would let the button go before the press was
    // read.
    input.Update();
    InputAction* action = asset->FindAction(press.Action);
    EXPECT_TRUE(action->WasPerformedThisFrame()) << press.Name;
    frame();
    EXPECT_TRUE(action->WasReleasedThisFrame()) << press.Name;
    EXPECT_FALSE(action->WasPerformedThisFrame()) << press.Name;
  }
  // A pad press makes a pad the current one, as a real pad would.
  ASSERT_NE(input.Devices.CurrentGamepad(), nullptr);
  EXPECT_FALSE(script.PressKey("NoSuchKey"));
  // Unknown names are refused through the return value, so a misspelt script shows up here.
  EXPECT_FALSE(script.PressPadButton("leftx"));  // sticks are not buttons
  EXPECT_FALSE(script.PressPadButton("turbo"));
  input.Unregister(asset.get());
}

}  // namespace
}  // namespace quenwick::engine
