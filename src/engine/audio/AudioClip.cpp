/*
 * Works out how long a sound lasts from its container's headers, and frees backend data when a
 * clip dies. ProbeClipLength looks at the leading tag and passes the bytes to the WAV or the Ogg
 * reader. Either gives nullopt when it lacks a rate or a length, leaving the caller to find the
 * length another way.
 */
#include "engine/audio/AudioClip.h"

#include <cstring>
#include <string_view>

namespace quenwick::engine {

namespace {

// Assembles little-endian bytes whatever the host's byte order or the pointer's alignment: 44 AC
// 00 00 gives 44100. The caller must have checked that four bytes are there.
uint32_t ReadU32(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 | static_cast<uint32_t>(p[2]) << 16 |
         static_cast<uint32_t>(p[3]) << 24;
}

uint16_t ReadU16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }

bool Starts(std::span<const uint8_t> bytes, size_t at, std::string_view tag) {
  return at + tag.size() <= bytes.size() && std::memcmp(bytes.data() + at, tag.data(), tag.size()) == 0;
}

std::optional<double> WavLength(std::span<const uint8_t> bytes) {
  uint32_t byteRate = 0;
  std::optional<uint32_t> dataSize;
  // Chunks begin after the 12 bytes of RIFF tag, size and WAVE tag. The walk ends at the data
  // chunk, so a format chunk must come before it to count.
  size_t at = 12;
  while (at + 8 <= bytes.size()) {
    uint32_t size = ReadU32(bytes.data() + at + 4);
    if (Starts(bytes, at, "fmt ") && size >= 16 && at + 8 + 16 <= bytes.size()) {
      byteRate = ReadU32(bytes.data() + at + 8 + 8);
    } else if (Starts(bytes, at, "data")) {
      // A stream cut short plays what it holds.
      dataSize = static_cast<uint32_t>(std::min<size_t>(size, bytes.size() - (at + 8)));
      break;
    }
    // Chunks are padded to an even size: one of 5 bytes advances by 8 + 5 + 1 = 14.
    at += 8 + static_cast<size_t>(size) + (size & 1);
  }
  if (byteRate == 0 || !dataSize) return std::nullopt;
  // For example, 352800 bytes at 176400 bytes per second last 2 seconds.
  return static_cast<double>(*dataSize) / byteRate;
}

// The first page holds the codec's identification header; the last page's
// granule position counts the samples of the whole stream.
std::optional<double> OggLength(std::span<const uint8_t> bytes) {
  constexpr size_t PAGE_HEADER = 27;
  if (bytes.size() < PAGE_HEADER) return std::nullopt;
  // Byte 26 counts the entries of the segment table, one byte each, that sits between the fixed
  // header and the page body.
  size_t segments = bytes[26];
  size_t body = PAGE_HEADER + segments;
  if (body > bytes.size()) return std::nullopt;
  double rate = 0.0;
  uint64_t preSkip = 0;
  if (Starts(bytes, body, "\x01vorbis") && body + 16 <= bytes.size()) {
    rate = ReadU32(bytes.data() + body + 12);
  } else if (Starts(bytes, body, "OpusHead") && body + 12 <= bytes.size()) {
    rate = 48000.0;  // Opus granules always count at 48 kHz
    preSkip = ReadU16(bytes.data() + body + 10);
  }
  if (rate <= 0.0) return std::nullopt;
  // Searches backwards from the last offset where a full page header fits, so the last usable page
  // is found first.
  for (size_t at = bytes.size() - PAGE_HEADER + 1; at-- > 0;) {
    if (!Starts(bytes, at, "OggS")) continue;
    uint64_t granule = 0;
    for (int i = 7; i >= 0; --i) granule = granule << 8 | bytes[at + 6 + static_cast<size_t>(i)];
    if (granule == ~uint64_t{0}) continue;  // a page on which no packet ends
    // An Opus granule of 480312 with a pre-skip of 312 gives 10 seconds. A granule below the
    // pre-skip gives 0 instead of wrapping around.
    return static_cast<double>(granule > preSkip ? granule - preSkip : 0) / rate;
  }
  return std::nullopt;
}

}  // namespace

AudioClip::AudioClip(std::string name, double length, void* backendData, Release release)
    : _name(std::move(name)), _length(length), _backendData(backendData), _release(std::move(release)) {}

// A clip without backend data or without a release function has nothing to free.
AudioClip::~AudioClip() {
  if (_release && _backendData != nullptr) _release(_backendData);
}

std::optional<double> ProbeClipLength(std::span<const uint8_t> bytes) {
  if (Starts(bytes, 0, "RIFF") && Starts(bytes, 8, "WAVE")) return WavLength(bytes);
  if (Starts(bytes, 0, "OggS")) return OggLength(bytes);
  return std::nullopt;
}

}  // namespace quenwick::engine
