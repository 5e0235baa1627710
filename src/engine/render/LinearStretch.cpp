/*
 * Stretches part of a picture to a given size with linear filtering, in whole-number arithmetic,
 * and can produce just a window of the result. Write first has AxisFor work out, once for the
 * columns and once for the rows, which two source pixels each output pixel mixes and how. Row then
 * blends one output line from two source lines, and TintPixels colours it if needed. The lines
 * don't depend on each other, so InBands may share them out among threads. Make runs Write over
 * the whole output into a new surface.
 */
#include "engine/render/LinearStretch.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/render/Bands.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace quenwick::engine {

namespace {

// SDL's stretch works in 16.16 fixed point and weighs neighbours in 1/128ths.
constexpr int FRACTION_BITS = 7;
// Seven bits keep a blended channel within a signed 16-bit lane: 255 * 128 = 32640, below 32767.
constexpr std::uint32_t WHOLE = 1u << FRACTION_BITS;

// Where each output pixel along one axis reads the source: its two
// neighbours (in picture coordinates, mirrored as asked) and the weight of
// the second, 0..128.
struct Axis {
  std::vector<int> First, Second;
  std::vector<std::uint32_t> Weight;
};

// As SDL places its samples: the first output pixel's centre in source
// coordinates, a fixed step, and the pixels before the first source centre
// or past the last pair held at the edge.
Axis AxisFor(int source, int output, int from, int count, int partStart, bool mirrored) {
  // Source pixels per output pixel in 16.16. Stretching 2 pixels to 4 gives a step of 32768, or
  // half a pixel, and a start of -16384.
  const int step = static_cast<int>((static_cast<std::uint32_t>(source) << 16) / static_cast<std::uint32_t>(output));
  const std::int64_t centre = (static_cast<std::int64_t>(step) * 0x8000 + 0x8000) >> 16;
  const std::int64_t start = centre - 0x8000;
  int before = 0, after = 0;
  // Counted over the whole output, not just the window, so a window gets the same pixels as the
  // full picture would.
  for (int i = 0; i < output; ++i) {
    const std::int64_t at = start + static_cast<std::int64_t>(i) * step;
    if (at < 0) {
      ++before;
    } else if (static_cast<int>(static_cast<std::uint32_t>(at) >> 16) > source - 2) {
      ++after;
    }
  }
  // Mirroring changes only where a pixel is read. Both neighbours go through here, so the weight
  // still belongs to the second one, which then lies before the first.
  const auto place = [&](int index) { return mirrored ? partStart + source - 1 - index : partStart + index; };
  Axis axis;
  axis.First.resize(static_cast<std::size_t>(count));
  axis.Second.resize(static_cast<std::size_t>(count));
  axis.Weight.resize(static_cast<std::size_t>(count));
  for (int k = 0; k < count; ++k) {
    const int i = from + k;
    int low = 0;
    std::uint32_t weight = 0;
    if (i < before) {
      low = 0;
    } else if (i >= output - after) {
      // Full weight on the second of the last pair gives the edge pixel itself without reading
      // past the part.
      low = source - 2;
      weight = WHOLE;
    } else {
      const auto at = static_cast<std::uint32_t>(start + static_cast<std::int64_t>(i) * step);
      low = static_cast<int>(at >> 16);
      // The top seven bits of the fraction. For 2 pixels stretched to 4, the weights come out as
      // 0, 32, 96 and 128.
      weight = (at >> (16 - FRACTION_BITS)) & (WHOLE - 1);
    }
    axis.First[static_cast<std::size_t>(k)] = place(low);
    axis.Second[static_cast<std::size_t>(k)] = place(low + 1);
    axis.Weight[static_cast<std::size_t>(k)] = weight;
  }
  return axis;
}

// One output row: each channel blended down between the two rows, then
// across between the two columns, kept at full precision between the two
// steps; the result truncated. The channels are then put in ARGB8888 order
// (from RGBA32 bytes when `swap`).
void Row(const Uint8* top, const Uint8* bottom, std::uint32_t down, const Axis& across, Uint32* out, bool swap) {
  const std::size_t count = across.Weight.size();
  std::size_t k = 0;
#if defined(__SSE2__)
  const __m128i zero = _mm_setzero_si128();
  const __m128i up = _mm_set1_epi16(static_cast<short>(WHOLE - down));
  const __m128i low = _mm_set1_epi16(static_cast<short>(down));
  const auto pixel = [](const Uint8* row, int x) {
    Uint32 value;
    // Copied as bytes, since the row is a byte pointer and reading it as a Uint32 would break the
    // aliasing rules.
    std::copy_n(row + static_cast<std::ptrdiff_t>(x) * 4, 4, reinterpret_cast<Uint8*>(&value));
    return _mm_cvtsi32_si128(static_cast<int>(value));
  };
  for (; k < count; ++k) {
    const int a = across.First[k], b = across.Second[k];
    const __m128i upper = _mm_unpacklo_epi8(_mm_unpacklo_epi32(pixel(top, a), pixel(top, b)), zero);
    const __m128i lower = _mm_unpacklo_epi8(_mm_unpacklo_epi32(pixel(bottom, a), pixel(bottom, b)), zero);
    // Eight 16-bit lanes: the first column's four channels, then the second's.
    const __m128i blended = _mm_add_epi16(_mm_mullo_epi16(upper, up), _mm_mullo_epi16(lower, low));
    // Puts each channel of the first column next to the same channel of the second, the layout the
    // multiply-and-add below needs.
    const __m128i pairs = _mm_unpacklo_epi16(blended, _mm_srli_si128(blended, 8));
    const std::uint32_t w = across.Weight[k];
    // The low half weighs the first column and the high half the second, matching the order in
    // pairs.
    const __m128i weights = _mm_set1_epi32(static_cast<int>((WHOLE - w) | w << 16));
    // Both blends scaled by 128, so 14 bits are dropped at once. Dropping 7 after each blend would
    // round down twice.
    const __m128i sums = _mm_srli_epi32(_mm_madd_epi16(pairs, weights), 2 * FRACTION_BITS);
    const __m128i bytes = _mm_packus_epi16(_mm_packs_epi32(sums, sums), zero);
    auto value = static_cast<Uint32>(_mm_cvtsi128_si32(bytes));
    // Exchanges red and blue and leaves alpha and green: 0xFF332211 becomes 0xFF112233.
    if (swap) value = (value & 0xFF00FF00u) | (value & 0xFFu) << 16 | (value >> 16 & 0xFFu);
    out[k] = value;
  }
#endif
  // Goes on from wherever k stands: nothing is left after the SSE2 loop, and without SSE2 this
  // does the whole row. The sums are the same: 0 and 255 mixed at weight 32 give 32640 * 32 >> 14
  // = 63.
  for (; k < count; ++k) {
    const int a = across.First[k] * 4, b = across.Second[k] * 4;
    const std::uint32_t w = across.Weight[k];
    Uint8 channel[4];
    for (int c = 0; c < 4; ++c) {
      const std::uint32_t first = top[a + c] * (WHOLE - down) + bottom[a + c] * down;
      const std::uint32_t second = top[b + c] * (WHOLE - down) + bottom[b + c] * down;
      channel[c] = static_cast<Uint8>((first * (WHOLE - w) + second * w) >> (2 * FRACTION_BITS));
    }
    Uint32 value;
    std::copy_n(channel, 4, reinterpret_cast<Uint8*>(&value));
    if (swap) value = (value & 0xFF00FF00u) | (value & 0xFFu) << 16 | (value >> 16 & 0xFFu);
    out[k] = value;
  }
}

}  // namespace

// Part must be at least 2 by 2 because AxisFor always takes a pair of neighbours, and must lie
// within the picture because Row checks no bounds. The 0xFFFF limit lets a size be shifted up 16
// bits in an unsigned 32-bit value.
bool LinearStretch::Valid() const {
  return Picture != nullptr && Picture->format->BytesPerPixel == 4 &&
         (Picture->format->format == SDL_PIXELFORMAT_RGBA32 || Picture->format->format == SDL_PIXELFORMAT_ARGB8888) &&
         Part.x >= 0 && Part.y >= 0 && Part.w >= 2 && Part.h >= 2 && Part.x + Part.w <= Picture->w &&
         Part.y + Part.h <= Picture->h && Width > 0 && Height > 0 && Width <= 0xFFFF && Height <= 0xFFFF &&
         Part.w <= 0xFFFF && Part.h <= 0xFFFF;
}

// The window is in pixels of the stretched output and must lie within Width by Height. out points
// at the window's first pixel, not the output's, and pitch is in bytes. An invalid stretch or an
// empty window leaves out untouched.
void LinearStretch::Write(const SDL_Rect& window, Uint32* out, int pitch, bool side) const {
  if (!Valid() || window.w <= 0 || window.h <= 0) return;
  const Axis across = AxisFor(Part.w, Width, window.x, window.w, Part.x, (Flip & SDL_FLIP_HORIZONTAL) != 0);
  const Axis down = AxisFor(Part.h, Height, window.y, window.h, Part.y, (Flip & SDL_FLIP_VERTICAL) != 0);
  const bool swap = Picture->format->format == SDL_PIXELFORMAT_RGBA32;
  const bool tinted = Tint.r != 255 || Tint.g != 255 || Tint.b != 255 || Tint.a != 255;
  const auto* pixels = static_cast<const Uint8*>(Picture->pixels);
  // The bands share the two axes and the picture read-only, and each writes only its own rows, so
  // no locking is needed.
  InBands(window.h, side, [&](int fromRow, int toRow) {
    for (int k = fromRow; k < toRow; ++k) {
      const auto at = static_cast<std::size_t>(k);
      const Uint8* top = pixels + static_cast<std::ptrdiff_t>(down.First[at]) * Picture->pitch;
      const Uint8* bottom = pixels + static_cast<std::ptrdiff_t>(down.Second[at]) * Picture->pitch;
      auto* row = reinterpret_cast<Uint32*>(reinterpret_cast<Uint8*>(out) + static_cast<std::ptrdiff_t>(k) * pitch);
      Row(top, bottom, down.Weight[at], across, row, swap);
      // Tinting has to follow Row, as it expects the channels in ARGB8888 order.
      if (tinted) TintPixels(row, window.w, Tint);
    }
  });
}

void TintPixels(Uint32* pixels, int count, SDL_Color tint) {
  if (tint.r == 255 && tint.g == 255 && tint.b == 255 && tint.a == 255) return;
  for (int x = 0; x < count; ++x) {
    const Uint32 p = pixels[x];
    // Each channel is scaled by tint / 255 and rounded down: 200 under a tint of 128 gives 100. A
    // tint of 255 leaves a channel as it was.
    const Uint32 a = (p >> 24) * tint.a / 255, r = (p >> 16 & 0xFFu) * tint.r / 255;
    const Uint32 g = (p >> 8 & 0xFFu) * tint.g / 255, b = (p & 0xFFu) * tint.b / 255;
    pixels[x] = a << 24 | r << 16 | g << 8 | b;
  }
}

// The caller owns the surface and must free it. Null means the stretch is not valid or SDL could
// not create the surface.
SDL_Surface* LinearStretch::Make() const {
  if (!Valid()) return nullptr;
  SDL_Surface* made = SDL_CreateRGBSurfaceWithFormat(0, Width, Height, 32, SDL_PIXELFORMAT_ARGB8888);
  if (made == nullptr) return nullptr;
  Write({0, 0, Width, Height}, static_cast<Uint32*>(made->pixels), made->pitch, false);
  return made;
}

}  // namespace quenwick::engine
