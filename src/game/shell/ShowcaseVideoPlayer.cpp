#include "game/shell/ShowcaseVideoPlayer.h"

#include "core/log/Log.h"
#include "engine/app/Time.h"
#include "engine/input/InputSystem.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/video/VideoPlayer.h"
#include "game/shell/QuenwickInputSystem.h"
#include "game/shell/ScreenServices.h"
#include "game/shell/ShowcaseCover.h"

namespace quenwick {

namespace {

// Pointer positions closer than this (squared, in pixels) are the same place.
constexpr float SAME_PLACE_SQUARED = 1e-10f;

}  // namespace

void ShowcaseVideoPlayer::Start() {
  _oldMousePos = PointerPosition();
  _originalTimeScale = engine::Time::TimeScale();
  _waitTime = WaitDelay;
  StopVideo();
  if (VideoPlayer == nullptr) return Skip("нет проигрывателя");
  VideoPlayer->ErrorReceived = [this](const std::string& reason) { Skip(reason); };
  // A missing file is told at once; a damaged one when it first fails to play.
  if (!engine::Resources::Exists(VideoPlayer->Clip)) Skip("файл не найден");
}

void ShowcaseVideoPlayer::Update() {
  if (_skipped) return;
  _mousePos = PointerPosition();
  const engine::InputDevices* devices = InputDevices();
  const bool keyHeld = devices != nullptr && devices->Keyboard.Connected && devices->Keyboard.AnyKeyHeld();
  const float dx = _mousePos.X - _oldMousePos.X;
  const float dy = _mousePos.Y - _oldMousePos.Y;
  const bool activity = keyHeld || dx * dx + dy * dy > SAME_PLACE_SQUARED;
  if (_waitTime > 0.0f) {
    if (activity) _waitTime = WaitDelay;
    // Idle time is the player's, in wall seconds, whatever pace the game runs at.
    _waitTime -= static_cast<float>(engine::Time::UnscaledDeltaTime());
    if (_waitTime <= 0.0f) {
      PlayVideo();
    } else if (engine::Scene* scene = GetScene()) {
      // A player who leaves the game alone sends no events: the video starts on time all the same.
      scene->WakeWithin(_waitTime);
    }
  } else if (activity) {
    _waitTime = WaitDelay;
    StopVideo();
  }
  _oldMousePos = _mousePos;
}

void ShowcaseVideoPlayer::PlayVideo() {
  engine::Time::SetTimeScale(0.0);
  if (VideoVisualization != nullptr) VideoVisualization->SetActive(true);
  CoverGameplay(true);
  if (QuenwickInputSystem* controls = Services != nullptr ? Services->Controls() : nullptr) {
    // The pointer's place is still read: moving it is what ends the video.
    const engine::InputAction* point = &controls->UI().Point();
    for (engine::InputAction* action : controls->actions()) {
      if (action == point || !action->Enabled()) continue;
      action->Disable();
      _pausedActions.push_back(action);
    }
  }
  // A clip that cannot play gives the game back at once (through Skip).
  if (VideoPlayer != nullptr) VideoPlayer->Play();
}

void ShowcaseVideoPlayer::StopVideo() {
  engine::Time::SetTimeScale(_originalTimeScale);
  if (VideoVisualization != nullptr) VideoVisualization->SetActive(false);
  CoverGameplay(false);
  if (VideoPlayer != nullptr) VideoPlayer->Stop();
  for (engine::InputAction* action : _pausedActions) action->Enable();
  _pausedActions.clear();
}

void ShowcaseVideoPlayer::Skip(const std::string& reason) {
  const std::string clip = VideoPlayer != nullptr ? VideoPlayer->Clip : std::string();
  Log::Error("Видео витрины не воспроизводится (" + clip + "): " + reason);
  _skipped = true;
  _waitTime = WaitDelay;
  StopVideo();
}

void ShowcaseVideoPlayer::CoverGameplay(bool covered) {
  for (engine::Node* node : GameplaySystems) {
    if (node == nullptr) continue;
    if (auto* cover = node->GetBehaviour<ShowcaseCover>()) cover->Covered = covered;
  }
}

engine::InputDevices* ShowcaseVideoPlayer::InputDevices() const {
  if (Devices != nullptr) return Devices;
  auto* input = engine::InputSystem::Current();
  return input != nullptr ? &input->Devices : nullptr;
}

engine::InputVector ShowcaseVideoPlayer::PointerPosition() const {
  if (QuenwickInputSystem* controls = Services != nullptr ? Services->Controls() : nullptr) {
    return controls->UI().Point().ReadVector();
  }
  const engine::InputDevices* devices = InputDevices();
  return devices != nullptr ? devices->Mouse.Position : engine::InputVector{};
}

}  // namespace quenwick
