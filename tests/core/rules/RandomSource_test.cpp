/*
 * Checks the random draws the rules depend on: their bounds, their replay from a seed and the
 * swapping of the source behind RandomSource::Current.
 */
#include "core/rules/RandomSource.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace quenwick {
namespace {

// The upper bound is exclusive, so 2 to 12 has ten possible values, 2 through 11, and the set must
// collect each of them. The seed is fixed, so the outcome does not vary between runs.
TEST(SeededRandomTest, StaysInsideTheRangeAndReachesBothEnds) {
  SeededRandom random(5);
  std::set<int32_t> seen;
  for (int i = 0; i < 2000; ++i) {
    const int32_t value = random.Range(2, 12);
    ASSERT_GE(value, 2);
    ASSERT_LT(value, 12);
    seen.insert(value);
  }
  EXPECT_EQ(seen.size(), 10u);
  for (int i = 0; i < 2000; ++i) {
    const float value = random.Value();
    ASSERT_GE(value, 0.0f);
    ASSERT_LT(value, 1.0f);
  }
}

// An empty or reversed range gives back its lower bound.
TEST(SeededRandomTest, EmptyAndExtremeRanges) {
  SeededRandom random(5);
  EXPECT_EQ(random.Range(7, 7), 7);
  EXPECT_EQ(random.Range(7, 3), 7);
  EXPECT_EQ(random.Range(-3, -2), -3);
  for (int i = 0; i < 100; ++i) {
    // This span is 2^32 - 1, which does not fit in int32_t, so the width has to be worked out in a
    // wider or unsigned type.
    const int32_t value = random.Range(INT32_MIN, INT32_MAX);
    EXPECT_LT(value, INT32_MAX);
  }
}

TEST(RandomSourceTest, ASeedReplaysTheSameDraws) {
  auto draws = [] {
    std::vector<int32_t> values;
    for (int i = 0; i < 20; ++i) values.push_back(RandomSource::Current().Range(0, 1000));
    return values;
  };
  RandomSource::Seed(42);
  const auto first = draws();
  RandomSource::Seed(42);
  EXPECT_EQ(draws(), first);
  RandomSource::Seed(43);
  EXPECT_NE(draws(), first);
  RandomSource::Install(nullptr);
}

class FixedRandom : public RandomSource {
 public:
  int32_t Range(int32_t, int32_t) override { return 4; }
  float Value() override { return 0.5f; }
};

TEST(RandomSourceTest, AnInstalledSourceAnswersEveryDraw) {
  RandomSource::Install(std::make_shared<FixedRandom>());
  EXPECT_EQ(RandomSource::Current().Range(0, 10), 4);
  EXPECT_FLOAT_EQ(RandomSource::Current().Value(), 0.5f);
  RandomSource::Install(nullptr);
  // Current still returns a reference after Install(nullptr), only no longer to the installed
  // source; the pointer form of the cast gives null instead of throwing.
  EXPECT_EQ(dynamic_cast<FixedRandom*>(&RandomSource::Current()), nullptr);
}

}  // namespace
}  // namespace quenwick
