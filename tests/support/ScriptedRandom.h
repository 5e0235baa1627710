#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <initializer_list>

#include "core/rules/RandomSource.h"

namespace quenwick::testing {

// Answers draws from a script, in order, and checks each scripted value lies
// in the range asked for, so a test states exactly which cards fall.
class ScriptedRandom : public RandomSource {
 public:
  ScriptedRandom() = default;
  ScriptedRandom(std::initializer_list<int32_t> values) : Values(values) {}

  std::deque<int32_t> Values;
  std::deque<float> Floats;
  int32_t Draws = 0;

  int32_t Range(int32_t minInclusive, int32_t maxExclusive) override {
    ++Draws;
    if (Values.empty()) {
      ADD_FAILURE() << "unscripted draw from " << minInclusive << " to " << maxExclusive;
      return minInclusive;
    }
    const int32_t value = Values.front();
    Values.pop_front();
    EXPECT_TRUE(value >= minInclusive && value < maxExclusive)
        << value << " scripted for a draw from " << minInclusive << " to " << maxExclusive;
    return value;
  }

  float Value() override {
    ++Draws;
    if (Floats.empty()) {
      ADD_FAILURE() << "unscripted draw of a fraction";
      return 0.0f;
    }
    const float value = Floats.front();
    Floats.pop_front();
    return value;
  }
};

}  // namespace quenwick::testing
