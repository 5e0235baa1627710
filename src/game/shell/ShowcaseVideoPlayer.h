#pragma once

#include <string>
#include <vector>

#include "engine/input/InputDevices.h"
#include "engine/scene/Behaviour.h"

namespace quenwick {

class ScreenServices;

namespace engine {
class InputAction;
class Node;
class VideoPlayer;
}  // namespace engine

// Turns the game into a self-running showcase: once nobody has held a key or
// moved the pointer for WaitDelay seconds, the game stands still (time scale
// 0), goes off the screen and the showcase video plays over it; the first key
// or pointer movement stops the video and gives the game back as it was, at
// the time scale it had when this started. A pad is not activity here. The
// game's input actions are off while the video plays, so a pad cannot play a
// hidden game and the key that stops the video does nothing else.
class ShowcaseVideoPlayer : public engine::Behaviour {
 public:
  // Everything taken off the screen while the video plays; each carries a ShowcaseCover.
  std::vector<engine::Node*> GameplaySystems;
  // The video's surface, shown only while it plays.
  engine::Node* VideoVisualization = nullptr;
  engine::VideoPlayer* VideoPlayer = nullptr;
  float WaitDelay = 60.0f;
  // Where the Point action comes from; the devices of the input system when Devices is null.
  ScreenServices* Services = nullptr;
  engine::InputDevices* Devices = nullptr;

  // The idle countdown; 0 or below while the video plays.
  float WaitTime() const { return _waitTime; }
  bool Showing() const { return _waitTime <= 0.0f; }
  double OriginalTimeScale() const { return _originalTimeScale; }
  // Whether a broken or missing video has put the showcase out for this run.
  bool Skipped() const { return _skipped; }

 protected:
  void Start() override;
  void Update() override;

 private:
  void PlayVideo();
  void StopVideo();
  // The video cannot be played: logged once, the game given back, the showcase off.
  void Skip(const std::string& reason);
  void CoverGameplay(bool covered);
  engine::InputVector PointerPosition() const;
  engine::InputDevices* InputDevices() const;

  double _originalTimeScale = 1.0;
  float _waitTime = 0.0f;
  engine::InputVector _oldMousePos;
  engine::InputVector _mousePos;
  bool _skipped = false;
  // The game's actions switched off while the video plays, to switch on again.
  std::vector<engine::InputAction*> _pausedActions;
};

}  // namespace quenwick
