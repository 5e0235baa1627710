#pragma once

#include <SDL.h>

#include <functional>
#include <vector>

#include "engine/app/Clock.h"
#include "engine/app/MainLoop.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Scene.h"
#include "engine/ui/EventSystem.h"

namespace quenwick::engine {

// The program's loop around a scene: SDL events in, one frame of logic, layout
// and drawing out. When nothing moved, nothing is drawn and the loop sleeps
// until the next event, timed wait or asked-for wake, and no longer.
class Application {
 public:
  Application(Scene& scene, Renderer& renderer, const Clock& clock);

  // Every SDL event, before the pointer goes to the widgets (input devices listen here).
  void OnEvent(std::function<void(const SDL_Event&)> listener) { _listeners.push_back(std::move(listener)); }

  // Pumps events (when SDL video runs), runs one frame and draws it if it changed.
  // False once the player asked to quit.
  bool RunFrame();
  // Frames until quit, pacing them to the display (or 60 a second) and dozing when idle.
  void Run();
  void RequestQuit() { _quit = true; }
  bool QuitRequested() const { return _quit; }

  // Whether the last frame drew anything.
  bool Drew() const { return _drew; }
  long FramesRun() const { return _framesRun; }
  long FramesDrawn() const { return _framesDrawn; }

  MainLoop& Loop() { return _loop; }
  EventSystem& Events() { return _events; }
  Scene& GetScene() { return _scene; }
  Renderer& GetRenderer() { return _renderer; }
  // Lays out and draws now (after a change that must be seen before the next frame).
  bool Draw();

  // How long an idle loop waits, in milliseconds, given the seconds until its
  // next due work (negative: none). -1 is until the next event. Without an
  // event wait (`eventsWake` false) the loop only sleeps, and then looks round
  // now and again, as a quit asked by a signal has nothing else to wake it.
  static int IdleTimeoutMilliseconds(double secondsUntilDue, bool eventsWake);

 private:
  bool PumpEvents();
  void Dispatch(const SDL_Event& event);
  Vec2 ToPixels(int x, int y) const;
  // Touch positions come as fractions of the window.
  Vec2 FingerPixels(float x, float y) const;

  Scene& _scene;
  Renderer& _renderer;
  const Clock& _clock;
  MainLoop _loop;
  EventSystem _events;
  DrawList _list;
  std::vector<std::function<void(const SDL_Event&)>> _listeners;
  bool _quit = false;
  bool _fingerDown = false;
  SDL_FingerID _finger = 0;
  bool _sleepBetweenEvents = false;
  bool _drew = false;
  long _framesRun = 0;
  long _framesDrawn = 0;
};

}  // namespace quenwick::engine
