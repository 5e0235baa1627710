/*
 * Keeps strings and integers by key in an SQLite file and starts a new file when the old one is
 * damaged. Reads, writes and removals by key go through Run, which opens the store on demand,
 * steps a prepared statement and sorts the result into Row, Done or Failed. Damage found by
 * OpenFile or by a failing statement leads to MoveDamagedAside and a fresh file, while other
 * failures leave the file in place. The connection and its statements live and die together, so
 * statement pointers must be fetched again after a reopen.
 */
#include "engine/storage/KeyValueStore.h"

#include <spdlog/spdlog.h>
#include <sqlite3.h>

#include <cstdlib>
#include <ctime>

namespace quenwick::engine {

namespace {

// Local time to the second; the 15 characters and their terminator fit the buffer.
std::string DatedSuffix() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char text[32];
  std::strftime(text, sizeof(text), "%Y%m%d-%H%M%S", &local);
  return text;
}

bool Exec(sqlite3* db, const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }

// A variable that is set but empty counts as unset; with no usable HOME either, the path is
// relative to the working directory.
std::filesystem::path DataHome() {
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return xdg;
  const char* home = std::getenv("HOME");
  return std::filesystem::path(home && *home ? home : ".") / ".local" / "share";
}

}  // namespace

std::filesystem::path KeyValueStore::ResolveFolder(const std::optional<std::string>& dataDir) {
  if (dataDir && !dataDir->empty()) return *dataDir;
  return DataHome() / "quenwick";
}

std::filesystem::path KeyValueStore::EarlierFolder() { return DataHome() / "Quenwick" / "Quenwick"; }

// _file is built from the member, since the parameter has been moved from by then. This relies on
// _folder being declared before _file.
KeyValueStore::KeyValueStore(std::filesystem::path folder) : _folder(std::move(folder)), _file(_folder / FILE_NAME) {}

KeyValueStore::~KeyValueStore() { Close(); }

void KeyValueStore::Finalize() {
  for (sqlite3_stmt** statement : {&_get, &_set, &_remove}) {
    // Finalizing a null statement does nothing, so this also works after a Prepare that stopped
    // halfway, and when called twice.
    sqlite3_finalize(*statement);
    *statement = nullptr;
  }
}

void KeyValueStore::Close() {
  // Statements go first: sqlite3_close refuses to close a connection that still has some.
  Finalize();
  if (_db) sqlite3_close(_db);
  _db = nullptr;
}

bool KeyValueStore::IsDamage(int code) const {
  // Extended codes keep the primary code in their low byte: SQLITE_CORRUPT_INDEX is 779, and 779 &
  // 0xff is 11, SQLITE_CORRUPT.
  const int primary = code & 0xff;
  return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

bool KeyValueStore::Open() {
  if (_db) return true;
  _damagedOnOpen = false;
  bool opened = OpenFile();
  // Only a file that opened but is not a sound store is worth a second try.
  if (!opened && _damagedOnOpen) opened = MoveDamagedAside() && OpenFile();
  // The flag is not cleared again, so a store object reports this at most once in its lifetime,
  // even if it opens in between.
  if (!opened && !_cannotOpenTold) {
    _cannotOpenTold = true;
    _trouble = Trouble{Trouble::Kind::CannotOpen, _file};
  }
  return opened;
}

std::optional<KeyValueStore::Trouble> KeyValueStore::TakeTrouble() {
  std::optional<Trouble> taken;
  // Swapping with an empty optional hands the trouble over and clears it in one step.
  taken.swap(_trouble);
  return taken;
}

bool KeyValueStore::OpenFile() {
  std::error_code error;
  std::filesystem::create_directories(_folder, error);
  if (error) {
    spdlog::error("Cannot create the data folder {}: {}", _folder.string(), error.message());
    return false;
  }
  sqlite3* db = nullptr;
  int code = sqlite3_open_v2(_file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  if (code != SQLITE_OK) {
    spdlog::error("Cannot open {}: {}", _file.string(), db ? sqlite3_errmsg(db) : sqlite3_errstr(code));
    // SQLite usually hands back a handle even when opening fails, and it has to be closed; closing
    // null does nothing.
    sqlite3_close(db);
    return false;
  }
  sqlite3_extended_result_codes(db, 1);
  // Waits up to two seconds for another connection's lock before a statement fails as busy.
  sqlite3_busy_timeout(db, 2000);
  // SQLite reads the file lazily, so a file that is no database passes the open above and first
  // fails here. The value column has no declared type, so integers and texts keep the type they
  // were stored with.
  bool healthy = Exec(db, "PRAGMA journal_mode=WAL") && Exec(db, "PRAGMA synchronous=NORMAL") &&
                 Exec(db, "CREATE TABLE IF NOT EXISTS kv(key TEXT PRIMARY KEY, value)");
  if (healthy) {
    sqlite3_stmt* check = nullptr;
    healthy = sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &check, nullptr) == SQLITE_OK &&
              sqlite3_step(check) == SQLITE_ROW && sqlite3_column_text(check, 0) &&
              std::string_view(reinterpret_cast<const char*>(sqlite3_column_text(check, 0))) == "ok";
    sqlite3_finalize(check);
  }
  if (!healthy) {
    // Read before the close, which takes the error state with it.
    const int failure = sqlite3_extended_errcode(db);
    spdlog::error("Cannot use {}: {}", _file.string(), sqlite3_errmsg(db));
    sqlite3_close(db);
    // A file we could open but not read as a store is damaged; anything else
    // (a read-only folder, a full disk) is left exactly as it is.
    _damagedOnOpen = IsDamage(failure) || failure == SQLITE_OK;
    return false;
  }
  // Set only once the file has passed its checks, because Open takes a non-null _db as ready for
  // use. If Prepare fails, Close resets it.
  _db = db;
  if (!Prepare()) {
    spdlog::error("Cannot prepare the statements of {}: {}", _file.string(), sqlite3_errmsg(_db));
    Close();
    return false;
  }
  return true;
}

bool KeyValueStore::Prepare() {
  return sqlite3_prepare_v2(_db, "SELECT value FROM kv WHERE key = ?1", -1, &_get, nullptr) == SQLITE_OK &&
         sqlite3_prepare_v2(_db, "INSERT OR REPLACE INTO kv(key, value) VALUES(?1, ?2)", -1, &_set, nullptr) ==
             SQLITE_OK &&
         sqlite3_prepare_v2(_db, "DELETE FROM kv WHERE key = ?1", -1, &_remove, nullptr) == SQLITE_OK;
}

bool KeyValueStore::MoveDamagedAside() {
  // The connection must let go of the file before it is renamed, and Open only builds a new one
  // while _db is null.
  Close();
  const std::string aside = _file.string() + ".damaged-" + DatedSuffix();
  std::error_code error;
  std::filesystem::rename(_file, aside, error);
  if (error) {
    spdlog::error("Cannot move the damaged {} aside: {}", _file.string(), error.message());
    return false;
  }
  // The log and its index belong with the file they were written for.
  for (const char* companion : {"-wal", "-shm"}) {
    std::filesystem::path from = _file.string() + companion;
    // A log left under the old name would sit beside the new file. A missing companion is skipped,
    // and a failed rename here does not undo the move.
    if (std::filesystem::exists(from, error)) std::filesystem::rename(from, aside + companion, error);
  }
  spdlog::error("{} was damaged; it was moved to {} and a new one was started", _file.string(), aside);
  _trouble = Trouble{Trouble::Kind::MovedAside, aside};
  return true;
}

void KeyValueStore::Fail(const char* what, const std::string& key, int code) {
  spdlog::error("Cannot {} \"{}\" in {}: {}", what, key, _file.string(),
                _db ? sqlite3_errmsg(_db) : sqlite3_errstr(code));
}

template <class Bind, class Read>
KeyValueStore::Step KeyValueStore::Run(sqlite3_stmt* KeyValueStore::*statement, const char* what,
                                       const std::string& key, Bind bind, Read read) {
  // The second attempt is for a fresh file after damage; other failures return at once.
  for (int attempt = 0; attempt < 2; ++attempt) {
    if (!Open()) return Step::Failed;
    // Fetched on each attempt, since moving the file aside finalizes the earlier statement.
    sqlite3_stmt* s = this->*statement;
    // SQLITE_STATIC makes no copy, so the key must outlive the step; the bindings are cleared
    // before this method returns.
    sqlite3_bind_text(s, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    bind(s);
    const int code = sqlite3_step(s);
    Step step = Step::Failed;
    if (code == SQLITE_ROW) {
      read(s);
      step = Step::Row;
    } else if (code == SQLITE_DONE) {
      step = Step::Done;
    }
    // Taken before the reset and the possible close, while the connection still holds the error of
    // this step.
    const int failure = step == Step::Failed ? sqlite3_extended_errcode(_db) : SQLITE_OK;
    if (step == Step::Failed) Fail(what, key, failure);
    sqlite3_reset(s);
    sqlite3_clear_bindings(s);
    if (step != Step::Failed) return step;
    // Damage on the second attempt also moves the file aside, but the loop ends there and the call
    // fails; the next use opens a new file.
    if (!IsDamage(failure) || !MoveDamagedAside()) return Step::Failed;
  }
  return Step::Failed;
}

bool KeyValueStore::Has(const std::string& key) {
  // Any stored value counts, whatever its type: after SetInt, Has is true although GetString gives
  // nothing.
  return Run(
             &KeyValueStore::_get, "read", key, [](sqlite3_stmt*) {}, [](sqlite3_stmt*) {}) == Step::Row;
}

std::optional<std::string> KeyValueStore::GetString(const std::string& key) {
  std::optional<std::string> value;
  Run(
      &KeyValueStore::_get, "read", key, [](sqlite3_stmt*) {},
      [&](sqlite3_stmt* s) {
        if (sqlite3_column_type(s, 0) != SQLITE_TEXT) return;
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
        // The length comes from SQLite rather than from a terminator, so a text with zero bytes
        // inside comes back whole.
        value.emplace(text, static_cast<size_t>(sqlite3_column_bytes(s, 0)));
      });
  return value;
}

std::optional<int64_t> KeyValueStore::GetInt(const std::string& key) {
  std::optional<int64_t> value;
  Run(
      &KeyValueStore::_get, "read", key, [](sqlite3_stmt*) {},
      [&](sqlite3_stmt* s) {
        // No conversion: the text "5" is not read as the number 5.
        if (sqlite3_column_type(s, 0) == SQLITE_INTEGER) value = sqlite3_column_int64(s, 0);
      });
  return value;
}

bool KeyValueStore::SetString(const std::string& key, std::string_view value) {
  return Run(
             &KeyValueStore::_set, "write", key,
             [&](sqlite3_stmt* s) {
               sqlite3_bind_text(s, 2, value.data(), static_cast<int>(value.size()), SQLITE_STATIC);
             },
             [](sqlite3_stmt*) {}) == Step::Done;
}

bool KeyValueStore::SetInt(const std::string& key, int64_t value) {
  return Run(
             &KeyValueStore::_set, "write", key, [&](sqlite3_stmt* s) { sqlite3_bind_int64(s, 2, value); },
             [](sqlite3_stmt*) {}) == Step::Done;
}

bool KeyValueStore::Remove(const std::string& key) {
  // Removing a key that is not there also ends in Done, so it returns true.
  return Run(
             &KeyValueStore::_remove, "remove", key, [](sqlite3_stmt*) {}, [](sqlite3_stmt*) {}) == Step::Done;
}

bool KeyValueStore::Checkpoint() {
  // A closed store has no log to fold, and this does not open it.
  if (!_db) return true;
  // Passive mode does not wait for other readers or writers; it folds what it can and leaves the
  // rest in the log.
  const int code = sqlite3_wal_checkpoint_v2(_db, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
  if (code != SQLITE_OK) spdlog::error("Cannot checkpoint {}: {}", _file.string(), sqlite3_errmsg(_db));
  return code == SQLITE_OK;
}

KeyValueStore::Import KeyValueStore::ImportIfEmpty(const std::filesystem::path& from) {
  std::error_code error;
  // Checked before Open, so a missing source does not cause this store's file to be created.
  if (!std::filesystem::is_regular_file(from, error)) return Import::NothingThere;
  if (!Open()) return Import::Failed;
  sqlite3_stmt* any = nullptr;
  if (sqlite3_prepare_v2(_db, "SELECT 1 FROM kv LIMIT 1", -1, &any, nullptr) != SQLITE_OK) {
    spdlog::error("Cannot read {}: {}", _file.string(), sqlite3_errmsg(_db));
    sqlite3_finalize(any);
    return Import::Failed;
  }
  const int found = sqlite3_step(any);
  sqlite3_finalize(any);
  if (found == SQLITE_ROW) return Import::AlreadyHasData;
  if (found != SQLITE_DONE) {
    spdlog::error("Cannot read {}: {}", _file.string(), sqlite3_errmsg(_db));
    return Import::Failed;
  }

  sqlite3* earlier = nullptr;
  sqlite3_stmt* rows = nullptr;
  // Captures by reference, so it can be used at any stage: rows or earlier may still be null, and
  // both cleanup calls accept that. The statement goes before its connection.
  auto failed = [&](const char* what) {
    spdlog::error("Cannot {} {}: {}", what, from.string(),
                  earlier ? sqlite3_errmsg(earlier) : "the file does not open");
    sqlite3_finalize(rows);
    sqlite3_close(earlier);
    return Import::Failed;
  };
  if (sqlite3_open_v2(from.c_str(), &earlier, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) return failed("open");
  sqlite3_busy_timeout(earlier, 2000);
  if (sqlite3_prepare_v2(earlier, "SELECT key, value FROM kv", -1, &rows, nullptr) != SQLITE_OK) {
    return failed("read the store");
  }
  // Takes the write lock before the first row, so a busy store fails here and not midway through
  // the copy.
  if (!Exec(_db, "BEGIN IMMEDIATE")) {
    spdlog::error("Cannot write {}: {}", _file.string(), sqlite3_errmsg(_db));
    return failed("copy");
  }
  int code = SQLITE_ROW;
  int copied = 0;
  bool written = true;
  while (written && (code = sqlite3_step(rows)) == SQLITE_ROW) {
    // The value keeps its stored type: a number stays a number, a text a text.
    sqlite3_bind_value(_set, 1, sqlite3_column_value(rows, 0));
    sqlite3_bind_value(_set, 2, sqlite3_column_value(rows, 1));
    written = sqlite3_step(_set) == SQLITE_DONE;
    if (!written) spdlog::error("Cannot write {}: {}", _file.string(), sqlite3_errmsg(_db));
    sqlite3_reset(_set);
    sqlite3_clear_bindings(_set);
    if (written) ++copied;
  }
  // Covers a failed write, a source that stops before its end, and a failed commit. If the fourth
  // row fails, the rollback takes back the first three, so a store that was empty is still empty
  // for a later import.
  if (!written || code != SQLITE_DONE || !Exec(_db, "COMMIT")) {
    Exec(_db, "ROLLBACK");
    return failed("copy the store");
  }
  sqlite3_finalize(rows);
  sqlite3_close(earlier);
  spdlog::info("Carried {} keys over from {} into {}", copied, from.string(), _file.string());
  return Import::Copied;
}

bool KeyValueStore::LimitPagesForTests(int32_t pages) {
  if (!Open()) return false;
  // The cap belongs to the connection and is not stored in the file, so it is gone after a Close.
  const std::string sql = "PRAGMA max_page_count = " + std::to_string(pages);
  return Exec(_db, sql.c_str());
}

}  // namespace quenwick::engine
