#pragma once

#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "core/content/ContentFault.h"

namespace quenwick::story_test {

// The shipped story, loaded into GameManager the way the game loads it.
struct ShippedStory {
  std::filesystem::path ContentDir;
  std::filesystem::path ArtDir;
  std::filesystem::path BuiltPicturesDir;
  nlohmann::json Game;
  std::vector<ContentFault> Faults;
};

ShippedStory LoadShippedStory();

// Key (or picture name) -> why the game builds it, for readable failures.
using Needs = std::map<std::string, std::string>;

// Every text key the game builds for this content, leaving out the absences
// that are behaviour (an event without text is a big card, a result without
// text has no face, an ending's pages stop at the first missing one).
Needs KeysTheGameBuilds(const ShippedStory& story);
// Every picture the content and the screens name.
Needs PicturesTheGameNames(const ShippedStory& story);

// Effect opcodes and condition keys used anywhere in the content.
std::set<int32_t> EffectOpcodesUsed();
std::set<int32_t> ConditionKeysUsed();

}  // namespace quenwick::story_test
