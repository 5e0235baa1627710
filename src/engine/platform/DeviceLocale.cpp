/*
 * Works out the desktop's language and territory from the locale environment variables. Read picks
 * the variable and Parse splits its value.
 */
#include "engine/platform/DeviceLocale.h"

#include <cctype>
#include <cstdlib>

namespace quenwick::engine {

DeviceLocale DeviceLocale::Read() {
  for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(variable);
    // The first non-empty value decides alone: with LC_ALL set to "C", the result is empty even if
    // LANG names a language.
    if (value && *value) return Parse(value);
  }
  return {};
}

DeviceLocale DeviceLocale::Parse(std::string_view name) {
  // language[_territory][.codeset][@modifier]
  const size_t end = name.find_first_of(".@");
  std::string_view base = name.substr(0, end);
  const size_t split = base.find_first_of("_-");
  std::string_view language = base.substr(0, split);
  std::string_view territory = split == std::string_view::npos ? std::string_view() : base.substr(split + 1);

  DeviceLocale locale;
  for (char c : language) {
    // One character that is not a letter discards the whole name.
    if (!std::isalpha(static_cast<unsigned char>(c))) return {};
    locale.Language.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
  }
  if (locale.Language == "c" || locale.Language == "posix") return {};
  for (char c : territory) {
    // Keeps what came before the odd character: "zh_Hant_TW" gives "HANT".
    if (!std::isalnum(static_cast<unsigned char>(c))) break;
    locale.Territory.push_back(static_cast<char>(std::toupper(static_cast<unsigned char>(c))));
  }
  return locale;
}

}  // namespace quenwick::engine
