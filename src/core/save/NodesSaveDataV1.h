#pragma once

#include <cstdint>

#include "core/save/LocalDateTime.h"

namespace quenwick {

// The short summary of a run that the slot list shows.
class NodesSaveDataV1 {
 public:
  NodesSaveDataV1();
  NodesSaveDataV1(int32_t chapterNum, int32_t lastPath, LocalDateTime saveTime, bool flagEnd, bool flagProcess);

  // Below 0: no chapter, the slot list shows a plain slot name.
  int32_t ChapterNum = -1;
  int32_t LastPath = 0;
  LocalDateTime SaveTime{};
  bool FlagEnd = false;
  bool FlagProcess = false;
};

}  // namespace quenwick
