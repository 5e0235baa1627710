#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/content/StatScript.h"

namespace quenwick::CellSyntax {

// A decimal integer with optional sign; blanks around it are ignored.
// Absent when the cell holds anything else or overflows 32 bits.
//
// The parsers read numbers several bytes at a time. When the cell lies inside
// a larger text, `readableEnd` (the end of that text) lets them read past the
// cell's end; without it they stay inside the cell.
std::optional<int32_t> ParseInt(std::string_view cell, const char* readableEnd = nullptr);
// ParseInt for the loader's hot loop: the number goes to `value`, false when absent.
bool ReadInt(std::string_view cell, int32_t& value, const char* readableEnd = nullptr);
std::optional<float> ParseFloat(std::string_view cell);

// Like ParseInt, but an unreadable piece of a list cell counts as 0, so a typo
// inside a list never drops the whole row.
int32_t ParseIntOrZero(std::string_view piece);

// Splits at every occurrence of the separator and drops empty pieces.
std::vector<std::string_view> SplitNonEmpty(std::string_view text, std::string_view separator);

// The list parsers drop empty pieces at every level; a piece of blanks only
// counts as empty too, so a stray space in a hand-edited cell adds nothing.
// Pieces that do not read as numbers count as 0 and, when `badPieces` is
// given, are appended to it so the loader can report them with their place.
using BadPieces = std::vector<std::string_view>;

// "$"-separated numbers; numbers of 0 or less are left out.
std::vector<int32_t> ParseNumberList(std::string_view cell, BadPieces* badPieces = nullptr,
                                     const char* readableEnd = nullptr);
// "$"-separated "key;value" pairs; a key alone gets the value 0.
EffectList ParseEffectList(std::string_view cell, BadPieces* badPieces = nullptr, const char* readableEnd = nullptr);
// "$"-separated groups of "#"-separated "key;value" pairs.
ConditionList ParseConditionList(std::string_view cell, BadPieces* badPieces = nullptr,
                                 const char* readableEnd = nullptr);
StatScript ParsePair(std::string_view piece, BadPieces* badPieces = nullptr);

}  // namespace quenwick::CellSyntax
