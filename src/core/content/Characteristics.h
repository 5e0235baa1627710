#pragma once

#include <cstdint>

namespace quenwick {

// A parameter of the hero such as health.
class Characteristics {
 public:
  Characteristics(int32_t isDeath, int32_t startValue, int32_t deathFon)
      : IsDeath(isDeath), StartValue(startValue), DeathFon(deathFon) {}

  int32_t IsDeath = 0;
  int32_t StartValue = 0;
  int32_t DeathFon = 0;
};

}  // namespace quenwick
