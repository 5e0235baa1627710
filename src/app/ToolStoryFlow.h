#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>

namespace quenwick {

// The rules of the scene settings that decide how a run comes back to a
// path's first event.
struct StoryFlowRules {
  // On the moving-points map a death reloads the last save and goes to the
  // map; on the chapter map it replays the current path with what the hero
  // holds, so the first path can be begun again with anything.
  bool MovingPointsMap = true;
  // The moving-points maps as the game lays them out (numbered from 1 in
  // their order): the maps each path's place is on, and the maps each gate
  // joins. With them a path is begun only from what a run may hold on the
  // map while the path is open and its map can be walked to.
  std::map<int32_t, std::set<int32_t>> PathMaps;
  std::map<int32_t, std::set<int32_t>> GateMaps;
};

// Which of the `possible` results of the loaded story (GameManager's tables)
// no run can pick, following the story in the order a run plays it: from the
// start of a run, from every path start, through the results that lead on,
// the draws of random and battle series (each drawn event once in a run, as
// many draws as the series has) and back, carrying what the hero can hold at
// each event (items, skills, results seen, the range of each characteristic
// and of each progress count). A result is barred when its answer is never
// dealt or its conditions never hold there, or a result before it always
// holds. Where a way in is not followed exactly (the map, a reload, a
// checkpoint, a jump) the event is taken to start with anything some run
// holds somewhere (on the moving-points map, what a run may hold there with
// that path open). Each barred result with why. Empty when the story is too
// large to follow.
std::map<int32_t, std::string> ResultsNoRunPicks(const std::set<int32_t>& possible, const StoryFlowRules& rules);

}  // namespace quenwick
