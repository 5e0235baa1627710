#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/Picture.h"

namespace quenwick::engine {

// Every file the game reads after start goes through one search path: a story
// folder given on the command line first, then the built-in resources (the
// built asset folder), then the downloaded bundle. Paths are relative and use
// "/"; anything that climbs out ("..") is refused.
// Names map to files by kind: a picture "X" is pictures/X.png, a font
// fonts/X.ttf or .otf, a clip audio/X.ogg or .wav.
class Resources {
 public:
  // Starts the search path (safe to call again); false and a logged error if it cannot.
  static bool Init();
  static void Shutdown();

  // The folder the running program lives in; empty when the system does not say.
  static std::filesystem::path ProgramFolder();
  // The built asset folder, found from the program alone: `assets` beside it
  // (a build folder), else the install prefix's data folder. Never a path of
  // the tree it was built in, so a moved or installed build reads its own.
  static std::string DefaultBuiltInFolder();

  static bool MountBuiltIn(const std::string& folder);
  // A folder searched before everything else.
  static bool MountFirst(const std::string& folder);
  // A folder or zip searched after everything mounted so far.
  static bool MountLast(const std::string& archive);
  static bool Unmount(const std::string& folderOrArchive);
  // Whether a downloaded zip may be mounted: it opens, and no entry names a
  // place outside it. An error text when not, nothing when it may.
  static std::optional<std::string> CheckArchive(const std::string& archive);

  static bool Exists(std::string_view path);
  static std::optional<std::vector<std::uint8_t>> ReadBytes(std::string_view path);
  static std::optional<std::string> ReadText(std::string_view path);
  // Which mounted folder or archive a path is found in.
  static std::optional<std::string> WhereIs(std::string_view path);

  // The largest picture the game takes, from any folder or bundle: a 4K
  // screen's backgrounds fit with room to spare.
  static constexpr int MAX_PICTURE_SIDE = 8192;
  static constexpr std::int64_t MAX_PICTURE_PIXELS = std::int64_t{8192} * 4096;

  // Kept while anything holds it or until ClearCache; null when absent, not a
  // PNG or larger than the limits above. Its size is known at once, its
  // pixels are decoded when first needed.
  static Sprite LoadPicture(const std::string& name);
  static std::optional<std::vector<std::uint8_t>> LoadFont(const std::string& name);
  static std::optional<std::vector<std::uint8_t>> LoadClip(const std::string& name);
  static void ClearCache();
};

}  // namespace quenwick::engine
