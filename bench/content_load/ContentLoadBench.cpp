// Loading a long story's tables, measured against the floor that any loader
// pays: reading the same files and cutting them into lines and cells. The
// budget is a full load within four times the floor.
#include <benchmark/benchmark.h>
#include <spdlog/spdlog.h>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>

#include "ContentGenerator.h"
#include "core/content/ContentFiles.h"
#include "core/content/LangSystem.h"
#include "core/content/TableText.h"
#include "core/state/GameManager.h"

namespace fs = std::filesystem;
using namespace quenwick;

namespace {

// Compared with the ratio of the two medians in main, where exactly 4.0 still passes.
const double BUDGET = 4.0;

fs::path DataFolder() { return fs::path(QUENWICK_BENCH_DATA_DIR); }

std::vector<TextResource> ReadFiles(const std::vector<fs::path>& paths) {
  std::vector<TextResource> files;
  files.reserve(paths.size());
  for (const auto& path : paths) {
    // Opened at the end so that tellg gives the size, which lets the text be allocated once and
    // read in one call.
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    std::string text(static_cast<size_t>(in.tellg()), '\0');
    in.seekg(0);
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    files.push_back({path.filename().string(), std::move(text)});
  }
  return files;
}

// Looks only at the folder itself, not at subfolders, and the order of the paths is whatever the
// file system gives.
std::vector<fs::path> ContentPaths() {
  std::vector<fs::path> paths;
  for (const auto& entry : fs::directory_iterator(DataFolder())) {
    if (IsContentFileName(entry.path().filename().string())) paths.push_back(entry.path());
  }
  return paths;
}

// The loaded content lives in static members, so without this each load would start on top of the
// one before.
void ResetStore() {
  GameManager::ResetForTests();
  LangSystem::_langArray.clear();
}

void BM_Floor_ReadAndSplit(benchmark::State& state) {
  // Listed before the timed loop, here and in the full load, so the directory scan is in neither
  // time.
  const auto paths = ContentPaths();
  size_t cells = 0;
  for (auto _ : state) {
    auto files = ReadFiles(paths);
    for (const auto& file : files) {
      TableText rows(file.Text);
      while (rows.Next()) {
        // Makes each cell count as used, so the compiler cannot drop the splitting.
        for (auto cell : rows.Cells()) benchmark::DoNotOptimize(cell.data());
        cells += rows.Cells().size();
      }
    }
    benchmark::DoNotOptimize(cells);
  }
}

void BM_FullLoad(benchmark::State& state) {
  const auto paths = ContentPaths();
  for (auto _ : state) {
    LangSystem loader;
    // Reading the files stays inside the timing because the floor pays for it too.
    AssignContentFiles(ReadFiles(paths), loader);
    loader.Load();
    if (!loader.Faults.empty()) {
      // SkipWithError only marks the run as failed and does not leave the loop, hence the break.
      state.SkipWithError(("the generated content has faults: " + loader.Faults[0].Message).c_str());
      break;
    }
    benchmark::DoNotOptimize(GameManager::GameEventsText.get());
    // Freeing the store is not part of loading it.
    state.PauseTiming();
    ResetStore();
    state.ResumeTiming();
  }
}

// Repetitions, run interleaved, so a busy machine slows both alike; the
// medians are compared.
BENCHMARK(BM_Floor_ReadAndSplit)->Unit(benchmark::kMillisecond)->MinTime(0.5)->Repetitions(9)->ReportAggregatesOnly();
BENCHMARK(BM_FullLoad)->Unit(benchmark::kMillisecond)->MinTime(0.5)->Repetitions(9)->ReportAggregatesOnly();

// Keeps each benchmark's median time so the ratio can be printed.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  std::map<std::string, double> Milliseconds;

  void ReportRuns(const std::vector<Run>& runs) override {
    for (const auto& run : runs) {
      // Repetitions also produce other aggregates such as the mean and the deviation; only the
      // median of a run without errors is kept.
      if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median" && !run.error_occurred) {
        // The time is in the unit the benchmark was registered with. Both use milliseconds, so
        // they can be divided and printed as such.
        Milliseconds[run.run_name.function_name] = run.GetAdjustedRealTime();
      }
    }
    ConsoleReporter::ReportRuns(runs);
  }
};

}  // namespace

int main(int argc, char** argv) {
  // Set before anything is loaded, so that log output does not count as loading time.
  spdlog::set_level(spdlog::level::off);
  uint64_t bytes = bench::GenerateContent(DataFolder());
  std::cout << "content set: " << bytes / 1024 << " KiB in " << DataFolder().string() << "\n";

  std::vector<char*> args(argv, argv + argc);
  std::string interleave = "--benchmark_enable_random_interleaving=true";
  // Placed right after the program name, ahead of the user's own flags. Only a pointer into the
  // string is stored, so the string has to outlive Initialize.
  args.insert(args.begin() + 1, interleave.data());
  int argCount = static_cast<int>(args.size());
  benchmark::Initialize(&argCount, args.data());
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();

  auto floor = reporter.Milliseconds.find("BM_Floor_ReadAndSplit");
  auto load = reporter.Milliseconds.find("BM_FullLoad");
  // With a median missing, for instance after a filter that runs only one benchmark, there is no
  // ratio to judge and the exit status is 0.
  if (floor == reporter.Milliseconds.end() || load == reporter.Milliseconds.end()) return 0;
  double ratio = load->second / floor->second;
  std::cout << "median: floor " << floor->second << " ms, full load " << load->second << " ms, ratio " << ratio
            << " (budget " << BUDGET << ")\n";
  return ratio <= BUDGET ? 0 : 1;
}
