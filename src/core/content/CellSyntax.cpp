#include "core/content/CellSyntax.h"

#include <charconv>
#include <cstdlib>
#include <cstring>

namespace quenwick::CellSyntax {

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; }

std::string_view Trim(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

// Calls `onPiece` for every non-blank piece between separators. The loader
// parses hundreds of thousands of cells, so this walks the text in place
// instead of collecting the pieces first.
template <class OnPiece>
void ForEachPiece(std::string_view text, char separator, OnPiece&& onPiece) {
  const char* at = text.data();
  const char* end = at + text.size();
  while (at < end) {
    const void* found = std::memchr(at, separator, static_cast<size_t>(end - at));
    const char* stop = found ? static_cast<const char*>(found) : end;
    std::string_view piece(at, static_cast<size_t>(stop - at));
    if (!Trim(piece).empty()) onPiece(piece);
    at = stop + 1;
  }
}

int32_t ReadListNumber(std::string_view piece, BadPieces* badPieces) {
  if (auto value = ParseInt(piece)) return *value;
  if (badPieces) badPieces->push_back(piece);
  return 0;
}

// A pair with no readable part at all (";" alone) is an empty piece: dropped.
bool ReadPair(std::string_view piece, BadPieces* badPieces, StatScript& pair) {
  int part = 0;
  pair = StatScript();
  ForEachPiece(piece, ';', [&](std::string_view text) {
    if (part == 0) pair.Key = ReadListNumber(text, badPieces);
    if (part == 1) pair.Value = ReadListNumber(text, badPieces);
    ++part;
  });
  return part > 0;
}

}  // namespace

std::optional<int32_t> ParseInt(std::string_view cell) {
  std::string_view text = Trim(cell);
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  if (text.empty()) return std::nullopt;
  int32_t value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

std::optional<float> ParseFloat(std::string_view cell) {
  std::string text(Trim(cell));
  if (text.empty()) return std::nullopt;
  // Tables written in a spreadsheet under a comma locale carry "0,5".
  for (char& c : text) {
    if (c == ',') c = '.';
  }
  char* end = nullptr;
  float value = std::strtof(text.c_str(), &end);
  if (end != text.c_str() + text.size()) return std::nullopt;
  return value;
}

int32_t ParseIntOrZero(std::string_view piece) { return ParseInt(piece).value_or(0); }

std::vector<std::string_view> SplitNonEmpty(std::string_view text, std::string_view separator) {
  std::vector<std::string_view> pieces;
  size_t start = 0;
  while (start <= text.size()) {
    size_t at = text.find(separator, start);
    if (at == std::string_view::npos) at = text.size();
    if (at > start) pieces.push_back(text.substr(start, at - start));
    start = at + separator.size();
  }
  return pieces;
}

StatScript ParsePair(std::string_view piece, BadPieces* badPieces) {
  StatScript pair;
  ReadPair(piece, badPieces, pair);
  return pair;
}

std::vector<int32_t> ParseNumberList(std::string_view cell, BadPieces* badPieces) {
  std::vector<int32_t> numbers;
  ForEachPiece(cell, '$', [&](std::string_view piece) {
    int32_t number = ReadListNumber(piece, badPieces);
    if (number > 0) numbers.push_back(number);
  });
  return numbers;
}

EffectList ParseEffectList(std::string_view cell, BadPieces* badPieces) {
  EffectList effects;
  ForEachPiece(cell, '$', [&](std::string_view piece) {
    StatScript pair;
    if (ReadPair(piece, badPieces, pair)) effects.push_back(pair);
  });
  return effects;
}

ConditionList ParseConditionList(std::string_view cell, BadPieces* badPieces) {
  ConditionList groups;
  ForEachPiece(cell, '$', [&](std::string_view groupText) {
    std::vector<StatScript> group;
    ForEachPiece(groupText, '#', [&](std::string_view piece) {
      StatScript pair;
      if (ReadPair(piece, badPieces, pair)) group.push_back(pair);
    });
    if (!group.empty()) groups.push_back(std::move(group));
  });
  return groups;
}

}  // namespace quenwick::CellSyntax
