#include <SDL.h>
#include <SDL_mixer.h>
#include <spdlog/spdlog.h>

#include <cmath>

#include "engine/audio/AudioBackend.h"

namespace quenwick::engine {

namespace {

constexpr int SAMPLE_RATE = 44100;
constexpr int CHUNK_SIZE = 1024;

int MixerVolume(float volume) { return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)); }

}  // namespace

std::unique_ptr<MixerAudioBackend> MixerAudioBackend::Create() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    spdlog::warn("no audio: {}", SDL_GetError());
    return nullptr;
  }
  if ((Mix_Init(MIX_INIT_OGG) & MIX_INIT_OGG) == 0) spdlog::warn("Ogg sounds unavailable: {}", Mix_GetError());
  if (Mix_OpenAudio(SAMPLE_RATE, MIX_DEFAULT_FORMAT, 2, CHUNK_SIZE) != 0) {
    spdlog::warn("no audio device: {}", Mix_GetError());
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  // Channels are handed to sources one by one; none are mixed unasked.
  Mix_AllocateChannels(0);
  return std::unique_ptr<MixerAudioBackend>(new MixerAudioBackend());
}

MixerAudioBackend::~MixerAudioBackend() {
  Mix_HaltChannel(-1);
  _playing.clear();
  Mix_CloseAudio();
  Mix_Quit();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::shared_ptr<AudioClip> MixerAudioBackend::LoadClip(const std::string& name, std::span<const uint8_t> bytes) {
  auto length = ProbeClipLength(bytes);
  SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  Mix_Chunk* chunk = rw == nullptr ? nullptr : Mix_LoadWAV_RW(rw, 1);
  if (chunk == nullptr) {
    spdlog::warn("sound \"{}\" could not be read: {}", name, Mix_GetError());
    return nullptr;
  }
  if (!length) {
    // The decoded buffer still tells how long it plays.
    int frequency = 0;
    Uint16 format = 0;
    int channels = 0;
    Mix_QuerySpec(&frequency, &format, &channels);
    int bytesPerFrame = SDL_AUDIO_BITSIZE(format) / 8 * channels;
    length = bytesPerFrame > 0 && frequency > 0 ? static_cast<double>(chunk->alen) / bytesPerFrame / frequency : 0.0;
  }
  return std::make_shared<AudioClip>(name, *length, chunk,
                                     [](void* data) { Mix_FreeChunk(static_cast<Mix_Chunk*>(data)); });
}

int MixerAudioBackend::AcquireChannel() {
  for (size_t i = 0; i < _inUse.size(); ++i) {
    if (!_inUse[i]) {
      _inUse[i] = true;
      return static_cast<int>(i);
    }
  }
  _inUse.push_back(true);
  _playing.emplace_back();
  Mix_AllocateChannels(static_cast<int>(_inUse.size()));
  return static_cast<int>(_inUse.size() - 1);
}

void MixerAudioBackend::ReleaseChannel(int channel) {
  if (channel < 0 || static_cast<size_t>(channel) >= _inUse.size()) return;
  Mix_HaltChannel(channel);
  _inUse[channel] = false;
  _playing[channel].reset();
}

void MixerAudioBackend::Play(int channel, const std::shared_ptr<AudioClip>& clip, bool loop, float volume) {
  if (channel < 0 || static_cast<size_t>(channel) >= _inUse.size() || clip == nullptr) return;
  auto* chunk = static_cast<Mix_Chunk*>(clip->BackendData());
  if (chunk == nullptr) return;
  Mix_Volume(channel, MixerVolume(volume));
  if (Mix_PlayChannel(channel, chunk, loop ? -1 : 0) < 0) {
    spdlog::warn("sound \"{}\" did not start: {}", clip->Name(), Mix_GetError());
    return;
  }
  _playing[channel] = clip;
}

void MixerAudioBackend::Stop(int channel) {
  if (channel >= 0 && static_cast<size_t>(channel) < _inUse.size()) Mix_HaltChannel(channel);
}

bool MixerAudioBackend::IsPlaying(int channel) const {
  return channel >= 0 && static_cast<size_t>(channel) < _inUse.size() && Mix_Playing(channel) != 0;
}

void MixerAudioBackend::SetVolume(int channel, float volume) {
  if (channel >= 0 && static_cast<size_t>(channel) < _inUse.size()) Mix_Volume(channel, MixerVolume(volume));
}

std::unique_ptr<AudioBackend> OpenAudio(NullAudioBackend::Clock fallbackClock) {
  if (auto mixer = MixerAudioBackend::Create()) return mixer;
  spdlog::warn("sound is off: no audio device");
  return std::make_unique<NullAudioBackend>(std::move(fallbackClock));
}

}  // namespace quenwick::engine
