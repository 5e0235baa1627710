/*
 * Stands in for the two things the save manager talks to, the preferences store and the game's
 * screens, so tests can see what it wrote and what it showed. The store keeps its values in a
 * public map that tests fill and read directly, while the host only counts or records calls.
 */
#pragma once

#include <map>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "core/save/PrefsStore.h"
#include "core/state/GameHost.h"

namespace quenwick::testing {

// An in-memory store that can be told to refuse writes (a full disk).
class MemoryPrefsStore : public PrefsStore {
 public:
  // A key holds either a text or a number, and setting it as one kind replaces the other.
  std::map<std::string, std::variant<std::string, int32_t>> Values;
  bool FailWrites = false;
  // Lists successful writes in order, repeats included. Refused writes and direct edits of Values
  // leave no trace here.
  std::vector<std::string> WrittenKeys;

  bool HasKey(const std::string& key) override { return Values.contains(key); }
  std::optional<std::string> GetString(const std::string& key) override {
    auto found = Values.find(key);
    // A number asked for as a text reads as absent, although HasKey still answers true for its
    // key.
    if (found == Values.end() || !std::holds_alternative<std::string>(found->second)) return std::nullopt;
    return std::get<std::string>(found->second);
  }
  bool SetString(const std::string& key, const std::string& value) override {
    if (FailWrites) return false;
    WrittenKeys.push_back(key);
    Values[key] = value;
    return true;
  }
  std::optional<int32_t> GetInt(const std::string& key) override {
    auto found = Values.find(key);
    if (found == Values.end() || !std::holds_alternative<int32_t>(found->second)) return std::nullopt;
    return std::get<int32_t>(found->second);
  }
  bool SetInt(const std::string& key, int32_t value) override {
    if (FailWrites) return false;
    WrittenKeys.push_back(key);
    Values[key] = value;
    return true;
  }

  // Gives tests a plain string to compare: a missing key, or one holding a number, yields the
  // placeholder.
  std::string Text(const std::string& key) { return GetString(key).value_or("<absent>"); }
};

// Records the save manager's calls on the screens.
class SaveRecordingHost : public GameHost, public EventScreenHost {
 public:
  // One object plays both roles, so calls meant for the event screen land in the same record.
  EventScreenHost* EventScreen() override { return this; }
  int SaveIndicators = 0;
  int ParameterUpdates = 0;
  std::vector<float> MusicVolumes;
  std::vector<std::pair<int, std::string>> DamagedMessages;

  void ShowSaveIndicator() override { ++SaveIndicators; }
  void UpdateParameters() override { ++ParameterUpdates; }
  void SetBackgroundMusicVolume(float volume) override { MusicVolumes.push_back(volume); }
  void ShowSaveDamaged(int slot, const std::string& text) override { DamagedMessages.emplace_back(slot, text); }
};

}  // namespace quenwick::testing
