#pragma once

#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "core/content/StoryCheck.h"

namespace quenwick {

struct LintOptions {
  // Without a folder the built-in story is checked.
  std::optional<std::string> ContentFolder;
  // "text" (one line a fault) or "json" (one array, for editors).
  std::string Format = "text";
  bool WarningsAsErrors = false;
};

// A story folder's tables with the world around them (the scene settings the
// game would use with it, its interface texts, the pictures it can find),
// ready for CheckStory. False, with the reason, when the folder cannot be read.
struct LintedStory {
  std::filesystem::path Folder;
  LangSystem Tables;
  StoryWorld World;
  // The showcase video the scene settings name ("" when the showcase is off),
  // and whether the story folder or the game's assets have it.
  std::string ShowcaseVideo;
  bool ShowcaseVideoFound = true;
};
bool ReadStoryForLint(const std::filesystem::path& folder, LintedStory& story, std::string& error);

// The story's faults in the order CheckStory gives them, then those of the
// scene settings around it.
std::vector<StoryDiagnostic> LintStory(const LintedStory& story);

// "DIR/events.txt:4:2: error: text [QW020]"; a fault of the whole story has
// no line and cell.
std::string FormatDiagnostic(const std::filesystem::path& folder, const StoryDiagnostic& diagnostic);

// Checks a story folder and prints each fault to out. Returns the exit code:
// 0 when clean (or only warnings), 1 when there was an error (or a warning
// with WarningsAsErrors) or no folder to read.
int RunLint(const LintOptions& options, std::ostream& out, std::ostream& err);
int RunLint(const std::optional<std::string>& contentFolder, std::ostream& out, std::ostream& err);

}  // namespace quenwick
