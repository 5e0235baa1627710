#pragma once

#include <string>

namespace quenwick {

// Keeps one text widget showing the text of one key in the current language.
// The static lookups serve code that composes texts itself.
class Localize {
 public:
  // The text of the key in the profile's language. There is deliberately no
  // fall-back language: a missing text shows its error text to the player, so
  // writers see the hole in play instead of a quiet substitute.
  static std::string getLocalization(const std::string& key);
  // Whether the table has the key in any language.
  static bool containsLocalizationKey(const std::string& key);
};

}  // namespace quenwick
