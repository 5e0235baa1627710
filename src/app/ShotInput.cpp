#include "app/ShotInput.h"

namespace quenwick {

ShotInput::ShotInput(engine::Application& app, bool withSelection)
    : _script(_input.Devices),
      _actions(QuenwickInputSystem::LoadShipped()),
      _selection(app.GetScene(), app.Events()),
      _withSelection(withSelection) {
  _actions->UI().Enable();
  _input.Register(&_actions->asset());
  _input.Attach(app);
  app.Loop().OnFrameStart([this] { FrameStart(); });
}

ShotInput::~ShotInput() { _input.Unregister(&_actions->asset()); }

void ShotInput::FrameStart() {
  if (_withSelection) _selection.Process(&_actions->UI().Navigate(), &_actions->UI().Submit());
}

void ShotInput::Release() { _script.ReleasePressed(); }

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
