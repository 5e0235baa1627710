#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace quenwick::engine {

struct FontMetrics {
  float Ascent = 0.0f;      // baseline to the top of the tallest letters
  float Descent = 0.0f;     // baseline to the bottom of the lowest, positive
  float LineHeight = 0.0f;  // baseline to baseline with no extra spacing
};

// How wide a run of text is in a font at a size (in layout units, where the
// size is the font's pixel size). Text layout asks it; the renderer's fonts
// answer, or a fixed-width stand-in in tests without font files.
class TextMeasurer {
 public:
  virtual ~TextMeasurer() = default;
  virtual float Width(const std::string& font, int size, std::string_view text) = 0;
  virtual FontMetrics Metrics(const std::string& font, int size) = 0;
  // How many bytes from the start of `text` the font has letters for (whole
  // code points); a measurer that knows no faces draws everything.
  virtual std::size_t Covered(const std::string& /*font*/, std::string_view text) { return text.size(); }

  // The faces tried, in order, for a letter the text's own font lacks.
  std::vector<std::string> Fallbacks;

  // The measurer text widgets use; the fixed-width one until the game sets its fonts.
  static TextMeasurer& Current();
  static void SetCurrent(TextMeasurer* measurer);
};

// Every character (UTF-8 code point) is half the size wide; lines are 1.2 sizes.
class FixedWidthMeasurer : public TextMeasurer {
 public:
  float Width(const std::string& font, int size, std::string_view text) override;
  FontMetrics Metrics(const std::string& font, int size) override;
};

}  // namespace quenwick::engine
