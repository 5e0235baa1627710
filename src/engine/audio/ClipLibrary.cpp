/*
 * Turns clip names into loaded clips: ClipLibrary asks its reader for bytes, hands them to the
 * backend and caches the outcome. The readers differ only in where the bytes come from, PhysFS
 * directly or Resources.
 */
#include "engine/audio/ClipLibrary.h"

#include <physfs.h>
#include <spdlog/spdlog.h>

#include "engine/resources/Resources.h"

namespace quenwick::engine {

// Only a file that cannot be opened gives nullopt. An empty one, or one of unknown length, gives
// an empty vector, which still goes to the backend.
std::optional<std::vector<uint8_t>> PhysfsClipReader::Read(const std::string& path) {
  if (!PHYSFS_isInit()) return std::nullopt;
  PHYSFS_File* file = PHYSFS_openRead(path.c_str());
  if (file == nullptr) return std::nullopt;
  std::vector<uint8_t> bytes;
  PHYSFS_sint64 length = PHYSFS_fileLength(file);
  if (length > 0) {
    bytes.resize(static_cast<size_t>(length));
    PHYSFS_sint64 read = PHYSFS_readBytes(file, bytes.data(), static_cast<PHYSFS_uint64>(length));
    // A short read keeps just the bytes that arrived, and a failed one leaves none.
    bytes.resize(read > 0 ? static_cast<size_t>(read) : 0);
  }
  PHYSFS_close(file);
  return bytes;
}

std::optional<std::vector<uint8_t>> ResourceClipReader::Read(const std::string& name) {
  return Resources::LoadClip(name);
}

std::shared_ptr<AudioClip> ClipLibrary::Get(const std::string& path) {
  auto found = _clips.find(path);
  if (found != _clips.end()) return found->second;
  std::shared_ptr<AudioClip> clip;
  if (auto bytes = _reader.Read(path)) {
    // A null from the backend is cached as well, so a clip is tried again only after Clear.
    clip = _backend.LoadClip(path, *bytes);
  } else {
    spdlog::warn("sound \"{}\" not found", path);
  }
  // A missing clip is remembered too, so it is reported once rather than every play.
  _clips.emplace(path, clip);
  return clip;
}

}  // namespace quenwick::engine
