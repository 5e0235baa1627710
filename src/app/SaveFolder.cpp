#include "app/SaveFolder.h"

#include <filesystem>
#include <system_error>

#include "engine/storage/KeyValueStore.h"

namespace quenwick {

namespace fs = std::filesystem;
using engine::KeyValueStore;

std::shared_ptr<GamePrefsStore> OpenSaveStore(const std::optional<std::string>& dataDir, std::ostream& err) {
  const fs::path folder = KeyValueStore::ResolveFolder(dataDir);
  std::error_code error;
  fs::create_directories(folder, error);
  if (!fs::is_directory(folder, error)) {
    err << "error: cannot make the save folder " << folder.string() << "\n";
    return nullptr;
  }
  auto store = GamePrefsStore::InstallForSaves(folder);
  // A folder named on the command line is the player's own choice: nothing
  // is carried into it.
  if (!dataDir || dataDir->empty()) {
    store->Engine().ImportIfEmpty(KeyValueStore::EarlierFolder() / KeyValueStore::FILE_NAME);
  }
  return store;
}

}  // namespace quenwick
