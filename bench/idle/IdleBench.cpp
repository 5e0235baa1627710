// With nothing on screen changing, the game must draw no frames and sleep
// until an event or its next due work: under 0.5% of one core, music playing, as processor time over wall
// time across ten idle seconds. The game binary runs untouched in a process of
// its own on a new run; its time is read from the kernel's account of it, so
// the measure adds nothing to what it measures.
//
// Weather and background animations keep the event screen moving for as long
// as they are on, so the budget is taken with the profile's switches for them
// off; the figure with them on, the game's default, is printed beside it.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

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

#include "core/save/SaveLoadScript.h"
#include "game/bindings/GamePrefsStore.h"

namespace fs = std::filesystem;

namespace {

const double BUDGET_PERCENT = 0.5;

// User and system time of a process so far, in seconds.
std::optional<double> CpuSeconds(const std::string& statFile) {
  std::ifstream in(statFile);
  std::string line;
  if (!std::getline(in, line)) return std::nullopt;
  // The command name may hold spaces; the fields after it are plain.
  const size_t close = line.rfind(')');
  if (close == std::string::npos) return std::nullopt;
  std::istringstream fields(line.substr(close + 2));
  std::vector<std::string> values;
  for (std::string value; fields >> value;) values.push_back(value);
  // Fields 14 and 15 of the line (utime, stime) are the 12th and 13th after the name.
  if (values.size() < 13) return std::nullopt;
  const double ticks = static_cast<double>(sysconf(_SC_CLK_TCK));
  return (std::stod(values[11]) + std::stod(values[12])) / ticks;
}

// A profile in the data folder, as the options screen would leave it.
bool WriteProfile(const fs::path& data, bool dressing) {
  auto store = quenwick::GamePrefsStore::InstallForSaves(data);
  quenwick::SaveLoadScript::Awake();
  quenwick::SaveLoadScript::SaveDataCreate();
  quenwick::SaveLoadScript::NodesData->WeatherEffects = dressing;
  quenwick::SaveLoadScript::NodesData->FonAnimations = dressing;
  const bool saved = quenwick::SaveLoadScript::Save(nullptr, false, 0);
  quenwick::SaveLoadScript::ResetForTests();
  return saved;
}

std::optional<double> CpuSeconds(pid_t pid) { return CpuSeconds("/proc/" + std::to_string(pid) + "/stat"); }

// The time of SDL's audio threads alone (they decode and mix the music), so
// the figure shows how much of it is the loop's.
double AudioCpuSeconds(pid_t pid) {
  double seconds = 0;
  std::error_code error;
  const fs::path tasks = "/proc/" + std::to_string(pid) + "/task";
  for (const auto& task : fs::directory_iterator(tasks, error)) {
    std::ifstream comm(task.path() / "comm");
    std::string name;
    std::getline(comm, name);
    if (name.rfind("SDLAudio", 0) != 0) continue;
    if (auto spent = CpuSeconds((task.path() / "stat").string())) seconds += *spent;
  }
  return seconds;
}

struct Figure {
  double Share = 0;
  double AudioShare = 0;
  bool Measured = false;
};

struct Options {
  std::string Binary = QUENWICK_GAME_BINARY;
  double Settle = 8.0;
  double Measure = 10.0;
};

Options Parse(int argc, char** argv) {
  Options options;
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string name = argv[i];
    if (name == "--binary") options.Binary = argv[i + 1];
    if (name == "--settle") options.Settle = std::stod(argv[i + 1]);
    if (name == "--seconds") options.Measure = std::stod(argv[i + 1]);
  }
  return options;
}

Figure MeasureGame(const Options& options, bool dressing) {
  std::string pattern = (fs::temp_directory_path() / "quenwick-idle-XXXXXX").string();
  if (!mkdtemp(pattern.data())) {
    std::perror("idle bench: no data folder");
    return {};
  }
  const fs::path data = pattern;
  if (!WriteProfile(data, dressing)) {
    std::fprintf(stderr, "idle bench: cannot write the profile\n");
    fs::remove_all(data);
    return {};
  }

  const pid_t child = fork();
  if (child < 0) {
    std::perror("idle bench: fork");
    fs::remove_all(data);
    return {};
  }
  if (child == 0) {
    const std::string dataArg = data.string();
    execl(options.Binary.c_str(), options.Binary.c_str(), "--new-game", "--data-dir", dataArg.c_str(),
          static_cast<char*>(nullptr));
    std::perror("idle bench: cannot run the game");
    _exit(127);
  }

  // The first event deals its cards and fades in; only after that is the
  // screen still.
  std::this_thread::sleep_for(std::chrono::duration<double>(options.Settle));
  int status = 0;
  if (waitpid(child, &status, WNOHANG) == child) {
    std::fprintf(stderr, "idle bench: the game ended before it was measured (status %d)\n", status);
    fs::remove_all(data);
    return {};
  }
  const auto cpuStart = CpuSeconds(child);
  const double audioStart = AudioCpuSeconds(child);
  const auto wallStart = std::chrono::steady_clock::now();
  std::this_thread::sleep_for(std::chrono::duration<double>(options.Measure));
  const auto cpuEnd = CpuSeconds(child);
  const double audioEnd = AudioCpuSeconds(child);
  const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
  kill(child, SIGTERM);
  for (int tries = 0; waitpid(child, &status, WNOHANG) == 0; ++tries) {
    if (tries == 30) {
      kill(child, SIGKILL);
      waitpid(child, &status, 0);
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  fs::remove_all(data);
  if (!cpuStart || !cpuEnd) {
    std::fprintf(stderr, "idle bench: cannot read the game's processor time\n");
    return {};
  }
  return {(*cpuEnd - *cpuStart) / wall * 100.0, (audioEnd - audioStart) / wall * 100.0, true};
}

}  // namespace

int main(int argc, char** argv) {
  const Options options = Parse(argc, argv);
  // The budget is an X11 one: with a display (xvfb-run will do) the game
  // waits on the X connection as a player's would.
  setenv("SDL_VIDEODRIVER", std::getenv("DISPLAY") != nullptr ? "x11" : "offscreen", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  setenv("SDL_FRAMEBUFFER_ACCELERATION", "0", 0);

  const Figure still = MeasureGame(options, false);
  const Figure dressed = MeasureGame(options, true);
  if (!still.Measured || !dressed.Measured) return 1;
  const bool ok = still.Share < BUDGET_PERCENT;
  std::printf(
      "game left alone on a new run for %.0f s after %.0f s to settle (%s video):\n"
      "  weather and background animations off: %.2f%% of one core, the music's audio thread %.2f%% of it "
      "(budget %.1f%%: %s)\n"
      "  weather and background animations on (the default; the screen keeps moving): %.2f%% of one core\n",
      options.Measure, options.Settle, std::getenv("SDL_VIDEODRIVER"), still.Share, still.AudioShare, BUDGET_PERCENT,
      ok ? "ok" : "OVER", dressed.Share);
  return ok ? 0 : 1;
}
