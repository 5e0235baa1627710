/*
 * Turns a shot script's key and pad lines into presses on the input system's scripted devices,
 * which the game's actions then read; at each frame start the interface selection may be driven
 * from those same actions.
 */
#include "app/ShotInput.h"

#include <exception>
#include <string>

#include "core/log/Log.h"

namespace quenwick {

ShotInput::ShotInput(engine::Application& app, bool withSelection)
    : _script(_input.Devices), _selection(app.GetScene(), app.Events()), _withSelection(withSelection) {
  // A damaged description leaves the game without its actions, as it does
  // the game itself: the script still plays, and the presses go nowhere.
  try {
    _actions = QuenwickInputSystem::LoadShipped();
  } catch (const std::exception& error) {
    Log::Error(std::string("Действия ввода не загружены: ") + error.what());
  }
  if (_actions) {
    _actions->UI().Enable();
    _input.Register(&_actions->asset());
  }
  _input.Attach(app);
  app.Loop().OnFrameStart([this] { FrameStart(); });
}

ShotInput::~ShotInput() {
  // Members are destroyed in reverse order, so _actions goes before _input; its asset has to be
  // unregistered here, while both still exist.
  if (_actions) _input.Unregister(&_actions->asset());
}

void ShotInput::FrameStart() {
  if (_withSelection && _actions) _selection.Process(&_actions->UI().Navigate(), &_actions->UI().Submit());
}

void ShotInput::Release() { _script.ReleasePressed(); }

// On an unknown name, problem receives a phrase without a subject, such as: knows no key "Foo". On
// success it is left untouched.
bool ShotInput::Key(const std::string& name, std::string& problem) {
  if (!_script.PressKey(name)) {
    problem = "knows no key \"" + name + "\"";
    return false;
  }
  return true;
}

bool ShotInput::Pad(const std::string& name, std::string& problem) {
  if (!_script.PressPadButton(name)) {
    problem = "knows no pad button \"" + name + "\"";
    return false;
  }
  return true;
}

}  // namespace quenwick
