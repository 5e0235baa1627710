#pragma once

#include <memory>
#include <string>

#include "engine/app/Application.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/Selection.h"
#include "game/shell/QuenwickInputSystem.h"

namespace quenwick {

// The keyboard and pad lines of a shot script. A press counts as the
// player's (a pad press makes a pad the current device) and is read by the
// game's input actions on the next frame; Release lets go of every press.
// Navigate moves the interface's selection and Submit uses it.
class ShotInput {
 public:
  // withSelection: Navigate and Submit also drive the interface's selection
  // (the gallery); the game's screens read the actions themselves.
  explicit ShotInput(engine::Application& app, bool withSelection = true);
  ShotInput(const ShotInput&) = delete;
  ShotInput& operator=(const ShotInput&) = delete;
  ~ShotInput();

  // SDL key names ("Return", "Escape", "Left", "W").
  bool Key(const std::string& name, std::string& problem);
  // SDL game-controller button names ("a", "b", "dpdown", "start",
  // "leftshoulder"), and "lefttrigger" and "righttrigger".
  bool Pad(const std::string& name, std::string& problem);

  void Release();

  engine::InputSystem& Input() { return _input; }
  // The game's input actions; none when their description could not be read.
  QuenwickInputSystem* Actions() { return _actions.get(); }

 private:
  void FrameStart();

  engine::InputSystem _input;
  engine::ScriptedInput _script;
  std::unique_ptr<QuenwickInputSystem> _actions;
  engine::Selection _selection;
  bool _withSelection;
};

}  // namespace quenwick
