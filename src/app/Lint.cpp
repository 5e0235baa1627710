/*
 * Checks a story folder and reports its faults as text or JSON. ReadStoryForLint gathers the
 * tables and what they may refer to: maps, interface keys, sounds, music and pictures. LintStory
 * runs CheckStory over these and adds the showcase video's fault, while RunLint also runs the
 * game's loader to collect its warnings. All of it ends up in one list of StoryDiagnostic, from
 * which both the output and the exit code are made.
 */
#include "app/Lint.h"

#include <fstream>
#include <iostream>
#include <memory>
#include <nlohmann/json.hpp>
#include <set>
#include <system_error>

#include "app/CommandLine.h"
#include "app/ToolStory.h"
#include "core/content/TableText.h"
#include "engine/resources/Resources.h"
#include "game/bindings/ContentFolder.h"
#include "game/bindings/GameSettings.h"

namespace quenwick {

namespace fs = std::filesystem;

namespace {

// Picture names (without extension) found in the folder and its subfolders.
void AddPictureNames(const fs::path& folder, const char* extension, std::set<std::string>& names) {
  // With an error_code the walk does not throw on opening or advancing: a missing folder gives no
  // names, and a failed step ends the walk with the names found so far.
  std::error_code error;
  fs::recursive_directory_iterator entries(folder, error);
  for (; !error && entries != fs::recursive_directory_iterator(); entries.increment(error)) {
    // The stem drops the subfolder as well, so a/x.png and b/x.png both count as the one name x.
    if (entries->path().extension() == extension) names.insert(entries->path().stem().string());
  }
}

// A missing key, a fraction or a text reads as 0, so a malformed entry reaches the checks as a
// zero instead of throwing here.
int32_t Number(const nlohmann::json& object, const char* key) {
  auto found = object.find(key);
  return found != object.end() && found->is_number_integer() ? found->get<int32_t>() : 0;
}

// The result is a reference, so the fallback is a static that outlives the call. Callers can loop
// over it without first testing that the key is there.
const nlohmann::json& ArrayAt(const nlohmann::json& object, const char* key) {
  static const nlohmann::json EMPTY = nlohmann::json::array();
  if (!object.is_object()) return EMPTY;
  auto found = object.find(key);
  return found != object.end() && found->is_array() ? *found : EMPTY;
}

// Entries of the wrong JSON type are left out, while an object that lacks a field is kept with 0
// in its place. Of the hero figures only the number matters here.
void ReadMaps(const nlohmann::json& maps, StoryWorld& world) {
  world.HeroFigures = static_cast<int32_t>(ArrayAt(maps, "HeroFigures").size());
  for (const auto& entry : ArrayAt(maps, "List")) {
    if (!entry.is_object()) continue;
    StoryWorld::Map map;
    map.Num = Number(entry, "Num");
    map.StartRoadPoint = Number(entry, "StartRoadPoint");
    for (const auto& point : ArrayAt(entry, "Points")) {
      if (point.is_object()) map.Points.push_back({Number(point, "Num"), Number(point, "RoadPoint")});
    }
    for (const auto& gate : ArrayAt(entry, "Gates")) {
      if (gate.is_object())
        map.Gates.push_back({Number(gate, "Num"), Number(gate, "GateNum"), Number(gate, "RoadPoint")});
    }
    for (const auto& road : ArrayAt(entry, "RoadPoints")) {
      if (!road.is_object()) continue;
      StoryWorld::RoadPoint point{Number(road, "Id"), {}};
      for (const auto& next : ArrayAt(road, "Next")) {
        if (next.is_number_integer()) point.Next.push_back(next.get<int32_t>());
      }
      map.Roads.push_back(std::move(point));
    }
    for (const auto& building : ArrayAt(entry, "Buildings")) {
      if (building.is_object()) map.Buildings.insert(Number(building, "Num"));
    }
    world.Maps.push_back(std::move(map));
  }
}

void ReadInterfaceKeys(const std::vector<TextResource>& files, StoryWorld& world) {
  for (const auto& file : files) {
    TableText rows(file.Text);
    while (rows.Next()) {
      const auto& cells = rows.Cells();
      if (cells.empty()) continue;
      // This row is the header: its other cells name the languages, and empty ones are passed
      // over. The first cell of any other row is a key.
      if (cells[0] == "LocalizeString") {
        for (size_t i = 1; i < cells.size(); ++i) {
          if (!cells[i].empty()) world.InterfaceLanguages.emplace_back(cells[i]);
        }
        continue;
      }
      // Keys are stored in upper case, so a lookup has to use upper case too: playButton becomes
      // PLAYBUTTON. The range test changes ASCII letters only and does not depend on the locale.
      std::string key(cells[0]);
      for (char& c : key) {
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
      }
      world.InterfaceKeys.insert(std::move(key));
    }
  }
}

// Where in the settings file a key first stands, for placing its fault.
int32_t LineOf(const fs::path& file, const std::string& key) {
  // The raw text is searched because parsed JSON values carry no line numbers. Lines count from 1;
  // 0 means the key was not found or the file did not open, and FormatDiagnostic then prints no
  // position.
  std::ifstream in(file, std::ios::binary);
  int32_t line = 0;
  for (std::string text; std::getline(in, text);) {
    ++line;
    if (text.find("\"" + key + "\"") != std::string::npos) return line;
  }
  return 0;
}

// A resource the game finds in the story folder first, then in its own
// assets; it looks up only plain relative names, never an absolute path or
// one that climbs out.
bool ResourceFound(const fs::path& folder, const std::string& name) {
  const fs::path relative(name);
  // The backslash is tested by hand because it separates folders only on Windows; elsewhere the
  // path would take it as part of a file name.
  if (relative.empty() || relative.has_root_path() || name.find('\\') != std::string::npos) return false;
  for (const fs::path& part : relative) {
    // An empty part comes from a trailing slash, as in "clips/".
    if (part.empty() || part == "." || part == "..") return false;
  }
  std::error_code error;
  return fs::is_regular_file(folder / relative, error) ||
         fs::is_regular_file(fs::path(engine::Resources::DefaultBuiltInFolder()) / relative, error);
}

const char* LevelName(StoryDiagnostic::Severity level) {
  return level == StoryDiagnostic::Severity::Error ? "error" : "warning";
}

}  // namespace

bool ReadStoryForLint(const fs::path& folder, LintedStory& story, std::string& error) {
  story.Folder = folder;
  if (!AssignContentFolder(folder, story.Tables, error)) return false;
  std::string interfaceError;
  // Interface texts are not required: when they cannot be read the keys stay empty, their error is
  // kept to itself and reading goes on.
  if (AssignInterfaceFolder(ShippedInterfaceFolder(), story.Tables, interfaceError)) {
    ReadInterfaceKeys(story.Tables.InterfaceLocalizationFiles, story.World);
  }
  const fs::path settingsPath = StorySettingsPath(folder);
  const GameSettings settings = GameSettings::Load(settingsPath);
  std::error_code absoluteError;
  // Diagnostics are printed as folder / File, and joining an absolute path replaces the left side,
  // so this file keeps its own place even when it lies outside the story folder.
  story.World.MapsFile = fs::absolute(settingsPath, absoluteError).lexically_normal().string();
  ReadMaps(settings.Maps, story.World);
  story.World.Sounds = static_cast<int32_t>(settings.Sounds.size());
  story.World.Tracks = static_cast<int32_t>(settings.Music.size());
  story.ShowcaseVideo = settings.Showcase.Video;
  // No video named counts as found, so a showcase that is off brings no warning.
  story.ShowcaseVideoFound = story.ShowcaseVideo.empty() || ResourceFound(folder, story.ShowcaseVideo);

  // PictureExists is stored in the story and called after this function has returned, so the
  // lambda shares ownership of the names.
  auto names = std::make_shared<std::set<std::string>>();
  AddPictureNames(folder / "pictures", ".png", *names);
  // The built-in pictures as the game finds them: painted into the assets
  // beside the program, never read from the source tree.
  AddPictureNames(fs::path(engine::Resources::DefaultBuiltInFolder()) / "pictures", ".png", *names);
  story.World.PictureExists = [names](const std::string& name) { return names->contains(name); };
  return true;
}

std::vector<StoryDiagnostic> LintStory(const LintedStory& story) {
  std::vector<StoryDiagnostic> found = CheckStory(story.Tables, story.World);
  if (!story.ShowcaseVideoFound) {
    // The showcase would stay off for good with only a line in the log.
    StoryDiagnostic missing;
    missing.File = story.World.MapsFile;
    missing.Line = LineOf(story.World.MapsFile, "Video");
    missing.Level = StoryDiagnostic::Severity::Warning;
    missing.Code = "QW070";
    missing.Text = "the showcase video '" + story.ShowcaseVideo +
                   "' is neither in the story folder nor in the game's assets: the showcase never plays";
    found.push_back(std::move(missing));
  }
  return found;
}

std::string FormatDiagnostic(const fs::path& folder, const StoryDiagnostic& diagnostic) {
  std::string text;
  if (diagnostic.File.empty()) {
    text = folder.string();
  } else {
    text = (folder / diagnostic.File).lexically_normal().string();
  }
  // A fault without a line loses its cell too, as a cell number says nothing without its row.
  if (diagnostic.Line > 0) text += ":" + std::to_string(diagnostic.Line) + ":" + std::to_string(diagnostic.Cell);
  return text + ": " + LevelName(diagnostic.Level) + ": " + diagnostic.Text + " [" + diagnostic.Code + "]";
}

int RunLint(const LintOptions& options, std::ostream& out, std::ostream& err) {
  // This comes before any reading, so an unknown format ends with the error alone and nothing on
  // out.
  if (options.Format != "text" && options.Format != "json") {
    err << "error: --format is text or json, not '" << options.Format << "'\n";
    return 1;
  }
  const fs::path folder = options.ContentFolder ? fs::path(*options.ContentFolder) : ShippedContentFolder();
  LintedStory story;
  std::string error;
  if (!ReadStoryForLint(folder, story, error)) {
    err << "error: " << error << "\n";
    return 1;
  }
  std::vector<ContentFault> loaderWarnings;
  {
    // The game's loader too, with its log silent: lint reports its faults in
    // its own words, and a story that crashes the loader shows here first.
    QuietLog quiet;
    // Load runs on a copy and only its faults leave this block; the checks below work from
    // story.Tables.
    LangSystem loader = story.Tables;
    loader.Load();
    loaderWarnings = loader.Faults;
  }
  auto found = LintStory(story);
  // What the loader only warns of (a byte order mark, a long pause) is told
  // in its own words: the story checks do not repeat it.
  for (const auto& fault : loaderWarnings) {
    if (!fault.Warning) continue;
    StoryDiagnostic warning;
    warning.File = fault.File;
    warning.Line = fault.Line;
    warning.Level = StoryDiagnostic::Severity::Warning;
    warning.Code = "QW009";
    warning.Text = fault.Message;
    found.push_back(std::move(warning));
  }
  bool failed = false;
  for (const auto& diagnostic : found) {
    // With WarningsAsErrors one entry of any level fails the run; an empty list passes either way.
    failed = failed || diagnostic.Level == StoryDiagnostic::Severity::Error || options.WarningsAsErrors;
  }
  if (options.Format == "json") {
    nlohmann::json list = nlohmann::json::array();
    for (const auto& diagnostic : found) {
      // The path is built as in FormatDiagnostic. Line and cell are written even for a fault of
      // the whole story, so every entry has the same six fields.
      list.push_back(
          {{"file", diagnostic.File.empty() ? folder.string() : (folder / diagnostic.File).lexically_normal().string()},
           {"line", diagnostic.Line},
           {"cell", diagnostic.Cell},
           {"severity", LevelName(diagnostic.Level)},
           {"code", diagnostic.Code},
           {"message", diagnostic.Text}});
    }
    // Without faults this prints an empty array, so the output is valid JSON in that case too.
    out << list.dump(2) << "\n";
  } else {
    for (const auto& diagnostic : found) out << FormatDiagnostic(folder, diagnostic) << "\n";
  }
  return failed ? 1 : 0;
}

// Shorthand for the default options: text output, and warnings alone do not fail.
int RunLint(const std::optional<std::string>& contentFolder, std::ostream& out, std::ostream& err) {
  LintOptions options;
  options.ContentFolder = contentFolder;
  return RunLint(options, out, err);
}

void RegisterLintCommand(CLI::App& app, int& exitCode) {
  auto* lint = app.add_subcommand("lint", "Check a story folder's tables and report every fault");
  // These are shared with the callback, which runs during the parse, when this function's locals
  // are gone.
  auto options = std::make_shared<LintOptions>();
  auto folder = std::make_shared<std::string>();
  auto* option =
      lint->add_option("--content", *folder, "Story folder to check (default: the built-in story)")->type_name("DIR");
  lint->add_option("--format", options->Format, "text (one line a fault) or json")->type_name("text|json");
  lint->add_flag("--warnings-as-errors", options->WarningsAsErrors, "Fail on warnings too");
  lint->callback([&exitCode, options, folder, option] {
    // The count tells a given --content from an absent one; only without it does ContentFolder
    // stay unset and the built-in story get checked.
    if (option->count() > 0) options->ContentFolder = *folder;
    exitCode = RunLint(*options, std::cout, std::cerr);
  });
}

}  // namespace quenwick
