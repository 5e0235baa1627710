/*
 * Parses hex colours and inverts affine maps; input that fails a check gives a default-constructed
 * value, white or identity.
 */
#include "engine/scene/Math.h"

#include <cstdlib>
#include <cstring>

namespace quenwick::engine {

Color Color::FromHex(const char* hex) {
  if (hex == nullptr || hex[0] != '#') return {};
  const std::size_t length = std::strlen(hex + 1);
  if (length != 6 && length != 8) return {};
  // strtoul would accept a sign or stop quietly at a bad character, so each one is checked first.
  for (std::size_t i = 1; i <= length; ++i) {
    const char c = hex[i];
    const bool digit = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
    if (!digit) return {};
  }
  const unsigned long value = std::strtoul(hex + 1, nullptr, 16);
  if (length == 6) {
    return FromBytes((value >> 16) & 0xFF, (value >> 8) & 0xFF, value & 0xFF);
  }
  return FromBytes((value >> 24) & 0xFF, (value >> 16) & 0xFF, (value >> 8) & 0xFF, value & 0xFF);
}

Affine Affine::Inverse() const {
  const float det = Determinant();
  if (std::fabs(det) < 1e-12f) return {};
  const float inv = 1.0f / det;
  Affine result{D * inv, -B * inv, -C * inv, A * inv, 0, 0};
  // Needs A to D of the result already set: the old offset goes through the inverted linear part
  // and is negated.
  result.Tx = -(result.A * Tx + result.C * Ty);
  result.Ty = -(result.B * Tx + result.D * Ty);
  return result;
}

}  // namespace quenwick::engine
