#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/content/StatScript.h"
#include "core/state/OrderedMap.h"

namespace quenwick {

// Record collections are shared handles: null is an absent collection, and two
// records may hold the very same map (the checkpoint shares its progress table).
using IntList = std::shared_ptr<std::vector<int32_t>>;
using StringList = std::shared_ptr<std::vector<std::string>>;
using IntIntMap = std::shared_ptr<OrderedMap<int32_t, int32_t>>;
using IntStatMap = std::shared_ptr<OrderedMap<int32_t, StatScript>>;
using IntIntIntMap = std::shared_ptr<OrderedMap<int32_t, OrderedMap<int32_t, int32_t>>>;
using IntListMap = std::shared_ptr<OrderedMap<int32_t, std::vector<int32_t>>>;

inline IntList NewIntList() { return std::make_shared<std::vector<int32_t>>(); }
inline StringList NewStringList() { return std::make_shared<std::vector<std::string>>(); }
inline IntIntMap NewIntIntMap() { return std::make_shared<OrderedMap<int32_t, int32_t>>(); }
inline IntStatMap NewIntStatMap() { return std::make_shared<OrderedMap<int32_t, StatScript>>(); }
inline IntIntIntMap NewIntIntIntMap() { return std::make_shared<OrderedMap<int32_t, OrderedMap<int32_t, int32_t>>>(); }
inline IntListMap NewIntListMap() { return std::make_shared<OrderedMap<int32_t, std::vector<int32_t>>>(); }

}  // namespace quenwick
