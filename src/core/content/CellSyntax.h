#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/content/StatScript.h"

namespace quenwick::CellSyntax {

// A decimal integer with optional sign; blanks around it are ignored.
// Absent when the cell holds anything else or overflows 32 bits.
std::optional<int32_t> ParseInt(std::string_view cell);
std::optional<float> ParseFloat(std::string_view cell);

// Like ParseInt, but an unreadable piece of a list cell counts as 0, so a typo
// inside a list never drops the whole row.
int32_t ParseIntOrZero(std::string_view piece);

// Splits at every occurrence of the separator and drops empty pieces.
std::vector<std::string_view> SplitNonEmpty(std::string_view text, std::string_view separator);

// "$"-separated numbers; numbers of 0 or less are left out.
std::vector<int32_t> ParseNumberList(std::string_view cell);
// "$"-separated "key;value" pairs; a key alone gets the value 0.
EffectList ParseEffectList(std::string_view cell);
// "$"-separated groups of "#"-separated "key;value" pairs.
ConditionList ParseConditionList(std::string_view cell);
StatScript ParsePair(std::string_view piece);

}  // namespace quenwick::CellSyntax
