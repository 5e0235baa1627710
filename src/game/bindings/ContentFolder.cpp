/*
 * Locates the story and interface folders and loads their tables into the loader.
 * ReadContentFolder does the disk work for both Assign functions and returns either the tables or
 * the reason it stopped; AssignContentFiles then sorts the files into a loader's lists. Disk
 * questions are asked with error codes, so an ordinary failure comes back as text instead of an
 * exception.
 */
#include "game/bindings/ContentFolder.h"

#include <fmt/format.h>

#include <fstream>
#include <iterator>
#include <sstream>
#include <system_error>

#include "core/content/ContentFiles.h"
#include "engine/resources/Resources.h"
#include "game/bindings/GameSettings.h"

namespace quenwick {

namespace fs = std::filesystem;

namespace {

bool ReadWholeFile(const fs::path& path, std::string& text) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream buffer;
  // An empty file sets the fail bit on `buffer`, not on `in`, so it still counts as read, with
  // empty text.
  buffer << in.rdbuf();
  if (in.bad()) return false;
  text = std::move(buffer).str();
  return true;
}

}  // namespace

fs::path ShippedContentFolder() { return fs::path(engine::Resources::DefaultBuiltInFolder()) / "content"; }

// The path is tidied as text alone: "x/content/../interface" becomes "x/interface", whether or not
// the content folder exists.
fs::path ShippedInterfaceFolder() { return (ShippedContentFolder() / ".." / "interface").lexically_normal(); }

fs::path StorySettingsPath(const fs::path& folder) {
  std::error_code error;
  const fs::path own = folder / "game.json";
  // Without the empty check, an empty folder would look for game.json in the working directory.
  if (!folder.empty() && fs::is_regular_file(own, error)) return own;
  return GameSettings::ShippedPath();
}

ContentFolder ReadContentFolder(const fs::path& folder) {
  ContentFolder result;
  std::error_code error;
  if (!fs::exists(folder, error)) {
    result.Error = fmt::format("content folder '{}' does not exist", folder.string());
    return result;
  }
  if (!fs::is_directory(folder, error)) {
    result.Error = fmt::format("'{}' is not a folder", folder.string());
    return result;
  }
  fs::directory_iterator entries(folder, error);
  if (error) {
    result.Error = fmt::format("cannot read the folder '{}': {}", folder.string(), error.message());
    return result;
  }
  // Stepping with an error code: a folder that vanishes mid-way must not throw.
  for (; entries != fs::directory_iterator(); entries.increment(error)) {
    const auto& entry = *entries;
    std::string name = entry.path().filename().string();
    std::error_code kindError;
    // An entry whose kind cannot be determined is skipped like any other non-file; it does not
    // fail the folder.
    if (!IsContentFileName(name) || !entry.is_regular_file(kindError)) continue;
    TextResource file{name, {}};
    if (!ReadWholeFile(entry.path(), file.Text)) {
      result.Error = fmt::format("cannot read '{}'", entry.path().string());
      // One unreadable table fails the whole folder. Files may already hold the tables read before
      // it, so callers go by Ok, not by whether the list has entries.
      return result;
    }
    result.Files.push_back(std::move(file));
  }
  // A failed step turns the iterator into the end iterator, so the loop stops just as it does
  // after the last entry; only the error code tells the two apart.
  if (error) {
    result.Error = fmt::format("cannot read the folder '{}': {}", folder.string(), error.message());
    return result;
  }
  result.Ok = true;
  return result;
}

bool AssignContentFolder(const fs::path& folder, LangSystem& loader, std::string& error) {
  ContentFolder content = ReadContentFolder(folder);
  if (!content.Ok) {
    error = content.Error;
    return false;
  }
  // The loader is first touched here, so a failed read leaves its lists as they were.
  AssignContentFiles(std::move(content.Files), loader);
  return true;
}

bool AssignInterfaceFolder(const fs::path& folder, LangSystem& loader, std::string& error) {
  loader.InterfaceLocalizationFiles.clear();
  ContentFolder content = ReadContentFolder(folder);
  if (!content.Ok) {
    error = content.Error;
    return false;
  }
  // A scratch loader does the sorting, so only the localisation files are taken over and the story
  // tables already in `loader` stay untouched.
  LangSystem tables;
  AssignContentFiles(std::move(content.Files), tables);
  for (auto& file : tables.LocalizationFiles) {
    file.Name = (folder / file.Name).string();
    loader.InterfaceLocalizationFiles.push_back(std::move(file));
  }
  return true;
}

}  // namespace quenwick
