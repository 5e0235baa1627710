#include "engine/anim/AnimatorControllerLibrary.h"

#include <physfs.h>
#include <spdlog/spdlog.h>

namespace quenwick::engine {

namespace {

std::optional<std::string> ReadThroughPhysfs(const std::string& path) {
  if (!PHYSFS_isInit()) return std::nullopt;
  PHYSFS_File* file = PHYSFS_openRead(path.c_str());
  if (file == nullptr) return std::nullopt;
  std::string text;
  PHYSFS_sint64 length = PHYSFS_fileLength(file);
  if (length > 0) {
    text.resize(static_cast<size_t>(length));
    PHYSFS_sint64 read = PHYSFS_readBytes(file, text.data(), static_cast<PHYSFS_uint64>(length));
    text.resize(read > 0 ? static_cast<size_t>(read) : 0);
  }
  PHYSFS_close(file);
  return text;
}

}  // namespace

AnimatorControllerLibrary::AnimatorControllerLibrary(Reader reader)
    : _reader(reader ? std::move(reader) : Reader(ReadThroughPhysfs)) {}

std::shared_ptr<const AnimatorController> AnimatorControllerLibrary::Get(const std::string& name) {
  auto found = _loaded.find(name);
  if (found != _loaded.end()) return found->second;
  std::shared_ptr<const AnimatorController> controller;
  std::string path = PathOf(name);
  if (auto text = _reader(path)) {
    std::string error;
    controller = AnimatorController::FromJson(*text, &error);
    if (controller == nullptr) spdlog::warn("animator \"{}\" is broken: {}", path, error);
  } else {
    spdlog::warn("animator \"{}\" not found", path);
  }
  _loaded.emplace(name, controller);
  return controller;
}

}  // namespace quenwick::engine
