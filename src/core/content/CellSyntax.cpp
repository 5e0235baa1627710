#include "core/content/CellSyntax.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

namespace quenwick::CellSyntax {

namespace {

// What each byte can be in a list cell, looked up once per byte.
enum CharClass : uint8_t { OTHER = 0, DOLLAR = 1, HASH = 2, SEMICOLON = 4, BLANK = 8 };

struct CharClasses {
  uint8_t Of[256] = {};
  constexpr CharClasses() {
    Of[static_cast<uint8_t>('$')] = DOLLAR;
    Of[static_cast<uint8_t>('#')] = HASH;
    Of[static_cast<uint8_t>(';')] = SEMICOLON;
    for (char c : {' ', '\t', '\r', '\n', '\v', '\f'}) Of[static_cast<uint8_t>(c)] = BLANK;
  }
};
constexpr CharClasses CHAR_CLASSES;

uint8_t ClassOf(char c) { return CHAR_CLASSES.Of[static_cast<uint8_t>(c)]; }

bool IsBlank(char c) { return ClassOf(c) == BLANK; }

std::string_view Trim(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

// Reads a list cell from left to right in one pass: list cells are short and
// there are hundreds of thousands of them, so the pieces are never collected
// and the usual piece, a plain number right before a separator, takes the
// short path.
class ListScanner {
 public:
  ListScanner(std::string_view cell, uint8_t separators, BadPieces* badPieces)
      : _at(cell.data()), _end(cell.data() + cell.size()), _separators(separators), _badPieces(badPieces) {}

  bool AtEnd() const { return _at >= _end; }
  std::string_view Rest() const { return std::string_view(_at, static_cast<size_t>(_end - _at)); }
  // The separator the scanner stands on, or 0 at the end.
  char Separator() const { return _at < _end ? *_at : '\0'; }
  void SkipSeparator() { ++_at; }

  // Reads one number up to the next separator. False for an empty or blank
  // part; an unreadable one is reported, reads as 0 and counts as present.
  bool ReadPart(int32_t& value) {
    const char* at = _at;
    bool negative = at < _end && *at == '-';
    if (negative) ++at;
    const char* digits = at;
    uint32_t number = 0;
    // Nine digits cannot overflow; longer numbers take the careful path.
    while (at < _end && at - digits < 9 && static_cast<unsigned>(*at - '0') <= 9) {
      number = number * 10 + static_cast<unsigned>(*at - '0');
      ++at;
    }
    if (at > digits && (at == _end || IsSeparator(*at))) {
      value = negative ? -static_cast<int32_t>(number) : static_cast<int32_t>(number);
      _at = at;
      return true;
    }
    return ReadPartCarefully(value);
  }

  // Steps over a part that is not read (pieces after a pair's second).
  void SkipPart() {
    while (_at < _end && !IsSeparator(*_at)) ++_at;
  }

  // Reads "key;value" up to the next separator that is not ';'. False when
  // the pair has no part at all.
  bool ReadPair(StatScript& pair) {
    pair = StatScript();
    int parts = 0;
    for (;;) {
      int32_t number = 0;
      if (parts < 2 ? ReadPart(number) : (SkipPart(), false)) {
        (parts == 0 ? pair.Key : pair.Value) = number;
        ++parts;
      }
      if (Separator() != ';') return parts > 0;
      SkipSeparator();
    }
  }

 private:
  bool IsSeparator(char c) const { return (ClassOf(c) & _separators) != 0; }

  // Blanks around the number, a plus sign, long numbers and faults.
  [[gnu::noinline]] bool ReadPartCarefully(int32_t& value) {
    const char* start = _at;
    SkipPart();
    std::string_view part(start, static_cast<size_t>(_at - start));
    if (Trim(part).empty()) return false;
    if (auto number = ParseInt(part)) {
      value = *number;
      return true;
    }
    if (_badPieces) _badPieces->push_back(part);
    value = 0;
    return true;
  }

  const char* _at;
  const char* _end;
  uint8_t _separators;
  BadPieces* _badPieces;
};

// An upper bound of the pieces, so each list is allocated once.
size_t PiecesAtMost(std::string_view text, char separator) {
  return static_cast<size_t>(std::count(text.begin(), text.end(), separator)) + 1;
}

}  // namespace

std::optional<int32_t> ParseInt(std::string_view cell) {
  const char* at = cell.data();
  const char* end = at + cell.size();
  // Nearly every cell is a plain number of a few digits.
  if (!cell.empty() && cell.size() <= 9) {
    const char* digit = at + (*at == '-');
    uint32_t number = 0;
    for (; digit < end && static_cast<unsigned>(*digit - '0') <= 9; ++digit) {
      number = number * 10 + static_cast<unsigned>(*digit - '0');
    }
    if (digit == end && digit > at + (*at == '-')) {
      return *at == '-' ? -static_cast<int32_t>(number) : static_cast<int32_t>(number);
    }
  }
  while (at < end && IsBlank(*at)) ++at;
  while (end > at && IsBlank(end[-1])) --end;
  bool negative = false;
  if (at < end && (*at == '+' || *at == '-')) negative = *at++ == '-';
  if (at == end) return std::nullopt;
  int64_t value = 0;
  for (; at < end; ++at) {
    auto digit = static_cast<unsigned>(*at - '0');
    if (digit > 9) return std::nullopt;
    value = value * 10 + digit;
    if (value > int64_t{INT32_MAX} + 1) return std::nullopt;
  }
  if (negative) value = -value;
  if (value > INT32_MAX) return std::nullopt;
  return static_cast<int32_t>(value);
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
  ListScanner scanner(piece, SEMICOLON, badPieces);
  StatScript pair;
  scanner.ReadPair(pair);
  return pair;
}

std::vector<int32_t> ParseNumberList(std::string_view cell, BadPieces* badPieces) {
  std::vector<int32_t> numbers;
  if (cell.empty()) return numbers;
  numbers.reserve(PiecesAtMost(cell, '$'));
  ListScanner scanner(cell, DOLLAR, badPieces);
  for (;;) {
    int32_t number = 0;
    if (scanner.ReadPart(number) && number > 0) numbers.push_back(number);
    if (scanner.AtEnd()) return numbers;
    scanner.SkipSeparator();
  }
}

EffectList ParseEffectList(std::string_view cell, BadPieces* badPieces) {
  EffectList effects;
  if (cell.empty()) return effects;
  effects.reserve(PiecesAtMost(cell, '$'));
  ListScanner scanner(cell, DOLLAR | SEMICOLON, badPieces);
  for (;;) {
    StatScript pair;
    if (scanner.ReadPair(pair)) effects.push_back(pair);
    if (scanner.AtEnd()) return effects;
    scanner.SkipSeparator();
  }
}

ConditionList ParseConditionList(std::string_view cell, BadPieces* badPieces) {
  ConditionList groups;
  if (cell.empty()) return groups;
  groups.reserve(PiecesAtMost(cell, '$'));
  ListScanner scanner(cell, DOLLAR | HASH | SEMICOLON, badPieces);
  for (;;) {
    std::string_view rest = scanner.Rest();
    auto& group = groups.emplace_back();
    group.reserve(PiecesAtMost(rest.substr(0, rest.find('$')), '#'));
    for (;;) {
      StatScript pair;
      if (scanner.ReadPair(pair)) group.push_back(pair);
      if (scanner.Separator() != '#') break;
      scanner.SkipSeparator();
    }
    if (group.empty()) groups.pop_back();
    if (scanner.AtEnd()) return groups;
    scanner.SkipSeparator();
  }
}

}  // namespace quenwick::CellSyntax
