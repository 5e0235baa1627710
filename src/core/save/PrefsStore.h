#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace quenwick {

// The persistent key-value store the save manager writes its texts to. The
// game adapts the engine's SQLite store to it; tests install an in-memory fake.
// Writes report whether the value reached storage: a full disk or a read-only
// folder must not pass for a saved game.
class PrefsStore {
 public:
  virtual ~PrefsStore() = default;

  virtual bool HasKey(const std::string& key) = 0;
  // Absent when the key is missing, holds no string or cannot be read.
  virtual std::optional<std::string> GetString(const std::string& key) = 0;
  virtual bool SetString(const std::string& key, const std::string& value) = 0;
  virtual std::optional<int32_t> GetInt(const std::string& key) = 0;
  virtual bool SetInt(const std::string& key, int32_t value) = 0;
  // A quiet moment (a screen change): a good time for the store's housekeeping.
  virtual void Checkpoint() {}

  // Trouble with the store itself that the player must hear of, given once:
  // its file was damaged and moved aside (Where: the kept file), or it cannot
  // be opened at all, so no save can be read or written (Where: the file).
  struct Trouble {
    enum class Kind { Damaged, Unavailable };
    Kind What = Kind::Damaged;
    std::string Where;
  };
  virtual std::optional<Trouble> TakeTrouble() { return std::nullopt; }
};

}  // namespace quenwick
