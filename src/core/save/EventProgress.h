#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace quenwick {

// Where a run stood inside an event when it was saved: the event, the battle
// and random-event series under way, and the tracks then playing. A save
// keeps it as eight texts (six numbers, then two '#'-joined number lists).
struct EventProgress {
  int32_t EventNum = 0;
  int32_t BattleEventCount = 0;
  int32_t BattleEventType = 0;
  int32_t BattleEventNum = 0;
  int32_t RandomEventsCount = 0;
  int32_t RandomEventsType = 0;
  std::vector<int32_t> RandomEventNums;
  std::vector<int32_t> MusicTracks;

  // Absent when the texts are not such a record.
  static std::optional<EventProgress> Read(const std::vector<std::string>& texts);
};

}  // namespace quenwick
