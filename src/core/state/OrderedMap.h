#pragma once

#include <tsl/ordered_map.h>

namespace quenwick {

// Content and record maps keep the order their entries were added: the table
// order of the loader and the write order of the save text both depend on it.
template <class Key, class Value>
using OrderedMap = tsl::ordered_map<Key, Value>;

}  // namespace quenwick
