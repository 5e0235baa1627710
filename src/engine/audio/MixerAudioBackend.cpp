/*
 * Plays clips through SDL_mixer, one mixer channel per acquired slot. LoadClip either decodes a
 * sound whole or, for a long Vorbis track, keeps the file's bytes; Play then starts the chunk or
 * opens an OggStream that fills a silent carrier. The vectors _inUse, _playing and _streams share
 * the channel number as index and grow together. Halting a channel deletes its stream through the
 * effect's done callback, so the stored pointer must be dropped whenever that happens.
 */
#include <SDL.h>
#include <SDL_mixer.h>
#include <spdlog/spdlog.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/OggStream.h"

namespace quenwick::engine {

namespace {

constexpr int SAMPLE_RATE = 44100;
// Sample frames per mixer pass: 46 ms, still at once for a click, and half
// the wake-ups of the audio thread of a shorter pass while music plays on.
constexpr int CHUNK_SIZE = 2048;

// Maps 0 to 1 onto the mixer's integer range, whose maximum is 128: 0.5 becomes 64.
int MixerVolume(float volume) { return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)); }

// What a clip of this backend holds: decoded samples, or for a long Vorbis
// track its file, decoded as it plays.
struct MixerClip {
  Mix_Chunk* Chunk = nullptr;
  // Set only for streamed clips, and Play chooses its path by it; Chunk is then null.
  std::shared_ptr<const std::vector<uint8_t>> Ogg;
};

// Looks for the Vorbis identification tag at the start of the first page's body. Ogg files with
// another codec, such as Opus, fail this and are decoded whole.
bool IsVorbis(std::span<const uint8_t> bytes) {
  constexpr size_t PAGE_HEADER = 27;
  if (bytes.size() < PAGE_HEADER + 7 || std::memcmp(bytes.data(), "OggS", 4) != 0) return false;
  const size_t body = PAGE_HEADER + bytes[26];
  return body + 7 <= bytes.size() && std::memcmp(bytes.data() + body, "\x01vorbis", 7) == 0;
}

// A streaming channel plays this silence in a loop, and its effect writes the
// track's samples over it: the mixer's volume, halting and channel bookkeeping
// then work as for any other sound.
Mix_Chunk* Carrier() {
  // Both are static because Mix_QuickLoad_RAW does not copy the samples: the buffer has to last as
  // long as the chunk. All streaming channels share them.
  static std::vector<Uint8> silence(4096, 0);
  static Mix_Chunk* chunk = Mix_QuickLoad_RAW(silence.data(), static_cast<Uint32>(silence.size()));
  return chunk;
}

// Called by the mixer as it mixes, on the audio thread, with the carrier's samples to overwrite.
void FillFromStream(int, void* samples, int length, void* stream) {
  static_cast<OggStream*>(stream)->Fill(static_cast<Uint8*>(samples), length);
}

// The mixer calls this when it drops the effect, which makes it the place where a registered
// stream is freed.
void StreamDone(int, void* stream) { delete static_cast<OggStream*>(stream); }

}  // namespace

std::unique_ptr<MixerAudioBackend> MixerAudioBackend::Create() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    spdlog::warn("no audio: {}", SDL_GetError());
    return nullptr;
  }
  // A missing Ogg decoder is only a warning, since WAV clips can still play.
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
  // Halting comes first: it ends the streams and stops the mixer reading the chunks before the
  // clips are let go. The clips go while the mixer is still open.
  Mix_HaltChannel(-1);
  _playing.clear();
  Mix_CloseAudio();
  Mix_Quit();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::shared_ptr<AudioClip> MixerAudioBackend::LoadClip(const std::string& name, std::span<const uint8_t> bytes) {
  auto length = ProbeClipLength(bytes);
  auto release = [](void* data) {
    auto* clip = static_cast<MixerClip*>(data);
    if (clip->Chunk != nullptr) Mix_FreeChunk(clip->Chunk);
    delete clip;
  };
  // The length must be known and above the limit: with the default of 10, a 12-second Vorbis track
  // is streamed and one of exactly 10 seconds is decoded.
  if (length && *length > StreamLongerThan && IsVorbis(bytes)) {
    // The bytes are copied because the span belongs to the caller, while a streamed clip needs its
    // file for as long as it lives.
    auto* clip = new MixerClip{nullptr, std::make_shared<const std::vector<uint8_t>>(bytes.begin(), bytes.end())};
    return std::make_shared<AudioClip>(name, *length, clip, release);
  }
  SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  // The 1 has the mixer close the reader, also on failure. The samples are converted to the output
  // format here, so the caller's bytes are not needed afterwards.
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
    // With 16-bit stereo output a frame is 16 / 8 * 2 = 4 bytes, so a buffer of 352800 bytes at
    // 44100 Hz lasts 2 seconds.
    int bytesPerFrame = SDL_AUDIO_BITSIZE(format) / 8 * channels;
    length = bytesPerFrame > 0 && frequency > 0 ? static_cast<double>(chunk->alen) / bytesPerFrame / frequency : 0.0;
  }
  return std::make_shared<AudioClip>(name, *length, new MixerClip{chunk, nullptr}, release);
}

int MixerAudioBackend::AcquireChannel() {
  // The lowest free slot is reused before the mixer is asked for another channel; the arrays never
  // shrink, so numbers already handed out stay valid.
  for (size_t i = 0; i < _inUse.size(); ++i) {
    if (!_inUse[i]) {
      _inUse[i] = true;
      return static_cast<int>(i);
    }
  }
  _inUse.push_back(true);
  _playing.emplace_back();
  _streams.push_back(nullptr);
  Mix_AllocateChannels(static_cast<int>(_inUse.size()));
  return static_cast<int>(_inUse.size() - 1);
}

void MixerAudioBackend::ReleaseChannel(int channel) {
  if (channel < 0 || static_cast<size_t>(channel) >= _inUse.size()) return;
  // The halt must precede the reset, which may free the clip the mixer was reading.
  Mix_HaltChannel(channel);
  _inUse[channel] = false;
  _playing[channel].reset();
  _streams[channel] = nullptr;
}

void MixerAudioBackend::Play(int channel, const std::shared_ptr<AudioClip>& clip, bool loop, float volume) {
  if (channel < 0 || static_cast<size_t>(channel) >= _inUse.size() || clip == nullptr) return;
  const auto* data = static_cast<const MixerClip*>(clip->BackendData());
  if (data == nullptr) return;
  // Set on each play because a channel keeps its volume, including one left by an earlier owner.
  Mix_Volume(channel, MixerVolume(volume));
  if (data->Ogg) {
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    Mix_QuerySpec(&frequency, &format, &channels);
    std::unique_ptr<OggStream> stream = OggStream::Open(data->Ogg, loop, frequency, format, channels);
    if (stream == nullptr) {
      spdlog::warn("sound \"{}\" could not be read", clip->Name());
      return;
    }
    // The carrier starts before the effect is registered, since starting a sound on a busy channel
    // ends the old one and removes its effects. The -1 loops it without end; the stream decides
    // when the track is over.
    if (Mix_PlayChannel(channel, Carrier(), -1) < 0) {
      spdlog::warn("sound \"{}\" did not start: {}", clip->Name(), Mix_GetError());
      return;
    }
    // The raw pointer is kept because release() gives up ownership. Once registration succeeds the
    // effect owns the stream; if it fails, the stream is deleted here.
    OggStream* playing = stream.get();
    if (Mix_RegisterEffect(channel, FillFromStream, StreamDone, stream.release()) == 0) {
      delete playing;
      Mix_HaltChannel(channel);
      spdlog::warn("sound \"{}\" did not start: {}", clip->Name(), Mix_GetError());
      return;
    }
    _streams[channel] = playing;
    _playing[channel] = clip;
    return;
  }
  // Dropped before the new sound starts, as starting it ends any stream on this channel and frees
  // it.
  _streams[channel] = nullptr;
  if (Mix_PlayChannel(channel, data->Chunk, loop ? -1 : 0) < 0) {
    spdlog::warn("sound \"{}\" did not start: {}", clip->Name(), Mix_GetError());
    return;
  }
  // Replaced only after the mixer has moved to the new chunk, so the old clip is not freed while
  // it is being mixed.
  _playing[channel] = clip;
}

void MixerAudioBackend::Stop(int channel) {
  if (channel < 0 || static_cast<size_t>(channel) >= _inUse.size()) return;
  Mix_HaltChannel(channel);
  // The halt has just deleted any stream here, and IsPlaying must not touch it. The clip itself
  // stays held until the next Play or the channel's release.
  _streams[channel] = nullptr;
}

bool MixerAudioBackend::IsPlaying(int channel) const {
  // For a streamed track the mixer reports the endless carrier as playing, so the stream is asked
  // as well. Its end is therefore noticed only when this is called.
  if (channel < 0 || static_cast<size_t>(channel) >= _inUse.size() || Mix_Playing(channel) == 0) return false;
  // A stream that ran out halts its carrier here, on the game's thread.
  if (OggStream* stream = _streams[channel]; stream != nullptr && stream->Ended()) {
    Mix_HaltChannel(channel);
    _streams[channel] = nullptr;
    return false;
  }
  return true;
}

void MixerAudioBackend::SetVolume(int channel, float volume) {
  if (channel >= 0 && static_cast<size_t>(channel) < _inUse.size()) Mix_Volume(channel, MixerVolume(volume));
}

std::unique_ptr<AudioBackend> OpenAudio(NullAudioBackend::Clock fallbackClock) {
  // The clock is used only by the fallback; the mixer keeps its own time.
  if (auto mixer = MixerAudioBackend::Create()) return mixer;
  spdlog::warn("sound is off: no audio device");
  return std::make_unique<NullAudioBackend>(std::move(fallbackClock));
}

}  // namespace quenwick::engine
