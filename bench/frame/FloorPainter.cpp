/*
 * Draws the engine's draw lists directly through SDL. Planner::Next compares a list with the one
 * before and decides which leading commands form a kept bottom, which commands after it form a
 * layer drawn at reduced size, and how the rest on top is handled. Compile turns the commands into
 * Ops in target coordinates, and DrawAll or DrawCaching runs them and presents the result.
 * DrawCaching relies on pixels left by earlier frames, so the frames of one Planner must be drawn
 * in order, with none left out. Presenting advances _frame, the clock by which unused textures are
 * dropped.
 */
#include "FloorPainter.h"

#include <algorithm>
#include <climits>
#include <cmath>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "engine/render/LinearStretch.h"

namespace quenwick::bench {

namespace {

// Below this the off-diagonal terms of a transform count as zero, and the shape is drawn as an
// upright rectangle instead of two triangles.
constexpr float AXIS_EPSILON = 1e-5f;
// As long as the engine keeps what it has not drawn, in frames drawn, and how
// often it looks.
constexpr long FORGET_AFTER_FRAMES = 300;
constexpr long FORGET_COPIES_AFTER_FRAMES = 30;
// A copy has to be idle for more than 30 frames when a sweep comes by, so it can last up to 90
// frames after its last use.
constexpr long SWEEP_EVERY_FRAMES = 60;
// Far below any frame number, so the first request for a copy looks like one after a long gap.
constexpr long NOT_SEEN = LONG_MIN / 2;

// Clamps before scaling, so values outside 0 to 1 cannot wrap; 0.5 gives 127.5, which rounds to
// 128.
Uint8 Byte(float value) { return static_cast<Uint8>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f)); }

SDL_Color ToSdl(engine::Color color) { return {Byte(color.R), Byte(color.G), Byte(color.B), Byte(color.A)}; }

// Turns the pixels round in place and expects four bytes a pixel.
void Mirror(SDL_Surface* surface, int flip) {
  auto row = [surface](int y) {
    return reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface->pixels) + y * surface->pitch);
  };
  if ((flip & SDL_FLIP_HORIZONTAL) != 0) {
    for (int y = 0; y < surface->h; ++y) std::reverse(row(y), row(y) + surface->w);
  }
  if ((flip & SDL_FLIP_VERTICAL) != 0) {
    // Stops at half the height, since going on would swap the rows back; the middle row of an odd
    // height stays where it is.
    for (int y = 0; y < surface->h / 2; ++y) std::swap_ranges(row(y), row(y) + surface->w, row(surface->h - 1 - y));
  }
}

// Grows outward to whole pixels so that nothing partly inside is cut: X 10.3 and W 5.4 reach from
// 10 to 16, a width of 6.
SDL_Rect ClipRect(const engine::RectF& clip) {
  return {static_cast<int>(std::floor(clip.X)), static_cast<int>(std::floor(clip.Y)),
          static_cast<int>(std::ceil(clip.X + clip.W) - std::floor(clip.X)),
          static_cast<int>(std::ceil(clip.Y + clip.H) - std::floor(clip.Y))};
}

// Where each screen pixel samples a layer reduced by a divisor: the lower of
// the two reduced pixels around it and the weight (0..256) of the upper one.
void Samples(int full, int reduced, int divisor, std::vector<int>& index, std::vector<std::uint32_t>& weight) {
  index.resize(static_cast<std::size_t>(full));
  weight.resize(static_cast<std::size_t>(full));
  for (int x = 0; x < full; ++x) {
    // Maps pixel centres, not corners. With divisor 2, x = 1 lands at 0.25 (index 0, weight 64)
    // and x = 2 at 0.75 (index 0, weight 192).
    const float at = (static_cast<float>(x) + 0.5f) / static_cast<float>(divisor) - 0.5f;
    int low = static_cast<int>(std::floor(at));
    float w = at - static_cast<float>(low);
    // Left of the first reduced pixel's centre there is nothing to mix with, so that pixel is used
    // alone.
    if (low < 0) {
      low = 0;
      w = 0.0f;
    }
    // At the far edge the pair moves back to the last two pixels with all the weight on the upper
    // one, so index + 1 stays in range. A single reduced pixel gets index 0 and weight 0.
    if (low >= reduced - 1) {
      low = std::max(reduced - 2, 0);
      w = reduced > 1 ? 1.0f : 0.0f;
    }
    index[static_cast<std::size_t>(x)] = low;
    weight[static_cast<std::size_t>(x)] = static_cast<std::uint32_t>(std::lround(w * 256.0f));
  }
}

// above + below * (255 - alpha) / 255, one channel.
inline std::uint32_t Over(std::uint32_t above, std::uint32_t alpha, std::uint32_t below) {
  // Adding 128 and folding the high byte back in divides by 255 with rounding and no division. For
  // below 200 and alpha 128 the product is 25400, and the result is 100.
  const std::uint32_t v = below * (255u - alpha) + 128u;
  // Rounding in the earlier steps can carry the sum slightly past 255, so it is capped before it
  // becomes a byte.
  return std::min<std::uint32_t>(above + ((v + (v >> 8)) >> 8), 255u);
}

// One screen row: the layer's row between its two reduced rows (weight of
// the lower one wy, 0..256) over the bottom's row, the top's row (if any)
// over that. Four pixels at a time in eight 16-bit lanes where the processor
// has SSE2 (every x86-64 one).
void RowOver(const Uint8* upper, const Uint8* lower, std::uint32_t wy, const Uint8* under, const Uint8* top, Uint8* out,
             std::size_t pixels) {
  std::size_t p = 0;
#if defined(__SSE2__)
  const __m128i zero = _mm_setzero_si128();
  // The two weights add up to 256, so a mixed channel is at most 255 * 256 = 65280 and fits an
  // unsigned 16-bit lane.
  const __m128i wLower = _mm_set1_epi16(static_cast<short>(wy)), wUpper = _mm_set1_epi16(static_cast<short>(256u - wy));
  const __m128i full = _mm_set1_epi16(255), half = _mm_set1_epi16(128);
  const __m128i opaque = _mm_set1_epi32(static_cast<int>(0xFF000000u));
  const auto over = [&](__m128i above, __m128i below) {
    // Copies each pixel's fourth lane, its alpha, over all four of its lanes. Two pixels sit in
    // one register, hence one shuffle for each half.
    __m128i alpha = _mm_shufflehi_epi16(_mm_shufflelo_epi16(above, _MM_SHUFFLE(3, 3, 3, 3)), _MM_SHUFFLE(3, 3, 3, 3));
    // The largest value is 255 * 255 + 128 = 65153, and adding its own high byte still stays below
    // 65536, so no lane overflows.
    const __m128i v = _mm_add_epi16(_mm_mullo_epi16(below, _mm_sub_epi16(full, alpha)), half);
    return _mm_add_epi16(above, _mm_srli_epi16(_mm_add_epi16(v, _mm_srli_epi16(v, 8)), 8));
  };
  const auto mix = [&](__m128i up, __m128i down) {
    return _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(up, wUpper), _mm_mullo_epi16(down, wLower)), 8);
  };
  // Goes on only while four whole pixels are left, so nothing past the row is read or written. The
  // loads are the unaligned kind because rows may start at any pixel.
  for (; p + 4 <= pixels; p += 4) {
    const __m128i up = _mm_loadu_si128(reinterpret_cast<const __m128i*>(upper + p * 4));
    const __m128i down = _mm_loadu_si128(reinterpret_cast<const __m128i*>(lower + p * 4));
    const __m128i bg = _mm_loadu_si128(reinterpret_cast<const __m128i*>(under + p * 4));
    // Bytes are widened to 16 bits to leave room for the products; low holds the first two pixels
    // and high the last two.
    __m128i low = over(mix(_mm_unpacklo_epi8(up, zero), _mm_unpacklo_epi8(down, zero)), _mm_unpacklo_epi8(bg, zero));
    __m128i high = over(mix(_mm_unpackhi_epi8(up, zero), _mm_unpackhi_epi8(down, zero)), _mm_unpackhi_epi8(bg, zero));
    if (top != nullptr) {
      const __m128i cover = _mm_loadu_si128(reinterpret_cast<const __m128i*>(top + p * 4));
      low = over(_mm_unpacklo_epi8(cover, zero), low);
      high = over(_mm_unpackhi_epi8(cover, zero), high);
    }
    // Packing saturates at 255, which does the work of the cap in Over. The alpha byte is then
    // forced to opaque.
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + p * 4), _mm_or_si128(_mm_packus_epi16(low, high), opaque));
  }
#endif
  // Takes the pixels left over from the groups of four, or the whole row without SSE2, using the
  // same arithmetic. Of 1366 pixels the last 2 come here.
  for (; p < pixels; ++p) {
    std::uint32_t mixed[4];
    // Alpha is mixed along with the colours, which is right only because the colours are already
    // multiplied by it.
    for (std::size_t c = 0; c < 4; ++c) mixed[c] = (upper[p * 4 + c] * (256u - wy) + lower[p * 4 + c] * wy) >> 8;
    for (std::size_t c = 0; c < 3; ++c) {
      std::uint32_t v = Over(mixed[c], mixed[3], under[p * 4 + c]);
      if (top != nullptr) v = Over(top[p * 4 + c], top[p * 4 + 3], v);
      out[p * 4 + c] = static_cast<Uint8>(v);
    }
    out[p * 4 + 3] = 255;
  }
}

// The layer (colours multiplied by coverage) scaled up smoothly and laid over
// the bottom, the top (if any) over that: first across at the reduced height,
// then each screen row between the two reduced rows around it.
void ScaleUpOver(const std::vector<Uint32>& layer, int lowW, int lowH, int divisor, const std::vector<Uint32>& bottom,
                 const Uint32* top, std::vector<Uint32>& wide, Uint8* out, int pitch, int width, int height) {
  std::vector<int> acrossIndex, downIndex;
  std::vector<std::uint32_t> acrossWeight, downWeight;
  // Positions and weights depend only on the sizes, so they are worked out once for each axis and
  // not for each pixel.
  Samples(width, lowW, divisor, acrossIndex, acrossWeight);
  Samples(height, lowH, divisor, downIndex, downWeight);
  const std::size_t w = static_cast<std::size_t>(width);
  // Full width but still the reduced height, so the pass across handles only lowH rows.
  wide.resize(w * static_cast<std::size_t>(lowH));
  for (int y = 0; y < lowH; ++y) {
    const Uint32* in = layer.data() + static_cast<std::size_t>(y) * lowW;
    Uint32* row = wide.data() + static_cast<std::size_t>(y) * w;
    for (std::size_t x = 0; x < w; ++x) {
      const int i = acrossIndex[x];
      // The neighbour is held inside the row for a layer that is a single pixel wide.
      const Uint32 a = in[i], b = in[std::min(i + 1, lowW - 1)];
      const std::uint32_t wb = acrossWeight[x], wa = 256u - wb;
      // Two channels a multiply, eight bits apart.
      const Uint32 even = (((a & 0x00FF00FFu) * wa + (b & 0x00FF00FFu) * wb) >> 8) & 0x00FF00FFu;
      // These channels are shifted down before the multiplication and not after it: the product
      // already sits eight bits higher, where they belong.
      const Uint32 odd = (((a >> 8) & 0x00FF00FFu) * wa + ((b >> 8) & 0x00FF00FFu) * wb) & 0xFF00FF00u;
      row[x] = even | odd;
    }
  }
  for (int y = 0; y < height; ++y) {
    const int low = downIndex[static_cast<std::size_t>(y)];
    const auto* upper = reinterpret_cast<const Uint8*>(wide.data() + static_cast<std::size_t>(low) * w);
    // With a single reduced row there is none below, so the same row is used twice.
    const Uint8* lower = low + 1 < lowH ? upper + w * 4 : upper;
    const auto* under = reinterpret_cast<const Uint8*>(bottom.data() + static_cast<std::size_t>(y) * w);
    const Uint8* cover =
        top != nullptr ? reinterpret_cast<const Uint8*>(top + static_cast<std::size_t>(y) * w) : nullptr;
    // The output advances by the locked texture's pitch in bytes, while the buffers in memory are
    // packed at the screen width.
    RowOver(upper, lower, downWeight[static_cast<std::size_t>(y)], under, cover,
            out + static_cast<std::ptrdiff_t>(y) * pitch, w);
  }
}

}  // namespace

// Compares the list with the previous one and updates what is kept. The plan describes pixels the
// painter is expected to hold already, so calling this without drawing the result puts the two out
// of step.
FloorPainter::Plan FloorPainter::Planner::Next(const engine::DrawList& list) {
  Plan plan;
  std::size_t stable = 0;
  // The kept bottom includes the clear colour, so a new colour leaves nothing stable.
  if (_haveLast && list.Clear == _last.Clear) {
    const std::size_t shorter = std::min(list.Commands.size(), _last.Commands.size());
    while (stable < shorter && list.Commands[stable] == _last.Commands[stable]) ++stable;
  }
  // A kept bottom that reaches past the unchanged commands contains old drawing and is given up
  // whole.
  if (!_haveLast || _cacheCount > stable) _cacheCount = 0;
  // As the engine, the kept bottom ends under a reduced layer even when the
  // layer held still, and is composed up to it even in a frame in which it
  // changed.
  std::size_t cacheable = stable;
  for (std::size_t i = 0; i < cacheable; ++i) {
    // Lowering the bound also ends the loop, so cacheable stops at the first reduced command.
    if (list.Commands[i].Reduction > 1) cacheable = i;
  }
  std::size_t under = 0;
  while (under < list.Commands.size() && list.Commands[under].Reduction == 1) ++under;
  // With full-size commands below a reduced one, the bottom is exactly those commands, changed or
  // not. Otherwise it is the unchanged run at the start.
  const std::size_t kept = under > 0 && under < list.Commands.size() ? under : cacheable;
  // Recomposes only when the bottom grows. With 5 commands kept and 8 now stable it is drawn again
  // with 8, and if the next frame holds the same 8 it is reused.
  plan.Recompose = kept > _cacheCount;
  if (plan.Recompose) _cacheCount = kept;
  plan.Cached = _cacheCount;
  plan.LayerEnd = _cacheCount;
  const std::size_t count = list.Commands.size();
  // A layer needs a bottom under it and a reduced command right after that bottom. Without both,
  // LayerEnd equals Cached and DrawFrame sees no layer.
  if (_cacheCount > 0 && _cacheCount < count && list.Commands[_cacheCount].Reduction > 1) {
    plan.Divisor = list.Commands[_cacheCount].Reduction;
    while (plan.LayerEnd < count && list.Commands[plan.LayerEnd].Reduction == plan.Divisor) ++plan.LayerEnd;
    const auto tail = list.Commands.begin() + static_cast<std::ptrdiff_t>(plan.LayerEnd);
    const std::size_t above = count - plan.LayerEnd;
    if (above > 0) {
      // The top is the commands after the layer. Equal to the one last composed, it is reused;
      // equal only to the end of the previous list, it is composed now. A top that changes every
      // frame is therefore never composed.
      if (_haveTop && std::equal(tail, list.Commands.end(), _top.begin(), _top.end())) {
        plan.Top = Plan::Kept;
      } else if (_last.Commands.size() >= above &&
                 std::equal(tail, list.Commands.end(), _last.Commands.end() - static_cast<std::ptrdiff_t>(above))) {
        plan.Top = Plan::Composed;
        _top.assign(tail, list.Commands.end());
        _haveTop = true;
      }
    }
  }
  // Replaced only at the end, because the comparisons above need the previous list.
  _last = list;
  _haveLast = true;
  return plan;
}

FloorPainter::FloorPainter(SDL_Renderer* renderer, engine::TtfFonts& fonts) : _renderer(renderer), _fonts(fonts) {
  // Read once; the full-screen textures and pixel buffers are sized from it.
  SDL_GetRendererOutputSize(renderer, &_width, &_height);
  // A renderer without a window keeps the default format.
  if (SDL_Window* window = SDL_RenderGetWindow(renderer)) _format = SDL_GetWindowPixelFormat(window);
}

// Destroys the textures the painter made. The renderer belongs to the caller and has to be alive
// still.
FloorPainter::~FloorPainter() {
  for (auto& [key, plain] : _pictures) {
    if (plain.Made.Sdl != nullptr) SDL_DestroyTexture(plain.Made.Sdl);
  }
  for (auto& [key, kept] : _kept) {
    if (kept.Made.Sdl != nullptr) SDL_DestroyTexture(kept.Made.Sdl);
  }
  for (auto& [key, text] : _texts) SDL_DestroyTexture(std::get<0>(text));
  for (Stretched& layer : _stretched) SDL_DestroyTexture(layer.Sdl);
  for (SDL_Texture* texture : {_cache, _small, _top, _blended}) {
    if (texture != nullptr) SDL_DestroyTexture(texture);
  }
}

// Returns the picture's untinted texture at its own size, making it on first use and again after
// Sweep has dropped it. Null means it could not be made.
SDL_Texture* FloorPainter::PlainTexture(PlainPicture& plain) {
  if (plain.Made.Sdl != nullptr) {
    plain.Made.LastUsed = _frame;
    return plain.Made.Sdl;
  }
  // A failure is remembered, so a broken picture is not converted again on every frame.
  if (plain.Failed) return nullptr;
  SDL_Surface* pixels = plain.Picture->Surface();
  SDL_Surface* native = pixels != nullptr ? SDL_ConvertSurfaceFormat(pixels, SDL_PIXELFORMAT_ARGB8888, 0) : nullptr;
  if (native == nullptr) {
    plain.Failed = true;
    return nullptr;
  }
  // The mirroring goes into the pixels. That is why CompileCommand mirrors the source rectangle
  // and Quad leaves this flip out of the Op.
  if (plain.Flip != 0) Mirror(native, plain.Flip);
  plain.Made.Sdl = SDL_CreateTextureFromSurface(_renderer, native);
  SDL_FreeSurface(native);
  if (plain.Made.Sdl == nullptr) {
    plain.Failed = true;
    return nullptr;
  }
  SDL_SetTextureBlendMode(plain.Made.Sdl, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(plain.Made.Sdl, SDL_ScaleModeLinear);
  plain.Made.Width = plain.Picture->Width();
  plain.Made.Height = plain.Picture->Height();
  plain.Made.LastUsed = _frame;
  return plain.Made.Sdl;
}

// Returns a copy with size and tint in its pixels, or null while the caller has to draw another
// way. A first request in frame 10 only sets Seen; one in frame 11 makes the copy, while one that
// skips to frame 12 starts over. A wide copy is not made at all: it is marked Noted, and Run then
// draws it through DrawStretched.
SDL_Texture* FloorPainter::KeptTexture(KeptCopy& kept, bool wide) {
  if (kept.Made.Sdl != nullptr) {
    kept.Made.LastUsed = _frame;
    return kept.Made.Sdl;
  }
  if (kept.Noted && wide) {
    // Being drawn elsewhere still counts as use; otherwise Sweep would clear the note.
    kept.Made.LastUsed = _frame;
    return nullptr;
  }
  if (!kept.Noted) {
    // Made once it was asked for in the frame before too: what changes every
    // frame (a fade, a zoom) is drawn straight, as the engine draws it.
    if (kept.Seen < _frame - 1) {
      kept.Seen = _frame;
      return nullptr;
    }
    // A second request within the same frame does not count as a frame of waiting.
    if (kept.Seen == _frame) return nullptr;
    kept.Seen = NOT_SEEN;
    if (wide) {
      kept.Noted = true;
      kept.Made.LastUsed = _frame;
      return nullptr;
    }
  }
  // Reached with Noted set when the picture no longer covers the screen; it has waited already, so
  // its copy is made at once.
  kept.Noted = false;
  const bool stretched = kept.Width != kept.Source.w || kept.Height != kept.Source.h;
  SDL_Surface* copy = nullptr;
  // The stretch is used only for a changed size. An unchanged size, or a stretch that is not
  // valid, takes the path through a converted surface.
  if (const engine::LinearStretch stretch{kept.Picture->Surface(), kept.Source, kept.Flip, kept.Width, kept.Height};
      stretched && stretch.Valid()) {
    copy = stretch.Make();
  } else {
    SDL_Surface* pixels = kept.Picture->Surface();
    SDL_Surface* native = pixels != nullptr ? SDL_ConvertSurfaceFormat(pixels, SDL_PIXELFORMAT_ARGB8888, 0) : nullptr;
    if (native == nullptr) return nullptr;
    if (kept.Flip != 0) Mirror(native, kept.Flip);
    SDL_Rect from = kept.Source;
    // The surface has been mirrored, so the source part has to move with it: in a width of 100, a
    // part at x 10 and 30 wide is found at 60.
    if ((kept.Flip & SDL_FLIP_HORIZONTAL) != 0) from.x = native->w - from.x - from.w;
    if ((kept.Flip & SDL_FLIP_VERTICAL) != 0) from.y = native->h - from.y - from.h;
    copy = SDL_CreateRGBSurfaceWithFormat(0, kept.Width, kept.Height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (copy != nullptr) {
      // Without this, SDL would blend the picture into the empty copy instead of carrying its
      // alpha over.
      SDL_SetSurfaceBlendMode(native, SDL_BLENDMODE_NONE);
      const SDL_Rect to{0, 0, kept.Width, kept.Height};
      if ((stretched ? SDL_SoftStretchLinear(native, &from, copy, &to)
                     : SDL_BlitSurface(native, &from, copy, nullptr)) != 0) {
        SDL_FreeSurface(copy);
        copy = nullptr;
      }
    }
    SDL_FreeSurface(native);
  }
  if (copy == nullptr) return nullptr;
  for (int y = 0; y < copy->h; ++y) {
    // The tint, alpha included, goes into the pixels, so Run has to draw the copy with its colour
    // and alpha factors at 255.
    engine::TintPixels(reinterpret_cast<Uint32*>(static_cast<Uint8*>(copy->pixels) + y * copy->pitch), copy->w,
                       kept.Tint);
  }
  kept.Made.Sdl = SDL_CreateTextureFromSurface(_renderer, copy);
  SDL_FreeSurface(copy);
  if (kept.Made.Sdl == nullptr) return nullptr;
  SDL_SetTextureBlendMode(kept.Made.Sdl, SDL_BLENDMODE_BLEND);
  kept.Made.Width = kept.Width;
  kept.Made.Height = kept.Height;
  kept.Made.LastUsed = _frame;
  ++_copiesMade;
  return kept.Made.Sdl;
}

// True only when the rectangle fills the target and also sticks out on some side. On a 1920x1080
// target, 2000x1160 at -40, -40 qualifies, but exactly 1920x1080 at 0, 0 does not.
bool FloorPainter::Covers(int x, int y, int width, int height) const {
  int targetW = _width, targetH = _height;
  // While drawing into a texture, that texture's size counts and not the screen's.
  if (SDL_Texture* target = SDL_GetRenderTarget(_renderer))
    SDL_QueryTexture(target, nullptr, nullptr, &targetW, &targetH);
  return x <= 0 && y <= 0 && x + width >= targetW && y + height >= targetH &&
         (x < 0 || y < 0 || x + width > targetW || y + height > targetH);
}

// Stretches the visible part of a picture into a texture as large as the target and copies that
// over the whole target. Run calls it only after Covers has agreed, since the texture replaces the
// entire area. False means nothing was drawn and the caller goes on to another way.
bool FloorPainter::DrawStretched(const engine::Sprite& picture, int flip, SDL_Color tint, const SDL_Rect& part, int x,
                                 int y, int width, int height) {
  int targetW = _width, targetH = _height;
  if (SDL_Texture* target = SDL_GetRenderTarget(_renderer))
    SDL_QueryTexture(target, nullptr, nullptr, &targetW, &targetH);
  // Position and target size are part of the key because the texture holds only the pixels that
  // fall on the target. The search for a texture to reuse reads entries 0, 11 and 12, so their
  // places matter.
  const std::array<std::int64_t, 13> key{static_cast<std::int64_t>(picture->Id()),
                                         flip,
                                         tint.r << 24 | tint.g << 16 | tint.b << 8 | tint.a,
                                         part.x,
                                         part.y,
                                         part.w,
                                         part.h,
                                         width,
                                         height,
                                         x,
                                         y,
                                         targetW,
                                         targetH};
  Stretched* layer = nullptr;
  for (Stretched& held : _stretched) {
    if (held.Key == key) layer = &held;
  }
  if (layer == nullptr) {
    const engine::LinearStretch stretch{picture->Surface(), part, flip, width, height, tint};
    if (!stretch.Valid()) return false;
    for (Stretched& held : _stretched) {
      // A picture that moves or zooms writes over its own older texture instead of adding one each
      // frame. A texture already drawn in this frame is left alone, so a picture shown twice gets
      // two.
      if (held.Key[0] == key[0] && held.Key[11] == targetW && held.Key[12] == targetH && held.LastUsed != _frame) {
        layer = &held;
      }
    }
    if (layer == nullptr) {
      SDL_Texture* texture =
          SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, targetW, targetH);
      if (texture == nullptr) return false;
      SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
      layer = &_stretched.emplace_back(Stretched{{}, texture, _frame});
    }
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(layer->Sdl, nullptr, &pixels, &pitch) != 0) return false;
    // The window is given in the stretched picture's coordinates: at x = -40 the target's left
    // edge shows the picture's column 40.
    stretch.Write({-x, -y, targetW, targetH}, static_cast<Uint32*>(pixels), pitch, true);
    SDL_UnlockTexture(layer->Sdl);
    // Set only after the pixels are written, so a failed lock cannot leave an entry that claims a
    // picture it does not hold.
    layer->Key = key;
  }
  layer->LastUsed = _frame;
  SDL_SetTextureColorMod(layer->Sdl, 255, 255, 255);
  SDL_SetTextureAlphaMod(layer->Sdl, 255);
  SDL_RenderCopy(_renderer, layer->Sdl, nullptr, nullptr);
  return true;
}

SDL_Texture* FloorPainter::TextTexture(const std::string& text, const std::string& font, int size, int outline,
                                       SDL_Color colour, int& width, int& height) {
  // Zero bytes keep neighbouring fields apart, so size 12 with outline 3 differs from size 1 with
  // outline 23. Alpha is left out because it is applied when drawing, which lets a fading text
  // keep its texture.
  std::string key = font + '\0' + std::to_string(size) + '\0' + std::to_string(outline) + '\0' +
                    std::to_string(colour.r << 16 | colour.g << 8 | colour.b) + '\0' + text;
  auto found = _texts.find(key);
  if (found == _texts.end()) {
    SDL_Texture* texture = nullptr;
    int w = 0, h = 0;
    if (TTF_Font* face = _fonts.Get(font, size, outline)) {
      if (SDL_Surface* surface =
              TTF_RenderUTF8_Blended(face, text.c_str(), SDL_Color{colour.r, colour.g, colour.b, 255})) {
        texture = SDL_CreateTextureFromSurface(_renderer, surface);
        w = surface->w;
        h = surface->h;
        SDL_FreeSurface(surface);
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
      }
    }
    // Failures are stored too, as a null texture of size 0, and so are not tried again. Sweep
    // leaves this table alone; its textures last until the destructor.
    found = _texts.emplace(key, std::make_tuple(texture, w, h)).first;
  }
  width = std::get<1>(found->second);
  height = std::get<2>(found->second);
  return std::get<0>(found->second);
}

// Adds at most one Op, and none for a transparent colour or an empty upright target.
// CompileCommand compares the number of Ops before and after to find out which it was.
void FloorPainter::Quad(Frame& frame, SDL_Texture* texture, PlainPicture* picture, const SDL_Rect* source,
                        float textureW, float textureH, const engine::RectF& rect, const engine::Affine& t,
                        SDL_Color colour, int flipped, const Op& base) {
  if (colour.a == 0) return;
  Op op = base;
  op.Texture = texture;
  op.Picture = picture;
  op.Colour = colour;
  if (std::fabs(t.B) < AXIS_EPSILON && std::fabs(t.C) < AXIS_EPSILON) {
    const engine::Vec2 a = t.Apply({rect.X, rect.Y});
    const engine::Vec2 b = t.Apply({rect.X + rect.W, rect.Y + rect.H});
    // Two opposite corners are enough for an upright shape. A negative scale swaps them, so the
    // smaller one becomes the origin: corners at x 80 and 70 give x 70 and width 10.
    op.Target = {std::min(a.X, b.X), std::min(a.Y, b.Y), std::fabs(b.X - a.X), std::fabs(b.Y - a.Y)};
    if (op.Target.w <= 0.0f || op.Target.h <= 0.0f) return;
    // A picture without a texture still counts as a copy: Run fetches its texture when the Op is
    // drawn.
    const bool drawn = texture != nullptr || picture != nullptr;
    op.What = drawn ? Op::Copy : Op::Fill;
    op.WholeSource = source == nullptr;
    if (source != nullptr) op.Source = *source;
    // Flips already present in the pixels are taken out, or the picture would be turned back.
    op.Flip = ((t.A < 0 ? SDL_FLIP_HORIZONTAL : 0) | (t.D < 0 ? SDL_FLIP_VERTICAL : 0)) & ~flipped;
    frame.Ops.push_back(op);
    return;
  }
  const engine::Vec2 corners[4] = {t.Apply({rect.X, rect.Y}), t.Apply({rect.X + rect.W, rect.Y}),
                                   t.Apply({rect.X + rect.W, rect.Y + rect.H}), t.Apply({rect.X, rect.Y + rect.H})};
  float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
  if (source != nullptr && textureW > 0 && textureH > 0) {
    u0 = source->x / textureW;
    v0 = source->y / textureH;
    u1 = (source->x + source->w) / textureW;
    v1 = (source->y + source->h) / textureH;
  }
  if (textureW > 0 && textureH > 0) {
    // Keeps the samples half a texel inside the texture, so filtering does not reach past its
    // edge: for a width of 100, between 0.005 and 0.995. Text passes a width of 0 and skips this.
    const float du = 0.5f / textureW, dv = 0.5f / textureH;
    u0 = std::clamp(u0, du, 1.0f - du);
    u1 = std::clamp(u1, du, 1.0f - du);
    v0 = std::clamp(v0, dv, 1.0f - dv);
    v1 = std::clamp(v1, dv, 1.0f - dv);
  }
  const SDL_FPoint uv[4] = {{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}};
  // The colour travels in the vertices, so Run leaves the texture's own factors at 255.
  for (int i = 0; i < 4; ++i) op.Vertices[i] = {{corners[i].X, corners[i].Y}, colour, uv[i]};
  op.What = Op::Geometry;
  frame.Ops.push_back(op);
}

void FloorPainter::CompileCommand(Frame& frame, const engine::DrawCommand& command) {
  Op base;
  if (command.Clipped) {
    base.Clipped = true;
    base.Clip = ClipRect(command.Clip);
    // An empty clip hides the whole command, so no Op is made for it.
    if (base.Clip.w <= 0 || base.Clip.h <= 0) return;
  }
  const engine::Affine& t = command.Transform;
  switch (command.Kind) {
    case engine::DrawKind::Fill:
      Quad(frame, nullptr, nullptr, nullptr, 0, 0, command.Rect, t, ToSdl(command.Tint), 0, base);
      break;
    case engine::DrawKind::Picture: {
      if (!command.Picture) break;
      const bool upright = std::fabs(t.B) < AXIS_EPSILON && std::fabs(t.C) < AXIS_EPSILON;
      // A turned picture gets no flip here, since its four corners already carry any mirroring.
      const int flip = upright ? (t.A < 0 ? SDL_FLIP_HORIZONTAL : 0) | (t.D < 0 ? SDL_FLIP_VERTICAL : 0) : 0;
      const int w = command.Picture->Width(), h = command.Picture->Height();
      SDL_Rect source{0, 0, w, h};
      // A source without a size stands for the whole picture.
      if (command.Source.W > 0 && command.Source.H > 0) {
        source = {static_cast<int>(command.Source.X), static_cast<int>(command.Source.Y),
                  static_cast<int>(command.Source.W), static_cast<int>(command.Source.H)};
      }
      const SDL_Color tint = ToSdl(command.Tint);
      KeptCopy* kept = nullptr;
      SDL_FRect keptTarget{};
      if (upright && tint.a != 0) {
        // Held at one tint and size, a picture is drawn from a copy with
        // both in its pixels.
        const engine::Vec2 a = t.Apply({command.Rect.X, command.Rect.Y});
        const engine::Vec2 b = t.Apply({command.Rect.X + command.Rect.W, command.Rect.Y + command.Rect.H});
        const float width = std::fabs(b.X - a.X), height = std::fabs(b.Y - a.Y);
        const int tw = static_cast<int>(std::lround(width)), th = static_cast<int>(std::lround(height));
        const bool stretched = tw != source.w || th != source.h;
        const bool tinted = tint.r != 255 || tint.g != 255 || tint.b != 255 || tint.a != 255;
        // A picture at its own size and untinted gains nothing from a copy, and one under a pixel
        // wide or high is left to the ordinary path.
        if (width >= 1.0f && height >= 1.0f && (stretched || tinted)) {
          // An unstretched picture has 0 for both sizes, so its entry is told apart by picture,
          // flip, tint and source alone.
          const std::array<std::int64_t, 9> key{static_cast<std::int64_t>(command.Picture->Id()),
                                                flip,
                                                tint.r << 24 | tint.g << 16 | tint.b << 8 | tint.a,
                                                source.x,
                                                source.y,
                                                source.w,
                                                source.h,
                                                stretched ? tw : 0,
                                                stretched ? th : 0};
          // The lookup creates an empty entry the first time, which the next line fills in. The
          // Ops point into this table, and Sweep only empties entries without removing them.
          kept = &_kept[key];
          if (!kept->Picture) *kept = {command.Picture, flip, tint, source, tw, th, {}, NOT_SEEN};
          keptTarget = {std::min(a.X, b.X), std::min(a.Y, b.Y), static_cast<float>(tw), static_cast<float>(th)};
        }
      }
      PlainPicture& plain = _pictures[{command.Picture->Id(), flip}];
      if (!plain.Picture) {
        plain.Picture = command.Picture;
        plain.Flip = flip;
      }
      SDL_Rect from = source;
      if ((flip & SDL_FLIP_HORIZONTAL) != 0) from.x = w - source.x - source.w;
      if ((flip & SDL_FLIP_VERTICAL) != 0) from.y = h - source.y - source.h;
      const std::size_t before = frame.Ops.size();
      Quad(frame, nullptr, &plain, &from, static_cast<float>(w), static_cast<float>(h), command.Rect, t,
           ToSdl(command.Tint), flip, base);
      // Part keeps the source before mirroring, because the stretch mirrors for itself; Source
      // holds the mirrored one for the plain texture.
      if (frame.Ops.size() > before) frame.Ops.back().Part = source;
      if (kept != nullptr && frame.Ops.size() > before) {
        frame.Ops.back().Kept = kept;
        frame.Ops.back().KeptTarget = keptTarget;
      }
      break;
    }
    case engine::DrawKind::Text: {
      // The length of (C, D) is not changed by a rotation, so turned text still gets its proper
      // font size.
      const float scale = std::sqrt(t.C * t.C + t.D * t.D);
      if (scale <= 0.0f) break;
      // The font is rendered at its size on the target instead of being stretched: 22 at scale 0.5
      // is opened at 11, and never below 1.
      const int size = std::max(1, static_cast<int>(std::lround(static_cast<float>(command.Size) * scale)));
      const int outline = command.Outline > 0 ? std::max(1, static_cast<int>(std::lround(command.Outline * scale))) : 0;
      const SDL_Color colour = ToSdl(command.Tint);
      int w = 0, h = 0;
      SDL_Texture* letters = TextTexture(command.Text, command.Font, size, 0, colour, w, h);
      if (letters == nullptr) break;
      const float natural = w / scale;
      // The text is squeezed or widened to its rectangle only when they differ by more than 2
      // target pixels. At scale 2, a natural width of 100 against 101.5 is 3 pixels off and is
      // fitted; against 100.5 it is left alone.
      const bool fit = command.Rect.W > 0.0f && std::fabs(natural - command.Rect.W) * scale > 2.0f;
      const float width = fit ? command.Rect.W : natural;
      if (outline > 0) {
        const SDL_Color rimColour = ToSdl(command.OutlineTint);
        int rw = 0, rh = 0;
        if (SDL_Texture* rim = TextTexture(command.Text, command.Font, size, outline, rimColour, rw, rh)) {
          // The rim reaches out by the outline on every side, so its box starts that much earlier.
          // It is added before the letters, which then lie over it.
          const float pad = static_cast<float>(outline) / scale;
          const engine::RectF box{command.Rect.X - pad, command.Rect.Y - pad, width + 2 * pad, rh / scale};
          Quad(frame, rim, nullptr, nullptr, 0, 0, box, t, {255, 255, 255, Byte(command.OutlineTint.A)}, 0, base);
        }
      }
      const engine::RectF box{command.Rect.X, command.Rect.Y, width, h / scale};
      // The letters already have their colour in the texture, so only the alpha is passed on.
      Quad(frame, letters, nullptr, nullptr, 0, 0, box, t, {255, 255, 255, Byte(command.Tint.A)}, 0, base);
      break;
    }
  }
}

FloorPainter::Frame FloorPainter::Compile(const engine::DrawList& list, const Plan& plan) {
  Frame frame;
  frame.Clear = ToSdl(list.Clear);
  frame.Clear.a = 255;
  frame.Way = plan;
  const float shrink = 1.0f / static_cast<float>(plan.Divisor);
  for (std::size_t i = 0; i < list.Commands.size(); ++i) {
    // The plan counts commands, but a command may give no Op, one, or two for outlined text, so
    // its bounds are turned into positions among the Ops here.
    if (i == plan.Cached) frame.BottomEnd = frame.Ops.size();
    if (i == plan.LayerEnd) frame.LayerEnd = frame.Ops.size();
    if (i >= plan.Cached && i < plan.LayerEnd) {
      // Drawn small, in the layer's own target.
      engine::DrawCommand small = list.Commands[i];
      // Applied on top of the command's own transform, so both position and size shrink. The clip
      // is in target coordinates and has to be shrunk separately.
      small.Transform = engine::Affine::Scale({shrink, shrink}) * small.Transform;
      small.Clip = {small.Clip.X * shrink, small.Clip.Y * shrink, small.Clip.W * shrink, small.Clip.H * shrink};
      CompileCommand(frame, small);
    } else {
      CompileCommand(frame, list.Commands[i]);
    }
  }
  // The loop never reaches an index equal to the number of commands, so bounds at the very end, or
  // in an empty list, are set here.
  if (plan.Cached >= list.Commands.size()) frame.BottomEnd = frame.Ops.size();
  if (plan.LayerEnd >= list.Commands.size()) frame.LayerEnd = frame.Ops.size();
  return frame;
}

void FloorPainter::Run(const Op& op) {
  if (op.Clipped) SDL_RenderSetClipRect(_renderer, &op.Clip);
  switch (op.What) {
    case Op::Fill:
      // An opaque fill replaces what is below it, so blending can be left out.
      SDL_SetRenderDrawBlendMode(_renderer, op.Colour.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
      SDL_SetRenderDrawColor(_renderer, op.Colour.r, op.Colour.g, op.Colour.b, op.Colour.a);
      SDL_RenderFillRectF(_renderer, &op.Target);
      break;
    case Op::Copy: {
      if (op.Kept != nullptr) {
        KeptCopy& kept = *op.Kept;
        const int left = static_cast<int>(op.KeptTarget.x), top = static_cast<int>(op.KeptTarget.y);
        const bool stretched = kept.Width != kept.Source.w || kept.Height != kept.Source.h;
        // Only pictures drawn at full size may go through DrawStretched; inside the reduced layer
        // an ordinary copy is made instead.
        const bool wide = stretched && !_inLayer && Covers(left, top, kept.Width, kept.Height);
        if (SDL_Texture* copy = KeptTexture(kept, wide)) {
          SDL_SetTextureColorMod(copy, 255, 255, 255);
          SDL_SetTextureAlphaMod(copy, 255);
          SDL_RenderCopyF(_renderer, copy, nullptr, &op.KeptTarget);
          break;
        }
        if (wide && kept.Noted &&
            DrawStretched(kept.Picture, kept.Flip, kept.Tint, kept.Source, left, top, kept.Width, kept.Height)) {
          break;
        }
      }
      // Serves an untinted picture that has no kept copy to draw, such as one whose size changes
      // on every frame.
      if (op.Picture != nullptr && !_inLayer && op.Colour.r == 255 && op.Colour.g == 255 && op.Colour.b == 255 &&
          op.Colour.a == 255) {
        // Stretched straight from its texture, as SDL cuts its rectangle.
        const int x = static_cast<int>(op.Target.x), y = static_cast<int>(op.Target.y);
        const int w = static_cast<int>(op.Target.w), h = static_cast<int>(op.Target.h);
        if ((w != op.Part.w || h != op.Part.h) && Covers(x, y, w, h) && !op.Picture->Failed &&
            DrawStretched(op.Picture->Picture, op.Picture->Flip, op.Colour, op.Part, x, y, w, h)) {
          break;
        }
      }
      SDL_Texture* texture = op.Texture != nullptr ? op.Texture : PlainTexture(*op.Picture);
      if (texture == nullptr) break;
      SDL_SetTextureColorMod(texture, op.Colour.r, op.Colour.g, op.Colour.b);
      SDL_SetTextureAlphaMod(texture, op.Colour.a);
      const SDL_Rect* source = op.WholeSource ? nullptr : &op.Source;
      if (op.Flip == 0) {
        SDL_RenderCopyF(_renderer, texture, source, &op.Target);
      } else {
        SDL_RenderCopyExF(_renderer, texture, source, &op.Target, 0.0, nullptr, static_cast<SDL_RendererFlip>(op.Flip));
      }
      break;
    }
    case Op::Geometry: {
      // Two triangles that share the diagonal from corner 0 to corner 2.
      static const int indices[6] = {0, 1, 2, 0, 2, 3};
      SDL_Texture* texture = op.Texture;
      if (texture == nullptr && op.Picture != nullptr) {
        texture = PlainTexture(*op.Picture);
        // Stops here because going on without a texture would paint a plain coloured shape in the
        // picture's place.
        if (texture == nullptr) break;
      }
      if (texture != nullptr) {
        SDL_SetTextureColorMod(texture, 255, 255, 255);
        SDL_SetTextureAlphaMod(texture, 255);
      } else {
        SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
      }
      SDL_RenderGeometry(_renderer, texture, op.Vertices, 4, indices, 6);
      break;
    }
  }
  // The clip is a setting of the renderer and would otherwise cut the Ops that follow.
  if (op.Clipped) SDL_RenderSetClipRect(_renderer, nullptr);
}

// Makes sure the texture exists at the given size. One of another size is replaced and its
// contents are lost, so the caller has to draw it anew.
bool FloorPainter::Target(SDL_Texture*& texture, Uint32 format, int access, int width, int height) {
  int w = 0, h = 0;
  if (texture != nullptr) SDL_QueryTexture(texture, nullptr, nullptr, &w, &h);
  if (texture == nullptr || w != width || h != height) {
    if (texture != nullptr) SDL_DestroyTexture(texture);
    texture = SDL_CreateTexture(_renderer, format, access, width, height);
  }
  return texture != nullptr;
}

// Reads back the composed bottom, draws the layer at reduced size and reads that back as well,
// composes the top if the plan asks for it, then blends the three in memory and copies the result
// to the screen. DrawFrame has to have filled _cache beforehand.
void FloorPainter::DrawLayer(const Frame& frame, bool keep) {
  const Plan& plan = frame.Way;
  // Reading pixels back is slow, so it is done once for each composed bottom; DrawFrame clears the
  // flag when it composes a new one.
  if (!keep || !_bottomRead) {
    _bottomPixels.resize(static_cast<std::size_t>(_width) * static_cast<std::size_t>(_height));
    SDL_SetRenderTarget(_renderer, _cache);
    SDL_RenderReadPixels(_renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, _bottomPixels.data(), _width * 4);
    SDL_SetRenderTarget(_renderer, nullptr);
    _bottomRead = true;
  }
  // Rounds up so that the last columns and rows are covered: 1366 at divisor 4 gives 342.
  const int lowW = (_width + plan.Divisor - 1) / plan.Divisor, lowH = (_height + plan.Divisor - 1) / plan.Divisor;
  if (!Target(_small, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, lowW, lowH)) return;
  SDL_SetRenderTarget(_renderer, _small);
  // Blending onto transparent black leaves colours multiplied by their coverage, the form
  // ScaleUpOver needs. The top is cleared the same way for the same reason.
  SDL_SetRenderDrawColor(_renderer, 0, 0, 0, 0);
  SDL_RenderClear(_renderer);
  _inLayer = true;
  for (std::size_t i = frame.BottomEnd; i < frame.LayerEnd; ++i) Run(frame.Ops[i]);
  _inLayer = false;
  _smallPixels.resize(static_cast<std::size_t>(lowW) * static_cast<std::size_t>(lowH));
  SDL_RenderReadPixels(_renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, _smallPixels.data(), lowW * 4);
  SDL_SetRenderTarget(_renderer, nullptr);

  const bool withTop = plan.Top != Plan::Straight;
  // A Kept top is taken from _topPixels as it stands, unless the caller wants everything drawn
  // anew.
  if (withTop && (!keep || plan.Top == Plan::Composed)) {
    if (!Target(_top, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, _width, _height)) return;
    SDL_SetRenderTarget(_renderer, _top);
    SDL_SetRenderDrawColor(_renderer, 0, 0, 0, 0);
    SDL_RenderClear(_renderer);
    for (std::size_t i = frame.LayerEnd; i < frame.Ops.size(); ++i) Run(frame.Ops[i]);
    _topPixels.resize(static_cast<std::size_t>(_width) * static_cast<std::size_t>(_height));
    SDL_RenderReadPixels(_renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, _topPixels.data(), _width * 4);
    SDL_SetRenderTarget(_renderer, nullptr);
  }
  if (!Target(_blended, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, _width, _height)) return;
  // The blended picture is opaque and complete, so it replaces whatever the screen held.
  SDL_SetTextureBlendMode(_blended, SDL_BLENDMODE_NONE);
  void* pixels = nullptr;
  int pitch = 0;
  if (SDL_LockTexture(_blended, nullptr, &pixels, &pitch) != 0) return;
  ScaleUpOver(_smallPixels, lowW, lowH, plan.Divisor, _bottomPixels, withTop ? _topPixels.data() : nullptr, _wide,
              static_cast<Uint8*>(pixels), pitch, _width, _height);
  SDL_UnlockTexture(_blended);
  SDL_RenderCopy(_renderer, _blended, nullptr, nullptr);
}

void FloorPainter::DrawFrame(const Frame& frame, bool keep) {
  const Plan& plan = frame.Way;
  const bool layered = plan.LayerEnd > plan.Cached;
  // Even when nothing is to be reused, a layer needs the bottom in _cache, because that is where
  // DrawLayer reads it from.
  const bool kept = plan.Cached > 0 && (keep || layered);
  if (kept && (!keep || plan.Recompose)) {
    if (!Target(_cache, _format, SDL_TEXTUREACCESS_TARGET, _width, _height)) return;
    SDL_SetRenderTarget(_renderer, _cache);
    SDL_SetRenderDrawColor(_renderer, frame.Clear.r, frame.Clear.g, frame.Clear.b, 255);
    SDL_RenderClear(_renderer);
    for (std::size_t i = 0; i < frame.BottomEnd; ++i) Run(frame.Ops[i]);
    SDL_SetRenderTarget(_renderer, nullptr);
    _bottomRead = false;
  }
  std::size_t next = 0;
  if (layered) {
    DrawLayer(frame, keep);
    // A composed top is already part of the blended picture, so no Op is left to run; a straight
    // one is drawn after the layer.
    next = plan.Top != Plan::Straight ? frame.Ops.size() : frame.LayerEnd;
  } else if (kept) {
    SDL_SetTextureBlendMode(_cache, SDL_BLENDMODE_NONE);
    SDL_RenderCopy(_renderer, _cache, nullptr, nullptr);
    next = frame.BottomEnd;
  } else {
    SDL_SetRenderDrawColor(_renderer, frame.Clear.r, frame.Clear.g, frame.Clear.b, 255);
    SDL_RenderClear(_renderer);
  }
  for (std::size_t i = next; i < frame.Ops.size(); ++i) Run(frame.Ops[i]);
  Shown();
}

// Composes bottom and top again on every call, though picture, text and stretched textures are
// still reused.
void FloorPainter::DrawAll(const Frame& frame) { DrawFrame(frame, false); }

// Trusts the plan about what is unchanged and takes the bottom and the top from earlier frames
// where it says so.
void FloorPainter::DrawCaching(const Frame& frame) { DrawFrame(frame, true); }

void FloorPainter::Shown() {
  SDL_RenderPresent(_renderer);
  ++_frame;
  std::erase_if(_stretched, [this](const Stretched& layer) {
    // A texture last used in frame 10 survives frames 11 and 12 and is destroyed when the count
    // reaches 13.
    if (_frame - layer.LastUsed <= 2) return false;
    SDL_DestroyTexture(layer.Sdl);
    return true;
  });
  if (_frame % SWEEP_EVERY_FRAMES == 0) Sweep();
}

// Frees textures that have gone unused but keeps their entries, so a picture that returns is made
// again from its source.
void FloorPainter::Sweep() {
  for (auto& [key, plain] : _pictures) {
    if (plain.Made.Sdl != nullptr && _frame - plain.Made.LastUsed > FORGET_AFTER_FRAMES) {
      SDL_DestroyTexture(plain.Made.Sdl);
      plain.Made.Sdl = nullptr;
    }
  }
  for (auto& [key, kept] : _kept) {
    // A noted wide picture has no texture but expires as well, and then has to be asked for in two
    // frames running again.
    if ((kept.Made.Sdl != nullptr || kept.Noted) && _frame - kept.Made.LastUsed > FORGET_COPIES_AFTER_FRAMES) {
      if (kept.Made.Sdl != nullptr) SDL_DestroyTexture(kept.Made.Sdl);
      kept.Made.Sdl = nullptr;
      kept.Noted = false;
      kept.Seen = NOT_SEEN;
    }
  }
}

// Fills the buffer with the current target's pixels, packed at the screen width without padding.
// False means SDL could not read them.
bool FloorPainter::Read(std::vector<Uint32>& pixels) {
  pixels.resize(static_cast<std::size_t>(_width) * static_cast<std::size_t>(_height));
  return SDL_RenderReadPixels(_renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(), _width * 4) == 0;
}

}  // namespace quenwick::bench
