#pragma once

#include <string>
#include <string_view>

namespace quenwick::engine {

// The language the user runs the desktop in, from the POSIX locale variables.
class DeviceLocale {
 public:
  // Lower-case ISO 639 code ("uk", "pt"); empty for the C and POSIX locales.
  std::string Language;
  // Upper-case territory ("UA", "BR"); empty when the name has none.
  std::string Territory;

  // LC_ALL, then LC_MESSAGES, then LANG: the first that is set and not empty.
  static DeviceLocale Read();
  // "pt_BR.UTF-8", "sr_RS@latin", "de", "C.UTF-8".
  static DeviceLocale Parse(std::string_view name);
};

}  // namespace quenwick::engine
