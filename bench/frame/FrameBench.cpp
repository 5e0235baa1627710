// Budgets, measured side by side in one run:
// - the engine's frame (logic, layout, drawing) is at most 1.2 times the naive
//   plain-SDL floor at 1920x1080 and at 1280x720;
// - text that did not change is never rasterised again;
// - with nothing moving, no frame is drawn and the idle loop uses under 2% of
//   one core over 10 seconds.
#include <SDL.h>
#include <SDL_image.h>
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

#include "BenchScene.h"
#include "engine/app/Application.h"
#include "engine/app/Clock.h"
#include "engine/app/Time.h"
#include "engine/render/SdlRenderer.h"
#include "engine/resources/Resources.h"

using namespace quenwick;
using namespace quenwick::bench;

namespace {

engine::TtfFonts* fonts = nullptr;
BenchPictures* pictures = nullptr;

struct Size {
  int W, H;
};
constexpr Size SIZES[] = {{1920, 1080}, {1280, 720}};

std::unique_ptr<engine::SdlRenderer> OpenWindow(Size size) {
  engine::WindowOptions options;
  options.Width = size.W;
  options.Height = size.H;
  options.Software = true;
  options.Resizable = false;
  return engine::SdlRenderer::Create(options, *fonts);
}

// One engine with the bench scene in its own window.
struct EngineRig {
  std::unique_ptr<engine::SdlRenderer> Renderer;
  engine::Scene Scene;
  engine::ManualClock Clock;
  std::unique_ptr<engine::Application> App;
  EngineScene Shape;
  long Frame = 0;

  explicit EngineRig(Size size) : Renderer(OpenWindow(size)) {
    App = std::make_unique<engine::Application>(Scene, *Renderer, Clock);
    Shape.Build(Scene, *pictures);
    App->RunFrame();
  }
  void RunFrame() {
    Shape.Animate(++Frame);
    Clock.Advance(1.0 / 60.0);
    App->RunFrame();
  }
};

void BM_Floor(benchmark::State& state, Size size) {
  auto window = OpenWindow(size);
  NaiveScene naive(window->Sdl(), *pictures, *fonts);
  long frame = 0;
  for (auto _ : state) naive.DrawFrame(++frame);
}

void BM_Engine(benchmark::State& state, Size size, bool compose) {
  EngineRig rig(size);
  rig.Renderer->ComposeStaticPart = compose;
  for (auto _ : state) rig.RunFrame();
  state.counters["texts_rasterised"] = static_cast<double>(rig.Renderer->Stats().TextsRasterised);
}

double MillisecondsPerFrame(const std::function<void()>& frame, int count) {
  const auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < count; ++i) frame();
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count() / count;
}

bool SideBySide() {
  bool ok = true;
  for (const Size size : SIZES) {
    EngineRig rig(size);
    auto window = OpenWindow(size);
    NaiveScene naive(window->Sdl(), *pictures, *fonts);
    long naiveFrame = 0;
    auto floorFrame = [&] { naive.DrawFrame(++naiveFrame); };
    auto engineFrame = [&] { rig.RunFrame(); };
    MillisecondsPerFrame(floorFrame, 10);
    MillisecondsPerFrame(engineFrame, 10);
    const long rasterisedBefore = rig.Renderer->Stats().TextsRasterised;
    std::vector<double> floors, engines;
    for (int round = 0; round < 5; ++round) {
      floors.push_back(MillisecondsPerFrame(floorFrame, 40));
      engines.push_back(MillisecondsPerFrame(engineFrame, 40));
    }
    std::sort(floors.begin(), floors.end());
    std::sort(engines.begin(), engines.end());
    const double floorMs = floors[2], engineMs = engines[2], ratio = engineMs / floorMs;
    const long rasterisedAgain = rig.Renderer->Stats().TextsRasterised - rasterisedBefore;
    const bool fast = ratio <= 1.2;
    std::printf(
        "%dx%d: floor %.2f ms, engine %.2f ms a frame, ratio %.2f (budget 1.20: %s); texts rasterised again: %ld "
        "(%s)\n",
        size.W, size.H, floorMs, engineMs, ratio, fast ? "ok" : "OVER", rasterisedAgain,
        rasterisedAgain == 0 ? "ok" : "OVER");
    ok = ok && fast && rasterisedAgain == 0;
  }
  return ok;
}

double CpuSeconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_utime.tv_sec + usage.ru_utime.tv_usec / 1e6 + usage.ru_stime.tv_sec + usage.ru_stime.tv_usec / 1e6;
}

bool Idle(double seconds) {
  auto window = OpenWindow({1920, 1080});
  engine::Scene scene;
  engine::SteadyClock clock;
  engine::Application app(scene, *window, clock);
  EngineScene shape;
  shape.Build(scene, *pictures);
  app.RunFrame();
  const long drawnBefore = app.FramesDrawn();
  const long runBefore = app.FramesRun();
  auto stopper = [](engine::Application& a, double wait) -> engine::Routine {
    co_await engine::WaitUnscaledSeconds{wait};
    a.RequestQuit();
  };
  scene.Routines().Start(stopper(app, seconds));
  const double cpuStart = CpuSeconds();
  const auto wallStart = std::chrono::steady_clock::now();
  app.Run();
  const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
  const double share = (CpuSeconds() - cpuStart) / wall * 100.0;
  const long drawn = app.FramesDrawn() - drawnBefore;
  const bool ok = share < 2.0 && drawn == 0;
  std::printf("idle %.1f s: %.2f%% of one core (budget 2%%: %s), %ld frames run, %ld drawn\n", wall, share,
              share < 2.0 ? "ok" : "OVER", app.FramesRun() - runBefore, drawn);
  return ok;
}

}  // namespace

int main(int argc, char** argv) {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    std::fprintf(stderr, "cannot start SDL: %s\n", SDL_GetError());
    return 1;
  }
  engine::Resources::Init();
  engine::Resources::MountBuiltIn(engine::Resources::DefaultBuiltInFolder());
  engine::TtfFonts ttf;
  fonts = &ttf;
  engine::TextMeasurer::SetCurrent(&ttf);
  BenchPictures made = BenchPictures::Make();
  pictures = &made;

  bool skipIdle = false;
  std::vector<char*> args;
  for (int i = 0; i < argc; ++i) {
    if (std::strcmp(argv[i], "--skip-idle") == 0) {
      skipIdle = true;
    } else {
      args.push_back(argv[i]);
    }
  }
  int count = static_cast<int>(args.size());
  for (const Size size : SIZES) {
    const std::string tag = std::to_string(size.W) + "x" + std::to_string(size.H);
    benchmark::RegisterBenchmark(("Floor/" + tag).c_str(), BM_Floor, size)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(("Engine/" + tag).c_str(), BM_Engine, size, true)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(("EngineWithoutComposing/" + tag).c_str(), BM_Engine, size, false)
        ->Unit(benchmark::kMillisecond);
  }
  benchmark::Initialize(&count, args.data());
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();

  std::printf("\nSide by side (median of 5 rounds of 40 frames):\n");
  bool ok = SideBySide();
  if (!skipIdle) ok = Idle(10.0) && ok;
  engine::TextMeasurer::SetCurrent(nullptr);
  pictures = nullptr;
  engine::Resources::Shutdown();
  SDL_Quit();
  return ok ? 0 : 1;
}
