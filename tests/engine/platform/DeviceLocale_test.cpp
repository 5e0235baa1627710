/*
 * Checks how locale names are split, which environment variable decides the device's locale, and
 * how a given time is formatted. The environment test changes variables of the whole process, so a
 * guard object puts them back when it ends.
 */
#include "engine/platform/DeviceLocale.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include "engine/platform/LocalTime.h"

namespace quenwick::engine {
namespace {

TEST(DeviceLocale, ParsesLocaleNames) {
  struct Case {
    const char* Name;
    const char* Language;
    const char* Territory;
  };
  // The encoding after the dot and the modifier after the @ are dropped, a hyphen separates as an
  // underscore does, and the second part comes back in capitals. Names without a usable language
  // give two empty strings.
  const Case cases[] = {
      {"uk_UA.UTF-8", "uk", "UA"},
      {"pt_BR", "pt", "BR"},
      {"sr_RS@latin", "sr", "RS"},
      {"de", "de", ""},
      {"zh-Hant", "zh", "HANT"},
      {"C.UTF-8", "", ""},
      {"POSIX", "", ""},
      {"", "", ""},
      {"../x", "", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    DeviceLocale locale = DeviceLocale::Parse(c.Name);
    EXPECT_EQ(locale.Language, c.Language);
    EXPECT_EQ(locale.Territory, c.Territory);
  }
}

class EnvironmentGuard {
 public:
  EnvironmentGuard() {
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
      const char* value = std::getenv(name);
      // An unset variable is kept as nullopt, apart from an empty one, so the destructor can unset
      // it again.
      _saved.emplace_back(name, value ? std::optional<std::string>(value) : std::nullopt);
    }
  }
  ~EnvironmentGuard() {
    for (const auto& [name, value] : _saved) {
      if (value)
        setenv(name, value->c_str(), 1);
      else
        unsetenv(name);
    }
  }

 private:
  std::vector<std::pair<const char*, std::optional<std::string>>> _saved;
};

TEST(DeviceLocale, TheFirstSetVariableWins) {
  EnvironmentGuard guard;
  // Set but empty counts as not set, so LC_MESSAGES decides.
  setenv("LC_ALL", "", 1);
  setenv("LC_MESSAGES", "pt_BR.UTF-8", 1);
  setenv("LANG", "uk_UA.UTF-8", 1);
  EXPECT_EQ(DeviceLocale::Read().Language, "pt");
  setenv("LC_ALL", "ru_RU.UTF-8", 1);
  EXPECT_EQ(DeviceLocale::Read().Language, "ru");
  unsetenv("LC_ALL");
  unsetenv("LC_MESSAGES");
  EXPECT_EQ(DeviceLocale::Read().Language, "uk");
  unsetenv("LANG");
  EXPECT_EQ(DeviceLocale::Read().Language, "");
}

TEST(LocalTime, FormatsTheGivenTime) {
  std::tm time{};
  // tm_year counts from 1900 and tm_mon from 0, so 11 is December.
  time.tm_year = 2026 - 1900;
  time.tm_mon = 11;
  time.tm_mday = 23;
  time.tm_hour = 4;
  time.tm_min = 5;
  EXPECT_EQ(LocalTime::Format(time, "%Y-%m-%d %H:%M"), "2026-12-23 04:05");
  EXPECT_EQ(LocalTime::ShortTime(time), "04:05");
  EXPECT_FALSE(LocalTime::ShortDate(time).empty());
}

}  // namespace
}  // namespace quenwick::engine
