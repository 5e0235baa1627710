#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "core/content/LangSystem.h"
#include "core/content/TextResource.h"

namespace quenwick {

// The content tables of a story folder, read from disk.
struct ContentFolder {
  bool Ok = false;
  // Why the folder could not be read, when it could not.
  std::string Error;
  // Only the files whose names make them tables; pictures and sounds beside
  // them are not read.
  std::vector<TextResource> Files;
};

// The built-in story's folder: `content` in the built asset folder the
// program finds beside itself (a build folder, or the install prefix's).
std::filesystem::path ShippedContentFolder();

// The game's own interface texts, which every story shares: the interface
// folder beside the built-in story's.
std::filesystem::path ShippedInterfaceFolder();

// The scene settings a story plays with: its own game.json (maps, sounds,
// music, interface pictures) when the folder has one, else the game's.
std::filesystem::path StorySettingsPath(const std::filesystem::path& folder);

ContentFolder ReadContentFolder(const std::filesystem::path& folder);

// Reads the folder's tables into the loader's resource lists.
bool AssignContentFolder(const std::filesystem::path& folder, LangSystem& loader, std::string& error);

// Reads the localisation files of the game's interface folder into the
// loader's interface list, each named by its full path so a fault in it
// points there. A folder that cannot be read leaves the list empty.
bool AssignInterfaceFolder(const std::filesystem::path& folder, LangSystem& loader, std::string& error);

}  // namespace quenwick
