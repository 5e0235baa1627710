/*
 * Plays a text script against the game, or against the widget gallery, on a clock that moves only
 * as script lines run, and writes PNG pictures and JSON dumps into one folder. RunShot reads the
 * whole script, starts SDL offscreen, installs the save store, builds the scene, then gives each
 * line's words to the handler LineHandlers keeps under the first word. Handlers act through
 * ShotSession, which queues input, moves the clock and runs frames. The renderer and scene need
 * SDL running from their creation to their end, so the order of declarations and blocks in RunShot
 * matters. The frame loop and the line loop share one signal flag.
 */
#include "app/Shot.h"

#include <SDL.h>
#include <SDL_image.h>
#include <signal.h>
#include <sys/types.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cmath>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <map>
#include <sstream>
#include <vector>

#include "app/CommandLine.h"
#include "app/Platform.h"
#include "app/ShotInput.h"
#include "app/StoryWatch.h"
#include "core/rules/RandomSource.h"
#include "core/save/SaveLoadScript.h"
#include "core/state/GameManager.h"
#include "engine/app/Application.h"
#include "engine/app/Clock.h"
#include "engine/audio/AudioBackend.h"
#include "engine/render/SdlRenderer.h"
#include "engine/render/TtfFonts.h"
#include "engine/resources/Resources.h"
#include "engine/scene/SceneHooks.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/WidgetGallery.h"
#include "game/bindings/GamePrefsStore.h"
#include "game/bindings/StateDump.h"
#include "game/event/UIScript.h"
#include "game/scene/GameScene.h"
#include "game/shell/GameCanvas.h"
#include "game/shell/UIManager.h"

namespace quenwick {

namespace fs = std::filesystem;
using engine::Vec2;

namespace {

// SIGTERM or SIGINT stop the run at the next frame, so that it still
// removes its throwaway save folder and returns.
volatile std::sig_atomic_t stopRequested = 0;
// Only sets a flag, which is about all the language lets a signal handler do; Frames and the line
// loop in RunShot read it and do the real stopping.
extern "C" void RequestStop(int) { stopRequested = 1; }

// The virtual length of one frame: "frames 90" moves the clock 1.5 seconds, however long the
// drawing really takes.
constexpr double FRAME_SECONDS = 1.0 / 60.0;

// Accepts a text only when the number fills all of it: "1.5" passes, while "1.5x", " 1" and the
// empty text fail. from_chars also reads "inf" and "nan", so isfinite turns those away. `value`
// may already be written when this returns false, as with "12x", so callers must not use it then.
bool ParseNumber(const std::string& text, double& value) {
  const char* end = text.data() + text.size();
  auto [stop, error] = std::from_chars(text.data(), end, value);
  return error == std::errc{} && stop == end && std::isfinite(value);
}

// Whether a fade group on the way up has faded the node out of sight: the
// endings keep their pages and credits built and only fade them.
bool FadedOut(const engine::Node* node) {
  // The walk goes from the node up to its root, because a group on any ancestor hides the whole
  // branch below it. One enabled group at zero is enough; a partly faded text still counts as
  // seen.
  for (; node != nullptr; node = node->Parent()) {
    for (const auto& behaviour : node->Behaviours()) {
      const auto* group = dynamic_cast<const engine::AlphaGroup*>(behaviour.get());
      if (group != nullptr && behaviour->IsActiveAndEnabled() && group->GroupAlpha() <= 0.0f) return true;
    }
  }
  return false;
}

// An output name is one plain file name: nothing a script writes lands outside the out folder.
bool SafeFileName(const std::string& name) {
  // Refusing a leading dot rules out "." and ".." as well as hidden files, and the character list
  // below has no slash, so the name cannot hold a path. With the ".png" that Shot may add, a name
  // stays within 204 characters.
  if (name.empty() || name.front() == '.' || name.size() > 200) return false;
  for (const char c : name) {
    const bool plain =
        (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-' || c == '.';
    if (!plain) return false;
  }
  return true;
}

// Everything a script line can reach.
class ShotSession {
 public:
  ShotSession(engine::Application& app, engine::ManualClock& clock, engine::SdlRenderer& renderer, fs::path out)
      : _app(app), _clock(clock), _renderer(renderer), _out(std::move(out)) {}

  // The keyboard and pad lines' presses; each is read on the frame it runs.
  ShotInput* Input = nullptr;
  // The game's root canvas, whose event screen the state dump describes; null
  // for the widget gallery.
  GameCanvas* Canvas = nullptr;

  void Frames(long count) {
    // A signal ends the loop between two frames, so even a long wait gives way quickly; RunShot
    // then reports the stop at the line that would have come next.
    for (long i = 0; i < count && !stopRequested; ++i) Advance(FRAME_SECONDS);
  }
  // For 0.02 seconds this runs one frame of 1/60 and then a short one of about 0.0033. For 0.1
  // seconds it runs six frames and no short one: the 1e-9 added before floor keeps a product that
  // falls a hair under 6 from becoming 5, and the same margin below drops a remainder that is only
  // rounding noise.
  void Wait(double seconds) {
    // Whole frames, then one short frame for what is left, so the clock lands exactly.
    const long whole = static_cast<long>(std::floor(seconds / FRAME_SECONDS + 1e-9));
    Frames(whole);
    const double rest = seconds - static_cast<double>(whole) * FRAME_SECONDS;
    if (rest > 1e-9) Advance(rest);
  }
  // Takes a point in the canvas's reference units. The motion is queued ahead of the button
  // events, so the pointer is already at the spot when the press arrives. A click queues both
  // press and release before the single frame at the end; use Button when frames must pass between
  // them.
  void Pointer(Vec2 reference, bool click) {
    const Vec2 screen = ToScreen(reference);
    const int x = static_cast<int>(std::lround(screen.X)), y = static_cast<int>(std::lround(screen.Y));
    const Uint32 window = SDL_GetWindowID(_renderer.Window());
    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    motion.motion.windowID = window;
    motion.motion.x = x;
    motion.motion.y = y;
    SDL_PushEvent(&motion);
    if (click) {
      for (const Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
        SDL_Event button{};
        button.type = type;
        button.button.windowID = window;
        button.button.button = SDL_BUTTON_LEFT;
        button.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        button.button.clicks = 1;
        button.button.x = x;
        button.button.y = y;
        SDL_PushEvent(&button);
      }
    }
    Advance(FRAME_SECONDS);
  }
  // The left button goes down (or comes up) at a point and stays so: what the
  // screen shows while a button is held can be shot between the two.
  void Button(Vec2 reference, bool down) {
    const Vec2 screen = ToScreen(reference);
    const Uint32 window = SDL_GetWindowID(_renderer.Window());
    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    motion.motion.windowID = window;
    motion.motion.x = static_cast<int>(std::lround(screen.X));
    motion.motion.y = static_cast<int>(std::lround(screen.Y));
    // The mask tells which buttons are held during the motion itself: none before a press, the
    // left one before a release, since the motion is queued ahead of the button event.
    motion.motion.state = down ? 0 : SDL_BUTTON_LMASK;
    SDL_PushEvent(&motion);
    SDL_Event button{};
    button.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    button.button.windowID = window;
    button.button.button = SDL_BUTTON_LEFT;
    button.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    button.button.clicks = 1;
    button.button.x = motion.motion.x;
    button.button.y = motion.motion.y;
    SDL_PushEvent(&button);
    Advance(FRAME_SECONDS);
  }
  // The left button pressed at `from`, moved to `to` over `frames` frames and let go there.
  void Drag(Vec2 fromReference, Vec2 toReference, int frames) {
    const Uint32 window = SDL_GetWindowID(_renderer.Window());
    auto push = [window](Uint32 type, Vec2 at) {
      SDL_Event event{};
      event.type = type;
      const int x = static_cast<int>(std::lround(at.X)), y = static_cast<int>(std::lround(at.Y));
      if (type == SDL_MOUSEMOTION) {
        event.motion.windowID = window;
        event.motion.x = x;
        event.motion.y = y;
        event.motion.state = SDL_BUTTON_LMASK;
      } else {
        event.button.windowID = window;
        event.button.button = SDL_BUTTON_LEFT;
        event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        event.button.clicks = 1;
        event.button.x = x;
        event.button.y = y;
      }
      SDL_PushEvent(&event);
    };
    const Vec2 from = ToScreen(fromReference), to = ToScreen(toReference);
    push(SDL_MOUSEMOTION, from);
    push(SDL_MOUSEBUTTONDOWN, from);
    Advance(FRAME_SECONDS);
    for (int i = 1; i <= frames; ++i) {
      // t runs from 1/frames to exactly 1, so the last step lands on `to` before the button is let
      // go. With 20 frames, a drag from x = 100 to x = 300 on screen moves 10 pixels a step: 110,
      // 120, and so on to 300.
      const float t = static_cast<float>(i) / static_cast<float>(frames);
      push(SDL_MOUSEMOTION, from + (to - from) * t);
      Advance(FRAME_SECONDS);
    }
    push(SDL_MOUSEBUTTONUP, to);
    Advance(FRAME_SECONDS);
  }
  // The mouse wheel turned by `notches` (up is positive).
  void Wheel(int notches) {
    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    wheel.wheel.windowID = SDL_GetWindowID(_renderer.Window());
    wheel.wheel.y = notches;
    // SDL carries the turn both as a whole number and as a float; both are filled so that a reader
    // of either one sees the same turn.
    wheel.wheel.preciseY = static_cast<float>(notches);
    wheel.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
    SDL_PushEvent(&wheel);
    Advance(FRAME_SECONDS);
  }
  // A finger down and up again at one point, as a phone's screen reports it.
  void Tap(Vec2 reference) {
    const Vec2 screen = ToScreen(reference);
    const Vec2 output = _renderer.OutputSize();
    for (const Uint32 type : {SDL_FINGERDOWN, SDL_FINGERUP}) {
      SDL_Event touch{};
      touch.type = type;
      touch.tfinger.touchId = 1;
      touch.tfinger.fingerId = 1;
      // SDL gives finger positions as fractions of the window, not pixels, so x = 640 on an output
      // 1280 wide is sent as 0.5.
      touch.tfinger.x = screen.X / output.X;
      touch.tfinger.y = screen.Y / output.Y;
      touch.tfinger.pressure = type == SDL_FINGERDOWN ? 1.0f : 0.0f;
      touch.tfinger.windowID = SDL_GetWindowID(_renderer.Window());
      SDL_PushEvent(&touch);
    }
    Advance(FRAME_SECONDS);
  }
  bool Shot(const std::string& name, std::string& problem) {
    // Draws again without moving the clock, so the picture shows the state the previous line left
    // and taking it costs the script no time.
    _app.Draw();
    SDL_Surface* pixels = _renderer.Capture();
    if (pixels == nullptr) {
      problem = "the screen could not be read";
      return false;
    }
    const fs::path file = _out / (name.ends_with(".png") ? name : name + ".png");
    const bool saved = IMG_SavePNG(pixels, file.string().c_str()) == 0;
    // The captured surface belongs to this method from here on and has to be freed whether or not
    // the save worked.
    SDL_FreeSurface(pixels);
    // The opening word "cannot" matters: RunShot looks for it to tell a failed write (exit code 1)
    // from a faulty script line (exit code 2). State words its message the same way.
    if (!saved) problem = "cannot write " + file.string() + ": " + IMG_GetError();
    return saved;
  }
  bool State(const std::string& name, std::string& problem) {
    const fs::path file = _out / name;
    std::ofstream stream(file, std::ios::binary);
    // A story's text need not be valid UTF-8; the dump shows such bytes as
    // U+FFFD instead of failing the run.
    stream << StateDump::Everything(ScreenReport()).dump(2, ' ', false, nlohmann::json::error_handler_t::replace)
           << "\n";
    if (!stream) problem = "cannot write " + file.string();
    return static_cast<bool>(stream);
  }

 private:
  // Each input and wait line reaches the game through here. The clock moves first, so the frame
  // that follows already sees the new time.
  void Advance(double seconds) {
    _clock.Advance(seconds);
    _app.RunFrame();
  }
  // Turns a point in canvas units into output pixels through the scaler of the first active root
  // that has one, so script coordinates follow the layout at any window size. Without such a
  // scaler, each axis is stretched from 1920x1080 by itself: (960, 540) on a 1280x720 output
  // becomes (640, 360).
  Vec2 ToScreen(Vec2 reference) const {
    const Vec2 output = _renderer.OutputSize();
    for (const auto& root : _app.GetScene().Roots()) {
      if (!root->ActiveInHierarchy()) continue;
      if (auto* scaler = root->GetBehaviour<engine::CanvasScaler>()) return scaler->CanvasToScreen(reference, output);
    }
    return {reference.X * output.X / 1920.0f, reference.Y * output.Y / 1080.0f};
  }
  // Builds the screen part of the state dump by walking the live scene; it changes nothing there.
  // The JSON object keeps its keys in the order they are added, so two dumps can be compared line
  // by line.
  nlohmann::ordered_json ScreenReport() const {
    nlohmann::ordered_json texts = nlohmann::ordered_json::array();
    for (const auto& root : _app.GetScene().Roots()) {
      std::vector<engine::TextGraphic*> found;
      root->GetBehavioursInChildren(found);
      for (engine::TextGraphic* text : found) {
        // Disabled, empty and fully faded texts are left out, so the list comes close to what a
        // player can read.
        if (!text->IsActiveAndEnabled() || text->Content.empty() || FadedOut(text->GetNode())) continue;
        texts.push_back({{"path", text->GetNode()->Path()}, {"text", text->Content}});
      }
    }
    // What a player could press and which screens stand open.
    nlohmann::ordered_json buttons = nlohmann::ordered_json::array();
    nlohmann::ordered_json panels = nlohmann::ordered_json::array();
    for (const auto& root : _app.GetScene().Roots()) {
      std::vector<engine::Button*> found;
      root->GetBehavioursInChildren(found);
      for (engine::Button* button : found) {
        if (button->IsActiveAndEnabled() && button->IsInteractable()) buttons.push_back(button->GetNode()->Path());
      }
      if (!root->ActiveInHierarchy()) continue;
      for (std::size_t i = 0; i < root->ChildCount(); ++i) {
        engine::Node* panel = root->Child(i);
        // Only the direct children of a root count as panels. The root is known to be active at
        // this point, so the child's own flag is enough to tell whether it is open.
        if (panel->ActiveSelf()) panels.push_back(panel->Name);
      }
    }
    // Indexed by the numeric value of GameManager::GameState, so the names must stay in the order
    // of that enum's values. A value past the ten names is written as its number, for example
    // "10", instead of reading beyond the array.
    static const char* const STATE_NAMES[] = {"MainMenu", "Menu",    "Game", "Map",         "Titles",
                                              "Final",    "Credits", "Book", "OpenedPaths", "ResetData"};
    const auto state = static_cast<std::size_t>(GameManager::GameState);
    nlohmann::ordered_json interfaces = nlohmann::ordered_json::array();
    for (engine::Node* open : UIManager::_allInterfaces) {
      if (open != nullptr) interfaces.push_back(open->Name);
    }
    nlohmann::ordered_json screen = nlohmann::ordered_json::object();
    screen["state"] = state < std::size(STATE_NAMES) ? STATE_NAMES[state] : std::to_string(state);
    screen["interfaces"] = std::move(interfaces);
    if (GameHost* host = GameManager::CanvasGame) {
      screen["music"] = {{"track", host->CurrentMusicTrack()}, {"playing", host->MusicPlaying()}};
    }
    // The location as drawn: the shown background's pictures, back to front,
    // and the weather effects on screen.
    if (GameCanvas* canvas = Canvas) {
      // Both lists are written whenever there is a canvas, even when empty, so a dump without
      // these keys means that no game canvas was set, as in the gallery.
      nlohmann::ordered_json layers = nlohmann::ordered_json::array();
      if (UIScript* ui = canvas->UIPanel; ui != nullptr && ui->GetNode()->ActiveInHierarchy()) {
        for (engine::Image* layer : {ui->Background, ui->Background_Layer_2, ui->Background_Layer_1}) {
          if (layer != nullptr && layer->IsActiveAndEnabled() && layer->Picture)
            layers.push_back(layer->Picture->Name());
        }
      }
      nlohmann::ordered_json weather = nlohmann::ordered_json::array();
      for (engine::Node* effect : canvas->WeatherEffects) {
        if (effect != nullptr && effect->ActiveInHierarchy()) weather.push_back(effect->Name);
      }
      screen["background"] = std::move(layers);
      screen["weather"] = std::move(weather);
    }
    screen["texts"] = std::move(texts);
    screen["buttons"] = std::move(buttons);
    screen["panels"] = std::move(panels);
    return screen;
  }

  // These are borrowed, not owned: the application, clock and renderer must outlive the session.
  // RunShot declares it after them, so it is destroyed first.
  engine::Application& _app;
  engine::ManualClock& _clock;
  engine::SdlRenderer& _renderer;
  fs::path _out;
};

using LineHandler = std::function<bool(ShotSession&, const std::vector<std::string>&, std::string&)>;

// `args` holds the words after the command, so exactly two are expected. `point` is written only
// on success.
bool Point(const std::vector<std::string>& args, Vec2& point, std::string& problem) {
  double x = 0, y = 0;
  if (args.size() != 2 || !ParseNumber(args[0], x) || !ParseNumber(args[1], y)) {
    problem = "expects two coordinates";
    return false;
  }
  point = {static_cast<float>(x), static_cast<float>(y)};
  return true;
}

// Maps a line's first word to the code that runs it; the table is built on the first call and
// kept. A handler gets the remaining words and returns false with `problem` filled in. RunShot
// prints the command word before that text, so each message is worded to follow it, as in "wait
// expects seconds from 0 to 3600".
const std::map<std::string, LineHandler>& LineHandlers() {
  static const std::map<std::string, LineHandler> handlers{
      {"wait",
       [](ShotSession& s, const std::vector<std::string>& a, std::string& problem) {
         double seconds = 0;
         if (a.size() != 1 || !ParseNumber(a[0], seconds) || seconds < 0 || seconds > 3600) {
           problem = "expects seconds from 0 to 3600";
           return false;
         }
         s.Wait(seconds);
         return true;
       }},
      {"frames",
       [](ShotSession& s, const std::vector<std::string>& a, std::string& problem) {
         double count = 0;
         // The upper bound is the same hour that "wait" allows: 216000 frames at 60 a second are
         // 3600 seconds. The number is read as a double, so comparing it with its floor is what
         // refuses 2.5.
         if (a.size() != 1 || !ParseNumber(a[0], count) || count < 0 || count > 216000 || count != std::floor(count)) {
           problem = "expects a whole number of frames";
           return false;
         }
         s.Frames(static_cast<long>(count));
         return true;
       }},
      {"move",
       [](ShotSession& s, const std::vector<std::string>& a, std::string& problem) {
         Vec2 point;
         if (!Point(a, point, problem)) return false;
         s.Pointer(point, false);
         return true;
       }},
      {"click",
       [](ShotSession& s, const std::vector<std::string>& a, std::string& problem) {
         Vec2 point;
         if (!Point(a, point, problem)) return false;
         s.Pointer(point, true);
         return true;
       }},
      {"press",
       [](ShotSession& s, const std::vector<std::string>& a, std::string& problem) {
         Vec2 point;
         if (!Point(a, point, problem)) return false;
         s.Button(point, true);
         return true;
       }},
      {"release",
       [](ShotSession& s, const std::vector<std::string>& a, std::string& problem) {
         Vec2 point;
         if (!Point(a, point, problem)) return false;
         s.Button(point, false);
         return true;
       }},
      {"drag",
       [](ShotSession& s, const std::vector<std::string>& a, std::string& problem) {
         Vec2 from, to;
         // The count is tested first, which is what makes reading a[0] to a[3] valid. Whatever
         // message Point left is replaced, as its "two coordinates" would mislead here.
         if (a.size() != 4 || !Point({a[0], a[1]}, from, problem) || !Point({a[2], a[3]}, to, problem)) {
           problem = "expects two points: from x y, to x y";
           return false;
         }
         // Twenty steps plus the press and release frames make 22 frames, about 0.37 seconds of
         // game time.
         s.Drag(from, to, 20);
         return true;
       }},
      {"wheel",
       [](ShotSession& s, const std::vector<std::string>& a, std::string& problem) {
         double notches = 0;
         if (a.size() != 1 || !ParseNumber(a[0], notches) || notches != std::floor(notches) ||
             std::abs(notches) > 100) {
           problem = "expects a whole number of notches";
           return false;
         }
         s.Wheel(static_cast<int>(notches));
         return true;
       }},
      {"tap",
       [](ShotSession& s, const std::vector<std::string>& a, std::string& problem) {
         Vec2 point;
         if (!Point(a, point, problem)) return false;
         s.Tap(point);
         return true;
       }},
      {"key",
       [](ShotSession& s, const std::vector<std::string>& a, std::string& problem) {
         if (a.size() != 1) {
           problem = "expects one SDL key name";
           return false;
         }
         // Input is a plain pointer that RunShot sets before the first line runs. When the key is
         // refused, its `problem` text goes back as it is and no frame passes.
         if (!s.Input->Key(a[0], problem)) return false;
         // Down for one frame, up for the next: one press, one release.
         s.Frames(1);
         s.Input->Release();
         s.Frames(1);
         return true;
       }},
      {"pad",
       [](ShotSession& s, const std::vector<std::string>& a, std::string& problem) {
         if (a.size() != 1) {
           problem = "expects one SDL pad button name";
           return false;
         }
         if (!s.Input->Pad(a[0], problem)) return false;
         // Down for one frame, up for the next: one press, one release.
         s.Frames(1);
         s.Input->Release();
         s.Frames(1);
         return true;
       }},
      {"shot",
       [](ShotSession& s, const std::vector<std::string>& a, std::string& problem) {
         if (a.size() != 1 || !SafeFileName(a[0])) {
           problem = "expects one plain file name";
           return false;
         }
         return s.Shot(a[0], problem);
       }},
      {"start",
       [](ShotSession&, const std::vector<std::string>&, std::string& problem) {
         // Where the game starts is settled before it wakes: only the first line may say.
         problem = "must be the script's first line";
         // Reached only by a "start" that is not the script's first meaningful line, since RunShot
         // skips the one it has already acted on.
         return false;
       }},
      {"state",
       [](ShotSession& s, const std::vector<std::string>& a, std::string& problem) {
         if (a.size() != 1 || !SafeFileName(a[0])) {
           problem = "expects one plain file name";
           return false;
         }
         return s.State(a[0], problem);
       }},
  };
  return handlers;
}

// Splits on any run of blanks, with no quoting, so no argument can contain a space. A blank line
// gives an empty list, which callers must test before looking at the first word.
std::vector<std::string> Words(const std::string& line) {
  std::istringstream stream(line);
  std::vector<std::string> words;
  for (std::string word; stream >> word;) words.push_back(word);
  return words;
}

// Holds the two signal handlers for as long as it lives and then puts back the ones it found, on
// every return path of RunShot.
class StopOnSignal {
 public:
  StopOnSignal() {
    // Clears what an earlier run in the same process may have left; otherwise the new run would
    // stop before its first line.
    stopRequested = 0;
    _term = std::signal(SIGTERM, RequestStop);
    _interrupt = std::signal(SIGINT, RequestStop);
  }
  ~StopOnSignal() {
    std::signal(SIGTERM, _term);
    std::signal(SIGINT, _interrupt);
  }
  StopOnSignal(const StopOnSignal&) = delete;
  StopOnSignal& operator=(const StopOnSignal&) = delete;

 private:
  void (*_term)(int);
  void (*_interrupt)(int);
};

// The process id follows this prefix, as in "quenwick-shot-1234". RunShot builds the name and
// RemoveLeftoverFolders reads the id back out, so both depend on the same form.
const std::string THROWAWAY_PREFIX = "quenwick-shot-";

// A run killed outright leaves its throwaway folder behind; the next run
// removes those whose process is gone.
void RemoveLeftoverFolders(const fs::path& temp) {
  std::error_code error;
  for (const auto& entry : fs::directory_iterator(temp, error)) {
    const std::string name = entry.path().filename().string();
    if (!name.starts_with(THROWAWAY_PREFIX)) continue;
    const std::string_view digits = std::string_view(name).substr(THROWAWAY_PREFIX.size());
    pid_t pid = 0;
    const auto [end, failed] = std::from_chars(digits.data(), digits.data() + digits.size(), pid);
    // The rest of the name must be a whole positive number, so "quenwick-shot-12a" is left alone.
    // Zero and negative ids must not reach kill, which takes them to mean groups of processes. The
    // folder with this process's own id is left to RunShot.
    if (failed != std::errc() || end != digits.data() + digits.size() || pid <= 0 || pid == ::getpid()) continue;
    // Signal 0 sends nothing and only asks whether the process exists. Just ESRCH, no such
    // process, leads to removal; a refusal for lack of permission means it is still running under
    // another user, so its folder stays.
    if (::kill(pid, 0) == -1 && errno == ESRCH) fs::remove_all(entry.path(), error);
  }
}

}  // namespace

// Splits at the first 'x' and needs both parts to be whole numbers from 1 to 8192: "1280x720"
// gives 1280 and 720, while "1280x", "0x720" and "1280x720x2" fail. The width may already be
// written when the height turns out bad, so neither is to be used after false.
bool ParseWindowSize(const std::string& text, int& width, int& height) {
  const std::size_t x = text.find('x');
  if (x == std::string::npos) return false;
  const std::string w = text.substr(0, x), h = text.substr(x + 1);
  auto parse = [](const std::string& part, int& value) {
    auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), value);
    return error == std::errc{} && end == part.data() + part.size() && value > 0 && value <= 8192;
  };
  return parse(w, width) && parse(h, height);
}

// Where a script starts the game: "start menu" or "start new-game" as its
// first line; a new run when it does not say. Sets `line` to the line's
// number, or 0 when there is none.
static bool StartsAtMainMenu(const std::vector<std::string>& lines, int& line, std::string& problem) {
  line = 0;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::vector<std::string> words = Words(lines[i]);
    // Blank lines and comments do not count, so "start" may stand below a heading of comments. The
    // first other line settles the matter either way.
    if (words.empty() || words[0].front() == '#') continue;
    if (words[0] != "start") return false;
    // Set before the words are checked, so that a bad "start" line can be reported with its
    // number. Numbers begin at 1, which leaves 0 free to mean that RunShot has no line to skip.
    line = static_cast<int>(i) + 1;
    if (words.size() == 2 && (words[1] == "menu" || words[1] == "new-game")) return words[1] == "menu";
    problem = "start expects \"menu\" or \"new-game\"";
    return false;
  }
  return false;
}

// Returns 0 when the script ran to its end. A script that cannot be read, a bad line or a missing
// story folder gives 2; an out folder, SDL, window or output file that fails, or a stop by signal,
// gives 1.
int RunShot(const ShotOptions& options, std::ostream& err) {
  // Before SDL starts, which keeps a handler already there instead of its own
  // (that one only queues a quit event, which a script never reads).
  StopOnSignal stopOnSignal;
  std::ifstream script(options.Script);
  if (!script) {
    err << "error: cannot read the script " << options.Script << "\n";
    return 2;
  }
  // Blank and comment lines are kept too, so a position in this list plus one is the line number
  // in the script, which the error messages rely on.
  std::vector<std::string> lines;
  for (std::string line; std::getline(script, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(std::move(line));
  }
  int startLine = 0;
  std::string startProblem;
  // Settled before any folder is made or SDL starts, so a bad "start" line ends the run with
  // nothing to undo.
  const bool atMainMenu = StartsAtMainMenu(lines, startLine, startProblem);
  if (!startProblem.empty()) {
    err << options.Script << ":" << startLine << ": error: " << startProblem << "\n";
    return 2;
  }
  std::error_code fsError;
  fs::create_directories(options.OutFolder, fsError);
  if (!fs::is_directory(options.OutFolder, fsError)) {
    err << "error: cannot make the out folder " << options.OutFolder << "\n";
    return 1;
  }
  if (options.ContentFolder && !fs::is_directory(*options.ContentFolder, fsError)) {
    err << "error: no story folder at " << *options.ContentFolder << "\n";
    return 2;
  }

  // Declared outside the block that holds the fonts, renderer and scene, so its destructor, which
  // shuts SDL down, runs after all of them are gone.
  Platform platform(Platform::Kind::Offscreen);
  if (!platform.Started(err) || !platform.MountAssets(options.ContentFolder, err)) return 1;
  GameScene::ForgetState();
  // Seeded before the game is built, so that numbers drawn while it wakes follow the seed as well.
  RandomSource::Seed(options.Seed);

  // Saves go to the given folder, or to a throwaway one so each run starts the same.
  fs::path dataFolder;
  bool throwaway = false;
  if (options.DataFolder) {
    dataFolder = *options.DataFolder;
  } else {
    RemoveLeftoverFolders(fs::temp_directory_path(fsError));
    dataFolder = fs::temp_directory_path() / (THROWAWAY_PREFIX + std::to_string(::getpid()));
    // An earlier process with the same id may have left this very folder behind, and
    // RemoveLeftoverFolders skips the current id, so it is emptied here.
    fs::remove_all(dataFolder, fsError);
    throwaway = true;
  }
  fs::create_directories(dataFolder, fsError);
  // Installed directly and not through OpenSaveStore, which could carry a player's earlier saves
  // into the folder and make runs differ.
  auto store = GamePrefsStore::InstallForSaves(dataFolder);

  int code = 0;
  {
    engine::TtfFonts fonts;
    // The measurer is given the address of a local object, so it is reset to null further down,
    // after the scene has gone and before `fonts` is destroyed.
    engine::TextMeasurer::SetCurrent(&fonts);
    engine::WindowOptions window;
    window.Title = "Quenwick shot";
    window.Width = options.Width;
    window.Height = options.Height;
    window.Software = true;
    window.Resizable = false;
    auto renderer = engine::SdlRenderer::Create(window, fonts);
    if (!renderer) {
      err << "error: cannot open the offscreen window: " << SDL_GetError() << "\n";
      code = 1;
    } else {
      engine::ManualClock clock;
      // Sound outlives the scene, whose sources play on it.
      engine::NullAudioBackend audio([&clock] { return clock.Now(); });
      engine::Scene scene;
      engine::Application app(scene, *renderer, clock);
      // The input system comes first: the game's root canvas registers its
      // actions with it as it wakes.
      ShotInput input(app, options.Gallery);
      std::unique_ptr<engine::WidgetGallery> gallery;
      std::unique_ptr<GameScene> game;
      if (options.Gallery) {
        gallery = engine::WidgetGallery::Build(scene);
      } else {
        GameSceneOptions sceneOptions;
        if (options.ContentFolder) sceneOptions.ContentFolder = *options.ContentFolder;
        sceneOptions.Audio = &audio;
        sceneOptions.NewGame = !atMainMenu;
        game = GameScene::Build(scene, sceneOptions);
        game->Canvas->DisplaySize = [&options] { return std::pair{options.Width, options.Height}; };
        game->Start();
        if (options.Watch && options.ContentFolder) WatchStory(*game, *options.ContentFolder);
      }
      // One frame runs before the first line without moving the clock, so that a script opening
      // with "shot" or "click" finds a scene that has already been through a frame.
      app.RunFrame();
      ShotSession session(app, clock, *renderer, options.OutFolder);
      session.Input = &input;
      session.Canvas = game ? game->Canvas : nullptr;
      for (int number = 1; code == 0 && number <= static_cast<int>(lines.size()); ++number) {
        if (stopRequested) {
          err << options.Script << ":" << number << ": error: stopped by a signal before this line\n";
          code = 1;
          break;
        }
        if (number == startLine) continue;
        const std::vector<std::string> words = Words(lines[static_cast<std::size_t>(number) - 1]);
        if (words.empty() || words[0].front() == '#') continue;
        const auto& handlers = LineHandlers();
        auto handler = handlers.find(words[0]);
        std::string problem;
        if (handler == handlers.end()) {
          err << options.Script << ":" << number << ": error: unknown line \"" << words[0] << "\"\n";
          code = 2;
        } else if (!handler->second(session, {words.begin() + 1, words.end()}, problem)) {
          const bool written = words[0] == "shot" || words[0] == "state";
          err << options.Script << ":" << number << ": error: " << words[0] << " " << problem << "\n";
          // A failed write is not the script's fault, so it gives 1; other refusals from a handler
          // give 2. Either value ends the loop through its `code == 0` test.
          code = written && problem.starts_with("cannot") ? 1 : 2;
        }
      }
    }
    engine::TextMeasurer::SetCurrent(nullptr);
  }
  // Lets go of this function's hold on the store before the folder under it may be removed.
  store.reset();
  GameScene::ForgetState();
  // Only the folder made for this run is deleted; one named with --data-dir keeps its saves for
  // the next run.
  if (throwaway) fs::remove_all(dataFolder, fsError);
  return code;
}

// Only describes the command; the run itself happens in the callback, while the command line is
// parsed. `exitCode` is held by reference and must therefore still exist at that time.
void RegisterShotCommand(CLI::App& app, int& exitCode) {
  auto* shot = app.add_subcommand("shot", "Play a script on the virtual clock and write screenshots");
  // Shared, because the parser writes into these objects and the callback reads them after this
  // function has returned; the callback's copies of the pointers keep them alive.
  auto options = std::make_shared<ShotOptions>();
  auto size = std::make_shared<std::string>("1920x1080");
  shot->add_option("--script", options->Script, "The script to play")->required();
  shot->add_option("--out", options->OutFolder, "Where the pictures and dumps go")->required();
  shot->add_option("--content", options->ContentFolder, "A story folder to play instead of the built-in one");
  shot->add_option("--data-dir", options->DataFolder, "Where saves are kept (a fresh folder by default)");
  shot->add_option("--seed", options->Seed, "Seed of the game's random source");
  shot->add_option("--size", *size, "Window size, WxH");
  shot->add_flag("--gallery", options->Gallery, "Show the widget gallery instead of the game");
  shot->add_flag("--watch", options->Watch, "Reload the story folder's tables and pictures when they change");
  shot->callback([options, size, &exitCode] {
    // The default size passes through here as well, so Width and Height come from the text in each
    // case: "1920x1080" unless --size is given.
    if (!ParseWindowSize(*size, options->Width, options->Height)) {
      std::cerr << "error: --size expects WxH, such as 1280x720\n";
      exitCode = 2;
      return;
    }
    exitCode = RunShot(*options, std::cerr);
  });
}

}  // namespace quenwick
