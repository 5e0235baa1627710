/*
 * Hands a story's files to the loader's resource lists by file name alone. Two lookups turn a name
 * into a pointer to a field of the given LangSystem: one matches a prefix and takes many files,
 * the other matches a whole name and takes one. Both public functions ask them in the same order,
 * so a name is accepted exactly when it can be assigned.
 */
#include "core/content/ContentFiles.h"

#include <algorithm>
#include <optional>

namespace quenwick {

namespace {

const std::string_view EXTENSION = ".txt";

// "events.txt" itself passes with nothing between prefix and ending: 6 + 4 = 10 characters, the
// least size allowed.
bool IsSplitTableFile(std::string_view fileName, std::string_view prefix) {
  return fileName.size() >= prefix.size() + EXTENSION.size() && fileName.starts_with(prefix) &&
         fileName.ends_with(EXTENSION);
}

std::vector<TextResource>* SplitTableOf(std::string_view fileName, LangSystem& loader) {
  if (IsSplitTableFile(fileName, "localization")) return &loader.LocalizationFiles;
  if (IsSplitTableFile(fileName, "events")) return &loader.EventsFiles;
  if (IsSplitTableFile(fileName, "answers")) return &loader.EventsAnswerFiles;
  if (IsSplitTableFile(fileName, "results")) return &loader.EventsAnswerResultsFiles;
  return nullptr;
}

// Gives the address of the optional itself, so null means an unknown name, not a table without a
// file.
std::optional<TextResource>* SingleTableOf(std::string_view fileName, LangSystem& loader) {
  const std::pair<std::string_view, std::optional<TextResource> LangSystem::*> tables[] = {
      {"characteristics.txt", &LangSystem::CharacteristicsFile},
      {"characters.txt", &LangSystem::CharactersFile},
      {"cards.txt", &LangSystem::CardsFile},
      {"titles.txt", &LangSystem::TitlesFile},
      {"items.txt", &LangSystem::ItemsFile},
      {"skills.txt", &LangSystem::SkillsFile},
      {"paths.txt", &LangSystem::PathsFile},
      {"statuses.txt", &LangSystem::StatusesFile},
      {"final_info.txt", &LangSystem::GameFinalInfoFile},
      {"chapter_ends.txt", &LangSystem::ChapterEndsFile},
      {"game_finals.txt", &LangSystem::GameFinalsFile},
  };
  for (const auto& [name, field] : tables) {
    if (fileName == name) return &(loader.*field);
  }
  return nullptr;
}

}  // namespace

bool IsContentFileName(std::string_view fileName) {
  // The probe only lends the addresses of its fields; what they hold is not looked at.
  LangSystem probe;
  return SplitTableOf(fileName, probe) || SingleTableOf(fileName, probe);
}

void AssignContentFiles(std::vector<TextResource> files, LangSystem& loader) {
  loader.LocalizationFiles = {};
  loader.EventsFiles = {};
  loader.EventsAnswerFiles = {};
  loader.EventsAnswerResultsFiles = {};
  for (const char* name :
       {"characteristics.txt", "characters.txt", "cards.txt", "titles.txt", "items.txt", "skills.txt", "paths.txt",
        "statuses.txt", "final_info.txt", "chapter_ends.txt", "game_finals.txt"}) {
    // Dereferenced unchecked, so a name listed here must also stand in SingleTableOf's list.
    SingleTableOf(name, loader)->reset();
  }
  // Names compare as text, so "events10.txt" is read before "events2.txt".
  std::sort(files.begin(), files.end(), [](const TextResource& a, const TextResource& b) { return a.Name < b.Name; });
  for (auto& file : files) {
    if (auto* list = SplitTableOf(file.Name, loader)) {
      list->push_back(std::move(file));
    } else if (auto* single = SingleTableOf(file.Name, loader)) {
      // A repeated name leaves the file already taken in place.
      if (!*single) *single = std::move(file);
    }
  }
}

}  // namespace quenwick
