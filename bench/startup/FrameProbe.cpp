// Loaded into the game with LD_PRELOAD by the start-up benchmark, so the game
// is measured as it ships. Into the file named by QUENWICK_PROBE_OUT it writes
// a line "P time gap rss" for every frame shown (monotonic seconds, seconds
// since the frame shown before, resident kilobytes) and a line "T time length"
// for every pass of the loop: the time from one emptied event queue to the
// next is one whole frame of logic, layout and drawing.
#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

// SDL's own types, only passed through: the probe needs no SDL headers.
struct SDL_Renderer;
union SDL_Event;

namespace {

using PresentFunction = void (*)(SDL_Renderer*);
using PollFunction = int (*)(SDL_Event*);

double MonotonicSeconds() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

long ResidentKilobytes() {
  std::FILE* status = std::fopen("/proc/self/status", "r");
  if (status == nullptr) return -1;
  char line[256];
  long kilobytes = -1;
  while (std::fgets(line, sizeof line, status) != nullptr) {
    if (std::strncmp(line, "VmRSS:", 6) == 0) {
      kilobytes = std::strtol(line + 6, nullptr, 10);
      break;
    }
  }
  std::fclose(status);
  return kilobytes;
}

std::FILE* Out() {
  static std::FILE* out = [] {
    const char* path = std::getenv("QUENWICK_PROBE_OUT");
    std::FILE* file = path != nullptr ? std::fopen(path, "w") : nullptr;
    return file;
  }();
  return out;
}

}  // namespace

extern "C" void SDL_RenderPresent(SDL_Renderer* renderer) {
  static auto real = reinterpret_cast<PresentFunction>(dlsym(RTLD_NEXT, "SDL_RenderPresent"));
  static double last = 0.0;
  if (real != nullptr) real(renderer);
  const double now = MonotonicSeconds();
  if (std::FILE* out = Out()) {
    std::fprintf(out, "P %.6f %.6f %ld\n", now, last > 0.0 ? now - last : 0.0, ResidentKilobytes());
    std::fflush(out);
  }
  last = now;
}

extern "C" int SDL_PollEvent(SDL_Event* event) {
  static auto real = reinterpret_cast<PollFunction>(dlsym(RTLD_NEXT, "SDL_PollEvent"));
  static double last = 0.0;
  const int got = real != nullptr ? real(event) : 0;
  if (got == 0) {
    const double now = MonotonicSeconds();
    if (std::FILE* out = Out(); out != nullptr && last > 0.0) {
      std::fprintf(out, "T %.6f %.6f\n", now, now - last);
      std::fflush(out);
    }
    last = now;
  }
  return got;
}
