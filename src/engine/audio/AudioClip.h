#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>

namespace quenwick::engine {

// A decoded or decodable sound. The backend that made it owns what it holds
// (a mixer chunk, or nothing for the null backend); the length is known for
// every clip so that anything can wait for a track to end.
class AudioClip {
 public:
  using Release = std::function<void(void*)>;

  AudioClip(std::string name, double length, void* backendData = nullptr, Release release = {});
  ~AudioClip();
  AudioClip(const AudioClip&) = delete;
  AudioClip& operator=(const AudioClip&) = delete;

  const std::string& Name() const { return _name; }
  double Length() const { return _length; }
  void* BackendData() const { return _backendData; }

 private:
  std::string _name;
  double _length;
  void* _backendData;
  Release _release;
};

// Playing time in seconds of a WAV or an Ogg (Vorbis or Opus) file, read from
// its headers without decoding; none when the bytes are neither.
std::optional<double> ProbeClipLength(std::span<const uint8_t> bytes);

}  // namespace quenwick::engine
