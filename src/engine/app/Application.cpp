#include "engine/app/Application.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <string_view>

namespace quenwick::engine {

namespace {
constexpr double FRAME_SECONDS = 1.0 / 60.0;
// How often a loop with no event wait looks round when nothing is due.
constexpr double SLEEP_LOOK_SECONDS = 0.25;
}  // namespace

Application::Application(Scene& scene, Renderer& renderer, const Clock& clock)
    : _scene(scene), _renderer(renderer), _clock(clock), _loop(scene, clock), _events(scene) {}

Vec2 Application::ToPixels(int x, int y) const {
  // Window coordinates differ from drawable pixels on high-density screens.
  SDL_Window* window = SDL_GetMouseFocus();
  if (window == nullptr) window = SDL_GetKeyboardFocus();
  int w = 0, h = 0;
  if (window != nullptr) SDL_GetWindowSize(window, &w, &h);
  const Vec2 output = _renderer.OutputSize();
  if (w <= 0 || h <= 0) return {static_cast<float>(x), static_cast<float>(y)};
  return {x * output.X / static_cast<float>(w), y * output.Y / static_cast<float>(h)};
}

Vec2 Application::FingerPixels(float x, float y) const {
  const Vec2 output = _renderer.OutputSize();
  return {x * output.X, y * output.Y};
}

void Application::Dispatch(const SDL_Event& event) {
  for (auto& listener : _listeners) listener(event);
  switch (event.type) {
    case SDL_QUIT:
      _quit = true;
      break;
    // SDL's mouse copies of touches are skipped: touches are read as touches
    // below, so one tap is one click.
    case SDL_MOUSEMOTION:
      if (event.motion.which != SDL_TOUCH_MOUSEID) _events.PointerMove(ToPixels(event.motion.x, event.motion.y));
      break;
    case SDL_MOUSEBUTTONDOWN:
      if (event.button.button == SDL_BUTTON_LEFT && event.button.which != SDL_TOUCH_MOUSEID) {
        _events.PointerDown(ToPixels(event.button.x, event.button.y));
      }
      break;
    case SDL_MOUSEBUTTONUP:
      if (event.button.button == SDL_BUTTON_LEFT && event.button.which != SDL_TOUCH_MOUSEID) {
        _events.PointerUp(ToPixels(event.button.x, event.button.y));
      }
      break;
    // The first finger down is the pointer until it lifts; other fingers are
    // ignored. A lifted finger hovers nothing, so the pointer leaves with it.
    case SDL_FINGERDOWN:
      if (!_fingerDown) {
        _fingerDown = true;
        _finger = event.tfinger.fingerId;
        const Vec2 at = FingerPixels(event.tfinger.x, event.tfinger.y);
        _events.PointerMove(at);
        _events.PointerDown(at);
      }
      break;
    case SDL_FINGERMOTION:
      if (_fingerDown && event.tfinger.fingerId == _finger) {
        _events.PointerMove(FingerPixels(event.tfinger.x, event.tfinger.y));
      }
      break;
    case SDL_FINGERUP:
      if (_fingerDown && event.tfinger.fingerId == _finger) {
        _fingerDown = false;
        _events.PointerUp(FingerPixels(event.tfinger.x, event.tfinger.y));
        _events.PointerLeave();
      }
      break;
    case SDL_WINDOWEVENT:
      if (event.window.event == SDL_WINDOWEVENT_LEAVE) _events.PointerLeave();
      if (event.window.event == SDL_WINDOWEVENT_EXPOSED || event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
          event.window.event == SDL_WINDOWEVENT_RESTORED) {
        _renderer.Invalidate();
      }
      break;
    default:
      break;
  }
}

bool Application::PumpEvents() {
  if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return false;
  bool any = false;
  SDL_Event event;
  while (SDL_PollEvent(&event) != 0) {
    any = true;
    Dispatch(event);
  }
  return any;
}

bool Application::Draw() {
  _scene.Layout(_renderer.OutputSize());
  _scene.BuildDrawList(_list);
  _drew = _renderer.Present(_list);
  if (_drew) ++_framesDrawn;
  return _drew;
}

bool Application::RunFrame() {
  PumpEvents();
  // Pointer events hit-test against the layout of the frame the player sees.
  _loop.Tick();
  Draw();
  ++_framesRun;
  return !_quit;
}

int Application::IdleTimeoutMilliseconds(double secondsUntilDue, bool eventsWake) {
  double wait = secondsUntilDue;
  if (!eventsWake) wait = wait < 0.0 ? SLEEP_LOOK_SECONDS : std::min(wait, SLEEP_LOOK_SECONDS);
  if (wait < 0.0) return -1;
  // Rounded up, so a wake is never early and never spins at zero.
  const double ms = std::ceil(wait * 1000.0);
  return static_cast<int>(std::clamp(ms, 1.0, static_cast<double>(INT_MAX)));
}

void Application::Run() {
  // Drivers without a blocking event wait make SDL poll every millisecond
  // while it waits; with those a plain sleep is far cheaper, and no player
  // input arrives through them anyway.
  const char* driver = SDL_GetCurrentVideoDriver();
  _sleepBetweenEvents =
      driver == nullptr || std::string_view(driver) == "offscreen" || std::string_view(driver) == "dummy";
  while (!_quit) {
    const double start = _clock.Now();
    RunFrame();
    if (_quit) break;
    if (!_drew && !_loop.Busy()) {
      // Idle: nothing to show until an event, a routine's timed wait or a
      // wake a behaviour asked for. The fixed steps due meanwhile run on
      // waking.
      const int ms = IdleTimeoutMilliseconds(_loop.SecondsUntilNextRoutine(), !_sleepBetweenEvents);
      if (_sleepBetweenEvents) {
        SDL_Delay(static_cast<Uint32>(ms));
      } else {
        SDL_Event event;
        if (SDL_WaitEventTimeout(&event, ms) != 0) Dispatch(event);
      }
      continue;
    }
    const double spent = _clock.Now() - start;
    if (spent < FRAME_SECONDS) SDL_Delay(static_cast<Uint32>((FRAME_SECONDS - spent) * 1000.0));
  }
}

}  // namespace quenwick::engine
