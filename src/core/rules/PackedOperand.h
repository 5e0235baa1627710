#pragma once

#include <cstdint>
#include <cstdlib>

namespace quenwick {

// Operands pack several numbers in decimal digits. C++ division truncates
// toward zero and its remainder keeps the dividend's sign, which is exactly
// how content writers read a negative operand: -2005 is "2, minus 5".
struct PackedOperand {
  int32_t High = 0;
  int32_t Low = 0;

  // a * base + b: a = value / base, b the signed remainder.
  static PackedOperand Split(int32_t value, int32_t base) { return {value / base, value - base * (value / base)}; }

  // c * 1000 + d with the characteristic number taken as positive.
  static PackedOperand Characteristic(int32_t value) {
    const PackedOperand packed = Split(value, 1000);
    return {std::abs(packed.High), packed.Low};
  }
};

// Sums that content could push past the int range stop at its ends instead.
inline int32_t SaturatingAdd(int32_t a, int64_t b) {
  const int64_t sum = static_cast<int64_t>(a) + b;
  if (sum > INT32_MAX) return INT32_MAX;
  if (sum < INT32_MIN) return INT32_MIN;
  return static_cast<int32_t>(sum);
}

}  // namespace quenwick
