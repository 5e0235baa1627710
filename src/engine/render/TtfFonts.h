#pragma once

#include <SDL_ttf.h>

#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/render/TextMeasurer.h"

namespace quenwick::engine {

// TrueType faces found through the resources by name. A missing face is
// logged once and replaced by the plain face; a letter a face lacks is drawn
// from the plain face (see Fallbacks). Text is measured through one face per
// font, set to each size as it is asked for: fitting a text tries many sizes,
// and opening a face for each would parse the file again every time. Faces
// that draw are opened per size and outline, the least recently asked for
// closed past MAX_OPEN_FACES. For the main thread only.
class TtfFonts : public TextMeasurer {
 public:
  static constexpr const char* FALLBACK_FONT = "DejaVuSans";
  static constexpr std::size_t MAX_OPEN_FACES = 48;

  TtfFonts();
  TtfFonts(const TtfFonts&) = delete;
  TtfFonts& operator=(const TtfFonts&) = delete;
  ~TtfFonts() override;

  // Null when neither the face nor the fallback can be had. The face stays
  // open until MAX_OPEN_FACES others have been asked for after it.
  TTF_Font* Get(const std::string& font, int size, int outline = 0);

  float Width(const std::string& font, int size, std::string_view text) override;
  FontMetrics Metrics(const std::string& font, int size) override;
  std::size_t Covered(const std::string& font, std::string_view text) override;

  // Faces open to draw with now, and faces opened since the start, the
  // measuring ones included.
  std::size_t OpenFaces() const;
  long FacesOpened() const { return _opened; }

 private:
  struct DrawingFace {
    // Null: the font cannot be opened, and the fallback stands in.
    TTF_Font* Face = nullptr;
    long LastAsked = 0;
  };
  struct MeasuringFace {
    TTF_Font* Face = nullptr;
    int Size = 0;
    bool Tried = false;
  };

  const std::vector<std::uint8_t>* Bytes(const std::string& font);
  // A new face, logged and null when it cannot be opened.
  TTF_Font* Open(const std::string& font, int size, int outline);
  // The font's measuring face set to `size` (as it stands for 0), the
  // fallback's when the font cannot be opened.
  TTF_Font* Measuring(const std::string& font, int size);
  void CloseLeastAsked();

  bool _ready = false;
  // Font files stay in memory: SDL_ttf reads from them for as long as a face is open.
  std::map<std::string, std::unique_ptr<std::vector<std::uint8_t>>> _files;
  std::map<std::tuple<std::string, int, int>, DrawingFace> _faces;
  long _asked = 0;
  long _opened = 0;
  std::unordered_map<std::string, MeasuringFace> _measuring;
  std::unordered_map<std::string, float> _widths;
  std::map<std::pair<std::string, int>, FontMetrics> _metrics;
  FixedWidthMeasurer _fallback;
};

}  // namespace quenwick::engine
