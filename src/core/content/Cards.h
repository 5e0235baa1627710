#pragma once

#include <cstdint>

namespace quenwick {

// Animation of a card face, keyed by the face picture's name.
class Cards {
 public:
  Cards(int32_t animType, float animSpeed) : AnimType(animType), AnimSpeed(animSpeed) {}

  int32_t AnimType = 0;
  float AnimSpeed = 0.0f;
};

}  // namespace quenwick
