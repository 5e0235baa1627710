/*
 * Checks the input wrapper against the description it is built from, and then in use. The first
 * tests compare its actions, bindings and schemes with full tables, so a change to the description
 * must be made in these tables too. Later ones feed device events and run frames to see which
 * actions and callbacks respond. The last ones cover broken descriptions, which must log and
 * throw, and a mounted copy that takes the place of the shipped one. In the frame tests events are
 * fed between frames, and each frame calls NewFrame before Update.
 */
#include "game/shell/QuenwickInputSystem.h"

#include <gtest/gtest.h>
#include <physfs.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "support/LogCapture.h"

namespace quenwick {
namespace {

using engine::InputAction;
using engine::InputActionType;

// Reads the whole shipped description as raw text, without the wrapper, so tests can parse and
// alter it. If the file cannot be opened the result is empty, and parsing that throws.
std::string ShippedText() {
  std::ifstream file(QuenwickInputSystem::ShippedDescriptionPath());
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

// Goes through each action in three ways, by its accessor, by its position in the list and by its
// name, and expects the same object each time.
TEST(QuenwickInputSystemTest, TheSeventeenActions) {
  auto input = QuenwickInputSystem::LoadShipped();
  const struct {
    // A reference to the action itself and not a copy, so the checks below can compare addresses.
    // It is good only while the input object lives.
    InputAction& Action;
    const char* Name;
    InputActionType Type;
    const char* ControlType;
    // Set on the four shoulder and trigger actions and empty on the others.
    const char* Interactions;
    // True for the three actions of type Value and false for the Button and PassThrough ones.
    bool InitialStateCheck;
  } table[] = {
      {input->UI().Navigate(), "Navigate", InputActionType::Value, "Vector2", "", true},
      {input->UI().MapCursorNavigate(), "MapCursorNavigate", InputActionType::Value, "Vector2", "", true},
      {input->UI().MapNavigate(), "MapNavigate", InputActionType::Value, "Vector2", "", true},
      {input->UI().Submit(), "Submit", InputActionType::Button, "Button", "", false},
      {input->UI().Cancel(), "Cancel", InputActionType::Button, "Button", "", false},
      {input->UI().Point(), "Point", InputActionType::PassThrough, "Vector2", "", false},
      {input->UI().Click(), "Click", InputActionType::PassThrough, "Button", "", false},
      {input->UI().ScrollWheel(), "ScrollWheel", InputActionType::PassThrough, "Vector2", "", false},
      {input->UI().RightClick(), "RightClick", InputActionType::PassThrough, "Button", "", false},
      {input->UI().MiddleClick(), "MiddleClick", InputActionType::PassThrough, "", "", false},
      {input->UI().TitleButton(), "TitleButton", InputActionType::Button, "Button", "", false},
      {input->UI().MapButton(), "MapButton", InputActionType::Button, "Button", "", false},
      {input->UI().AdminPanelButton(), "AdminPanelButton", InputActionType::Button, "Button", "", false},
      {input->UI().GamepadLB(), "GamepadLB", InputActionType::Button, "Button", "Press", false},
      {input->UI().GamepadRB(), "GamepadRB", InputActionType::Button, "Button", "Press", false},
      {input->UI().GamepadLT(), "GamepadLT", InputActionType::Button, "Button", "Press", false},
      {input->UI().GamepadRT(), "GamepadRT", InputActionType::Button, "Button", "Press", false},
  };
  // Must stop the test on a mismatch, since the loop indexes the action list by the size of the
  // table and a shorter list would be read past its end.
  ASSERT_EQ(input->actions().size(), std::size(table));
  for (size_t i = 0; i < std::size(table); ++i) {
    const auto& row = table[i];
    EXPECT_EQ(row.Action.Name(), row.Name);
    // The table is in description order, so moving an action in the description fails here even
    // when its name and settings are unchanged.
    EXPECT_EQ(input->actions()[i], &row.Action) << row.Name << " out of order";
    EXPECT_EQ(row.Action.Type(), row.Type) << row.Name;
    EXPECT_EQ(row.Action.ExpectedControlType(), row.ControlType) << row.Name;
    EXPECT_EQ(row.Action.Interactions(), row.Interactions) << row.Name;
    EXPECT_EQ(row.Action.InitialStateCheck(), row.InitialStateCheck) << row.Name;
    EXPECT_EQ(input->FindAction(row.Name), &row.Action);
    EXPECT_TRUE(input->Contains(&row.Action));
  }
  EXPECT_EQ(input->asset().Name(), "QuenwickInputSystem");
  EXPECT_EQ(nlohmann::json::parse(ShippedText())["version"], 1);
}

// One row per binding in description order: action, composite or part name,
// path, scheme group.
TEST(QuenwickInputSystemTest, TheBindingsAndTheirSchemes) {
  auto input = QuenwickInputSystem::LoadShipped();
  // A composite's head comes right before its parts, and the parts rely on that order. The
  // Keyboard head of Navigate, for example, is followed by eight parts, two for each direction.
  // After the Gamepad parts comes the dpad, a plain binding that belongs to no composite.
  const struct {
    const char* Action;
    const char* Part;  // composite name on the head, direction on parts, "" otherwise
    const char* Path;
    const char* Group;
  } table[] = {
      {"Navigate", "Gamepad", "2DVector", ""},
      {"Navigate", "up", "<Gamepad>/leftStick/up", "Gamepad"},
      {"Navigate", "down", "<Gamepad>/leftStick/down", "Gamepad"},
      {"Navigate", "left", "<Gamepad>/leftStick/left", "Gamepad"},
      {"Navigate", "right", "<Gamepad>/leftStick/right", "Gamepad"},
      {"Navigate", "", "<Gamepad>/dpad", "Gamepad"},
      {"Navigate", "Joystick", "2DVector", ""},
      {"Navigate", "up", "<Joystick>/stick/up", "Joystick"},
      {"Navigate", "down", "<Joystick>/stick/down", "Joystick"},
      {"Navigate", "left", "<Joystick>/stick/left", "Joystick"},
      {"Navigate", "right", "<Joystick>/stick/right", "Joystick"},
      {"Navigate", "Keyboard", "2DVector", ""},
      {"Navigate", "up", "<Keyboard>/w", "Keyboard&Mouse"},
      {"Navigate", "up", "<Keyboard>/upArrow", "Keyboard&Mouse"},
      {"Navigate", "down", "<Keyboard>/s", "Keyboard&Mouse"},
      {"Navigate", "down", "<Keyboard>/downArrow", "Keyboard&Mouse"},
      {"Navigate", "left", "<Keyboard>/a", "Keyboard&Mouse"},
      {"Navigate", "left", "<Keyboard>/leftArrow", "Keyboard&Mouse"},
      {"Navigate", "right", "<Keyboard>/d", "Keyboard&Mouse"},
      {"Navigate", "right", "<Keyboard>/rightArrow", "Keyboard&Mouse"},
      {"MapCursorNavigate", "Gamepad", "2DVector", ""},
      {"MapCursorNavigate", "up", "<Gamepad>/leftStick/up", "Gamepad"},
      {"MapCursorNavigate", "down", "<Gamepad>/leftStick/down", "Gamepad"},
      {"MapCursorNavigate", "left", "<Gamepad>/leftStick/left", "Gamepad"},
      {"MapCursorNavigate", "right", "<Gamepad>/leftStick/right", "Gamepad"},
      {"MapCursorNavigate", "Joystick", "2DVector", ""},
      {"MapCursorNavigate", "up", "<Joystick>/stick/up", "Joystick"},
      {"MapCursorNavigate", "down", "<Joystick>/stick/down", "Joystick"},
      {"MapCursorNavigate", "left", "<Joystick>/stick/left", "Joystick"},
      {"MapCursorNavigate", "right", "<Joystick>/stick/right", "Joystick"},
      {"MapNavigate", "Gamepad", "2DVector", ""},
      {"MapNavigate", "up", "<Gamepad>/rightStick/up", "Gamepad"},
      {"MapNavigate", "down", "<Gamepad>/rightStick/down", "Gamepad"},
      {"MapNavigate", "left", "<Gamepad>/rightStick/left", "Gamepad"},
      {"MapNavigate", "right", "<Gamepad>/rightStick/right", "Gamepad"},
      {"Submit", "", "*/{Submit}", ""},
      {"Submit", "", "<Keyboard>/Space", "Keyboard&Mouse"},
      {"Submit", "", "<Keyboard>/Enter", "Keyboard&Mouse"},
      {"Cancel", "", "*/{Cancel}", ""},
      {"Cancel", "", "<Gamepad>/start", "Gamepad"},
      {"Cancel", "", "<Gamepad>/select", "Gamepad"},
      {"Point", "", "<Mouse>/position", "Keyboard&Mouse"},
      {"Point", "", "<Pen>/position", "Keyboard&Mouse"},
      {"Point", "", "<Touchscreen>/touch*/position", "Touch"},
      {"Click", "", "<Mouse>/leftButton", "Keyboard&Mouse"},
      {"Click", "", "<Pen>/tip", "Keyboard&Mouse"},
      {"Click", "", "<Touchscreen>/touch*/press", "Touch"},
      {"Click", "", "<XRController>/trigger", "XR"},
      {"ScrollWheel", "", "<Mouse>/scroll", "Keyboard&Mouse"},
      {"RightClick", "", "<Mouse>/rightButton", "Keyboard&Mouse"},
      {"MiddleClick", "", "<Mouse>/middleButton", "Keyboard&Mouse"},
      {"TitleButton", "", "<Keyboard>/E", "Keyboard&Mouse"},
      {"TitleButton", "", "<Gamepad>/buttonNorth", "Gamepad"},
      {"MapButton", "", "<Keyboard>/Q", "Keyboard&Mouse"},
      {"MapButton", "", "<Gamepad>/buttonWest", "Gamepad"},
      {"AdminPanelButton", "", "<Keyboard>/z", "Keyboard&Mouse"},
      {"GamepadLB", "", "<Gamepad>/leftShoulder", "Gamepad"},
      {"GamepadRB", "", "<Gamepad>/rightShoulder", "Gamepad"},
      {"GamepadLT", "", "<Gamepad>/leftTrigger", "Gamepad"},
      {"GamepadRT", "", "<Gamepad>/rightTrigger", "Gamepad"},
  };
  auto bindings = input->bindings();
  // As with the actions, a different count ends the test before the loop can index past the end of
  // the bindings.
  ASSERT_EQ(bindings.size(), std::size(table));
  for (size_t i = 0; i < std::size(table); ++i) {
    const auto& row = table[i];
    const auto& binding = bindings[i];
    EXPECT_EQ(binding.Action, row.Action) << i;
    EXPECT_EQ(binding.Name, row.Part) << i;
    EXPECT_EQ(binding.Path, row.Path) << i;
    std::vector<std::string> groups = binding.GroupList();
    EXPECT_EQ(groups.size(), *row.Group ? 1u : 0u) << i;
    if (!groups.empty()) {
      EXPECT_EQ(groups[0], row.Group) << i;
    }
    // A head carries the composite's kind where other bindings have a control path, so the path
    // "2DVector" is what marks it.
    EXPECT_EQ(binding.IsComposite, std::string(row.Path) == "2DVector") << i;
    // A part has a name and is not a head. "up" on "<Keyboard>/w" is a part, the dpad has no name
    // and is not, and the head named "Gamepad" is ruled out by its path.
    EXPECT_EQ(binding.IsPartOfComposite, *row.Part && std::string(row.Path) != "2DVector") << i;
    EXPECT_TRUE(binding.Processors.empty()) << i;
  }
  for (const auto& binding : bindings) {
    // Cleared for each binding, so a pointer found for the previous one cannot make the check
    // pass.
    engine::InputAction* action = nullptr;
    // Asks only for some valid index and an action. The left stick paths appear under both
    // Navigate and MapCursorNavigate, so a path alone does not say which action a binding belongs
    // to.
    EXPECT_GE(input->FindBinding(binding, &action), 0) << binding.Path;
    EXPECT_NE(action, nullptr) << binding.Path;
  }
}

// Compares the named scheme accessors with a table of names and required devices.
TEST(QuenwickInputSystemTest, TheFiveSchemesNeedTheirDevices) {
  auto input = QuenwickInputSystem::LoadShipped();
  const struct {
    const engine::InputControlScheme& Scheme;
    const char* Name;
    std::vector<std::string> Devices;
  } table[] = {
      {input->KeyboardMouseScheme(), "Keyboard&Mouse", {"<Keyboard>", "<Mouse>"}},
      {input->GamepadScheme(), "Gamepad", {"<Gamepad>"}},
      {input->TouchScheme(), "Touch", {"<Touchscreen>"}},
      {input->JoystickScheme(), "Joystick", {"<Joystick>"}},
      {input->XRScheme(), "XR", {"<XRController>"}},
  };
  ASSERT_EQ(input->controlSchemes().size(), std::size(table));
  for (const auto& row : table) {
    EXPECT_EQ(row.Scheme.Name, row.Name);
    // The group has the same text as the scheme's name. This is the link to the bindings, whose
    // groups in the table above use these very names.
    EXPECT_EQ(row.Scheme.BindingGroup, row.Name);
    std::vector<std::string> devices;
    // Collects the device paths in their stored order, so for the first scheme the keyboard has to
    // come before the mouse.
    for (const auto& device : row.Scheme.Devices) {
      EXPECT_FALSE(device.IsOptional) << row.Name;
      devices.push_back(device.DevicePath);
    }
    EXPECT_EQ(devices, row.Devices);
  }
  // The cached index answers the same scheme on later calls.
  EXPECT_EQ(&input->GamepadScheme(), &input->controlSchemes()[1]);
}

// Runs the shipped bindings from device event to action, with a keyboard and a gamepad feeding the
// same input object.
TEST(QuenwickInputSystemTest, ShippedBindingsDriveTheActions) {
  auto input = QuenwickInputSystem::LoadShipped();
  engine::InputDevices devices;
  // Enables every action of the map at once. The callback test further down enables Submit alone.
  input->UI().Enable();
  EXPECT_TRUE(input->UI().enabled());
  // One frame as the game would run it. Events fed after one call are seen by the Update of the
  // next, so each check follows a feed and a frame.
  auto frame = [&] {
    devices.NewFrame();
    input->Update(devices);
  };
  // A frame with all controls at rest, so the stick's push afterwards is a change from a known
  // state.
  frame();
  devices.FeedGamepadAxis(SDL_CONTROLLER_AXIS_LEFTX, -1.0f);
  frame();
  EXPECT_TRUE(input->UI().Navigate().WasPerformedThisFrame());
  EXPECT_EQ(input->UI().Navigate().ReadVector(), (engine::InputVector{-1, 0}));
  // Both this action and Navigate are bound to the left stick, so one push of -1 on its X axis
  // gives (-1, 0) in each. MapNavigate is bound to the right stick and stays at zero.
  EXPECT_EQ(input->UI().MapCursorNavigate().ReadVector(), (engine::InputVector{-1, 0}));
  EXPECT_EQ(input->UI().MapNavigate().ReadVector(), (engine::InputVector{0, 0}));
  devices.FeedKey(SDL_SCANCODE_E, true);
  // SDL's X button is the western one, which the description binds to MapButton. The E key in the
  // same frame performs TitleButton, so the two schemes work side by side without switching.
  devices.FeedGamepadButton(SDL_CONTROLLER_BUTTON_X, true);
  devices.FeedGamepadAxis(SDL_CONTROLLER_AXIS_TRIGGERLEFT, 1.0f);
  frame();
  EXPECT_TRUE(input->UI().TitleButton().WasPerformedThisFrame());
  EXPECT_TRUE(input->UI().MapButton().WasPerformedThisFrame());
  EXPECT_TRUE(input->UI().GamepadLT().WasPerformedThisFrame());
  // The right trigger was not touched, which shows that the two triggers are told apart.
  EXPECT_FALSE(input->UI().GamepadRT().WasPerformedThisFrame());
  input->UI().Disable();
  EXPECT_FALSE(input->UI().enabled());
}

// Receives the callbacks and keeps the names of the actions in order of arrival. The context is
// ignored, so started, performed and cancelled all leave the same name, and tests tell them apart
// by counting.
struct Recorder : IUIActions {
  std::vector<std::string> Calls;
// Makes one override per action and records the action's name as text. Because of override, a name
// that IUIActions does not have fails to compile, and a pure virtual method left out here would
// keep Recorder from being created.
#define QUENWICK_RECORD(name) \
  void On##name(const engine::InputActionContext&) override { Calls.push_back(#name); }
  QUENWICK_RECORD(Navigate)
  QUENWICK_RECORD(MapCursorNavigate)
  QUENWICK_RECORD(MapNavigate)
  QUENWICK_RECORD(Submit)
  QUENWICK_RECORD(Cancel)
  QUENWICK_RECORD(Point)
  QUENWICK_RECORD(Click)
  QUENWICK_RECORD(ScrollWheel)
  QUENWICK_RECORD(RightClick)
  QUENWICK_RECORD(MiddleClick)
  QUENWICK_RECORD(TitleButton)
  QUENWICK_RECORD(MapButton)
  QUENWICK_RECORD(AdminPanelButton)
  QUENWICK_RECORD(GamepadLB)
  QUENWICK_RECORD(GamepadRB)
  QUENWICK_RECORD(GamepadLT)
  QUENWICK_RECORD(GamepadRT)
#undef QUENWICK_RECORD
};

// Follows one key through press, release and a second press while the set of receivers changes
// between them.
TEST(QuenwickInputSystemTest, CallbackReceiversAreAddedOnceAndReplaced) {
  auto input = QuenwickInputSystem::LoadShipped();
  engine::InputDevices devices;
  Recorder first;
  Recorder second;
  auto frame = [&] {
    devices.NewFrame();
    input->Update(devices);
  };
  input->UI().AddCallbacks(&first);
  input->UI().AddCallbacks(&first);  // a second add changes nothing
  // A null receiver is accepted and must not disturb the frames that follow.
  input->UI().AddCallbacks(nullptr);
  input->UI().Submit().Enable();
  frame();
  devices.FeedKey(SDL_SCANCODE_SPACE, true);
  frame();
  // One press gives two calls. If the second add had registered the same receiver again, there
  // would be four.
  EXPECT_EQ(first.Calls, (std::vector<std::string>{"Submit", "Submit"}));  // started, performed
  // Replaces the receivers while the key is still down. The release is then heard by the second
  // one alone, and the first stays at its two calls.
  input->UI().SetCallbacks(&second);
  devices.FeedKey(SDL_SCANCODE_SPACE, false);
  frame();
  EXPECT_EQ(first.Calls.size(), 2u);
  EXPECT_EQ(second.Calls, (std::vector<std::string>{"Submit"}));  // cancelled
  input->UI().RemoveCallbacks(&second);
  // A fresh press after the removal. The count stays at one, so the removed receiver hears neither
  // the start nor the performing.
  devices.FeedKey(SDL_SCANCODE_SPACE, true);
  frame();
  EXPECT_EQ(second.Calls.size(), 1u);
}

// A description that cannot be used must stop the constructor with an exception and leave exactly
// one error in the log.
TEST(QuenwickInputSystemTest, AMissingMapOrActionFailsLoudlyAtStart) {
  nlohmann::json shipped = nlohmann::json::parse(ShippedText());
  nlohmann::json renamedMap = shipped;
  // Changes the map's name and nothing else, so the text is still valid JSON and the failure comes
  // from looking up the map.
  renamedMap["maps"][0]["name"] = "Menus";
  nlohmann::json missingAction = shipped;
  auto& actions = missingAction["maps"][0]["actions"];
  // Counting from zero, index 13 is the fourteenth action of the table, after Navigate at 0 and
  // AdminPanelButton at 12. If the shipped order changes, another action is erased and the
  // expected message no longer fits.
  actions.erase(actions.begin() + 13);  // GamepadLB
  const struct {
    std::string Text;
    // Null where the wording is not checked: for the text that is not valid JSON, just the
    // exception and the single log entry count.
    const char* Message;
  } cases[] = {
      {"{", nullptr},
      {renamedMap.dump(), "input actions: the description has no map \"UI\""},
      {missingAction.dump(), "input actions: the map \"UI\" has no action \"GamepadLB\""},
  };
  for (const auto& c : cases) {
    // Made anew for each case, so the count of one below covers this case's error alone.
    testing::LogCapture log;
    EXPECT_THROW(QuenwickInputSystem input(c.Text), std::runtime_error);
    // Stops the test when nothing was logged, as the next lines read the first entry.
    ASSERT_EQ(log.Errors().size(), 1u);
    if (c.Message != nullptr) {
      EXPECT_EQ(log.Errors()[0], c.Message);
    }
  }
  auto input = QuenwickInputSystem::LoadShipped();
  EXPECT_EQ(input->FindAction("Jump"), nullptr);
  // The second argument turns a failed lookup from a null result into an exception.
  EXPECT_THROW(input->FindAction("Jump", true), std::runtime_error);
}

}  // namespace
}  // namespace quenwick

namespace quenwick {
namespace {

// Puts an altered copy of the description in a folder mounted through PhysicsFS and expects the
// loader to take it, then expects the shipped one again once the mount is gone.
TEST(QuenwickInputSystemTest, TheMountedAssetsComeFirst) {
  std::filesystem::path folder = std::filesystem::temp_directory_path() / "quenwick_input_mount";
  std::filesystem::create_directories(folder / "input");
  nlohmann::json shipped = nlohmann::json::parse(ShippedText());
  // The name is the one thing changed, and it shows which copy was loaded.
  shipped["name"] = "Mounted";
  // The stream is a temporary that closes at the end of this statement, so the file is complete
  // before the loader reads it.
  std::ofstream(folder / "input/QuenwickInputSystem.json") << shipped.dump();
  ASSERT_NE(PHYSFS_init(nullptr), 0);
  // A null mount point means the root of the virtual tree, so the file is found there as
  // "input/QuenwickInputSystem.json". Both PhysicsFS calls return zero on failure.
  ASSERT_NE(PHYSFS_mount(folder.c_str(), nullptr, 1), 0);
  auto mounted = QuenwickInputSystem::LoadShipped();
  // Drops the mount after the load. The loaded object is still read afterwards, with the folder
  // already deleted, so it must not depend on the file.
  PHYSFS_deinit();
  std::filesystem::remove_all(folder);
  EXPECT_EQ(mounted->asset().Name(), "Mounted");
  // A new load with PhysicsFS shut down falls back to the shipped description and its own name.
  EXPECT_EQ(QuenwickInputSystem::LoadShipped()->asset().Name(), "QuenwickInputSystem");
}

}  // namespace
}  // namespace quenwick
