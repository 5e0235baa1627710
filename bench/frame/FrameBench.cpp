// The shipped event screen, built as the game builds it, measured beside two
// plain SDL floors that draw exactly its pixels (FloorPainter), side by side
// in one run, medians of interleaved rounds. The floors' frames are read back
// beside the engine's and the largest difference printed: a floor that drew
// other pixels would measure other work.
// - the engine's frame (logic, layout, drawing) at most 1.1 times the floor
//   that caches what the engine caches;
// - at the fog event at 1920x1080 in software a drawn frame at most 8 ms, and
//   the game left alone there, weather on, at most 25% of one core;
// - text that did not change is never rasterised again.
// The floor that redraws everything every frame is printed beside them: it is
// what the engine's kept bottom of the frame saves.
#include <SDL.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "FloorPainter.h"
#include "app/ShotInput.h"
#include "core/rules/RandomSource.h"
#include "core/save/SaveLoadScript.h"
#include "engine/app/Application.h"
#include "engine/app/Clock.h"
#include "engine/app/Routine.h"
#include "engine/audio/AudioBackend.h"
#include "engine/render/SdlRenderer.h"
#include "engine/resources/Resources.h"
#include "game/bindings/GamePrefsStore.h"
#include "game/scene/GameScene.h"
#include "game/shell/GameCanvas.h"

namespace fs = std::filesystem;
using namespace quenwick;
using quenwick::bench::FloorPainter;
using quenwick::engine::Vec2;

namespace {

constexpr double ENGINE_BUDGET = 1.1;
constexpr double FOG_FRAME_BUDGET_MS = 8.0;
constexpr double FOG_SHARE_BUDGET = 25.0;
constexpr double FRAME = 1.0 / 60.0;
constexpr int ROUNDS = 9;
constexpr int ROUND_FRAMES = 60;
constexpr int WARM_FRAMES = 3 * ROUND_FRAMES;
// Every this many drawn frames the engine's and the floors' pixels are compared.
constexpr std::size_t CHECK_EVERY = 7;

struct Size {
  int W, H;
};

struct Scenario {
  const char* Name;
  // Returns pressed to walk the shipped story there, as a player reads it.
  int Presses;
  bool Dressing;
  bool Fog;
};

constexpr Scenario SCENARIOS[] = {
    {"event 1, weather and animations on", 0, true, false},
    {"event 1, weather and animations off", 0, false, false},
    {"fog event, weather and animations on", 4, true, true},
    {"fog event, weather and animations off", 4, false, true},
};

double Seconds() { return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count(); }

double CpuSeconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_utime.tv_sec + usage.ru_utime.tv_usec / 1e6 + usage.ru_stime.tv_sec + usage.ru_stime.tv_usec / 1e6;
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values.empty() ? 0.0 : values[values.size() / 2];
}

// Scripted on exact steps to the place measured, then, to measure the game
// left alone, the wall clock from where the steps got to.
class BenchClock : public engine::Clock {
 public:
  double Now() const override { return _steady ? _offset + Seconds() : _manual; }
  void Advance(double seconds) { _manual += seconds; }
  void GoSteady() {
    _offset = _manual - Seconds();
    _steady = true;
  }

 private:
  double _manual = 0.0, _offset = 0.0;
  bool _steady = false;
};

// Hands every frame to the engine's renderer and keeps a copy of each one it
// drew for the floors, and of some the pixels shown; the copying is timed
// apart and left out of the engine's time.
class RecordingRenderer : public engine::Renderer {
 public:
  explicit RecordingRenderer(engine::SdlRenderer& real) : _real(real) {}
  engine::Vec2 OutputSize() const override { return _real.OutputSize(); }
  bool Present(const engine::DrawList& list) override {
    const double presenting = Seconds();
    const bool drew = _real.Present(list);
    PresentSeconds += Seconds() - presenting;
    if (drew && Recording) {
      const double start = Seconds();
      if (Frames.size() % CHECK_EVERY == 0) {
        std::vector<Uint32>& pixels = Shown[Frames.size()];
        const Vec2 size = _real.OutputSize();
        pixels.resize(static_cast<std::size_t>(size.X) * static_cast<std::size_t>(size.Y));
        if (SDL_RenderReadPixels(_real.Sdl(), nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(),
                                 static_cast<int>(size.X) * 4) != 0) {
          pixels.clear();
        }
      }
      Frames.push_back(list);
      CopySeconds += Seconds() - start;
    }
    return drew;
  }
  void Invalidate() override { _real.Invalidate(); }
  SDL_Surface* Capture() override { return _real.Capture(); }

  bool Recording = false;
  std::vector<engine::DrawList> Frames;
  // The pixels shown after some of the frames, by their place in Frames.
  std::map<std::size_t, std::vector<Uint32>> Shown;
  double CopySeconds = 0.0;
  // Spent in the engine's renderer, out of the frames' time.
  double PresentSeconds = 0.0;

 private:
  engine::SdlRenderer& _real;
};

std::unique_ptr<engine::SdlRenderer> OpenWindow(Size size, engine::TtfFonts& fonts) {
  engine::WindowOptions options;
  options.Width = size.W;
  options.Height = size.H;
  options.Software = true;
  options.Resizable = false;
  return engine::SdlRenderer::Create(options, fonts);
}

bool WriteProfile(const fs::path& data, bool dressing) {
  auto store = GamePrefsStore::InstallForSaves(data);
  SaveLoadScript::Awake();
  SaveLoadScript::SaveDataCreate();
  SaveLoadScript::NodesData->WeatherEffects = dressing;
  SaveLoadScript::NodesData->FonAnimations = dressing;
  const bool saved = SaveLoadScript::Save(nullptr, false, 0);
  SaveLoadScript::ResetForTests();
  return saved;
}

// The shipped game on a new run, walked to the scenario's event.
class Rig {
 public:
  Rig(const Scenario& scenario, Size size, engine::TtfFonts& fonts)
      : _data(fs::temp_directory_path() / ("quenwick-frame-" + std::to_string(::getpid()))),
        _window(OpenWindow(size, fonts)) {
    fs::remove_all(_data);
    fs::create_directories(_data);
    GameScene::ForgetState();
    RandomSource::Seed(1);
    WriteProfile(_data, scenario.Dressing);
    _store = GamePrefsStore::InstallForSaves(_data);
    _recorder = std::make_unique<RecordingRenderer>(*_window);
    _audio = std::make_unique<engine::NullAudioBackend>([this] { return _clock.Now(); });
    _app = std::make_unique<engine::Application>(_scene, *_recorder, _clock);
    _input = std::make_unique<ShotInput>(*_app, false);
    GameSceneOptions options;
    options.Audio = _audio.get();
    options.NewGame = true;
    _game = GameScene::Build(_scene, options);
    _game->Canvas->DisplaySize = [size] { return std::pair{size.W, size.H}; };
    _game->Start();
    _app->RunFrame();
    Wait(4.0);
    for (int press = 0; press < scenario.Presses; ++press) {
      std::string problem;
      _input->Key("Return", problem);
      Step();
      _input->Release();
      Step();
      Wait(press + 1 == scenario.Presses ? 2.5 : 1.5);
    }
    // The weather has faded in and its opacity copies are made.
    Wait(2.0);
  }
  ~Rig() {
    _game.reset();
    _input.reset();
    _app.reset();
    _store.reset();
    GameScene::ForgetState();
    _recorder.reset();
    _window.reset();
    std::error_code ignored;
    fs::remove_all(_data, ignored);
  }

  void Step() {
    _clock.Advance(FRAME);
    _app->RunFrame();
  }
  void Wait(double seconds) {
    for (double done = 0; done + 1e-9 < seconds; done += FRAME) Step();
  }

  struct Round {
    double Seconds = 0, Drawing = 0;
    std::vector<double> Drawn;  // the lengths of the frames that drew
    std::vector<engine::DrawList> Frames;
    std::map<std::size_t, std::vector<Uint32>> Shown;
  };
  Round Play(int frames) {
    Round round;
    _recorder->Recording = true;
    _recorder->Frames.clear();
    _recorder->Shown.clear();
    _recorder->CopySeconds = 0;
    _recorder->PresentSeconds = 0;
    for (int i = 0; i < frames; ++i) {
      const double copied = _recorder->CopySeconds;
      const std::size_t before = _recorder->Frames.size();
      const double start = Seconds();
      Step();
      const double length = Seconds() - start - (_recorder->CopySeconds - copied);
      round.Seconds += length;
      if (_recorder->Frames.size() > before) round.Drawn.push_back(length);
    }
    _recorder->Recording = false;
    round.Drawing = _recorder->PresentSeconds;
    round.Frames = std::move(_recorder->Frames);
    round.Shown = std::move(_recorder->Shown);
    _recorder->Frames.clear();
    _recorder->Shown.clear();
    return round;
  }

  // Processor time over wall time while the game runs its own loop, left alone.
  double LeftAlone(double seconds) {
    _clock.GoSteady();
    auto stopper = [](engine::Application& app, double wait) -> engine::Routine {
      co_await engine::WaitUnscaledSeconds{wait};
      app.RequestQuit();
    };
    _scene.Routines().Start(stopper(*_app, seconds));
    const double cpu = CpuSeconds(), wall = Seconds();
    _app->Run();
    return (CpuSeconds() - cpu) / (Seconds() - wall) * 100.0;
  }

  engine::SdlRenderer& Window() { return *_window; }

 private:
  fs::path _data;
  std::unique_ptr<engine::SdlRenderer> _window;
  std::shared_ptr<GamePrefsStore> _store;
  BenchClock _clock;
  std::unique_ptr<RecordingRenderer> _recorder;
  std::unique_ptr<engine::NullAudioBackend> _audio;
  engine::Scene _scene;
  std::unique_ptr<engine::Application> _app;
  std::unique_ptr<ShotInput> _input;
  std::unique_ptr<GameScene> _game;
};

// A window of the floor's own, opened as the engine opens its own.
class FloorWindow {
 public:
  explicit FloorWindow(Size size)
      : _window(SDL_CreateWindow("floor", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.W, size.H,
                                 SDL_WINDOW_ALLOW_HIGHDPI)),
        _renderer(_window != nullptr ? SDL_CreateRenderer(_window, -1, SDL_RENDERER_SOFTWARE) : nullptr) {}
  FloorWindow(const FloorWindow&) = delete;
  FloorWindow& operator=(const FloorWindow&) = delete;
  ~FloorWindow() {
    if (_renderer != nullptr) SDL_DestroyRenderer(_renderer);
    if (_window != nullptr) SDL_DestroyWindow(_window);
  }
  SDL_Renderer* Sdl() const { return _renderer; }

 private:
  SDL_Window* _window;
  SDL_Renderer* _renderer;
};

// The largest difference of a channel between two frames' pixels; 255 when
// one of them could not be read.
int Difference(const std::vector<Uint32>& a, const std::vector<Uint32>& b) {
  if (a.empty() || a.size() != b.size()) return 255;
  int most = 0;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (a[i] == b[i]) continue;
    for (int shift = 0; shift < 24; shift += 8) {
      most =
          std::max(most, std::abs(static_cast<int>(a[i] >> shift & 0xFFu) - static_cast<int>(b[i] >> shift & 0xFFu)));
    }
  }
  return most;
}

struct Figures {
  double Engine = 0, EngineDrawing = 0, FloorAll = 0, FloorCaching = 0, Ratio = 0, DrawnFrame = 0, Drawn = 0;
  long Rasterised = 0, Copies = 0, EngineCopies = 0;
  int DifferenceAll = 0, DifferenceCaching = 0;
};

// Draws the frames through a floor, timed apart from reading back those the
// engine's pixels were kept of, which are compared; the seconds it took.
template <typename Draw>
double Replay(FloorPainter& floor, const std::vector<FloorPainter::Frame>& frames, const Rig::Round& round, Draw draw,
              int& difference) {
  double seconds = 0;
  std::vector<Uint32> pixels;
  for (std::size_t f = 0; f < frames.size(); ++f) {
    const double start = Seconds();
    draw(floor, frames[f]);
    seconds += Seconds() - start;
    if (auto shown = round.Shown.find(f); shown != round.Shown.end()) {
      if (!floor.Read(pixels)) pixels.clear();
      difference = std::max(difference, Difference(shown->second, pixels));
    }
  }
  return seconds;
}

Figures Measure(const Scenario& scenario, Size size, engine::TtfFonts& fonts) {
  Rig rig(scenario, size, fonts);
  FloorWindow allWindow(size), cachingWindow(size);
  FloorPainter all(allWindow.Sdl(), fonts), caching(cachingWindow.Sdl(), fonts);
  // The floors follow the engine's frames from here on, one plan for both.
  FloorPainter::Planner planner;
  all.StartAt(rig.Window().Stats().FramesDrawn);
  caching.StartAt(rig.Window().Stats().FramesDrawn);
  const auto drawAll = [](FloorPainter& floor, const FloorPainter::Frame& frame) { floor.DrawAll(frame); };
  const auto drawCaching = [](FloorPainter& floor, const FloorPainter::Frame& frame) { floor.DrawCaching(frame); };
  // Played untimed, for the engine and the floors alike, for as long as the
  // engine keeps a copy it stopped drawing: what the floors make in it is
  // what the engine holds when the timing starts.
  for (const auto& list : rig.Play(WARM_FRAMES).Frames) {
    const FloorPainter::Plan plan = planner.Next(list);
    all.DrawAll(all.Compile(list, plan));
    caching.DrawCaching(caching.Compile(list, plan));
  }
  const long rasterisedBefore = rig.Window().Stats().TextsRasterised;
  const long copiesBefore = caching.CopiesMade(), engineCopiesBefore = rig.Window().Stats().CopiesMade;
  // The ratio is taken round by round, engine and floor close in time, so
  // what else the machine runs weighs on both alike.
  std::vector<double> engines, drawings, alls, cachings, ratios, drawn, drawnCounts;
  Figures figures;
  for (int r = 0; r < ROUNDS; ++r) {
    Rig::Round round = rig.Play(ROUND_FRAMES);
    engines.push_back(round.Seconds);
    drawings.push_back(round.Drawing);
    drawn.insert(drawn.end(), round.Drawn.begin(), round.Drawn.end());
    drawnCounts.push_back(static_cast<double>(round.Frames.size()));
    std::vector<FloorPainter::Frame> allFrames, cachingFrames;
    for (const auto& list : round.Frames) {
      const FloorPainter::Plan plan = planner.Next(list);
      allFrames.push_back(all.Compile(list, plan));
      cachingFrames.push_back(caching.Compile(list, plan));
    }
    alls.push_back(Replay(all, allFrames, round, drawAll, figures.DifferenceAll));
    cachings.push_back(Replay(caching, cachingFrames, round, drawCaching, figures.DifferenceCaching));
    if (cachings.back() > 0) ratios.push_back(engines.back() / cachings.back());
  }
  figures.Engine = Median(engines) * 1000.0;
  figures.EngineDrawing = Median(drawings) * 1000.0;
  figures.FloorAll = Median(alls) * 1000.0;
  figures.FloorCaching = Median(cachings) * 1000.0;
  figures.Ratio = Median(ratios);
  figures.DrawnFrame = Median(drawn) * 1000.0;
  figures.Drawn = Median(drawnCounts);
  figures.Rasterised = rig.Window().Stats().TextsRasterised - rasterisedBefore;
  figures.Copies = caching.CopiesMade() - copiesBefore;
  figures.EngineCopies = rig.Window().Stats().CopiesMade - engineCopiesBefore;
  return figures;
}

double ShareLeftAlone(const Scenario& scenario, Size size, engine::TtfFonts& fonts, double seconds) {
  Rig rig(scenario, size, fonts);
  return rig.LeftAlone(seconds);
}

const char* Verdict(bool ok) { return ok ? "ok" : "OVER"; }

}  // namespace

int main(int argc, char** argv) {
  double aloneSeconds = 5.0;
  std::vector<Size> sizes{{1920, 1080}, {1280, 720}};
  const char* only = nullptr;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--alone") == 0 && i + 1 < argc) aloneSeconds = std::atof(argv[++i]);
    if (std::strcmp(argv[i], "--only-1920") == 0) sizes = {{1920, 1080}};
    // Measures only the scenarios whose name holds the text given.
    if (std::strcmp(argv[i], "--only") == 0 && i + 1 < argc) only = argv[++i];
  }
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    std::fprintf(stderr, "cannot start SDL: %s\n", SDL_GetError());
    return 1;
  }
  engine::Resources::Init();
  engine::Resources::MountBuiltIn(engine::Resources::DefaultBuiltInFolder());
  bool ok = true;
  {
    engine::TtfFonts fonts;
    engine::TextMeasurer::SetCurrent(&fonts);
    std::printf(
        "The shipped event screen, software renderer; medians of %d interleaved rounds of %d frames (%.0f s "
        "of play each):\n",
        ROUNDS, ROUND_FRAMES, ROUND_FRAMES * FRAME);
    for (const Size size : sizes) {
      for (const Scenario& scenario : SCENARIOS) {
        if (only != nullptr && std::strstr(scenario.Name, only) == nullptr) continue;
        const Figures f = Measure(scenario, size, fonts);
        if (f.Drawn == 0) {
          // A still screen: the floors draw nothing, and the engine's time is its logic alone.
          std::printf("%dx%d %s: nothing drawn; engine %.1f ms a second of play\n", size.W, size.H, scenario.Name,
                      f.Engine);
          continue;
        }
        const double ratio = f.Ratio;
        const bool fast = ratio <= ENGINE_BUDGET;
        std::printf(
            "%dx%d %s: %.0f frames drawn a second; engine %.1f ms a second of play (%.1f ms in its renderer), %.2f ms "
            "a drawn frame; floors: "
            "redrawing all %.1f ms, caching %.1f ms; engine / caching floor, round by round, %.2f (budget %.2f: %s); "
            "texts rasterised again %ld (%s)\n",
            size.W, size.H, scenario.Name, f.Drawn, f.Engine, f.EngineDrawing, f.DrawnFrame, f.FloorAll, f.FloorCaching,
            ratio, ENGINE_BUDGET, Verdict(fast), f.Rasterised, Verdict(f.Rasterised == 0));
        const bool same = f.DifferenceAll == 0 && f.DifferenceCaching == 0;
        const bool sameCopies = f.Copies == f.EngineCopies;
        std::printf(
            "  floors' pixels against the engine's: largest difference %d (redrawing all), %d (caching) of 255 "
            "(%s); picture copies made while timed: engine %ld, caching floor %ld (%s)\n",
            f.DifferenceAll, f.DifferenceCaching, same ? "the same" : "DIFFERENT", f.EngineCopies, f.Copies,
            sameCopies ? "the same" : "DIFFERENT");
        ok = ok && fast && f.Rasterised == 0 && same && sameCopies;
        if (scenario.Fog && scenario.Dressing && size.W == 1920) {
          const bool quick = f.DrawnFrame <= FOG_FRAME_BUDGET_MS;
          std::printf("  fog event drawn frame %.2f ms (budget %.0f ms: %s)\n", f.DrawnFrame, FOG_FRAME_BUDGET_MS,
                      Verdict(quick));
          ok = ok && quick;
        }
      }
    }
    if (aloneSeconds > 0) {
      std::printf("Left alone on its own loop for %.0f s, 1920x1080 software:\n", aloneSeconds);
      for (const Scenario& scenario : SCENARIOS) {
        const double share = ShareLeftAlone(scenario, {1920, 1080}, fonts, aloneSeconds);
        std::printf("  %s: %.1f%% of one core", scenario.Name, share);
        if (scenario.Fog && scenario.Dressing) {
          const bool light = share <= FOG_SHARE_BUDGET;
          std::printf(" (budget %.0f%%: %s)", FOG_SHARE_BUDGET, Verdict(light));
          ok = ok && light;
        }
        std::printf("\n");
      }
    }
    engine::TextMeasurer::SetCurrent(nullptr);
  }
  engine::Resources::Shutdown();
  SDL_Quit();
  return ok ? 0 : 1;
}
