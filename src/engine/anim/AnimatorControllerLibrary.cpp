/*
 * Turns a name into a path, reads its text through the injected reader, parses that, and keeps the
 * outcome in a map keyed by name.
 */
#include "engine/anim/AnimatorControllerLibrary.h"

#include <spdlog/spdlog.h>

#include "engine/resources/Resources.h"

namespace quenwick::engine {

AnimatorControllerLibrary::AnimatorControllerLibrary(Reader reader)
    : _reader(reader ? std::move(reader) : Reader([](const std::string& path) { return Resources::ReadText(path); })) {}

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
  // Null is stored as well, so a later Get for the same name is answered from the map without
  // another read or log line.
  _loaded.emplace(name, controller);
  return controller;
}

}  // namespace quenwick::engine
