#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include "core/save/PrefsStore.h"

namespace quenwick::testing {

// A save store in memory that counts the writes of each key, for tests that
// check when the game stores its records, not only what.
class CountingPrefsStore : public PrefsStore {
 public:
  bool HasKey(const std::string& key) override { return Strings.contains(key) || Ints.contains(key); }
  std::optional<std::string> GetString(const std::string& key) override {
    const auto found = Strings.find(key);
    if (found == Strings.end()) return std::nullopt;
    return found->second;
  }
  bool SetString(const std::string& key, const std::string& value) override {
    Strings[key] = value;
    ++Writes[key];
    return true;
  }
  std::optional<int32_t> GetInt(const std::string& key) override {
    const auto found = Ints.find(key);
    if (found == Ints.end()) return std::nullopt;
    return found->second;
  }
  bool SetInt(const std::string& key, int32_t value) override {
    Ints[key] = value;
    ++Writes[key];
    return true;
  }
  int WritesOf(const std::string& key) const {
    const auto found = Writes.find(key);
    return found == Writes.end() ? 0 : found->second;
  }

  std::map<std::string, std::string> Strings;
  std::map<std::string, int32_t> Ints;
  std::map<std::string, int> Writes;
};

}  // namespace quenwick::testing
