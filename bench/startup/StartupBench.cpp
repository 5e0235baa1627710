// Start-up and hitch budgets on the game binary as it ships, each figure the
// median of several runs:
// - the first main-menu frame within 0.4 s of the process starting, headless
//   (the screenshot path), and within 0.6 s in a window (when DISPLAY is set:
//   run under xvfb-run to include it);
// - at most 150 MB resident while the main menu shows;
// - no frame longer than 33 ms while the first events play, background
//   changes included, nor while a run is started from the menu and loaded
//   again (scripted runs on the virtual clock, so every frame is pure work).
// The game is timed from outside: a small library preloaded into it notes the
// time of every frame shown and of every pass of its loop (FrameProbe.cpp).
#include <signal.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr double HEADLESS_BUDGET = 0.4, WINDOW_BUDGET = 0.6, HITCH_BUDGET = 0.033;
constexpr double RESIDENT_BUDGET_MB = 150.0;

// The first events of the shipped story by the keys, through their
// background changes, the fog and the rain; no screenshots, whose writing
// would count as a frame.
constexpr const char* EVENTS_SCRIPT =
    "wait 4\nkey Return\nwait 1.5\nkey Return\nwait 1.5\nkey Return\nwait 1.5\nkey Return\nwait 2.5\n"
    "key Return\nwait 1.5\nkey Return\nwait 1.5\nkey Return\nwait 1.5\nkey Return\nwait 1.5\nkey Return\n"
    "wait 1.5\nkey Return\nwait 1.5\nkey Return\nwait 1.5\nkey Return\nwait 1.5\nkey Return\nwait 1.5\n";
constexpr const char* MENU_SCRIPT = "start menu\nwait 2\n";
// A run started from the main menu by the keys, saved by hand, left for the
// menu and loaded again there: both ways a game starts.
constexpr const char* START_SCRIPT =
    "start menu\nwait 1\nkey Down\nkey Return\nwait 1.5\nkey Return\nwait 0.3\nkey Return\nwait 1.5\n"
    "key Return\nwait 2.5\nkey Escape\nwait 0.2\nkey Down\nkey Down\nkey Return\nwait 0.2\nkey Down\n"
    "key Return\nwait 0.2\nkey Up\nkey Up\nkey Return\nwait 2.5\nkey Down\nkey Return\nwait 0.2\nkey Down\n"
    "key Down\nkey Return\nwait 0.2\nkey Left\nkey Left\nkey Return\nwait 2.5\n";

struct Options {
  std::string Binary = QUENWICK_GAME_BINARY;
  std::string Probe = QUENWICK_FRAME_PROBE;
  int Runs = 5;
};

Options Parse(int argc, char** argv) {
  Options options;
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string name = argv[i];
    if (name == "--binary") options.Binary = argv[i + 1];
    if (name == "--probe") options.Probe = argv[i + 1];
    if (name == "--runs") options.Runs = std::max(1, std::atoi(argv[i + 1]));
  }
  return options;
}

double Monotonic() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

struct Trace {
  double Started = 0;
  std::vector<double> Shown;  // monotonic times of the frames shown
  std::vector<long> Resident;
  std::vector<double> Passes;  // lengths of the loop's passes
};

Trace ReadTrace(const fs::path& file, double started) {
  Trace trace;
  trace.Started = started;
  std::ifstream in(file);
  for (std::string line; std::getline(in, line);) {
    std::istringstream words(line);
    std::string kind;
    double time = 0, length = 0;
    words >> kind >> time >> length;
    if (kind == "P") {
      long resident = 0;
      words >> resident;
      trace.Shown.push_back(time);
      trace.Resident.push_back(resident);
    } else if (kind == "T") {
      trace.Passes.push_back(length);
    }
  }
  return trace;
}

struct Child {
  pid_t Pid = -1;
  double Started = 0;
};

Child Launch(const Options& options, const std::vector<std::string>& args, const fs::path& probeOut, bool headless) {
  Child child;
  // Unwritten output would be written again by the child.
  std::fflush(stdout);
  std::fflush(stderr);
  child.Started = Monotonic();
  child.Pid = fork();
  if (child.Pid == 0) {
    setenv("LD_PRELOAD", options.Probe.c_str(), 1);
    setenv("QUENWICK_PROBE_OUT", probeOut.c_str(), 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    if (headless) setenv("SDL_VIDEODRIVER", "offscreen", 1);
    if (!headless) setenv("SDL_VIDEODRIVER", "x11", 1);
    std::vector<char*> argv{const_cast<char*>(options.Binary.c_str())};
    for (const auto& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    std::freopen("/dev/null", "w", stdout);
    std::freopen("/dev/null", "w", stderr);
    execv(options.Binary.c_str(), argv.data());
    _exit(127);
  }
  return child;
}

bool Finish(pid_t pid, double timeout, bool stop) {
  if (stop) kill(pid, SIGTERM);
  int status = 0;
  const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(timeout);
  while (waitpid(pid, &status, WNOHANG) == 0) {
    if (std::chrono::steady_clock::now() > until) {
      kill(pid, SIGKILL);
      waitpid(pid, &status, 0);
      return false;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return stop || (WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

fs::path TempFolder() {
  std::string pattern = (fs::temp_directory_path() / "quenwick-startup-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) return {};
  return pattern;
}

std::optional<Trace> RunShot(const Options& options, const char* script, const std::string& size = "1920x1080") {
  const fs::path folder = TempFolder();
  if (folder.empty()) return std::nullopt;
  std::ofstream(folder / "run.shot") << script;
  const fs::path probe = folder / "probe.txt";
  const Child child = Launch(options,
                             {"shot", "--script", (folder / "run.shot").string(), "--out", (folder / "out").string(),
                              "--size", size, "--seed", "1"},
                             probe, true);
  const bool ok = Finish(child.Pid, 120.0, false);
  Trace trace = ReadTrace(probe, child.Started);
  fs::remove_all(folder);
  if (!ok || trace.Shown.empty()) return std::nullopt;
  return trace;
}

std::optional<Trace> RunWindow(const Options& options) {
  const fs::path folder = TempFolder();
  if (folder.empty()) return std::nullopt;
  const fs::path probe = folder / "probe.txt";
  const Child child = Launch(options, {"--data-dir", (folder / "data").string()}, probe, false);
  // The menu shows, then stays a while so its memory settles.
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(15);
  while (std::chrono::steady_clock::now() < until && ReadTrace(probe, 0).Shown.empty()) {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  std::this_thread::sleep_for(std::chrono::seconds(2));
  Finish(child.Pid, 5.0, true);
  Trace trace = ReadTrace(probe, child.Started);
  fs::remove_all(folder);
  if (trace.Shown.empty()) return std::nullopt;
  return trace;
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values.empty() ? 0.0 : values[values.size() / 2];
}

const char* Verdict(bool ok) { return ok ? "ok" : "OVER"; }

}  // namespace

int main(int argc, char** argv) {
  const Options options = Parse(argc, argv);
  bool ok = true;

  std::vector<double> firstHeadless, residentHeadless;
  for (int run = 0; run < options.Runs; ++run) {
    if (auto trace = RunShot(options, MENU_SCRIPT)) {
      firstHeadless.push_back(trace->Shown.front() - trace->Started);
      residentHeadless.push_back(static_cast<double>(trace->Resident.back()) / 1024.0);
    }
  }
  if (firstHeadless.empty()) {
    std::fprintf(stderr, "startup bench: the game showed no frame headless\n");
    return 1;
  }
  const double headless = Median(firstHeadless), headlessResident = Median(residentHeadless);
  std::printf("headless: first menu frame %.3f s after start (budget %.1f s: %s), %.0f MB resident in the menu\n",
              headless, HEADLESS_BUDGET, Verdict(headless <= HEADLESS_BUDGET), headlessResident);
  ok = ok && headless <= HEADLESS_BUDGET;

  if (std::getenv("DISPLAY") != nullptr) {
    std::vector<double> first, resident;
    for (int run = 0; run < options.Runs; ++run) {
      if (auto trace = RunWindow(options)) {
        first.push_back(trace->Shown.front() - trace->Started);
        resident.push_back(static_cast<double>(trace->Resident.back()) / 1024.0);
      }
    }
    if (first.empty()) {
      std::fprintf(stderr, "startup bench: the game showed no frame in a window\n");
      return 1;
    }
    const double window = Median(first), windowResident = Median(resident);
    std::printf(
        "window:   first menu frame %.3f s after start (budget %.1f s: %s), %.0f MB resident in the menu (budget "
        "%.0f MB: %s)\n",
        window, WINDOW_BUDGET, Verdict(window <= WINDOW_BUDGET), windowResident, RESIDENT_BUDGET_MB,
        Verdict(windowResident <= RESIDENT_BUDGET_MB));
    ok = ok && window <= WINDOW_BUDGET && windowResident <= RESIDENT_BUDGET_MB;
  } else {
    std::printf("window:   not measured (no DISPLAY; run under xvfb-run)\n");
    std::printf("headless resident memory in the menu: budget %.0f MB: %s\n", RESIDENT_BUDGET_MB,
                Verdict(headlessResident <= RESIDENT_BUDGET_MB));
    ok = ok && headlessResident <= RESIDENT_BUDGET_MB;
  }

  // The passes before the first screen has settled are start-up.
  constexpr std::size_t SETTLING = 10;
  const auto longestOf = [&options](const char* script) {
    std::vector<double> longest;
    for (int run = 0; run < options.Runs; ++run) {
      if (auto trace = RunShot(options, script); trace && trace->Passes.size() > SETTLING) {
        longest.push_back(*std::max_element(trace->Passes.begin() + SETTLING, trace->Passes.end()));
      }
    }
    return longest;
  };
  const std::vector<double> events = longestOf(EVENTS_SCRIPT), starts = longestOf(START_SCRIPT);
  if (events.empty() || starts.empty()) {
    std::fprintf(stderr, "startup bench: the scripted run failed\n");
    return 1;
  }
  const double hitch = Median(events), start = Median(starts);
  std::printf("events:   longest frame %.1f ms over the first events (budget %.0f ms: %s)\n", hitch * 1000.0,
              HITCH_BUDGET * 1000.0, Verdict(hitch <= HITCH_BUDGET));
  std::printf(
      "start:    longest frame %.1f ms starting a run from the menu and loading it again (budget %.0f ms: %s)\n",
      start * 1000.0, HITCH_BUDGET * 1000.0, Verdict(start <= HITCH_BUDGET));
  ok = ok && hitch <= HITCH_BUDGET && start <= HITCH_BUDGET;
  return ok ? 0 : 1;
}
