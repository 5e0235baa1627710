#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace quenwick::engine {

// Where clip files come from. The game reads them through the mounted
// resource search path; tests hand over bytes directly.
class ClipReader {
 public:
  virtual ~ClipReader() = default;
  virtual std::optional<std::vector<uint8_t>> Read(const std::string& path) = 0;
};

// Reads from whatever PhysFS has mounted, in mount order.
class PhysfsClipReader : public ClipReader {
 public:
  std::optional<std::vector<uint8_t>> Read(const std::string& path) override;
};

// Reads a clip by name ("click" is audio/click.ogg or .wav) from the
// resources' search path: the story folder, the built-in assets, the bundle.
class ResourceClipReader : public ClipReader {
 public:
  std::optional<std::vector<uint8_t>> Read(const std::string& name) override;
};

// Loads each clip once and keeps it while the library lives.
class ClipLibrary {
 public:
  ClipLibrary(AudioBackend& backend, ClipReader& reader) : _backend(backend), _reader(reader) {}

  // The clip the reader finds under `path` (a file path or, for the resource
  // reader, a name); null, logged once, when missing or unreadable.
  std::shared_ptr<AudioClip> Get(const std::string& path);
  void Clear() { _clips.clear(); }

 private:
  AudioBackend& _backend;
  ClipReader& _reader;
  std::map<std::string, std::shared_ptr<AudioClip>> _clips;
};

}  // namespace quenwick::engine
