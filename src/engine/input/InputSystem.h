#pragma once

#include <vector>

#include "engine/input/InputActionAsset.h"
#include "engine/input/InputDevices.h"

namespace quenwick::engine {

class Application;

// The program's devices and the action maps that read them. Each frame: every
// SDL event through HandleEvent, then Update, which makes what arrived the
// frame's own and moves every registered map on; Attach does both for an
// application.
class InputSystem {
 public:
  InputSystem();
  ~InputSystem();
  InputSystem(const InputSystem&) = delete;
  InputSystem& operator=(const InputSystem&) = delete;

  // The one the game reads (the last one made), or null.
  static InputSystem* Current() { return _current; }

  InputDevices Devices;

  // Not owned; a map is moved on once per Update while registered.
  void Register(InputActionAsset* asset);
  void Unregister(InputActionAsset* asset);

  void HandleEvent(const SDL_Event& event) { Devices.HandleEvent(event); }
  void Update();
  // Listens to the application's events and updates at the start of each of its frames.
  void Attach(Application& app);

 private:
  static inline InputSystem* _current = nullptr;
  InputSystem* _previous;
  std::vector<InputActionAsset*> _assets;
};

// Presses from a script (`key NAME`, `pad BUTTON`) that count as the player's:
// each goes down at once and comes up at the start of the next frame, so an
// action sees one press and one release.
class ScriptedInput {
 public:
  explicit ScriptedInput(InputDevices& devices) : _devices(devices) {}

  // SDL key names ("Return", "Escape", "W", "Left"); false for an unknown name.
  bool PressKey(const std::string& name);
  // SDL game-controller button names ("a", "b", "start", "dpleft",
  // "leftshoulder") and the trigger axes "lefttrigger" and "righttrigger".
  bool PressPadButton(const std::string& name);
  // Lets go of what the last frame pressed; call at the start of each frame.
  void ReleasePressed();

 private:
  InputDevices& _devices;
  std::vector<SDL_Scancode> _keys;
  std::vector<SDL_GameControllerButton> _buttons;
  std::vector<SDL_GameControllerAxis> _axes;
};

}  // namespace quenwick::engine
