#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "core/save/RecordTypes.h"

namespace quenwick {

// The player's profile, shared by all runs. A fresh one has every collection
// absent; profile creation or load fills it before anything reads it.
class NodesDataV1 {
 public:
  NodesDataV1() = default;

  IntList Titles;
  IntList OpenedResults;
  IntList OpenedFinals;
  IntListMap RandomDataProgress;
  bool ShowResults = false;
  bool WeatherEffects = false;
  int32_t LastTitle = 0;
  float MusicVolume = 0.0f;
  float SoundVolume = 0.0f;
  std::optional<std::string> Language;
  int32_t DieCount = 0;
  bool FonAnimations = false;
  int32_t FontNum = 0;
  // The text size step the player chose (0 is the size as written).
  int32_t TextSize = 0;
};

}  // namespace quenwick
