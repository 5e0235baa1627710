/*
 * Exercises KeyValueStore against real SQLite files in a temporary folder made afresh for each
 * test. A store opens its database on first use, so tests prepare or spoil the file first and then
 * trigger the opening with an ordinary read or write. Failures are expected to come back as false
 * or empty results plus a logged error, which the captured log lets the tests check. A damaged
 * database is expected to be renamed beside a new, empty one with its bytes unchanged.
 */
#include "engine/storage/KeyValueStore.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <fstream>

#include "support/LogCapture.h"

namespace quenwick::engine {
namespace {

namespace fs = std::filesystem;

class KeyValueStoreTest : public ::testing::Test {
 protected:
  // mkdtemp overwrites the X's in place, so it needs a writable buffer, and the folder name can be
  // taken only after the call.
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "quenwick-kv-XXXXXX").string();
    ASSERT_TRUE(mkdtemp(pattern.data()));
    folder = pattern;
  }
  void TearDown() override { fs::remove_all(folder); }

  // Lists only the main database files set aside, leaving out SQLite's -wal and -shm companions,
  // so one damaged database counts once. The data folder must exist by now, as directory_iterator
  // throws otherwise.
  std::vector<fs::path> DamagedFiles() {
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(folder / "data")) {
      const std::string name = entry.path().filename().string();
      if (name.starts_with("prefs.sqlite3.damaged-") && !name.ends_with("-wal") && !name.ends_with("-shm")) {
        files.push_back(entry.path());
      }
    }
    return files;
  }

  // Reads in binary, so the bytes can be compared exactly. A file that can't be opened gives an
  // empty string.
  static std::string Read(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

  fs::path folder;
  quenwick::testing::LogCapture log;
};

TEST_F(KeyValueStoreTest, StringsAndIntegersSurviveReopeningAndKeysAreJustData) {
  {
    // The inner scope closes this store, so the second one has to get its values from disk.
    KeyValueStore store(folder / "data");
    EXPECT_FALSE(fs::exists(folder / "data"));  // nothing until first use
    // Even a lookup that finds nothing creates the folder and the database.
    EXPECT_FALSE(store.Has("Game0"));
    EXPECT_TRUE(fs::exists(folder / "data" / "prefs.sqlite3"));
    EXPECT_TRUE(store.SetString("Game0", "1;2$@$x"));
    EXPECT_TRUE(store.SetString("Game0", "second"));
    EXPECT_TRUE(store.SetInt("ScreenWidth", 1920));
    // A key or value that looks like SQL is stored as it is.
    EXPECT_TRUE(store.SetString("x'); DROP TABLE kv; --", std::string("a\0b", 3)));
  }
  KeyValueStore store(folder / "data");
  EXPECT_EQ(store.GetString("Game0"), "second");
  EXPECT_EQ(store.GetInt("ScreenWidth"), 1920);
  // The length of 3 matters: built from the bare literal, the string would end at the NUL and hold
  // just "a".
  EXPECT_EQ(store.GetString("x'); DROP TABLE kv; --"), std::string("a\0b", 3));
  // Types aren't converted: an integer read of text, or a text read of an integer, comes back
  // empty, while Has finds the key whatever its type. None of this counts as an error, as the
  // empty log at the end shows.
  EXPECT_FALSE(store.GetInt("Game0"));
  EXPECT_FALSE(store.GetString("ScreenWidth"));
  EXPECT_TRUE(store.Has("ScreenWidth"));
  EXPECT_FALSE(store.GetString("Missing"));
  EXPECT_TRUE(store.Remove("Game0"));
  EXPECT_FALSE(store.Has("Game0"));
  EXPECT_TRUE(store.Checkpoint());
  EXPECT_TRUE(log.Errors().empty());
}

TEST_F(KeyValueStoreTest, TheFileIsInWriteAheadLogMode) {
  KeyValueStore store(folder / "data");
  // A write is needed first, since the file doesn't exist until the store is used.
  ASSERT_TRUE(store.SetString("k", "v"));
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(store.FilePath().c_str(), &db), SQLITE_OK);
  sqlite3_stmt* mode = nullptr;
  ASSERT_EQ(sqlite3_prepare_v2(db, "PRAGMA journal_mode", -1, &mode, nullptr), SQLITE_OK);
  ASSERT_EQ(sqlite3_step(mode), SQLITE_ROW);
  // The text belongs to the statement, so compare it before finalizing.
  EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(mode, 0)), "wal");
  sqlite3_finalize(mode);
  sqlite3_close(db);
}

TEST_F(KeyValueStoreTest, AFolderThatCannotBeCreatedIsReportedNotThrown) {
  std::ofstream(folder / "file") << "in the way";
  // A regular file stands where a parent folder is needed, so creating "data" must fail. The file
  // itself has to come through unchanged.
  KeyValueStore store(folder / "file" / "data");
  EXPECT_FALSE(store.SetString("Game0", "text"));
  EXPECT_FALSE(store.GetString("Game0"));
  EXPECT_FALSE(store.Has("Game0"));
  EXPECT_FALSE(store.IsOpen());
  ASSERT_FALSE(log.Errors().empty());
  EXPECT_TRUE(log.Errors()[0].starts_with("Cannot create the data folder"));
  EXPECT_EQ(Read(folder / "file"), "in the way");
}

TEST_F(KeyValueStoreTest, AFullDiskFailsTheWriteAndKeepsTheOldValue) {
  KeyValueStore store(folder / "data");
  // Written before the limit, so that the table and the old value already have their pages.
  ASSERT_TRUE(store.SetString("Game0", "old"));
  ASSERT_TRUE(store.LimitPagesForTests(4));
  // At 4096 bytes a page, 64 KiB needs at least 16 pages, far above the limit of 4. A full
  // database isn't a damaged one, so nothing may be moved aside.
  EXPECT_FALSE(store.SetString("Game0", std::string(64 * 1024, 'x')));
  ASSERT_FALSE(log.Errors().empty());
  EXPECT_NE(log.Errors().back().find("full"), std::string::npos) << log.Errors().back();
  EXPECT_EQ(store.GetString("Game0"), "old");
  EXPECT_TRUE(DamagedFiles().empty());
}

TEST_F(KeyValueStoreTest, AFileThatIsNotADatabaseIsMovedAsideAndANewOneStarted) {
  fs::create_directories(folder / "data");
  const std::string garbage(8192, 'g');
  std::ofstream(folder / "data" / "prefs.sqlite3", std::ios::binary) << garbage;
  KeyValueStore store(folder / "data");
  // This read opens the store, finds the garbage and moves it away; the write after it goes to the
  // new file.
  EXPECT_FALSE(store.GetString("Game0"));
  EXPECT_TRUE(store.SetString("Game0", "fresh"));
  EXPECT_EQ(store.GetString("Game0"), "fresh");
  auto damaged = DamagedFiles();
  ASSERT_EQ(damaged.size(), 1u);
  EXPECT_EQ(Read(damaged[0]), garbage);
  ASSERT_FALSE(log.Errors().empty());
  EXPECT_NE(log.Errors().back().find("was damaged; it was moved to"), std::string::npos);
}

TEST_F(KeyValueStoreTest, ADamagedPageIsFoundOnOpeningAndTheFileKept) {
  {
    KeyValueStore store(folder / "data");
    // 200 values of 500 bytes make about 100,000 bytes, some 25 pages, so the page spoiled below
    // lies well inside the file.
    for (int i = 0; i < 200; ++i) ASSERT_TRUE(store.SetString("key" + std::to_string(i), std::string(500, 'v')));
    // Moves the rows from the write-ahead log into the main file, which is the only one read and
    // spoiled below.
    ASSERT_TRUE(store.Checkpoint());
  }
  const fs::path file = folder / "data" / "prefs.sqlite3";
  std::string bytes = Read(file);
  ASSERT_GT(bytes.size(), 4096u * 6);
  // Scribble over a b-tree page in the middle of the file.
  for (size_t i = 4096 * 3; i < 4096 * 3 + 512; ++i) bytes[i] = static_cast<char>(0xA5);
  std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;

  KeyValueStore store(folder / "data");
  EXPECT_TRUE(store.SetString("Game0", "fresh"));
  EXPECT_EQ(store.GetString("Game0"), "fresh");
  // The new database starts empty: no rows are carried over from the damaged one.
  EXPECT_FALSE(store.Has("key1"));
  auto damaged = DamagedFiles();
  ASSERT_EQ(damaged.size(), 1u);
  EXPECT_EQ(Read(damaged[0]), bytes);
}

TEST_F(KeyValueStoreTest, TheFolderComesFromTheOptionThenTheEnvironment) {
  const char* oldXdg = std::getenv("XDG_DATA_HOME");
  const char* oldHome = std::getenv("HOME");
  // Copied at once, because setenv may invalidate what getenv returned. The old pointers are used
  // later only to tell an unset variable from an empty one.
  std::string savedXdg = oldXdg ? oldXdg : "";
  std::string savedHome = oldHome ? oldHome : "";
  setenv("XDG_DATA_HOME", "/xdg", 1);
  setenv("HOME", "/home/player", 1);
  // A folder given as an option is taken as it is, while the ones from the environment get
  // "quenwick" appended.
  EXPECT_EQ(KeyValueStore::ResolveFolder(std::string("/games/saves")), fs::path("/games/saves"));
  EXPECT_EQ(KeyValueStore::ResolveFolder(std::nullopt), fs::path("/xdg/quenwick"));
  setenv("XDG_DATA_HOME", "", 1);
  // An empty option and an empty XDG_DATA_HOME both count as not given, which leaves HOME.
  EXPECT_EQ(KeyValueStore::ResolveFolder(std::string()), fs::path("/home/player/.local/share/quenwick"));
  // The environment belongs to the whole process, so it is put back for later tests. The checks
  // above are EXPECT, not ASSERT, so a failed one can't skip this.
  if (oldXdg)
    setenv("XDG_DATA_HOME", savedXdg.c_str(), 1);
  else
    unsetenv("XDG_DATA_HOME");
  if (oldHome)
    setenv("HOME", savedHome.c_str(), 1);
  else
    unsetenv("HOME");
}

}  // namespace
}  // namespace quenwick::engine
