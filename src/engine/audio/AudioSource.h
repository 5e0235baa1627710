#pragma once

#include <memory>

#include "engine/audio/AudioBackend.h"

namespace quenwick::engine {

// One playing voice: a clip, a volume from 0 to 1, looping or not. Each
// source has a mixer channel of its own for as long as it lives, so the game
// can hold as many at once as it likes.
class AudioSource {
 public:
  explicit AudioSource(AudioBackend& backend);
  ~AudioSource();
  AudioSource(const AudioSource&) = delete;
  AudioSource& operator=(const AudioSource&) = delete;

  const std::shared_ptr<AudioClip>& clip() const { return _clip; }
  // A new clip takes effect at the next Play; the current one plays on.
  void SetClip(std::shared_ptr<AudioClip> clip) { _clip = std::move(clip); }
  float volume() const { return _volume; }
  void SetVolume(float volume);
  bool loop() const { return _loop; }
  // Takes effect at the next Play.
  void SetLoop(bool loop) { _loop = loop; }

  // From the start of the clip, also when already playing.
  void Play();
  void Stop();
  bool isPlaying() const;
  int Channel() const { return _channel; }

 private:
  AudioBackend& _backend;
  int _channel;
  std::shared_ptr<AudioClip> _clip;
  float _volume = 1.0f;
  bool _loop = false;
};

}  // namespace quenwick::engine
