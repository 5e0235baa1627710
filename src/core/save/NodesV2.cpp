/*
 * Creates, copies and commits run records, whose collections are shared handles. A new record
 * starts with empty collections, a copy gets collections of its own, and taking another record's
 * fields only repoints the handles, so later changes through one record show in the other. The
 * fields are listed by hand in each of these places: one left out still compiles, but is silently
 * lost when a record is copied or committed.
 */
#include "core/save/NodesV2.h"

namespace quenwick {

namespace {

// An absent list in the source copies as an empty one: the copy is always whole.
template <class Handle>
Handle CopyOf(const Handle& source) {
  using Collection = typename Handle::element_type;
  return source ? std::make_shared<Collection>(*source) : std::make_shared<Collection>();
}

// Fills only a null handle; a collection that is already there keeps its contents and whoever
// shares it.
template <class Handle>
void RepairAbsent(Handle& handle) {
  if (!handle) handle = std::make_shared<typename Handle::element_type>();
}

}  // namespace

// Each handle gets an empty collection, so code filling a new run can write through them at once.
// The plain numbers keep the defaults of their declarations.
NodesV2::NodesV2()
    : Parameters(NewIntList()),
      OpenedPaths(NewIntList()),
      Characters(NewIntList()),
      Items(NewIntList()),
      Skills(NewIntList()),
      OpenedResults(NewIntList()),
      FinishedRandomEvents(NewIntList()),
      MapActiveBuildings(NewIntList()),
      VisibleParameters(NewIntList()),
      StatsProgress(NewIntIntMap()),
      HeroChange(NewIntIntMap()),
      MapRandomEventTypeNum(NewIntIntMap()),
      OpenedGates(NewIntList()),
      PathStartEventChange(NewIntIntMap()),
      DeathTextNums(NewIntStatMap()),
      EventNumChangeWhenCharacteristicX(NewIntIntIntMap()),
      HeroNewDescription(NewIntListMap()),
      SavesData(std::make_shared<NodesSaveDataV1>()),
      HeroKnown(NewIntIntMap()),
      FlagProgressData(NewStringList()),
      Music(NewIntList()),
      NewOpenedPaths(NewIntList()),
      NewClosedPaths(NewIntList()) {}

// The source is not const because the repair below writes to it, so a const record cannot be
// copied this way. The collections copied in this first group are not repaired: a null one stays
// null in the source while the copy gets an empty one.
NodesV2::NodesV2(NodesV2& source) {
  Parameters = CopyOf(source.Parameters);
  OpenedPaths = CopyOf(source.OpenedPaths);
  NewOpenedPaths = CopyOf(source.NewOpenedPaths);
  NewClosedPaths = CopyOf(source.NewClosedPaths);
  Characters = CopyOf(source.Characters);
  Items = CopyOf(source.Items);
  Skills = CopyOf(source.Skills);
  OpenedResults = CopyOf(source.OpenedResults);
  FinishedRandomEvents = CopyOf(source.FinishedRandomEvents);
  StatsProgress = CopyOf(source.StatsProgress);
  HeroChange = CopyOf(source.HeroChange);
  HeroKnown = CopyOf(source.HeroKnown);
  MapRandomEventTypeNum = CopyOf(source.MapRandomEventTypeNum);

  // The copies further down would be whole without this; these calls are for the source, which
  // stays in use after being copied.
  RepairAbsent(source.MapActiveBuildings);
  RepairAbsent(source.VisibleParameters);
  RepairAbsent(source.OpenedGates);
  RepairAbsent(source.FlagProgressData);
  RepairAbsent(source.PathStartEventChange);
  RepairAbsent(source.DeathTextNums);
  RepairAbsent(source.HeroNewDescription);
  RepairAbsent(source.Music);
  // An empty map is replaced as well as a null one, so a source that shared its empty map with
  // another record no longer does afterwards.
  if (!source.EventNumChangeWhenCharacteristicX || source.EventNumChangeWhenCharacteristicX->empty()) {
    source.EventNumChangeWhenCharacteristicX = NewIntIntIntMap();
  }

  MapActiveBuildings = CopyOf(source.MapActiveBuildings);
  VisibleParameters = CopyOf(source.VisibleParameters);
  OpenedGates = CopyOf(source.OpenedGates);
  FlagProgressData = CopyOf(source.FlagProgressData);
  Music = CopyOf(source.Music);
  PathStartEventChange = CopyOf(source.PathStartEventChange);
  // Values, not handles: every StatScript, inner map and inner list is new.
  DeathTextNums = CopyOf(source.DeathTextNums);
  EventNumChangeWhenCharacteristicX = CopyOf(source.EventNumChangeWhenCharacteristicX);
  HeroNewDescription = CopyOf(source.HeroNewDescription);

  // The summary handle is not among the copied fields and stays null here, unlike in a newly
  // created record, so code reading it from a copy must check it first.
  DieCount = source.DieCount;
  LastPath = source.LastPath;
  CurrentMapNum = source.CurrentMapNum;
  CurrentFonNum = source.CurrentFonNum;
  Immortal = source.Immortal;
  RoadEventsActive = source.RoadEventsActive;
  HeroMapFigure = source.HeroMapFigure;
  HeroMapFigureOld = source.HeroMapFigureOld;
  NewMapPath = source.NewMapPath;
  // A copy has no slot summary: only reading from storage fills one.
}

// Collections and the slot summary are left untouched, so the record keeps its own lists next to
// the other's numbers.
void NodesV2::TakeScalarsOf(const NodesV2& other) {
  DieCount = other.DieCount;
  LastPath = other.LastPath;
  CurrentMapNum = other.CurrentMapNum;
  Immortal = other.Immortal;
  RoadEventsActive = other.RoadEventsActive;
  HeroMapFigure = other.HeroMapFigure;
  HeroMapFigureOld = other.HeroMapFigureOld;
  NewMapPath = other.NewMapPath;
  CurrentFonNum = other.CurrentFonNum;
}

// The handles held before are released, and a collection no other record holds is freed with them.
// Null handles are taken over too, without repair, and the slot summary becomes shared like the
// rest.
void NodesV2::TakeFieldsOf(const NodesV2& other) {
  TakeScalarsOf(other);
  Parameters = other.Parameters;
  OpenedPaths = other.OpenedPaths;
  Characters = other.Characters;
  Items = other.Items;
  Skills = other.Skills;
  OpenedResults = other.OpenedResults;
  FinishedRandomEvents = other.FinishedRandomEvents;
  MapActiveBuildings = other.MapActiveBuildings;
  VisibleParameters = other.VisibleParameters;
  StatsProgress = other.StatsProgress;
  HeroChange = other.HeroChange;
  MapRandomEventTypeNum = other.MapRandomEventTypeNum;
  OpenedGates = other.OpenedGates;
  PathStartEventChange = other.PathStartEventChange;
  DeathTextNums = other.DeathTextNums;
  EventNumChangeWhenCharacteristicX = other.EventNumChangeWhenCharacteristicX;
  HeroNewDescription = other.HeroNewDescription;
  SavesData = other.SavesData;
  HeroKnown = other.HeroKnown;
  FlagProgressData = other.FlagProgressData;
  Music = other.Music;
  NewOpenedPaths = other.NewOpenedPaths;
  NewClosedPaths = other.NewClosedPaths;
}

}  // namespace quenwick
