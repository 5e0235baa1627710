#pragma once

#include <SDL.h>
#include <vorbis/vorbisfile.h>

#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

namespace quenwick::engine {

// Decodes an Ogg Vorbis file a little at a time into the mixer's sample
// format, so a long track costs its compressed bytes rather than minutes of
// samples. Filled from the audio thread only, once started.
class OggStream {
 public:
  // Null when the bytes are no Vorbis stream or cannot be converted.
  static std::unique_ptr<OggStream> Open(std::shared_ptr<const std::vector<std::uint8_t>> bytes, bool loop, int rate,
                                         SDL_AudioFormat format, int channels);
  ~OggStream();
  OggStream(const OggStream&) = delete;
  OggStream& operator=(const OggStream&) = delete;

  // Writes exactly len bytes: the next samples, silence once the stream ended.
  void Fill(std::uint8_t* out, int len);
  // The last sample has been written (never, while looping).
  bool Ended() const { return _ended.load(); }

 private:
  OggStream() = default;
  std::shared_ptr<const std::vector<std::uint8_t>> _bytes;
  std::size_t _at = 0;
  OggVorbis_File _file{};
  bool _open = false;
  SDL_AudioStream* _convert = nullptr;
  bool _loop = false;
  bool _drained = false;
  bool _emptySinceStart = false;
  std::atomic<bool> _ended = false;

  friend std::size_t ReadMemory(void*, std::size_t, std::size_t, void*);
  friend int SeekMemory(void*, ogg_int64_t, int);
  friend long TellMemory(void*);
};

}  // namespace quenwick::engine
