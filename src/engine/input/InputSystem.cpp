/*
 * Runs input once a frame: device events collect first, then Update turns them into the frame's
 * state and lets the registered maps read it. Live systems form a chain through a static pointer,
 * each keeping the one it replaced. Scripted presses enter through the same device feeds and are
 * remembered until released.
 */
#include "engine/input/InputSystem.h"

#include <algorithm>

#include "engine/app/Application.h"

namespace quenwick::engine {

InputSystem::InputSystem() : _previous(_current) { _current = this; }

InputSystem::~InputSystem() {
  // A system that is no longer the newest leaves the pointer alone.
  if (_current == this) _current = _previous;
}

void InputSystem::Register(InputActionAsset* asset) {
  if (asset != nullptr && std::find(_assets.begin(), _assets.end(), asset) == _assets.end()) _assets.push_back(asset);
}

void InputSystem::Unregister(InputActionAsset* asset) { std::erase(_assets, asset); }

void InputSystem::Attach(Application& app) {
  // Both callbacks hold this, so the system has to outlive their use.
  app.OnEvent([this](const SDL_Event& event) { HandleEvent(event); });
  app.Loop().OnFrameStart([this] { Update(); });
}

void InputSystem::Update() {
  Devices.NewFrame();
  for (InputActionAsset* asset : _assets) asset->Update(Devices);
}

bool ScriptedInput::PressKey(const std::string& name) {
  SDL_Scancode key = SDL_GetScancodeFromName(name.c_str());
  if (key == SDL_SCANCODE_UNKNOWN) return false;
  _devices.FeedKey(key, true);
  _keys.push_back(key);
  return true;
}

bool ScriptedInput::PressPadButton(const std::string& name) {
  SDL_GameControllerButton button = SDL_GameControllerGetButtonFromString(name.c_str());
  if (button != SDL_CONTROLLER_BUTTON_INVALID) {
    _devices.FeedGamepadButton(button, true);
    _buttons.push_back(button);
    return true;
  }
  SDL_GameControllerAxis axis = SDL_GameControllerGetAxisFromString(name.c_str());
  // Stick axes are refused: a script can only pull a trigger, fully to 1.0.
  if (axis == SDL_CONTROLLER_AXIS_TRIGGERLEFT || axis == SDL_CONTROLLER_AXIS_TRIGGERRIGHT) {
    _devices.FeedGamepadAxis(axis, 1.0f);
    _axes.push_back(axis);
    return true;
  }
  return false;
}

void ScriptedInput::ReleasePressed() {
  for (SDL_Scancode key : _keys) _devices.FeedKey(key, false);
  for (SDL_GameControllerButton button : _buttons) _devices.FeedGamepadButton(button, false);
  for (SDL_GameControllerAxis axis : _axes) _devices.FeedGamepadAxis(axis, 0.0f);
  // Emptied so that each press is released once.
  _keys.clear();
  _buttons.clear();
  _axes.clear();
}

}  // namespace quenwick::engine
