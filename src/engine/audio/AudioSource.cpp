/*
 * Forwards play, stop and volume calls to the backend on one channel, acquired at construction and
 * released at destruction. The backend is held by reference, so it must outlive the source.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

namespace quenwick::engine {

AudioSource::AudioSource(AudioBackend& backend) : _backend(backend), _channel(backend.AcquireChannel()) {}

AudioSource::~AudioSource() { _backend.ReleaseChannel(_channel); }

void AudioSource::SetVolume(float volume) {
  // NaN is handled first because std::clamp would pass it through, its comparisons being false.
  _volume = std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f);
  _backend.SetVolume(_channel, _volume);
}

void AudioSource::Play() {
  if (_clip == nullptr) return;
  _backend.Play(_channel, _clip, _loop, _volume);
}

void AudioSource::Stop() { _backend.Stop(_channel); }

bool AudioSource::isPlaying() const { return _backend.IsPlaying(_channel); }

}  // namespace quenwick::engine
