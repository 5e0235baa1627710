#pragma once

#include <string>

namespace quenwick {

// Letter case of UTF-8 text for the scripts the game ships in: Latin with its
// European accents, Greek and Cyrillic. Other characters (CJK, Hangul, kana,
// signs) have no case and pass unchanged, as do bytes that are not UTF-8.
std::string ToUpperText(const std::string& text);
std::string ToLowerText(const std::string& text);

}  // namespace quenwick
