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
  // The game still starts without a usable folder: it tells the player in
  // its own window that nothing will be saved, where a desktop launch shows
  // no console.
  if (!fs::is_directory(folder, error)) {
    err << "warning: cannot make the save folder " << folder.string() << ": nothing will be saved\n";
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
