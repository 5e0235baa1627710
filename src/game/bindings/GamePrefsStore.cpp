#include "game/bindings/GamePrefsStore.h"

#include <limits>

#include "core/save/SaveLoadScript.h"
#include "engine/platform/DeviceLocale.h"

namespace quenwick {

std::shared_ptr<GamePrefsStore> GamePrefsStore::InstallForSaves(const std::filesystem::path& folder) {
  auto store = std::make_shared<GamePrefsStore>(folder);
  SaveLoadScript::Store = store;
  SaveLoadScript::DeviceLanguage = [] { return engine::DeviceLocale::Read().Language; };
  return store;
}

std::optional<int32_t> GamePrefsStore::GetInt(const std::string& key) {
  auto value = _store.GetInt(key);
  // A number this game did not write is treated as absent rather than cut short.
  if (!value || *value < std::numeric_limits<int32_t>::min() || *value > std::numeric_limits<int32_t>::max()) {
    return std::nullopt;
  }
  return static_cast<int32_t>(*value);
}

std::optional<PrefsStore::Trouble> GamePrefsStore::TakeTrouble() {
  auto trouble = _store.TakeTrouble();
  if (!trouble) return std::nullopt;
  const bool movedAside = trouble->What == engine::KeyValueStore::Trouble::Kind::MovedAside;
  // The player is told the whole path: a folder named relative to where the
  // game was started means nothing on the screen.
  std::error_code error;
  std::filesystem::path where = std::filesystem::absolute(trouble->Where, error);
  if (error) where = trouble->Where;
  return Trouble{movedAside ? Trouble::Kind::Damaged : Trouble::Kind::Unavailable, where.lexically_normal().string()};
}

}  // namespace quenwick
