/*
 * Converts between wall-clock times and the text kept in saves. Writing has one form, while
 * reading goes from strict to loose: the save reader tries the fixed 19-character form first, then
 * walks the text with a cursor that the small helpers move forward as they accept digits or a
 * separator. Both readers check the calendar date and the clock ranges before building a time, and
 * give an absent result instead of a corrected one.
 */
#include "core/save/LocalDateTime.h"

#include <cstdio>
#include <ctime>

#include "core/content/CellSyntax.h"

namespace quenwick {

LocalDateTime LocalNow() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  using namespace std::chrono;
  // The C library counts years from 1900 and months from 0, so 126 and 11 mean December 2026.
  auto day = local_days{year{local.tm_year + 1900} / (local.tm_mon + 1) / local.tm_mday};
  return day + hours{local.tm_hour} + minutes{local.tm_min} + seconds{local.tm_sec};
}

std::string FormatLocalDateTime(LocalDateTime time) {
  using namespace std::chrono;
  // Rounding down, not toward zero, keeps the time of day from going negative for dates before
  // 1970.
  auto day = floor<days>(time);
  year_month_day ymd{day};
  hh_mm_ss clock{time - day};
  char text[32];
  std::snprintf(text, sizeof(text), "%04d-%02u-%02u %02d:%02d:%02d", static_cast<int>(ymd.year()),
                static_cast<unsigned>(ymd.month()), static_cast<unsigned>(ymd.day()),
                static_cast<int>(clock.hours().count()), static_cast<int>(clock.minutes().count()),
                static_cast<int>(clock.seconds().count()));
  return text;
}

std::optional<LocalDateTime> ParseLocalDateTime(std::string_view text) {
  // Exactly "yyyy-MM-dd HH:mm:ss"; anything else is not a date we wrote.
  if (text.size() != 19 || text[4] != '-' || text[7] != '-' || text[10] != ' ' || text[13] != ':' || text[16] != ':') {
    return std::nullopt;
  }
  // Digits are checked before parsing so that a sign or a space inside a field, as in "+4", is
  // refused.
  auto field = [&](size_t at, size_t length) -> std::optional<int> {
    for (size_t i = at; i < at + length; ++i) {
      if (text[i] < '0' || text[i] > '9') return std::nullopt;
    }
    return CellSyntax::ParseInt(text.substr(at, length));
  };
  auto y = field(0, 4), mo = field(5, 2), d = field(8, 2), h = field(11, 2), mi = field(14, 2), s = field(17, 2);
  if (!y || !mo || !d || !h || !mi || !s) return std::nullopt;
  using namespace std::chrono;
  year_month_day ymd{year{*y}, month{static_cast<unsigned>(*mo)}, day{static_cast<unsigned>(*d)}};
  // The calendar check refuses dates such as 30 February, which would otherwise roll over into
  // March.
  if (!ymd.ok() || *h > 23 || *mi > 59 || *s > 59) return std::nullopt;
  return local_days{ymd} + hours{*h} + minutes{*mi} + seconds{*s};
}

namespace {

// Reads the digits at the cursor; at most maxDigits of them.
std::optional<int> Number(std::string_view text, size_t& at, size_t maxDigits) {
  size_t start = at;
  int value = 0;
  while (at < text.size() && at - start < maxDigits && text[at] >= '0' && text[at] <= '9') {
    value = value * 10 + (text[at] - '0');
    ++at;
  }
  if (at == start) return std::nullopt;
  return value;
}

bool Take(std::string_view text, size_t& at, char c) {
  if (at >= text.size() || text[at] != c) return false;
  ++at;
  return true;
}

// The word must be given in capitals, since only the text's letters are raised before comparing.
bool EqualsIgnoringCase(std::string_view text, std::string_view word) {
  if (text.size() != word.size()) return false;
  for (size_t i = 0; i < word.size(); ++i) {
    char c = text[i];
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    if (c != word[i]) return false;
  }
  return true;
}

}  // namespace

std::optional<LocalDateTime> ParseSaveDateTime(std::string_view text) {
  if (auto ours = ParseLocalDateTime(text)) return ours;
  size_t at = 0;
  auto first = Number(text, at, 4);
  if (!first || at >= text.size()) return std::nullopt;
  // The cursor began at 0, so its position is also the number of digits read; four of them mean
  // the year comes first.
  const size_t firstDigits = at;
  const char separator = text[at];
  if (separator != '/' && separator != '.' && separator != '-') return std::nullopt;
  ++at;
  auto second = Number(text, at, 2);
  // The second separator must match the first: "23.12/2026" is refused.
  if (!second || !Take(text, at, separator)) return std::nullopt;
  const size_t thirdStart = at;
  auto third = Number(text, at, 4);
  if (!third) return std::nullopt;
  int y = 0, mo = 0, d = 0;
  if (firstDigits == 4) {
    y = *first, mo = *second, d = *third;
  } else if (at - thirdStart == 4) {
    y = *third;
    // "12/23/2026" gives month 12, day 23; "23/12/2026" has no month 23, so the day comes first;
    // "05/04/2026" is read as 4 May. With a dot or a dash the day comes first.
    const bool monthFirst = separator == '/' && *first <= 12;
    mo = monthFirst ? *first : *second;
    d = monthFirst ? *second : *first;
  } else {
    // Without a four-digit year at either end the order cannot be told, so "23.12.26" is refused.
    return std::nullopt;
  }
  if (!Take(text, at, ' ') && !Take(text, at, 'T')) return std::nullopt;
  auto h = Number(text, at, 2);
  if (!h || !Take(text, at, ':')) return std::nullopt;
  auto mi = Number(text, at, 2);
  if (!mi) return std::nullopt;
  int s = 0;
  if (Take(text, at, ':')) {
    auto seconds = Number(text, at, 2);
    if (!seconds) return std::nullopt;
    s = *seconds;
  }
  int hour = *h;
  std::string_view rest = text.substr(at);
  while (!rest.empty() && rest.front() == ' ') rest.remove_prefix(1);
  if (!rest.empty()) {
    const bool am = EqualsIgnoringCase(rest, "AM"), pm = EqualsIgnoringCase(rest, "PM");
    if ((!am && !pm) || hour < 1 || hour > 12) return std::nullopt;
    // On a 12-hour clock 12 stands for zero: 12 AM becomes 0, 12 PM becomes 12 and 4 PM becomes
    // 16.
    hour = hour % 12 + (pm ? 12 : 0);
  }
  using namespace std::chrono;
  year_month_day ymd{year{y}, month{static_cast<unsigned>(mo)}, day{static_cast<unsigned>(d)}};
  if (!ymd.ok() || hour > 23 || *mi > 59 || s > 59) return std::nullopt;
  return local_days{ymd} + hours{hour} + minutes{*mi} + seconds{s};
}

}  // namespace quenwick
