#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/content/ContentFault.h"
#include "core/content/TextResource.h"

namespace quenwick {

// Reads the fifteen content tables into GameManager's dictionaries and keeps
// the language list. The scene assembly (or a tool) fills the resource fields.
class LangSystem {
 public:
  // The game's own interface texts (menus, settings, slots, bug panels...),
  // read before the story's localisation table, which may replace any of them.
  std::vector<TextResource> InterfaceLocalizationFiles;
  std::vector<TextResource> LocalizationFiles;
  std::vector<TextResource> EventsFiles;
  std::vector<TextResource> EventsAnswerFiles;
  std::vector<TextResource> EventsAnswerResultsFiles;
  std::optional<TextResource> CharacteristicsFile;
  std::optional<TextResource> CharactersFile;
  std::optional<TextResource> CardsFile;
  std::optional<TextResource> TitlesFile;
  std::optional<TextResource> ItemsFile;
  std::optional<TextResource> SkillsFile;
  std::optional<TextResource> PathsFile;
  std::optional<TextResource> StatusesFile;
  std::optional<TextResource> GameFinalInfoFile;
  std::optional<TextResource> ChapterEndsFile;
  std::optional<TextResource> GameFinalsFile;

  // Runs the loader; what the component does when it is created.
  void Load();

  // What the last Load() logged, in the order it was found, with the file and
  // line of each fault, for the story tools.
  std::vector<ContentFault> Faults;

  // The language list: codes in the order of the localisation header row.
  static inline std::vector<std::string> _langArray;
  // 1-based position of the current language in _langArray.
  static inline int32_t _langIndex = 1;

  // Selects the profile's language in the list (unchanged when absent).
  static void SetLanguage();
  // One step forward or back through the list, wrapping; stores the choice in the profile.
  static void SwitchButton(bool plus);
  static bool CheckLang(const std::string& lang);
};

}  // namespace quenwick
