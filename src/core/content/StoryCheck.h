#pragma once

#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "core/content/LangSystem.h"

namespace quenwick {

// One fault a story writer should hear about, at the cell it concerns.
struct StoryDiagnostic {
  enum class Severity { Error, Warning };

  std::string File;  // a table's file name, or empty for the story as a whole
  int32_t Line = 0;  // 1-based; 0 when the fault has no row
  int32_t Cell = 0;  // 1-based; 0 for the whole row
  Severity Level = Severity::Error;
  std::string Code;  // "QW012": never reused for another check
  std::string Text;  // English, for the writer

  friend bool operator==(const StoryDiagnostic&, const StoryDiagnostic&) = default;
};

// What lies around a story's tables: the game's scene settings (maps, sounds,
// music), the game's interface texts, and which pictures can be found.
struct StoryWorld {
  struct MapPoint {
    int32_t Num = 0;
    int32_t RoadPoint = 0;
  };
  struct Gate {
    int32_t Num = 0;
    int32_t GateNum = 0;
    int32_t RoadPoint = 0;
  };
  struct RoadPoint {
    int32_t Id = 0;
    std::vector<int32_t> Next;
  };
  struct Map {
    int32_t Num = 0;
    int32_t StartRoadPoint = 0;
    std::vector<MapPoint> Points;
    std::vector<Gate> Gates;
    std::vector<RoadPoint> Roads;
    std::set<int32_t> Buildings;
  };

  // Where the maps are described, for placing their faults.
  std::string MapsFile;
  std::vector<Map> Maps;
  int32_t Sounds = 0;
  int32_t Tracks = 0;
  int32_t HeroFigures = 0;
  // Keys the game's own interface table gives, and its languages.
  std::set<std::string> InterfaceKeys;
  std::vector<std::string> InterfaceLanguages;
  // Whether a picture of that name can be found (story folder or the game's).
  std::function<bool(const std::string&)> PictureExists;
};

// One row of the code table: each check keeps its code for good.
struct StoryCheckCode {
  const char* Code;
  StoryDiagnostic::Severity Level;
  const char* What;
};
const std::vector<StoryCheckCode>& StoryCheckCodes();

// Reads the loader's resource lists (the story's tables as given) and reports
// what is wrong with them: what the loader reports, and what would fail or
// go missing in play. In table order, then row and cell order.
std::vector<StoryDiagnostic> CheckStory(const LangSystem& tables, const StoryWorld& world);

// The events a run can reach: from the path starts (event 1 when the first
// path is not in the table), through next events, draws, series and jumps.
// With `resultPossible`, a result it says no to leads nowhere: neither its
// next event nor its effects count.
std::set<int32_t> ReachedEvents(const LangSystem& tables, const StoryWorld& world,
                                const std::function<bool(int32_t result)>& resultPossible = {});

}  // namespace quenwick
