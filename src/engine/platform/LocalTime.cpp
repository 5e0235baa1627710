#include "engine/platform/LocalTime.h"

#include <locale.h>

namespace quenwick::engine {

std::tm LocalTime::Now() { return FromTime(std::time(nullptr)); }

std::tm LocalTime::FromTime(std::time_t time) {
  std::tm local{};
  localtime_r(&time, &local);
  return local;
}

std::string LocalTime::Format(const std::tm& time, const char* format) {
  // An unknown locale name in the environment falls back to the plain one.
  locale_t user = newlocale(LC_TIME_MASK, "", static_cast<locale_t>(0));
  locale_t previous = user ? uselocale(user) : static_cast<locale_t>(0);
  char text[128];
  const size_t length = std::strftime(text, sizeof(text), format, &time);
  if (user) {
    uselocale(previous);
    freelocale(user);
  }
  return std::string(text, length);
}

}  // namespace quenwick::engine
