#pragma once

#include <array>

namespace quenwick {

// The steps of the text size setting: how much larger than written the game
// draws every text. Each screen's texts grow as far as their boxes hold them
// and never shrink below their written size, so no step cuts a text that fits
// as written.
class TextSize {
 public:
  static constexpr std::array<float, 3> SCALES{1.0f, 1.2f, 1.4f};
  static constexpr int STEPS = static_cast<int>(SCALES.size());

  // The scale of a step; a step out of range (a damaged or foreign profile) is the written size.
  static float ScaleOf(int step);
  // Puts the profile's step on every text of the program.
  static void Apply();
  // Back to the written size, for a scene that goes away.
  static void Reset();
};

}  // namespace quenwick
