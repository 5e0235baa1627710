#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace quenwick::engine {

// Strings and integers by key in one SQLite file. Every write is its own
// transaction in a write-ahead log, so a crash at any instant leaves the last
// committed value readable. Nothing here throws: a folder that cannot be
// written, a full disk or a damaged file is logged and answered with false or
// an absent value. A damaged file is moved aside under a dated name (never
// deleted) and a fresh one takes its place.
class KeyValueStore {
 public:
  static constexpr const char* FILE_NAME = "prefs.sqlite3";

  // dataDir when given, else $XDG_DATA_HOME/quenwick, else ~/.local/share/quenwick.
  static std::filesystem::path ResolveFolder(const std::optional<std::string>& dataDir);
  // Where the game kept its store before it followed the folder above: SDL's
  // pref path for the organisation and application "Quenwick" under the same
  // data home ($XDG_DATA_HOME/Quenwick/Quenwick, else ~/.local/share/...).
  static std::filesystem::path EarlierFolder();

  enum class Import { Copied, NothingThere, AlreadyHasData, Failed };
  // Copies every key of the store file `from` into this store, only while
  // this one holds no key at all, in one transaction: a crash copies all or
  // nothing. `from` is opened read-only and never changed, damaged or not.
  Import ImportIfEmpty(const std::filesystem::path& from);

  // Nothing is touched until first use: then the folder and file are created.
  explicit KeyValueStore(std::filesystem::path folder);
  ~KeyValueStore();
  KeyValueStore(const KeyValueStore&) = delete;
  KeyValueStore& operator=(const KeyValueStore&) = delete;

  // Opens now instead of at first use; false when the store cannot be used.
  bool Open();
  bool IsOpen() const { return _db != nullptr; }
  void Close();
  const std::filesystem::path& FilePath() const { return _file; }

  bool Has(const std::string& key);
  // Absent when missing, of the other kind, or unreadable.
  std::optional<std::string> GetString(const std::string& key);
  std::optional<int64_t> GetInt(const std::string& key);
  bool SetString(const std::string& key, std::string_view value);
  bool SetInt(const std::string& key, int64_t value);
  bool Remove(const std::string& key);

  // Folds the write-ahead log into the file. Meant for quiet moments (a screen
  // change), where its occasional pause goes unnoticed.
  bool Checkpoint();

  // What went wrong with the file that the player should hear of: a damaged
  // file moved aside (where it went), or a store that would not open at all
  // (which file). Each is given once: taking it clears it, and a store that
  // stays shut is not reported again on every read.
  struct Trouble {
    enum class Kind { MovedAside, CannotOpen };
    Kind What = Kind::MovedAside;
    std::filesystem::path Where;
  };
  std::optional<Trouble> TakeTrouble();

  // Caps the file at this many pages, so tests can fill the "disk".
  bool LimitPagesForTests(int32_t pages);

 private:
  enum class Step { Row, Done, Failed };

  bool OpenFile();
  bool Prepare();
  void Finalize();
  bool MoveDamagedAside();
  bool IsDamage(int code) const;
  // Runs a prepared statement to its first row; a damaged file is moved aside,
  // reopened, and the statement tried once more.
  template <class Bind, class Read>
  Step Run(sqlite3_stmt* KeyValueStore::*statement, const char* what, const std::string& key, Bind bind, Read read);
  void Fail(const char* what, const std::string& key, int code);

  std::filesystem::path _folder;
  std::filesystem::path _file;
  sqlite3* _db = nullptr;
  bool _damagedOnOpen = false;
  std::optional<Trouble> _trouble;
  bool _cannotOpenTold = false;
  sqlite3_stmt* _get = nullptr;
  sqlite3_stmt* _set = nullptr;
  sqlite3_stmt* _remove = nullptr;
};

}  // namespace quenwick::engine
