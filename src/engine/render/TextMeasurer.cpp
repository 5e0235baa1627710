/*
 * Estimates text sizes from the font size alone, without opening a font, and holds the pointer to
 * the measurer in use.
 */
#include "engine/render/TextMeasurer.h"

namespace quenwick::engine {

namespace {
FixedWidthMeasurer fallbackMeasurer;
TextMeasurer* currentMeasurer = nullptr;
}  // namespace

TextMeasurer& TextMeasurer::Current() { return currentMeasurer != nullptr ? *currentMeasurer : fallbackMeasurer; }

// Kept as a bare pointer, not owned; null brings the fixed-width one back.
void TextMeasurer::SetCurrent(TextMeasurer* measurer) { currentMeasurer = measurer; }

float FixedWidthMeasurer::Width(const std::string&, int size, std::string_view text) {
  int codePoints = 0;
  for (const char c : text) {
    // UTF-8 continuation bytes are 10xxxxxx and are skipped, so a two-byte "é" at size 20 is 10
    // wide.
    if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++codePoints;
  }
  return static_cast<float>(codePoints) * static_cast<float>(size) * 0.5f;
}

FontMetrics FixedWidthMeasurer::Metrics(const std::string&, int size) {
  const float s = static_cast<float>(size);
  return {s * 0.9f, s * 0.3f, s * 1.2f};
}

}  // namespace quenwick::engine
