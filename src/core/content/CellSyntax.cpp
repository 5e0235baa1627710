#include "core/content/CellSyntax.h"

#include <charconv>
#include <cstdlib>

namespace quenwick::CellSyntax {

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; }

std::string_view Trim(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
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

StatScript ParsePair(std::string_view piece) {
  auto parts = SplitNonEmpty(piece, ";");
  StatScript pair;
  if (!parts.empty()) pair.Key = ParseIntOrZero(parts[0]);
  if (parts.size() > 1) pair.Value = ParseIntOrZero(parts[1]);
  return pair;
}

std::vector<int32_t> ParseNumberList(std::string_view cell) {
  std::vector<int32_t> numbers;
  for (auto piece : SplitNonEmpty(cell, "$")) {
    int32_t number = ParseIntOrZero(piece);
    if (number > 0) numbers.push_back(number);
  }
  return numbers;
}

EffectList ParseEffectList(std::string_view cell) {
  EffectList effects;
  for (auto piece : SplitNonEmpty(cell, "$")) effects.push_back(ParsePair(piece));
  return effects;
}

ConditionList ParseConditionList(std::string_view cell) {
  ConditionList groups;
  for (auto groupText : SplitNonEmpty(cell, "$")) {
    std::vector<StatScript> group;
    for (auto piece : SplitNonEmpty(groupText, "#")) group.push_back(ParsePair(piece));
    if (!group.empty()) groups.push_back(std::move(group));
  }
  return groups;
}

}  // namespace quenwick::CellSyntax
