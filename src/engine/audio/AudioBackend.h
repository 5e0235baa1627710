#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace quenwick::engine {

class OggStream;

// Where sources play: the SDL mixer in the game, a clock-driven stand-in in
// tests and headless tools. One channel per source.
class AudioBackend {
 public:
  virtual ~AudioBackend() = default;

  // Null (and logged) when the bytes are no clip this backend can play.
  virtual std::shared_ptr<AudioClip> LoadClip(const std::string& name, std::span<const uint8_t> bytes) = 0;
  virtual int AcquireChannel() = 0;
  virtual void ReleaseChannel(int channel) = 0;
  virtual void Play(int channel, const std::shared_ptr<AudioClip>& clip, bool loop, float volume) = 0;
  virtual void Stop(int channel) = 0;
  virtual bool IsPlaying(int channel) const = 0;
  virtual void SetVolume(int channel, float volume) = 0;
};

// Plays nothing aloud: a clip plays for its length on the injected clock
// (seconds), or forever when looping.
class NullAudioBackend : public AudioBackend {
 public:
  using Clock = std::function<double()>;
  explicit NullAudioBackend(Clock clock);

  std::shared_ptr<AudioClip> LoadClip(const std::string& name, std::span<const uint8_t> bytes) override;
  int AcquireChannel() override;
  void ReleaseChannel(int channel) override;
  void Play(int channel, const std::shared_ptr<AudioClip>& clip, bool loop, float volume) override;
  void Stop(int channel) override;
  bool IsPlaying(int channel) const override;
  void SetVolume(int channel, float volume) override;

  // What a test may want to check: the volume a channel plays at and its clip.
  float ChannelVolume(int channel) const;
  std::shared_ptr<AudioClip> ChannelClip(int channel) const;
  size_t ChannelCount() const { return _channels.size(); }

 private:
  struct Channel {
    bool InUse = false;
    std::shared_ptr<AudioClip> Clip;
    bool Loop = false;
    bool Playing = false;
    double Started = 0.0;
    float Volume = 1.0f;
  };
  const Channel* Find(int channel) const;
  Clock _clock;
  std::vector<Channel> _channels;
};

// The SDL mixer. Create() opens the audio device and answers null (logged)
// when there is none, so the caller can fall back to the null backend.
class MixerAudioBackend : public AudioBackend {
 public:
  static std::unique_ptr<MixerAudioBackend> Create();
  ~MixerAudioBackend() override;

  std::shared_ptr<AudioClip> LoadClip(const std::string& name, std::span<const uint8_t> bytes) override;
  int AcquireChannel() override;
  void ReleaseChannel(int channel) override;
  void Play(int channel, const std::shared_ptr<AudioClip>& clip, bool loop, float volume) override;
  void Stop(int channel) override;
  bool IsPlaying(int channel) const override;
  void SetVolume(int channel, float volume) override;

  int AllocatedChannels() const { return static_cast<int>(_inUse.size()); }

  // Ogg Vorbis clips longer than this (seconds) are decoded as they play
  // rather than whole when loaded: music starts at once and holds no more
  // than its file. Set before the clips are loaded.
  double StreamLongerThan = 10.0;

 private:
  MixerAudioBackend() = default;
  std::vector<bool> _inUse;
  // The stream a channel plays, if any; owned by the channel's effect, which
  // the mixer lets go when the channel halts.
  mutable std::vector<OggStream*> _streams;
  // Clips kept alive while their channel may still be playing them.
  std::vector<std::shared_ptr<AudioClip>> _playing;
};

// The mixer when there is an audio device, else the null backend on the given
// clock, so a machine without sound still plays (silently) and tracks still end.
std::unique_ptr<AudioBackend> OpenAudio(NullAudioBackend::Clock fallbackClock);

}  // namespace quenwick::engine
