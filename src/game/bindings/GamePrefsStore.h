#pragma once

#include <filesystem>
#include <memory>

#include "core/save/PrefsStore.h"
#include "engine/storage/KeyValueStore.h"

namespace quenwick {

// The save manager's store, kept in the engine's SQLite file.
class GamePrefsStore : public PrefsStore {
 public:
  explicit GamePrefsStore(std::filesystem::path folder) : _store(std::move(folder)) {}

  // Gives the save manager this store in the folder and the desktop's language.
  static std::shared_ptr<GamePrefsStore> InstallForSaves(const std::filesystem::path& folder);

  bool HasKey(const std::string& key) override { return _store.Has(key); }
  std::optional<std::string> GetString(const std::string& key) override { return _store.GetString(key); }
  bool SetString(const std::string& key, const std::string& value) override { return _store.SetString(key, value); }
  std::optional<int32_t> GetInt(const std::string& key) override;
  bool SetInt(const std::string& key, int32_t value) override { return _store.SetInt(key, value); }
  void Checkpoint() override { _store.Checkpoint(); }
  std::optional<Trouble> TakeTrouble() override;

  engine::KeyValueStore& Engine() { return _store; }

 private:
  engine::KeyValueStore _store;
};

}  // namespace quenwick
