// Autosaves must survive the process dying at any instant: a child autosaves in
// a loop and is killed without warning, again and again.
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <random>
#include <thread>

#include "core/save/SaveLoadScript.h"
#include "core/save/SaveTextReader.h"
#include "core/save/SaveTextWriter.h"
#include "core/state/GameManager.h"
#include "game/GamePrefsStore.h"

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
  GamePrefsStore::InstallForSaves(folder);
  SaveLoadScript::Awake();
  SaveLoadScript::SaveDataCreate();
  // The store is open: from here on the child does nothing but autosave.
  const char byte = 1;
  if (write(ready, &byte, 1) != 1) _exit(2);
  for (int32_t round = firstRound; round < firstRound + 1000000; ++round) {
    SaveLoadScript::Nodes = std::make_shared<NodesV2>();
    FillRound(*SaveLoadScript::Nodes, round);
    GameManager::Parameters = {round, 1, 2};
    SaveLoadScript::SaveGame(SaveLoadScript::Nodes, false);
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
  std::uniform_int_distribution<int> pauseMicros(0, 3000);
  int32_t lastRound = -1;
  int torn = 0;
  // Kills that came after the child had finished at least one autosave of its own.
  int killsAfterAWrite = 0;
  for (int kill = 0; kill < 200; ++kill) {
    const int32_t firstRound = (kill + 1) * 1000000;
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) AutosaveForever(folder, firstRound, ready[1]);
    char byte = 0;
    ASSERT_EQ(read(ready[0], &byte, 1), 1);
    close(ready[0]);
    close(ready[1]);
    std::this_thread::sleep_for(std::chrono::microseconds(pauseMicros(random)));
    ::kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the child ended on its own at kill " << kill;

    // Killed before it first opened the store: nothing to check yet.
    if (lastRound == -1 && !fs::exists(folder / "prefs.sqlite3")) continue;
    const AfterKill after = Inspect(folder / "prefs.sqlite3");
    ASSERT_EQ(after.Integrity, "ok") << "after kill " << kill;
    const auto& text = after.Slot0;
    if (kill % 20 == 19) {
      // Now and then through the game's own store, which also opens it for writing.
      engine::KeyValueStore store(folder);
      ASSERT_EQ(store.GetString("Game0"), text) << "after kill " << kill;
    }
    if (!text) {
      ASSERT_EQ(lastRound, -1) << "slot 0 vanished after kill " << kill;
      continue;
    }
    NodesV2 read;
    ASSERT_FALSE(SaveTextReader::Run(read, *text)) << "after kill " << kill;
    ASSERT_FALSE(read.Items->empty());
    const int32_t round = read.Items->front();
    NodesV2 expected;
    FillRound(expected, round);
    expected.Parameters->assign({round, 1, 2});
    if (SaveTextWriter::Run(expected, read.SavesData->SaveTime) != *text) ++torn;
    if (round >= firstRound) ++killsAfterAWrite;
    lastRound = round;
  }
  EXPECT_EQ(torn, 0);
  // Most kills must land while the child is writing, or the test proves nothing.
  EXPECT_GE(killsAfterAWrite, 100) << "the pauses are too short for the child to get to its autosaves";
  std::printf("%d of 200 kills came after the child's own autosaves\n", killsAfterAWrite);
  for (const auto& entry : fs::directory_iterator(folder)) {
    EXPECT_EQ(entry.path().filename().string().find("damaged"), std::string::npos) << entry.path();
  }
  fs::remove_all(folder);
  SaveLoadScript::ResetForTests();
  GameManager::ResetForTests();
}

}  // namespace
}  // namespace quenwick
