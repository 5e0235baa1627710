#pragma once

#include <SDL_ttf.h>

#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "engine/render/TextMeasurer.h"

namespace quenwick::engine {

// TrueType faces found through the resources by name, opened once per size.
// A missing face is logged once and replaced by the plain face; a letter a
// face lacks is drawn from the plain face (see Fallbacks).
class TtfFonts : public TextMeasurer {
 public:
  static constexpr const char* FALLBACK_FONT = "DejaVuSans";

  TtfFonts();
  TtfFonts(const TtfFonts&) = delete;
  TtfFonts& operator=(const TtfFonts&) = delete;
  ~TtfFonts() override;

  // Null when neither the face nor the fallback can be had.
  TTF_Font* Get(const std::string& font, int size, int outline = 0);

  float Width(const std::string& font, int size, std::string_view text) override;
  FontMetrics Metrics(const std::string& font, int size) override;
  std::size_t Covered(const std::string& font, std::string_view text) override;

 private:
  const std::vector<std::uint8_t>* Bytes(const std::string& font);

  bool _ready = false;
  // Font files stay in memory: SDL_ttf reads from them for as long as a face is open.
  std::map<std::string, std::unique_ptr<std::vector<std::uint8_t>>> _files;
  std::map<std::tuple<std::string, int, int>, TTF_Font*> _faces;
  std::unordered_map<std::string, float> _widths;
  // One open face per font answers which letters it has, whatever the size.
  std::unordered_map<std::string, TTF_Font*> _coverage;
  FixedWidthMeasurer _fallback;
};

}  // namespace quenwick::engine
