#include "app/ToolStory.h"

#include <spdlog/spdlog.h>

#include <filesystem>

#include "core/state/GameManager.h"
#include "game/bindings/ContentFolder.h"

namespace quenwick {

namespace fs = std::filesystem;

QuietLog::QuietLog() : _level(spdlog::default_logger()->level()) {
  spdlog::default_logger()->set_level(spdlog::level::off);
}

QuietLog::~QuietLog() { spdlog::default_logger()->set_level(_level); }

bool LoadToolStory(const std::optional<std::string>& folder, ToolStory& story, std::string& error) {
  const fs::path path = folder ? fs::path(*folder) : ShippedContentFolder();
  if (!ReadStoryForLint(path, story.Linted, error)) return false;
  story.Reached = ReachedEvents(story.Linted.Tables, story.Linted.World);
  QuietLog quiet;
  // A load that stops early (no localisation) leaves no events behind it,
  // not the previous story's.
  GameManager::GameEventsText.reset();
  LangSystem loader = story.Linted.Tables;
  loader.Load();
  if (!GameManager::GameEventsText) {
    error = "the story has no localisation files";
    return false;
  }
  return true;
}

}  // namespace quenwick
