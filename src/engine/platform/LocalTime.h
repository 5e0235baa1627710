#pragma once

#include <ctime>
#include <string>

namespace quenwick::engine {

// The wall clock and its text in the user's regional format.
class LocalTime {
 public:
  static std::tm Now();
  static std::tm FromTime(std::time_t time);
  // strftime with the user's LC_TIME (from the environment), without touching
  // the program's own locale, so number formatting elsewhere stays plain.
  static std::string Format(const std::tm& time, const char* format);
  static std::string ShortDate(const std::tm& time) { return Format(time, "%x"); }
  // Hours and minutes on the 24-hour clock, which reads the same everywhere.
  static std::string ShortTime(const std::tm& time) { return Format(time, "%H:%M"); }
};

}  // namespace quenwick::engine
