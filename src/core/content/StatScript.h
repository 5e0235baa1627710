#pragma once

#include <cstdint>
#include <vector>

namespace quenwick {

// One pair of a condition list or an effect list.
class StatScript {
 public:
  StatScript() = default;
  StatScript(int32_t key, int32_t value) : Key(key), Value(value) {}

  int32_t Key = 0;
  int32_t Value = 0;

  friend bool operator==(const StatScript&, const StatScript&) = default;
};

// Every group must hold; a group holds when one of its pairs does.
using ConditionList = std::vector<std::vector<StatScript>>;
using EffectList = std::vector<StatScript>;

}  // namespace quenwick
