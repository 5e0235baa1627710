#include "engine/render/TtfFonts.h"

#include <spdlog/spdlog.h>

#include "engine/resources/Resources.h"

namespace quenwick::engine {

namespace {
// Width lookups for every word of every text ever shown; cleared when it grows
// past this, which a long session of changing texts may reach.
constexpr std::size_t MAX_CACHED_WIDTHS = 200000;
// Which letters a face has does not depend on its size.
constexpr int COVERAGE_SIZE = 16;
}  // namespace

TtfFonts::TtfFonts() {
  Fallbacks = {FALLBACK_FONT};
  _ready = TTF_WasInit() != 0 || TTF_Init() == 0;
  if (!_ready) spdlog::error("cannot start the font renderer: {}", TTF_GetError());
}

TtfFonts::~TtfFonts() {
  for (auto& [key, face] : _faces) {
    if (face != nullptr) TTF_CloseFont(face);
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

TTF_Font* TtfFonts::Get(const std::string& font, int size, int outline) {
  if (!_ready || size <= 0) return nullptr;
  const auto key = std::make_tuple(font, size, outline);
  auto found = _faces.find(key);
  if (found != _faces.end()) return found->second;
  TTF_Font* face = nullptr;
  if (const auto* bytes = Bytes(font)) {
    SDL_RWops* stream = SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size()));
    face = stream != nullptr ? TTF_OpenFontRW(stream, 1, size) : nullptr;
    if (face == nullptr) spdlog::error("font {} cannot be opened: {}", font, TTF_GetError());
  }
  if (face == nullptr && font != FALLBACK_FONT) {
    face = Get(FALLBACK_FONT, size, outline);
    _faces[key] = face;
    return face;
  }
  if (face != nullptr) {
    TTF_SetFontHinting(face, TTF_HINTING_LIGHT);
    if (outline > 0) TTF_SetFontOutline(face, outline);
  }
  _faces[key] = face;
  return face;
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
  TTF_Font* face = Get(font, size);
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
  auto found = _coverage.find(font);
  if (found == _coverage.end()) found = _coverage.emplace(font, Get(font, COVERAGE_SIZE)).first;
  TTF_Font* face = found->second;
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
  TTF_Font* face = Get(font, size);
  if (face == nullptr) return _fallback.Metrics(font, size);
  return {static_cast<float>(TTF_FontAscent(face)), static_cast<float>(-TTF_FontDescent(face)),
          static_cast<float>(TTF_FontLineSkip(face))};
}

}  // namespace quenwick::engine
