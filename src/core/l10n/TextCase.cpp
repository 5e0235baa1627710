/*
 * Changes the case of UTF-8 text without using the locale. Convert() walks the string, decoding
 * one sequence at a time, mapping its code point through Upper() or Lower() and encoding the
 * result. Bytes that do not decode are copied unchanged, so damaged text passes through instead of
 * being cut short. Mapping is one code point to one, covering ASCII and parts of Latin, Greek and
 * Cyrillic; other characters stay as they are.
 */
#include "core/l10n/TextCase.h"

#include <cstdint>

namespace quenwick {

namespace {

char32_t Upper(char32_t c) {
  if (c >= U'a' && c <= U'z') return c - 0x20;
  if (c < 0x80) return c;
  // 0xF7 is the division sign, which sits among the letters but has no case. 0xFF is handled apart
  // because its capital, 0x178, lies outside this block.
  if ((c >= 0xE0 && c <= 0xFE && c != 0xF7)) return c - 0x20;
  if (c == 0xFF) return 0x178;
  if (c >= 0x100 && c <= 0x17F) {
    // Latin Extended-A pairs upper/lower on even/odd code points, except in
    // the runs that start one later.
    const bool oddUpper = (c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E);
    if (c == 0x131) return U'I';
    if (c == 0x130 || c == 0x138 || c == 0x149 || c == 0x17F) return c;
    // In the shifted runs 0x13A becomes 0x139; elsewhere in the block 0x101 becomes 0x100.
    if (oddUpper) return (c % 2 == 0) ? c - 1 : c;
    return (c % 2 == 1) ? c - 1 : c;
  }
  // Final sigma (0x3C2) shares its capital with the ordinary one; subtracting 0x20 would give
  // 0x3A2, which is no letter.
  if (c >= 0x3B1 && c <= 0x3C9) return c == 0x3C2 ? 0x3A3 : c - 0x20;
  if (c >= 0x430 && c <= 0x44F) return c - 0x20;
  if (c >= 0x450 && c <= 0x45F) return c - 0x50;
  if (c >= 0x490 && c <= 0x4BF && c % 2 == 1) return c - 1;
  return c;
}

char32_t Lower(char32_t c) {
  if (c >= U'A' && c <= U'Z') return c + 0x20;
  if (c < 0x80) return c;
  if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return c + 0x20;
  if (c == 0x178) return 0xFF;
  if (c >= 0x100 && c <= 0x17F) {
    const bool oddUpper = (c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E);
    if (c == 0x130) return U'i';
    if (c == 0x131 || c == 0x138 || c == 0x149 || c == 0x17F) return c;
    if (oddUpper) return (c % 2 == 1) ? c + 1 : c;
    return (c % 2 == 0) ? c + 1 : c;
  }
  // Capital sigma always becomes 0x3C3, so a final sigma does not survive a trip through upper
  // case.
  if (c >= 0x391 && c <= 0x3A9 && c != 0x3A2) return c + 0x20;
  if (c >= 0x410 && c <= 0x42F) return c + 0x20;
  if (c >= 0x400 && c <= 0x40F) return c + 0x50;
  if (c >= 0x490 && c <= 0x4BF && c % 2 == 0) return c + 1;
  return c;
}

// Decodes one well-formed UTF-8 sequence at `at`; false (and nothing read)
// for anything else, which the caller copies byte by byte.
bool Decode(const std::string& text, std::size_t at, char32_t& c, std::size_t& length) {
  const auto byte = [&](std::size_t i) { return static_cast<std::uint8_t>(text[i]); };
  const std::uint8_t lead = byte(at);
  if (lead < 0x80) {
    c = lead;
    length = 1;
    return true;
  }
  // Leads 0xC0 and 0xC1 are refused, as they could only spell ASCII in two bytes.
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
    c = lead & 0x1F;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    c = lead & 0x0F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    c = lead & 0x07;
  } else {
    return false;
  }
  // Checked before the continuation bytes are read, so a sequence cut off by the end of the text
  // is refused.
  if (at + length > text.size()) return false;
  for (std::size_t i = 1; i < length; ++i) {
    if ((byte(at + i) & 0xC0) != 0x80) return false;
    // Each continuation byte adds six bits: D1 8F gives 0x11, then 0x11 << 6 | 0x0F = 0x44F.
    // Upper() makes that 0x42F, which Encode() writes as D0 AF.
    c = (c << 6) | (byte(at + i) & 0x3F);
  }
  return true;
}

void Encode(char32_t c, std::string& out) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

template <typename Map>
std::string Convert(const std::string& text, Map map) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t at = 0; at < text.size();) {
    char32_t c = 0;
    std::size_t length = 1;
    if (Decode(text, at, c, length)) {
      Encode(map(c), out);
    } else {
      out += text[at];
      // Decode() may have set `length` before failing; stepping by more than one would drop bytes
      // that were not copied.
      length = 1;
    }
    at += length;
  }
  return out;
}

}  // namespace

std::string ToUpperText(const std::string& text) { return Convert(text, Upper); }
std::string ToLowerText(const std::string& text) { return Convert(text, Lower); }

}  // namespace quenwick
