// An autosave stores the run and the profile. Its budget is three times the
// cost of storing the same two texts as two plain values: everything the save
// manager adds (the snapshot copy, building the texts) must stay small next to
// the storage itself.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <vector>

#include "core/save/SaveLoadScript.h"
#include "core/save/SaveTextWriter.h"
#include "core/state/GameManager.h"
#include "game/bindings/GamePrefsStore.h"

namespace quenwick {
namespace {

namespace fs = std::filesystem;

// A long story's worth of progress: thousands of results seen, hundreds of
// counters, descriptions and trigger tables.
void FillLongRun(NodesV2& r) {
  // Ids and values are spread by simple arithmetic so the lists differ in length and content.
  // Opened results, for instance, run from 100007 (i = 1) to 128000 (i = 4000) in steps of 7.
  for (int32_t i = 0; i < 12; ++i) r.Parameters->push_back(10 + i);
  for (int32_t i = 1; i <= 60; ++i) r.OpenedPaths->push_back(i);
  for (int32_t i = 1; i <= 150; ++i) r.Characters->push_back(i);
  for (int32_t i = 1; i <= 80; ++i) r.Items->push_back(1000 + i);
  for (int32_t i = 1; i <= 60; ++i) r.Skills->push_back(2000 + i);
  for (int32_t i = 1; i <= 4000; ++i) r.OpenedResults->push_back(100000 + i * 7);
  for (int32_t i = 1; i <= 600; ++i) r.FinishedRandomEvents->push_back(50000 + i);
  for (int32_t i = 1; i <= 800; ++i) (*r.StatsProgress)[i * 3] = i % 17;
  for (int32_t i = 1; i <= 120; ++i) r.MapActiveBuildings->push_back(i);
  for (int32_t i = 1; i <= 12; ++i) r.VisibleParameters->push_back(i);
  for (int32_t i = 1; i <= 40; ++i) (*r.HeroChange)[i] = i + 100;
  for (int32_t i = 0; i < 8; ++i) (*r.MapRandomEventTypeNum)[i] = i + 1;
  for (int32_t i = 1; i <= 50; ++i) r.OpenedGates->push_back(i);
  for (int32_t i = 1; i <= 60; ++i) (*r.PathStartEventChange)[i] = 7000 + i;
  for (int32_t i = 1; i <= 12; ++i) (*r.DeathTextNums)[i] = StatScript(i, i + 3);
  for (int32_t i = 1; i <= 12; ++i) {
    // Twelve outer keys with ten inner entries each make 120 pairs, so the nested table also
    // weighs on the text.
    for (int32_t v = 0; v < 10; ++v) (*r.EventNumChangeWhenCharacteristicX)[i][v] = 8000 + v;
  }
  for (int32_t i = 1; i <= 150; ++i) (*r.HeroNewDescription)[i] = {1, 2, 3, 4, 5, 6};
  for (int32_t i = 1; i <= 150; ++i) (*r.HeroKnown)[i] = 1;
  r.FlagProgressData->assign({"1234", "0", "0", "0", "2", "1", "501#502#503", "1#2#3#4"});
  r.DieCount = 12;
  r.LastPath = 40;
}

// Sets up the saves in a temporary folder of their own and fills both records, the run in Nodes
// and the profile in NodesData. The steps are ordered: the store is installed first, then the
// records are created, and only then can the fill code dereference them.
struct Fixture {
  fs::path Folder;
  std::shared_ptr<GamePrefsStore> Store;

  Fixture() {
    std::string pattern = (fs::temp_directory_path() / "quenwick-bench-XXXXXX").string();
    // mkdtemp overwrites the X characters in place, so it needs a writable buffer, and Folder
    // takes the name only afterwards.
    if (!mkdtemp(pattern.data())) std::abort();
    Folder = pattern;
    Store = GamePrefsStore::InstallForSaves(Folder);
    SaveLoadScript::Awake();
    SaveLoadScript::SaveDataCreate();
    for (int32_t t = 1; t <= 40; ++t) SaveLoadScript::NodesData->Titles->push_back(t);
    // The same formula as for the run: these 3000 ids, up to 121000, are the first 3000 of the
    // run's 4000.
    for (int32_t t = 1; t <= 3000; ++t) SaveLoadScript::NodesData->OpenedResults->push_back(100000 + t * 7);
    FillLongRun(*SaveLoadScript::Nodes);
    // Copies the run's twelve parameters, 10 to 21, so that the game state and the record start
    // out equal.
    GameManager::Parameters.assign(SaveLoadScript::Nodes->Parameters->begin(),
                                   SaveLoadScript::Nodes->Parameters->end());
    GameManager::MusicTracks = {1, 2, 3};
  }
  ~Fixture() {
    // The folder is deleted last, after this reference to the store is dropped and the save state
    // reset.
    Store.reset();
    SaveLoadScript::ResetForTests();
    fs::remove_all(Folder);
  }
};

// Built on the first call and kept until the process exits, so all benchmarks and the budget
// measurement work on the same records and store.
Fixture& Shared() {
  static Fixture fixture;
  return fixture;
}

void BM_Autosave(benchmark::State& state) {
  Fixture& f = Shared();
  for (auto _ : state) SaveLoadScript::SaveGame(SaveLoadScript::Nodes, false);
  // Building the text here, after the loop, keeps it out of the measured time.
  state.counters["run_bytes"] = static_cast<double>(SaveTextWriter::Run(*SaveLoadScript::Nodes).size());
  f.Store->Checkpoint();
}

void BM_StorageFloor(benchmark::State& state) {
  Fixture& f = Shared();
  // Both texts are built before the loop, so that only the two stores are timed.
  const std::string run = SaveTextWriter::Run(*SaveLoadScript::Nodes);
  const std::string profile = SaveTextWriter::Profile(*SaveLoadScript::NodesData, false);
  for (auto _ : state) {
    f.Store->SetString("Game0", run);
    f.Store->SetString("Data", profile);
  }
  f.Store->Checkpoint();
}

void BM_ProfileSave(benchmark::State& state) {
  // Called for its effect alone: the static records must be filled before the loop uses them.
  Shared();
  for (auto _ : state) SaveLoadScript::Save(nullptr, false, 0);
}

void BM_WriteRunText(benchmark::State& state) {
  Shared();
  for (auto _ : state) benchmark::DoNotOptimize(SaveTextWriter::Run(*SaveLoadScript::Nodes));
}

void BM_LoadRun(benchmark::State& state) {
  Shared();
  // Writes a save first, so the load doesn't depend on another benchmark having run. The one
  // record is reused, so later iterations load into an object already filled.
  SaveLoadScript::SaveGame(SaveLoadScript::Nodes, false);
  auto record = std::make_shared<NodesV2>();
  for (auto _ : state) SaveLoadScript::Load(record, true, 0, true);
}

// The two runs are interleaved repetitions of one process, so both meet the
// same disk and the same state of the log.
BENCHMARK(BM_Autosave)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(true);
BENCHMARK(BM_StorageFloor)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(true);
BENCHMARK(BM_ProfileSave)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_WriteRunText)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_LoadRun)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

// The budget figure: autosaves and floor stores taken in turns, so both meet
// the same disk, the same page cache and the same size of the log.
struct Medians {
  // Both in microseconds.
  double Autosave = 0;
  double Floor = 0;
};

// Sorts its own copy and needs at least one sample. For an even count it takes the upper middle
// value: with 400 samples, index 200.
double Median(std::vector<double> samples) {
  std::sort(samples.begin(), samples.end());
  return samples[samples.size() / 2];
}

Medians AlternatingMedians(int rounds) {
  Fixture& f = Shared();
  const std::string run = SaveTextWriter::Run(*SaveLoadScript::Nodes);
  const std::string profile = SaveTextWriter::Profile(*SaveLoadScript::NodesData, false);
  std::vector<double> autosaves, floors;
  using Clock = std::chrono::steady_clock;
  for (int i = 0; i < rounds; ++i) {
    auto start = Clock::now();
    SaveLoadScript::SaveGame(SaveLoadScript::Nodes, false);
    // One clock reading ends the autosave and starts the floor, so nothing falls between the two
    // spans.
    auto middle = Clock::now();
    f.Store->SetString("Game0", run);
    f.Store->SetString("Data", profile);
    auto end = Clock::now();
    autosaves.push_back(std::chrono::duration<double, std::micro>(middle - start).count());
    floors.push_back(std::chrono::duration<double, std::micro>(end - middle).count());
  }
  return {Median(autosaves), Median(floors)};
}

}  // namespace
}  // namespace quenwick

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  // Measured apart from the registered benchmarks, so a filter on the command line doesn't change
  // the verdict.
  const quenwick::Medians medians = quenwick::AlternatingMedians(400);
  const double ratio = medians.Autosave / medians.Floor;
  std::printf(
      "run text %zu bytes; in turns, 400 each: autosave median %.1f us, storage floor median %.1f us: "
      "%.2fx (budget 3x) %s\n",
      quenwick::SaveTextWriter::Run(*quenwick::SaveLoadScript::Nodes).size(), medians.Autosave, medians.Floor, ratio,
      ratio <= 3.0 ? "within budget" : "OVER BUDGET");
  benchmark::Shutdown();
  // The exit status carries the verdict: medians of 90 and 40 us give 2.25 and status 0, while 130
  // and 40 give 3.25 and status 1.
  return ratio <= 3.0 ? 0 : 1;
}
