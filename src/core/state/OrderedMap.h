#pragma once

#include <tsl/ordered_map.h>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace quenwick {

// Content and record maps keep the order their entries were added: the table
// order of the loader and the write order of the save text both depend on it.
template <class Key, class Value>
using OrderedMap = tsl::ordered_map<Key, Value>;

// For the many small maps the loader builds once and never changes (the
// answers of one event): a vector keeps the entries, where the default deque
// would take half a kilobyte for each map.
template <class Key, class Value>
using CompactOrderedMap = tsl::ordered_map<Key, Value, std::hash<Key>, std::equal_to<Key>,
                                           std::allocator<std::pair<Key, Value>>, std::vector<std::pair<Key, Value>>>;

}  // namespace quenwick
