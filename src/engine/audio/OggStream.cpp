/*
 * Plays an Ogg Vorbis file held in memory, decoding on demand. Open gives vorbisfile callbacks
 * that treat _bytes and _at as a file, then adds an SDL converter unless the samples already match
 * the requested format. Fill empties the converter first and decodes more when it runs dry,
 * rewinding for a loop and padding with silence at the end. _drained means the decoder has nothing
 * more to give, _ended that the converter is empty as well.
 */
#include "engine/audio/OggStream.h"

#include <algorithm>
#include <cstring>

namespace quenwick::engine {

// Follows fread in taking whole items and returning their number: with 10 bytes left, size 4 and
// count 5, it copies 8 bytes and returns 2.
std::size_t ReadMemory(void* into, std::size_t size, std::size_t count, void* source) {
  auto& stream = *static_cast<OggStream*>(source);
  const std::size_t left = stream._bytes->size() - stream._at;
  const std::size_t take = size == 0 ? 0 : std::min(left / size, count) * size;
  std::memcpy(into, stream._bytes->data() + stream._at, take);
  stream._at += take;
  return size == 0 ? 0 : take / size;
}

// Landing exactly on the end is allowed; a target outside the bytes leaves _at untouched.
int SeekMemory(void* source, ogg_int64_t offset, int whence) {
  auto& stream = *static_cast<OggStream*>(source);
  const auto size = static_cast<ogg_int64_t>(stream._bytes->size());
  ogg_int64_t to = offset;
  if (whence == SEEK_CUR) to += static_cast<ogg_int64_t>(stream._at);
  if (whence == SEEK_END) to += size;
  if (to < 0 || to > size) return -1;
  stream._at = static_cast<std::size_t>(to);
  return 0;
}

long TellMemory(void* source) { return static_cast<long>(static_cast<OggStream*>(source)->_at); }

std::unique_ptr<OggStream> OggStream::Open(std::shared_ptr<const std::vector<std::uint8_t>> bytes, bool loop, int rate,
                                           SDL_AudioFormat format, int channels) {
  if (!bytes) return nullptr;
  std::unique_ptr<OggStream> stream(new OggStream());
  stream->_bytes = std::move(bytes);
  stream->_loop = loop;
  // vorbisfile keeps the stream's address as its data source, so the object must not move. The
  // null close callback leaves the bytes to the shared pointer.
  const ov_callbacks callbacks{ReadMemory, SeekMemory, nullptr, TellMemory};
  if (ov_open_callbacks(stream.get(), &stream->_file, nullptr, 0, callbacks) != 0) return nullptr;
  // Set only after a successful open, so the destructor does not clear a file that never opened.
  stream->_open = true;
  const vorbis_info* info = ov_info(&stream->_file, -1);
  if (info == nullptr || info->channels < 1 || info->rate < 1) return nullptr;
  // Samples already in the mixer's format are decoded straight into its buffer.
  if (info->rate == rate && info->channels == channels && format == AUDIO_S16SYS) return stream;
  stream->_convert = SDL_NewAudioStream(AUDIO_S16SYS, static_cast<Uint8>(info->channels), static_cast<int>(info->rate),
                                        format, static_cast<Uint8>(channels), rate);
  if (stream->_convert == nullptr) return nullptr;
  return stream;
}

OggStream::~OggStream() {
  if (_convert != nullptr) SDL_FreeAudioStream(_convert);
  if (_open) ov_clear(&_file);
}

void OggStream::Fill(std::uint8_t* out, int len) {
  int written = 0;
  char decoded[8192];
  while (written < len) {
    if (_convert != nullptr) {
      const int got = SDL_AudioStreamGet(_convert, out + written, len - written);
      if (got > 0) {
        written += got;
        continue;
      }
    }
    if (_drained) break;
    int section = 0;
    // The mixer asks for whole sample frames, so what is left always holds one.
    char* into = _convert != nullptr ? decoded : reinterpret_cast<char*>(out + written);
    const int room = _convert != nullptr ? static_cast<int>(sizeof decoded) : len - written;
    // Signed two-byte samples in the machine's byte order are what AUDIO_S16SYS stands for.
    const long read = ov_read(&_file, into, room, SDL_BYTEORDER == SDL_BIG_ENDIAN ? 1 : 0, 2, 1, &section);
    if (read > 0) {
      if (_convert != nullptr) {
        SDL_AudioStreamPut(_convert, decoded, static_cast<int>(read));
      } else {
        written += static_cast<int>(read);
      }
      _emptySinceStart = false;
    } else if (read == OV_HOLE) {
      continue;  // a gap in the data: the samples after it still play
    } else if (_loop && read == 0 && !_emptySinceStart && ov_pcm_seek(&_file, 0) == 0) {
      // A stream without a sample would come round for ever.
      _emptySinceStart = true;
      continue;
    } else {
      // Flushing releases samples the converter holds back; the next pass hands them out before
      // _drained stops the loop.
      if (_convert != nullptr) SDL_AudioStreamFlush(_convert);
      _drained = true;
    }
  }
  if (written < len) {
    std::memset(out + written, 0, static_cast<std::size_t>(len - written));
    // Reached only when the buffer came up short, so a track that ends exactly with the buffer
    // reports its end after the following call.
    if (_drained && (_convert == nullptr || SDL_AudioStreamAvailable(_convert) == 0)) _ended = true;
  }
}

}  // namespace quenwick::engine
