#pragma once

#include <string>

#include "core/save/LocalDateTime.h"
#include "core/save/NodesDataV1.h"
#include "core/save/NodesV2.h"

namespace quenwick {

// Builds the one-line delimited texts a run and the profile are stored as.
// Sections end with "$" (the last one has none); an empty list or map, and a
// string that has nothing left to write, is written "@" so that every section
// keeps its position.
class SaveTextWriter {
 public:
  // The run text. The slot summary is composed at this moment from the live
  // game state (chapter, in-progress flag) and the given time; the music
  // section is the live playlist, not the record's own list.
  static std::string Run(const NodesV2& record, LocalDateTime saveTime);
  static std::string Run(const NodesV2& record);
  // The profile text; the reserved flag is written "1" or "0".
  static std::string Profile(const NodesDataV1& profile, bool reservedFlag);
};

}  // namespace quenwick
