#pragma once

#include <cstdint>
#include <string>

namespace quenwick {

// A status: reached once its progress counter gets to Point.
class StatusScript {
 public:
  StatusScript(int32_t point, std::string name) : Point(point), Name(std::move(name)) {}

  int32_t Point = 0;
  std::string Name;
};

}  // namespace quenwick
