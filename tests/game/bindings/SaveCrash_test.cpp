// Autosaves must survive the process dying at any instant: a child autosaves in
// a loop and is killed without warning, again and again.
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <random>
#include <thread>

#include "core/save/SaveLoadScript.h"
#include "core/save/SaveTextReader.h"
#include "core/save/SaveTextWriter.h"
#include "core/state/GameManager.h"
#include "game/bindings/GamePrefsStore.h"

namespace quenwick {
namespace {

namespace fs = std::filesystem;

// Every field depends on the round, so a text stitched from two writes cannot
// pass for either.
void FillRound(NodesV2& record, int32_t round) {
  record.Items->assign(400 + round % 7, round);
  record.OpenedPaths->assign({round, round + 1});
  record.LastPath = round;
  for (int32_t key = 0; key < 300; ++key) (*record.StatsProgress)[key] = round * 3 + key;
  record.FlagProgressData->assign({std::to_string(round), "0", "0", "0", "0", "0", "", ""});
  record.NewClosedPaths->assign({round});
}

[[noreturn]] void AutosaveForever(const fs::path& folder, int32_t firstRound, int ready) {
  GamePrefsStore::InstallForSaves(folder)->Engine().Open();
  SaveLoadScript::Awake();
  // Tells the parent when the store is open and when the first autosave is
  // done, so it can aim its kill at the writes that follow.
  const char byte = 1;
  if (write(ready, &byte, 1) != 1) _exit(2);
  for (int32_t round = firstRound; round < firstRound + 1000000; ++round) {
    SaveLoadScript::Nodes = std::make_shared<NodesV2>();
    FillRound(*SaveLoadScript::Nodes, round);
    GameManager::Parameters = {round, 1, 2};
    SaveLoadScript::SaveGame(SaveLoadScript::Nodes, false);
    if (round == firstRound && write(ready, &byte, 1) != 1) _exit(2);
  }
  _exit(0);
}

// What the file holds after a kill, read through a connection of its own. It
// is read-only so that closing it does not fold the log into the file: the
// next child meets the log exactly as the killed one left it.
struct AfterKill {
  std::string Integrity = "cannot open";
  std::optional<std::string> Slot0;
};

AfterKill Inspect(const fs::path& file) {
  AfterKill result;
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
    sqlite3_close(db);
    return result;
  }
  sqlite3_stmt* statement = nullptr;
  result.Integrity = "no answer";
  if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &statement, nullptr) == SQLITE_OK &&
      sqlite3_step(statement) == SQLITE_ROW) {
    result.Integrity = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
  }
  sqlite3_finalize(statement);
  if (sqlite3_prepare_v2(db, "SELECT value FROM kv WHERE key = 'Game0'", -1, &statement, nullptr) == SQLITE_OK &&
      sqlite3_step(statement) == SQLITE_ROW) {
    result.Slot0.emplace(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)),
                         static_cast<size_t>(sqlite3_column_bytes(statement, 0)));
  }
  sqlite3_finalize(statement);
  sqlite3_close(db);
  return result;
}

TEST(SaveCrash, AKilledAutosaveLeavesAWholeSaveBehind) {
  std::string pattern = (fs::temp_directory_path() / "quenwick-crash-XXXXXX").string();
  ASSERT_TRUE(mkdtemp(pattern.data()));
  const fs::path folder = pattern;
  GameManager::ResetForTests();
  SaveLoadScript::ResetForTests();

  std::mt19937 random(20261223);
  std::uniform_real_distribution<double> autosaves(0.0, 3.0);
  std::vector<int32_t> rounds;
  int torn = 0;
  for (int kill = 0; kill < 200; ++kill) {
    const int32_t firstRound = (kill + 1) * 1000000;
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) AutosaveForever(folder, firstRound, ready[1]);
    // A failed check must not leave the child autosaving behind the test.
    struct Reaper {
      pid_t Pid;
      ~Reaper() {
        if (Pid < 0) return;
        ::kill(Pid, SIGKILL);
        waitpid(Pid, nullptr, 0);
      }
    } reaper{child};
    char byte = 0;
    ASSERT_EQ(read(ready[0], &byte, 1), 1);
    const auto opened = std::chrono::steady_clock::now();
    ASSERT_EQ(read(ready[0], &byte, 1), 1);
    const auto oneAutosave = std::chrono::steady_clock::now() - opened;
    close(ready[0]);
    close(ready[1]);
    // Anywhere within the next three autosaves, whatever this machine's speed.
    std::this_thread::sleep_for(std::chrono::duration_cast<std::chrono::microseconds>(oneAutosave * autosaves(random)));
    ::kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    reaper.Pid = -1;
    ASSERT_TRUE(WIFSIGNALED(status)) << "the child ended on its own at kill " << kill;

    const AfterKill after = Inspect(folder / "prefs.sqlite3");
    ASSERT_EQ(after.Integrity, "ok") << "after kill " << kill;
    const auto& text = after.Slot0;
    if (kill % 20 == 19) {
      // Now and then through the game's own store, which also opens it for writing.
      engine::KeyValueStore store(folder);
      ASSERT_EQ(store.GetString("Game0"), text) << "after kill " << kill;
    }
    ASSERT_TRUE(text) << "slot 0 vanished after kill " << kill;
    NodesV2 read;
    ASSERT_FALSE(SaveTextReader::Run(read, *text)) << "after kill " << kill;
    ASSERT_FALSE(read.Items->empty());
    const int32_t round = read.Items->front();
    NodesV2 expected;
    FillRound(expected, round);
    expected.Parameters->assign({round, 1, 2});
    if (SaveTextWriter::Run(expected, read.SavesData->SaveTime) != *text) ++torn;
    // The child's first autosave had finished: a kill never takes it back.
    EXPECT_GE(round, firstRound) << "after kill " << kill;
    rounds.push_back(round - firstRound);
  }
  EXPECT_EQ(torn, 0);
  // The kills must spread over several autosaves, not all land on one.
  std::sort(rounds.begin(), rounds.end());
  ASSERT_EQ(rounds.size(), 200u);
  EXPECT_LT(rounds[20], rounds[180]) << "every kill found the same autosave";
  for (const auto& entry : fs::directory_iterator(folder)) {
    EXPECT_EQ(entry.path().filename().string().find("damaged"), std::string::npos) << entry.path();
  }
  fs::remove_all(folder);
  SaveLoadScript::ResetForTests();
  GameManager::ResetForTests();
}

}  // namespace
}  // namespace quenwick
