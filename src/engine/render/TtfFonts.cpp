#include "engine/render/TtfFonts.h"

#include <spdlog/spdlog.h>

#include "engine/resources/Resources.h"

namespace quenwick::engine {

namespace {
// Width lookups for every word of every text ever shown; cleared when it grows
// past this, which a long session of changing texts may reach.
constexpr std::size_t MAX_CACHED_WIDTHS = 200000;
// Which letters a face has does not depend on its size: the size a measuring
// face opens at when it is first asked about letters.
constexpr int COVERAGE_SIZE = 16;
// Metrics by font and size; sizes are few, so this is reached only by a
// stream of odd sizes.
constexpr std::size_t MAX_CACHED_METRICS = 4096;
}  // namespace

TtfFonts::TtfFonts() {
  Fallbacks = {FALLBACK_FONT};
  _ready = TTF_WasInit() != 0 || TTF_Init() == 0;
  if (!_ready) spdlog::error("cannot start the font renderer: {}", TTF_GetError());
}

TtfFonts::~TtfFonts() {
  for (auto& [key, drawing] : _faces) {
    if (drawing.Face != nullptr) TTF_CloseFont(drawing.Face);
  }
  for (auto& [font, measuring] : _measuring) {
    if (measuring.Face != nullptr) TTF_CloseFont(measuring.Face);
  }
}

const std::vector<std::uint8_t>* TtfFonts::Bytes(const std::string& font) {
  auto found = _files.find(font);
  if (found != _files.end()) return found->second.get();
  auto bytes = Resources::LoadFont(font);
  if (!bytes) spdlog::error("font {} is missing", font);
  auto& slot = _files[font];
  if (bytes) slot = std::make_unique<std::vector<std::uint8_t>>(std::move(*bytes));
  return slot.get();
}

TTF_Font* TtfFonts::Open(const std::string& font, int size, int outline) {
  const auto* bytes = Bytes(font);
  if (bytes == nullptr) return nullptr;
  SDL_RWops* stream = SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size()));
  TTF_Font* face = stream != nullptr ? TTF_OpenFontRW(stream, 1, size) : nullptr;
  if (face == nullptr) {
    spdlog::error("font {} cannot be opened: {}", font, TTF_GetError());
    return nullptr;
  }
  ++_opened;
  TTF_SetFontHinting(face, TTF_HINTING_LIGHT);
  if (outline > 0) TTF_SetFontOutline(face, outline);
  return face;
}

void TtfFonts::CloseLeastAsked() {
  auto least = _faces.begin();
  for (auto it = _faces.begin(); it != _faces.end(); ++it) {
    if (it->second.LastAsked < least->second.LastAsked) least = it;
  }
  if (least == _faces.end()) return;
  if (least->second.Face != nullptr) TTF_CloseFont(least->second.Face);
  _faces.erase(least);
}

TTF_Font* TtfFonts::Get(const std::string& font, int size, int outline) {
  if (!_ready || size <= 0) return nullptr;
  const auto key = std::make_tuple(font, size, outline);
  auto found = _faces.find(key);
  if (found == _faces.end()) {
    if (_faces.size() >= MAX_OPEN_FACES) CloseLeastAsked();
    found = _faces.emplace(key, DrawingFace{Open(font, size, outline), 0}).first;
  }
  found->second.LastAsked = ++_asked;
  if (found->second.Face == nullptr && font != FALLBACK_FONT) return Get(FALLBACK_FONT, size, outline);
  return found->second.Face;
}

std::size_t TtfFonts::OpenFaces() const {
  std::size_t open = 0;
  for (const auto& [key, drawing] : _faces) open += drawing.Face != nullptr ? 1 : 0;
  return open;
}

TTF_Font* TtfFonts::Measuring(const std::string& font, int size) {
  if (!_ready || size < 0) return nullptr;
  MeasuringFace& measuring = _measuring[font];
  if (!measuring.Tried) {
    measuring.Tried = true;
    measuring.Size = size > 0 ? size : COVERAGE_SIZE;
    measuring.Face = Open(font, measuring.Size, 0);
  }
  if (measuring.Face == nullptr) return font != FALLBACK_FONT ? Measuring(FALLBACK_FONT, size) : nullptr;
  // A face set to a size measures as one opened at it: the same metrics and
  // the same glyphs, hinted the same way.
  if (size > 0 && size != measuring.Size) {
    if (TTF_SetFontSize(measuring.Face, size) != 0) return Get(font, size);
    measuring.Size = size;
  }
  return measuring.Face;
}

float TtfFonts::Width(const std::string& font, int size, std::string_view text) {
  if (text.empty()) return 0.0f;
  std::string key = font;
  key += '\0';
  key += std::to_string(size);
  key += '\0';
  key += text;
  auto found = _widths.find(key);
  if (found != _widths.end()) return found->second;
  TTF_Font* face = size > 0 ? Measuring(font, size) : nullptr;
  float width = 0.0f;
  int w = 0, h = 0;
  if (face == nullptr) {
    width = _fallback.Width(font, size, text);
  } else if (TTF_SizeUTF8(face, std::string(text).c_str(), &w, &h) == 0) {
    width = static_cast<float>(w);
  }
  if (_widths.size() > MAX_CACHED_WIDTHS) _widths.clear();
  _widths.emplace(std::move(key), width);
  return width;
}

std::size_t TtfFonts::Covered(const std::string& font, std::string_view text) {
  TTF_Font* face = Measuring(font, 0);
  // Without a face the letters fall to the plain face or the stand-in, which draw everything.
  if (face == nullptr) return text.size();
  std::size_t at = 0;
  while (at < text.size()) {
    std::size_t length = 1;
    const auto lead = static_cast<unsigned char>(text[at]);
    char32_t code = lead;
    if (lead >= 0xF0) {
      length = 4;
      code = lead & 0x07;
    } else if (lead >= 0xE0) {
      length = 3;
      code = lead & 0x0F;
    } else if (lead >= 0xC0) {
      length = 2;
      code = lead & 0x1F;
    }
    if (at + length > text.size()) return at;
    for (std::size_t k = 1; k < length; ++k) code = (code << 6) | (static_cast<unsigned char>(text[at + k]) & 0x3F);
    // Spaces and controls draw as nothing in any face.
    if (code > 0x20 && TTF_GlyphIsProvided32(face, static_cast<Uint32>(code)) == 0) return at;
    at += length;
  }
  return at;
}

FontMetrics TtfFonts::Metrics(const std::string& font, int size) {
  const auto key = std::make_pair(font, size);
  if (auto found = _metrics.find(key); found != _metrics.end()) return found->second;
  TTF_Font* face = size > 0 ? Measuring(font, size) : nullptr;
  const FontMetrics metrics = face == nullptr ? _fallback.Metrics(font, size)
                                              : FontMetrics{static_cast<float>(TTF_FontAscent(face)),
                                                            static_cast<float>(-TTF_FontDescent(face)),
                                                            static_cast<float>(TTF_FontLineSkip(face))};
  if (_metrics.size() > MAX_CACHED_METRICS) _metrics.clear();
  _metrics.emplace(key, metrics);
  return metrics;
}

}  // namespace quenwick::engine
