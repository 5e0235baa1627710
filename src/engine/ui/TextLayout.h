#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/render/TextMeasurer.h"
#include "engine/scene/Math.h"

namespace quenwick::engine {

// Where a text block sits in its rectangle.
enum class TextAnchor {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight,
};

// A piece of styled text: letters, an inline picture, or a line break.
struct TextRun {
  enum class Kinds { Letters, Sprite, Break };
  Kinds Kind = Kinds::Letters;
  std::string Text;     // the letters, or the sprite's name
  float Size = 0.0f;    // font size; a sprite is drawn one size high
  bool Tinted = false;  // Colour overrides the widget's tint
  Color Colour;
  bool operator==(const TextRun&) const = default;
};

// Splits marked-up text into runs: `<sprite name="X">` (quotes optional),
// `<size=N>` (pixels, or `N%` of the enclosing size) up to `</size>`,
// `<color=#RRGGBB>` up to `</color>`, `<br>` and "\n" as line breaks. Anything
// else in angle brackets is shown as it is written.
std::vector<TextRun> ParseRichText(std::string_view text, float baseSize);

// One positioned piece of a laid-out block, relative to the rectangle's top-left.
struct PlacedRun {
  TextRun::Kinds Kind = TextRun::Kinds::Letters;
  std::string Text;
  int Size = 0;
  bool Tinted = false;
  Color Colour;
  RectF Box;
  // The face the letters are drawn in: empty for the text's own font, or the
  // fallback that has letters the font lacks.
  std::string Font = {};
};

struct TextBlock {
  std::vector<PlacedRun> Runs;
  int LineCount = 0;
  float Width = 0.0f;   // of the widest line
  float Height = 0.0f;  // of all lines
  // Some word was wider than the rectangle, or the lines taller than it.
  bool Overflows = false;
};

struct TextSettings {
  std::string Font;
  TextAnchor Alignment = TextAnchor::UpperLeft;
  float LineSpacing = 1.0f;
  bool Wrap = true;
  // A word wider than a whole line is broken across lines rather than left
  // to run out of the box: after a hyphen it has, else between syllables
  // where one falls near the end of the line, else where the line is full,
  // a hyphen marking each break.
  bool BreakLongWords = false;
  // Sprites are this wide per unit of height (pictures keep their own aspect
  // when the caller knows it; see the lookup passed to LayOutText).
  float SpriteAspect = 1.0f;
};

// Breaks runs into lines no wider than the box (at spaces; a word too long for
// a line stands alone on it) and aligns them. `scale` multiplies every size.
// Letters the font lacks come from the measurer's fallbacks. An inline
// picture is as tall as its line (the font's ascent plus descent), spans it
// from the top of the ascent to the bottom of the descent, and two pictures
// in a row keep a quarter of that height between them.
TextBlock LayOutText(const std::vector<TextRun>& runs, const TextSettings& settings, Vec2 box, float scale,
                     TextMeasurer& measurer);

// The largest whole size in [minSize, maxSize] at which the runs (written for
// `baseSize`) fit the box; minSize when none does. With BreakLongWords, words
// are broken only when no size fits them whole.
int BestFitSize(const std::vector<TextRun>& runs, const TextSettings& settings, Vec2 box, float baseSize, int minSize,
                int maxSize, TextMeasurer& measurer);

}  // namespace quenwick::engine
