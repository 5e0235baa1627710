/*
 * Tracks playback state without producing any sound. Channels are slots in _channels, addressed by
 * index; Play stamps a slot with a clip and the clock's time, and IsPlaying later compares the
 * clock with that stamp and the clip's length. An index outside _channels is ignored or answered
 * with a neutral value.
 */
#include <spdlog/spdlog.h>

#include <algorithm>

#include "engine/audio/AudioBackend.h"

namespace quenwick::engine {

NullAudioBackend::NullAudioBackend(Clock clock) : _clock(std::move(clock)) {}

std::shared_ptr<AudioClip> NullAudioBackend::LoadClip(const std::string& name, std::span<const uint8_t> bytes) {
  // The clip is given just its name and probed length; the bytes themselves are not passed on.
  auto length = ProbeClipLength(bytes);
  if (!length) {
    spdlog::warn("sound \"{}\" is neither WAV nor Ogg", name);
    return nullptr;
  }
  return std::make_shared<AudioClip>(name, *length);
}

// Reuses the lowest free slot before growing: with 0, 1 and 2 taken, releasing 1 makes the next
// call return 1 and the one after it 3.
int NullAudioBackend::AcquireChannel() {
  for (size_t i = 0; i < _channels.size(); ++i) {
    if (!_channels[i].InUse) {
      _channels[i] = Channel{};
      _channels[i].InUse = true;
      return static_cast<int>(i);
    }
  }
  _channels.push_back(Channel{});
  _channels.back().InUse = true;
  return static_cast<int>(_channels.size() - 1);
}

void NullAudioBackend::ReleaseChannel(int channel) {
  if (channel >= 0 && static_cast<size_t>(channel) < _channels.size()) _channels[channel] = Channel{};
}

void NullAudioBackend::Play(int channel, const std::shared_ptr<AudioClip>& clip, bool loop, float volume) {
  if (channel < 0 || static_cast<size_t>(channel) >= _channels.size() || clip == nullptr) return;
  Channel& c = _channels[channel];
  c.Clip = clip;
  c.Loop = loop;
  c.Playing = true;
  c.Started = _clock();
  c.Volume = volume;
}

void NullAudioBackend::Stop(int channel) {
  if (channel >= 0 && static_cast<size_t>(channel) < _channels.size()) _channels[channel].Playing = false;
}

const NullAudioBackend::Channel* NullAudioBackend::Find(int channel) const {
  if (channel < 0 || static_cast<size_t>(channel) >= _channels.size()) return nullptr;
  return &_channels[channel];
}

// Playing stays set when a clip runs out, so the end is worked out here: a clip of length 3
// started at 10 is over once the clock reads 13.
bool NullAudioBackend::IsPlaying(int channel) const {
  const Channel* c = Find(channel);
  if (c == nullptr || !c->Playing || c->Clip == nullptr) return false;
  return c->Loop || _clock() - c->Started < c->Clip->Length();
}

void NullAudioBackend::SetVolume(int channel, float volume) {
  if (channel >= 0 && static_cast<size_t>(channel) < _channels.size()) _channels[channel].Volume = volume;
}

float NullAudioBackend::ChannelVolume(int channel) const {
  const Channel* c = Find(channel);
  return c == nullptr ? 0.0f : c->Volume;
}

std::shared_ptr<AudioClip> NullAudioBackend::ChannelClip(int channel) const {
  const Channel* c = Find(channel);
  return c == nullptr ? nullptr : c->Clip;
}

}  // namespace quenwick::engine
