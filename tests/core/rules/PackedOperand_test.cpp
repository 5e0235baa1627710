/*
 * Pins the arithmetic that turns one packed integer operand into two numbers, and the addition
 * that clamps instead of overflowing.
 */
#include "core/rules/PackedOperand.h"

#include <gtest/gtest.h>

#include <string>

namespace quenwick {
namespace {

struct SplitCase {
  int32_t Value;
  int32_t Base;
  int32_t High;
  int32_t Low;
};

class PackedOperandTest : public ::testing::TestWithParam<SplitCase> {};

// Division truncates toward zero and the remainder takes the dividend's sign, so High * Base + Low
// gives Value back: -305 with base 100 is -3 and -5. When High is 0, as for -5, Low alone carries
// the sign.
TEST_P(PackedOperandTest, TruncatesAndKeepsTheDividendsSign) {
  const auto& split = GetParam();
  const PackedOperand packed = PackedOperand::Split(split.Value, split.Base);
  EXPECT_EQ(packed.High, split.High);
  EXPECT_EQ(packed.Low, split.Low);
}

INSTANTIATE_TEST_SUITE_P(Forms, PackedOperandTest,
                         ::testing::Values(SplitCase{305, 100, 3, 5}, SplitCase{-305, 100, -3, -5},
                                           SplitCase{5, 100, 0, 5}, SplitCase{-5, 100, 0, -5},
                                           SplitCase{2005, 1000, 2, 5}, SplitCase{-2005, 1000, -2, -5},
                                           SplitCase{-2000, 1000, -2, 0}, SplitCase{999, 1000, 0, 999},
                                           SplitCase{INT32_MIN, 1000, -2147483, -648},
                                           SplitCase{INT32_MAX, 100, 21474836, 47}));

// Unlike a plain split by 1000, the sign moves wholly to the amount: -3005 names characteristic 3
// with amount -5. For -3000 the amount is 0, so the minus is lost.
TEST(PackedCharacteristicTest, TheCharacteristicIsPositiveAndTheAmountSigned) {
  const struct {
    int32_t Value;
    int32_t Characteristic;
    int32_t Amount;
  } cases[] = {{3005, 3, 5}, {-3005, 3, -5}, {-3000, 3, 0}, {5, 0, 5}, {-5, 0, -5}, {12999, 12, 999}};
  for (const auto& item : cases) {
    const PackedOperand packed = PackedOperand::Characteristic(item.Value);
    EXPECT_EQ(packed.High, item.Characteristic) << item.Value;
    EXPECT_EQ(packed.Low, item.Amount) << item.Value;
  }
}

TEST(SaturatingAddTest, StopsAtTheEndsOfTheRange) {
  EXPECT_EQ(SaturatingAdd(5, -7), -2);
  EXPECT_EQ(SaturatingAdd(INT32_MAX, 1), INT32_MAX);
  EXPECT_EQ(SaturatingAdd(INT32_MIN, -1), INT32_MIN);
  // Opposite extremes do not clamp, because their true sum, -1, fits.
  EXPECT_EQ(SaturatingAdd(INT32_MIN, INT32_MAX), -1);
}

}  // namespace
}  // namespace quenwick
