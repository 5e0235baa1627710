#include "core/content/CellSyntax.h"

#include <algorithm>
#include <bit>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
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

// The leading decimal digits at `at`, up to seven of them, read eight bytes
// at once: numbers in the tables are one to five digits long at random, and a
// loop over the digits mispredicts its exit on nearly every number. Bytes up
// to `readableEnd` may be read past the text that is looked at; the digit run
// is cut at `end`. Returns the number of digits; eight means "maybe more".
inline int32_t LeadingDigits(const char* at, const char* end, const char* readableEnd, uint32_t& value) {
  uint64_t bytes = 0x2f2f2f2f2f2f2f2fULL;  // '/' is no digit
  if (readableEnd - at >= 8) {
    std::memcpy(&bytes, at, 8);
  } else if (readableEnd > at) {
    std::memcpy(&bytes, at, static_cast<size_t>(readableEnd - at));
  }
  if constexpr (std::endian::native == std::endian::big) bytes = __builtin_bswap64(bytes);
  // A byte is a digit when its high nibble is 3 and adding 6 keeps it so.
  const uint64_t highNibbles = 0xf0f0f0f0f0f0f0f0ULL;
  const uint64_t threes = 0x3030303030303030ULL;
  uint64_t other = ((bytes & highNibbles) ^ threes) | (((bytes + 0x0606060606060606ULL) & highNibbles) ^ threes);
  // One high bit for each byte that is not a digit; a carry of the +6 only
  // reaches bytes after the first one that is not.
  uint64_t marks = (((other & 0x7f7f7f7f7f7f7f7fULL) + 0x7f7f7f7f7f7f7f7fULL) | other) & 0x8080808080808080ULL;
  int32_t length = marks ? std::countr_zero(marks) / 8 : 8;
  length = static_cast<int32_t>(std::min<ptrdiff_t>(length, end - at));
  if (length <= 0) return 0;
  // The digits to the top bytes, zeros (leading noughts) below them.
  uint64_t digits = (bytes & 0x0f0f0f0f0f0f0f0fULL) << (8 * (8 - length));
  digits = (digits * 2561) >> 8;
  digits = ((digits & 0x00ff00ff00ff00ffULL) * 6553601) >> 16;
  value = static_cast<uint32_t>(((digits & 0x0000ffff0000ffffULL) * 42949672960001ULL) >> 32);
  return length;
}

// Reads a list cell from left to right in one pass: list cells are short and
// there are hundreds of thousands of them, so the pieces are never collected
// and the usual piece, a plain number right before a separator, takes the
// short path.
class ListScanner {
 public:
  ListScanner(std::string_view cell, uint8_t separators, BadPieces* badPieces, const char* readableEnd)
      : _at(cell.data()),
        _end(cell.data() + cell.size()),
        _readableEnd(readableEnd && readableEnd >= _end ? readableEnd : _end),
        _separators(separators),
        _badPieces(badPieces) {}

  bool AtEnd() const { return _at >= _end; }
  // The separator the scanner stands on, or 0 at the end.
  char Separator() const { return _at < _end ? *_at : '\0'; }
  void SkipSeparator() { ++_at; }

  // Reads one number up to the next separator. False for an empty or blank
  // part; an unreadable one is reported, reads as 0 and counts as present.
  bool ReadPart(int32_t& value) {
    const bool negative = _at < _end && *_at == '-';
    const char* digits = _at + negative;
    uint32_t number = 0;
    int32_t length = LeadingDigits(digits, _end, _readableEnd, number);
    const char* stop = digits + length;
    if (length > 0 && length < 8 && (stop == _end || IsSeparator(*stop))) {
      const uint32_t sign = 0u - static_cast<uint32_t>(negative);
      value = static_cast<int32_t>((number ^ sign) + static_cast<uint32_t>(negative));
      _at = stop;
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
  const char* _readableEnd;
  uint8_t _separators;
  BadPieces* _badPieces;
};

// Number lists are gathered here and then copied out, so each takes one
// allocation of its exact size. Effect and condition lists are built where
// they are returned: the usual ones fit inside the list itself.
thread_local std::vector<int32_t> NUMBER_SCRATCH;

#if defined(__SSE2__)
// The fast path for list cells of up to 64 bytes that hold only digits,
// minus signs and separators, as nearly all do. The places of the separators
// are found for the whole cell at once and then every number is read on its
// own: no number waits for the one before it to be read to know where it
// starts. Anything unusual (blanks, plus signs, long numbers, faults) sends
// the whole cell to the scanner, which then reads and reports it the careful
// way.
class FastCell {
 public:
  static constexpr size_t MAX_LENGTH = 64;

  // `readableEnd` as for the parsers.
  FastCell(std::string_view cell, const char* readableEnd) : _length(cell.size()) {
    const char* bytes = cell.data();
    if (!readableEnd || readableEnd - bytes < static_cast<ptrdiff_t>(MAX_LENGTH + 8)) {
      std::memcpy(_copy, bytes, cell.size());
      std::memset(_copy + cell.size(), 0, sizeof(_copy) - cell.size());
      bytes = _copy;
    }
    _bytes = bytes;
    for (size_t block = 0; block < MAX_LENGTH / 16; ++block) {
      __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + 16 * block));
      auto bits = [&](char c) {
        return static_cast<uint64_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(chunk, _mm_set1_epi8(c)))) << (16 * block);
      };
      __m128i digit =
          _mm_and_si128(_mm_cmpgt_epi8(chunk, _mm_set1_epi8('0' - 1)), _mm_cmplt_epi8(chunk, _mm_set1_epi8('9' + 1)));
      _dollar |= bits('$');
      _hash |= bits('#');
      _semicolon |= bits(';');
      _minus |= bits('-');
      _digit |= static_cast<uint64_t>(_mm_movemask_epi8(digit)) << (16 * block);
    }
    const uint64_t inside = _length >= 64 ? ~uint64_t{0} : (uint64_t{1} << _length) - 1;
    _dollar &= inside;
    _hash &= inside;
    _semicolon &= inside;
    _minus &= inside;
    _digit &= inside;
  }

  // Calls onPart(start, stop, separator) for each part between separators
  // (separator is the byte after the part, 0 at the end), with the given
  // bytes as separators and every other byte a digit or minus.
  template <class OnPart>
  bool ForEachPart(uint64_t separators, OnPart&& onPart) const {
    if ((separators | _digit | _minus) != (_length >= 64 ? ~uint64_t{0} : (uint64_t{1} << _length) - 1)) return false;
    size_t start = 0;
    for (;;) {
      const size_t stop = separators ? static_cast<size_t>(std::countr_zero(separators)) : _length;
      if (!onPart(start, stop, stop < _length ? _bytes[stop] : '\0')) return false;
      if (!separators) return true;
      separators &= separators - 1;
      start = stop + 1;
    }
  }

  // The part as a number: an optional minus and one to seven digits.
  bool Number(size_t start, size_t stop, int32_t& value) const {
    const bool negative = _bytes[start] == '-';
    const size_t digits = start + negative;
    const size_t length = stop - digits;
    if (length == 0 || length > 7) return false;
    // No minus after the first byte.
    if ((_minus >> digits) & ((uint64_t{1} << length) - 1)) return false;
    uint64_t bytes;
    std::memcpy(&bytes, _bytes + digits, 8);
    bytes = (bytes & 0x0f0f0f0f0f0f0f0fULL) << (8 * (8 - length));
    bytes = (bytes * 2561) >> 8;
    bytes = ((bytes & 0x00ff00ff00ff00ffULL) * 6553601) >> 16;
    const auto number = static_cast<uint32_t>(((bytes & 0x0000ffff0000ffffULL) * 42949672960001ULL) >> 32);
    const uint32_t sign = 0u - static_cast<uint32_t>(negative);
    value = static_cast<int32_t>((number ^ sign) + static_cast<uint32_t>(negative));
    return true;
  }

  uint64_t Dollars() const { return _dollar; }
  uint64_t Hashes() const { return _hash; }
  uint64_t Semicolons() const { return _semicolon; }

 private:
  size_t _length;
  const char* _bytes = nullptr;
  uint64_t _dollar = 0, _hash = 0, _semicolon = 0, _minus = 0, _digit = 0;
  // Only filled for a cell too near the end of its text to be read in place.
  char _copy[MAX_LENGTH + 8];
};

// Builds the "key;value" pairs of a list part by part: like the scanner,
// an empty part counts for nothing and parts after a pair's second are not read.
class FastPairs {
 public:
  // The part [start, stop) of `cell`, ended by `separator`. False when the
  // part is no plain number.
  template <class OnPair>
  bool Part(const FastCell& cell, size_t start, size_t stop, char separator, OnPair&& onPair) {
    if (start < stop) {
      int32_t number = 0;
      if (_parts < 2) {
        if (!cell.Number(start, stop, number)) return false;
        (_parts == 0 ? _pair.Key : _pair.Value) = number;
      }
      ++_parts;
    }
    if (separator == ';') return true;
    if (_parts > 0) onPair(_pair);
    _pair = StatScript();
    _parts = 0;
    return true;
  }

 private:
  StatScript _pair;
  int _parts = 0;
};

bool FastEffects(std::string_view cell, const char* readableEnd, EffectList& effects) {
  if (cell.size() > FastCell::MAX_LENGTH) return false;
  FastCell fast(cell, readableEnd);
  FastPairs pairs;
  return fast.ForEachPart(fast.Dollars() | fast.Semicolons(), [&](size_t start, size_t stop, char separator) {
    return pairs.Part(fast, start, stop, separator, [&](StatScript pair) { effects.push_back(pair); });
  });
}

bool FastConditions(std::string_view cell, const char* readableEnd, ConditionList& groups) {
  if (cell.size() > FastCell::MAX_LENGTH) return false;
  FastCell fast(cell, readableEnd);
  FastPairs pairs;
  groups.BeginGroup();
  bool read = fast.ForEachPart(
      fast.Dollars() | fast.Hashes() | fast.Semicolons(), [&](size_t start, size_t stop, char separator) {
        if (!pairs.Part(fast, start, stop, separator, [&](StatScript pair) { groups.Add(pair); })) {
          return false;
        }
        if (separator == '$') {
          groups.EndGroup();
          groups.BeginGroup();
        }
        return true;
      });
  if (read) groups.EndGroup();
  return read;
}
#else
bool FastEffects(std::string_view, const char*, EffectList&) { return false; }
bool FastConditions(std::string_view, const char*, ConditionList&) { return false; }
#endif

}  // namespace

bool ReadInt(std::string_view cell, int32_t& result, const char* readableEnd) {
  const char* at = cell.data();
  const char* end = at + cell.size();
  // Nearly every cell is a plain number of a few digits.
  if (!cell.empty() && cell.size() <= 8) {
    const bool negative = *at == '-';
    uint32_t number = 0;
    int32_t length = LeadingDigits(at + negative, end, readableEnd && readableEnd >= end ? readableEnd : end, number);
    if (length > 0 && at + negative + length == end) {
      result = negative ? -static_cast<int32_t>(number) : static_cast<int32_t>(number);
      return true;
    }
  }
  while (at < end && IsBlank(*at)) ++at;
  while (end > at && IsBlank(end[-1])) --end;
  bool negative = false;
  if (at < end && (*at == '+' || *at == '-')) negative = *at++ == '-';
  if (at == end) return false;
  int64_t value = 0;
  for (; at < end; ++at) {
    auto digit = static_cast<unsigned>(*at - '0');
    if (digit > 9) return false;
    value = value * 10 + digit;
    if (value > int64_t{INT32_MAX} + 1) return false;
  }
  if (negative) value = -value;
  if (value > INT32_MAX) return false;
  result = static_cast<int32_t>(value);
  return true;
}

std::optional<int32_t> ParseInt(std::string_view cell, const char* readableEnd) {
  int32_t value = 0;
  if (ReadInt(cell, value, readableEnd)) return value;
  return std::nullopt;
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
  ListScanner scanner(piece, SEMICOLON, badPieces, nullptr);
  StatScript pair;
  scanner.ReadPair(pair);
  return pair;
}

std::vector<int32_t> ParseNumberList(std::string_view cell, BadPieces* badPieces, const char* readableEnd) {
  if (cell.empty()) return {};
  auto& numbers = NUMBER_SCRATCH;
  numbers.clear();
  ListScanner scanner(cell, DOLLAR, badPieces, readableEnd);
  for (;;) {
    int32_t number = 0;
    if (scanner.ReadPart(number) && number > 0) numbers.push_back(number);
    if (scanner.AtEnd()) return numbers;
    scanner.SkipSeparator();
  }
}

EffectList ParseEffectList(std::string_view cell, BadPieces* badPieces, const char* readableEnd) {
  if (cell.empty()) return {};
  EffectList effects;
  if (FastEffects(cell, readableEnd, effects)) return effects;
  effects.clear();
  ListScanner scanner(cell, DOLLAR | SEMICOLON, badPieces, readableEnd);
  for (;;) {
    StatScript pair;
    if (scanner.ReadPair(pair)) effects.push_back(pair);
    if (scanner.AtEnd()) return effects;
    scanner.SkipSeparator();
  }
}

ConditionList ParseConditionList(std::string_view cell, BadPieces* badPieces, const char* readableEnd) {
  if (cell.empty()) return {};
  ConditionList groups;
  if (FastConditions(cell, readableEnd, groups)) return groups;
  groups.clear();
  ListScanner scanner(cell, DOLLAR | HASH | SEMICOLON, badPieces, readableEnd);
  for (;;) {
    groups.BeginGroup();
    for (;;) {
      StatScript pair;
      if (scanner.ReadPair(pair)) groups.Add(pair);
      if (scanner.Separator() != '#') break;
      scanner.SkipSeparator();
    }
    groups.EndGroup();
    if (scanner.AtEnd()) return groups;
    scanner.SkipSeparator();
  }
}

}  // namespace quenwick::CellSyntax
