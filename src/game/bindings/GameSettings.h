#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "core/rules/GameController.h"
#include "game/shell/GameCanvas.h"

namespace quenwick {

// The scene settings of assets/game.json: what the scene assembly puts on the
// rule engine, the root canvas and the main menu. A missing key keeps its
// default; an unknown key or a value of the wrong kind is reported (and the
// default kept), so a typo in the file shows up instead of doing nothing.
class GameSettings {
 public:
  GameController Controller;

  bool HasAssetBundle = false;
  std::string BundleURL;
  std::uint32_t BundleVersion = 1;

  // The video that plays once nobody has touched the keys or the pointer for
  // WaitDelay seconds; none (the showcase is left out) while Video is empty.
  struct ShowcaseSettings {
    // A file of the game's resources ("video/showcase.webm").
    std::string Video;
    float WaitDelay = 60.0f;
  } Showcase;

  struct PageAddresses {
    std::string Vk, Facebook, Twitter, Store;
  } Pages;

  CardColor CardNormalColor{140, 116, 106, 255};
  CardColor CardOpenedColor{68, 126, 13, 255};
  CardColor CardDeathColor{140, 116, 106, 255};

  struct MainMenuSettings {
    std::vector<int> Fons;
    std::vector<CardColor> FonTextColor;
    int MainMenuTrackNum = 0;
    float ChangeFonSeconds = 20.0f;
  } MainMenu;

  struct FontFile {
    // Name: the font as the game's resources hold it (fonts/<Name>.ttf or .otf).
    std::string Key, Name, Package, File, Fallback;
  };
  std::vector<FontFile> Fonts;
  // Clip names by track and sound number.
  std::vector<std::string> Music;
  std::vector<std::string> Sounds;
  // Interface pictures by their role in the screens ("Button" -> "UI_button").
  std::map<std::string, std::string> Interface;
  // Read by the screens that use them (scene dressing, the map).
  nlohmann::json WeatherEffects = nlohmann::json::array();
  nlohmann::json BackgroundAnimations = nlohmann::json::array();
  nlohmann::json Maps = nlohmann::json::object();
  nlohmann::json ChapterMap = nlohmann::json::object();

  // What the reading reported, also written to the error log.
  std::vector<std::string> Faults;

  static GameSettings Parse(std::string_view text);
  // An unreadable file is reported and gives the defaults.
  static GameSettings Load(const std::filesystem::path& path);
  // The scene settings in the built asset folder the program finds beside itself.
  static std::filesystem::path ShippedPath();

  // Card colours, bundle flag and menu track onto the root canvas.
  void ApplyTo(GameCanvas& canvas) const;

 private:
  class Reader;
  void Report(const std::string& message);
  void ReadController(Reader& top);
  void ReadFonts(Reader& top);
};

}  // namespace quenwick
