#pragma once

// Loads a story made of the fuzzer's bytes: shared by the fuzz target and by
// the ordinary test that replays the inputs the fuzzer kept.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "core/content/LangSystem.h"
#include "core/state/GameManager.h"

namespace quenwick::fuzzing {

// The record separator splits the input into the story's tables, in the
// order of TABLE_NAMES; a missing piece leaves its table out.
inline constexpr char TABLE_SEPARATOR = '\x1e';
inline const std::vector<std::string> TABLE_NAMES{
    "localization.txt", "events.txt",   "answers.txt",    "results.txt",      "characteristics.txt",
    "characters.txt",   "cards.txt",    "titles.txt",     "items.txt",        "skills.txt",
    "paths.txt",        "statuses.txt", "final_info.txt", "chapter_ends.txt", "game_finals.txt",
};

inline void LoadStoryFrom(std::string_view bytes) {
  LangSystem loader;
  std::vector<std::optional<TextResource>*> single{
      &loader.CharacteristicsFile, &loader.CharactersFile,  &loader.CardsFile,      &loader.TitlesFile,
      &loader.ItemsFile,           &loader.SkillsFile,      &loader.PathsFile,      &loader.StatusesFile,
      &loader.GameFinalInfoFile,   &loader.ChapterEndsFile, &loader.GameFinalsFile,
  };
  std::size_t table = 0;
  while (table < TABLE_NAMES.size()) {
    const std::size_t end = bytes.find(TABLE_SEPARATOR);
    TextResource file{TABLE_NAMES[table], std::string(bytes.substr(0, end))};
    switch (table) {
      case 0:
        loader.LocalizationFiles.push_back(std::move(file));
        break;
      case 1:
        loader.EventsFiles.push_back(std::move(file));
        break;
      case 2:
        loader.EventsAnswerFiles.push_back(std::move(file));
        break;
      case 3:
        loader.EventsAnswerResultsFiles.push_back(std::move(file));
        break;
      default:
        *single[table - 4] = std::move(file);
        break;
    }
    ++table;
    if (end == std::string_view::npos) break;
    bytes.remove_prefix(end + 1);
  }
  loader.Load();
  GameManager::ResetForTests();
}

}  // namespace quenwick::fuzzing
