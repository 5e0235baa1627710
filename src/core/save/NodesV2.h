#pragma once

#include <cstdint>
#include <memory>

#include "core/save/NodesSaveDataV1.h"
#include "core/save/RecordTypes.h"

namespace quenwick {

// One run of the story: what a save slot holds.
class NodesV2 {
 public:
  NodesV2();
  // A deep copy. It also repairs the source: absent later-added collections
  // are given to it empty, so old records read from storage become whole.
  NodesV2(NodesV2& source);
  NodesV2& operator=(const NodesV2&) = delete;

  // Takes every field of the other record as it stands: collections become
  // shared, not copied. For committing a record read on the side.
  void TakeFieldsOf(const NodesV2& other);
  // Takes the plain numbers and flags only.
  void TakeScalarsOf(const NodesV2& other);

  IntList Parameters;
  IntList OpenedPaths;
  IntList Characters;
  IntList Items;
  IntList Skills;
  IntList OpenedResults;
  IntList FinishedRandomEvents;
  IntList MapActiveBuildings;
  IntList VisibleParameters;
  IntIntMap StatsProgress;
  int32_t DieCount = 0;
  int32_t LastPath = 1;
  int32_t CurrentMapNum = 0;
  bool Immortal = false;
  bool RoadEventsActive = false;
  IntIntMap HeroChange;
  int32_t HeroMapFigure = 0;
  int32_t HeroMapFigureOld = 0;
  IntIntMap MapRandomEventTypeNum;
  IntList OpenedGates;
  IntIntMap PathStartEventChange;
  IntStatMap DeathTextNums;
  IntIntIntMap EventNumChangeWhenCharacteristicX;
  int32_t NewMapPath = 0;
  IntListMap HeroNewDescription;
  std::shared_ptr<NodesSaveDataV1> SavesData;
  IntIntMap HeroKnown;
  StringList FlagProgressData;
  IntList Music;
  int32_t CurrentFonNum = 0;
  IntList NewOpenedPaths;
  IntList NewClosedPaths;
};

}  // namespace quenwick
