#pragma once

#include <string>

#include "engine/render/Picture.h"

namespace quenwick {

// One place pictures are found by name: the built-in resources or the
// downloaded bundle. Null when the name is not there.
class PictureLookup {
 public:
  virtual ~PictureLookup() = default;
  virtual engine::Sprite Find(const std::string& name) = 0;
};

}  // namespace quenwick
