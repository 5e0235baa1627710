/*
 * Writes the game's current state as one JSON value for comparing scripted runs. Everything joins
 * the static fields of GameManager, the three run records and the profile held by SaveLoadScript,
 * and the screen report passed in. The overloads of Value convert by type, Handle puts null in
 * front of them for shared pointers, and Keys and Summary shorten what is not dumped in full. The
 * JSON type keeps insertion order, so the order of the assignments is the order of the output. The
 * game state is only read.
 */
#include "game/bindings/StateDump.h"

#include "core/save/LocalDateTime.h"
#include "core/save/SaveLoadScript.h"
#include "core/state/GameManager.h"

namespace quenwick {

namespace {

using Json = StateDump::Json;

template <class T>
Json Handle(const std::shared_ptr<T>& handle);

// The overloads for single values stand above the templates on purpose: for a plain int32_t, the
// call inside a template finds only what was declared before it.
Json Value(int32_t value) { return value; }
Json Value(const std::string& value) { return value; }
Json Value(const StatScript& pair) { return Json{{"Key", pair.Key}, {"Value", pair.Value}}; }

template <class T>
Json Value(const std::vector<T>& list) {
  // Starts as an array so that an empty list gives [] and not null, which Handle keeps for a list
  // that does not exist.
  Json array = Json::array();
  for (const auto& element : list) array.push_back(Value(element));
  return array;
}

// Stands below the list template, so the values of a map may themselves be lists.
template <class K, class V>
Json Value(const OrderedMap<K, V>& map) {
  Json object = Json::object();
  for (const auto& [key, value] : map) {
    // JSON object keys are texts, so a number key 7 becomes "7". The choice is made at compile
    // time because std::to_string does not accept a std::string and the other branch would not
    // compile.
    if constexpr (std::is_same_v<K, std::string>) {
      object[key] = Value(value);
    } else {
      object[std::to_string(key)] = Value(value);
    }
  }
  return object;
}

template <class T>
Json Handle(const std::shared_ptr<T>& handle) {
  // Both branches must have the type Json, hence the explicit null. In the dump, null means no
  // collection and [] or {} an empty one.
  return handle ? Value(*handle) : Json(nullptr);
}

// Works for maps only, as it reads the first half of each entry. Number keys stay numbers here,
// while Value turns them into texts.
template <class Map>
Json Keys(const std::shared_ptr<Map>& map) {
  if (!map) return nullptr;
  Json keys = Json::array();
  for (const auto& entry : *map) keys.push_back(entry.first);
  return keys;
}

// The save summary has no Value overload, so its fields are picked here by hand, with the time
// written as text by FormatLocalDateTime.
Json Summary(const std::shared_ptr<NodesSaveDataV1>& summary) {
  if (!summary) return nullptr;
  return Json{{"ChapterNum", summary->ChapterNum},
              {"LastPath", summary->LastPath},
              {"SaveTime", FormatLocalDateTime(summary->SaveTime)},
              {"FlagEnd", summary->FlagEnd},
              {"FlagProcess", summary->FlagProcess}};
}

}  // namespace

// Fields are listed one by one, so a new field of the store appears in the dump only after a line
// is added here. Renaming a key or moving a line changes the output and so its match with earlier
// dumps.
Json StateDump::GameManagerFields() {
  using G = GameManager;
  Json j = Json::object();
  // Enums are written as their numbers, so changing an enumerator's value changes the dump even if
  // the game behaves the same.
  j["GameState"] = static_cast<int32_t>(G::GameState);
  j["SaveGameState"] = static_cast<int32_t>(G::SaveGameState);
  j["MenuMoving"] = G::MenuMoving;
  j["MenuClosing"] = G::MenuClosing;
  j["ControlBlocked"] = G::ControlBlocked;
  j["TrackVolume"] = G::TrackVolume;
  j["ScreenWidth"] = G::ScreenWidth;
  j["ScreenHeight"] = G::ScreenHeight;
  j["ScreenSize"] = G::ScreenSize;
  j["ScreenRatio"] = G::ScreenRatio;
  j["ScreenRatioX"] = G::ScreenRatioX;
  j["ScreenRatioY"] = G::ScreenRatioY;
  j["ScreenRatioInverted"] = G::ScreenRatioInverted;
  j["ScreenRatioXInverted"] = G::ScreenRatioXInverted;
  j["ScreenRatioYInverted"] = G::ScreenRatioYInverted;
  j["FullScreen"] = G::FullScreen;
  j["HasTitleHint"] = G::HasTitleHint;

  // Tables passed to Keys show only which entries were loaded; those passed to Handle are written
  // whole. Either way a table that is not loaded gives null.
  j["CharacteristicsText"] = Keys(G::CharacteristicsText);
  j["LocalizeText"] = Keys(G::LocalizeText);
  j["GameEventsText"] = Keys(G::GameEventsText);
  j["TitlesText"] = Handle(G::TitlesText);
  j["ItemsText"] = Handle(G::ItemsText);
  j["SkillsText"] = Handle(G::SkillsText);
  j["PathsText"] = Keys(G::PathsText);
  j["StatusesText"] = Keys(G::StatusesText);
  j["GameFinalInfoText"] = Keys(G::GameFinalInfoText);
  j["CharactersText"] = Handle(G::CharactersText);
  j["ChapterEndsText"] = Handle(G::ChapterEndsText);
  j["GameFinalsText"] = Handle(G::GameFinalsText);
  j["CardsText"] = Keys(G::CardsText);

  j["PreviousEventNum"] = G::PreviousEventNum;
  j["CurrentEventNum"] = G::CurrentEventNum;
  j["PreviousRandomEventNum"] = G::PreviousRandomEventNum;
  // Collections that the store holds directly go through Value and are never null; Handle is for
  // those behind a shared pointer.
  j["RandomEventNums"] = Value(G::RandomEventNums);
  j["RandomEventsType"] = G::RandomEventsType;
  j["RandomEventsCount"] = G::RandomEventsCount;
  j["FinishedBattleEvents"] = Value(G::FinishedBattleEvents);
  j["ActiveResults"] = Value(G::ActiveResults);
  j["ActiveResultsNums"] = Value(G::ActiveResultsNums);
  j["AswersCount"] = G::AswersCount;
  j["AnswerBigCard"] = G::AnswerBigCard;
  j["HoveredCardNum"] = G::HoveredCardNum;

  j["OpenMap"] = G::OpenMap;
  j["PauseBeforeEvent"] = G::PauseBeforeEvent;
  j["PauseSeconds"] = G::PauseSeconds;
  j["DarknessBeforeEvent"] = G::DarknessBeforeEvent;
  j["DarknessBeforeEventTime"] = G::DarknessBeforeEventTime;
  j["DarknessBeforeEventDelay"] = G::DarknessBeforeEventDelay;
  j["AutoSave"] = G::AutoSave;
  j["BattleEvent"] = G::BattleEvent;
  j["BattleEventNum"] = G::BattleEventNum;
  j["BattleEventType"] = G::BattleEventType;
  j["BattleEventCount"] = G::BattleEventCount;

  j["HealthRecoveryOnReset"] = G::HealthRecoveryOnReset;
  j["ItemsAndSkillsOnInterface"] = G::ItemsAndSkillsOnInterface;
  j["MapType"] = static_cast<int32_t>(G::MapType);
  j["MapOpenOnStart"] = G::MapOpenOnStart;
  j["RoadRandomEventChance"] = G::RoadRandomEventChance;
  j["SavesCount"] = G::SavesCount;

  j["IsCheckpoint"] = G::IsCheckpoint;
  j["CheckpointEventNum"] = G::CheckpointEventNum;
  j["IsDeath"] = G::IsDeath;
  j["ChapterNum"] = G::ChapterNum;
  j["CheckpointChapterNum"] = G::CheckpointChapterNum;
  j["ChapterEndNum"] = G::ChapterEndNum;
  j["GameFinalNum"] = G::GameFinalNum;
  j["LastSaveNum"] = G::LastSaveNum;

  j["Parameters"] = Value(G::Parameters);
  j["OpenedPaths"] = Value(G::OpenedPaths);
  j["ClosedPaths"] = Value(G::ClosedPaths);
  j["MusicTracks"] = Value(G::MusicTracks);
  j["NewMusicTracks"] = Value(G::NewMusicTracks);
  j["GameProcess"] = G::GameProcess;
  j["CurrentFonNum"] = G::CurrentFonNum;

  j["Game21"] = G::Game21;
  j["Game21Win"] = G::Game21Win;
  j["Game21MinCardNum"] = G::Game21MinCardNum;
  j["Game21MaxCardNum"] = G::Game21MaxCardNum;
  j["Game21PlayerCards"] = Value(G::Game21PlayerCards);
  j["Game21EnemyCards"] = Value(G::Game21EnemyCards);
  return j;
}

// Everything calls this for the live record and both checkpoint records, so the three have the
// same keys and can be compared with each other. A missing record gives null instead of an object
// with empty fields.
Json StateDump::Run(const std::shared_ptr<NodesV2>& record) {
  if (!record) return nullptr;
  const NodesV2& r = *record;
  Json j = Json::object();
  j["Parameters"] = Handle(r.Parameters);
  j["OpenedPaths"] = Handle(r.OpenedPaths);
  j["Characters"] = Handle(r.Characters);
  j["Items"] = Handle(r.Items);
  j["Skills"] = Handle(r.Skills);
  j["OpenedResults"] = Handle(r.OpenedResults);
  j["FinishedRandomEvents"] = Handle(r.FinishedRandomEvents);
  j["MapActiveBuildings"] = Handle(r.MapActiveBuildings);
  j["VisibleParameters"] = Handle(r.VisibleParameters);
  j["StatsProgress"] = Handle(r.StatsProgress);
  j["DieCount"] = r.DieCount;
  j["LastPath"] = r.LastPath;
  j["CurrentMapNum"] = r.CurrentMapNum;
  j["Immortal"] = r.Immortal;
  j["RoadEventsActive"] = r.RoadEventsActive;
  j["HeroChange"] = Handle(r.HeroChange);
  j["HeroMapFigure"] = r.HeroMapFigure;
  j["HeroMapFigureOld"] = r.HeroMapFigureOld;
  j["MapRandomEventTypeNum"] = Handle(r.MapRandomEventTypeNum);
  j["OpenedGates"] = Handle(r.OpenedGates);
  j["PathStartEventChange"] = Handle(r.PathStartEventChange);
  j["DeathTextNums"] = Handle(r.DeathTextNums);
  j["EventNumChangeWhenCharacteristicX"] = Handle(r.EventNumChangeWhenCharacteristicX);
  j["NewMapPath"] = r.NewMapPath;
  j["HeroNewDescription"] = Handle(r.HeroNewDescription);
  // Handle would not compile here, because no Value overload takes this type.
  j["SavesData"] = Summary(r.SavesData);
  j["HeroKnown"] = Handle(r.HeroKnown);
  j["FlagProgressData"] = Handle(r.FlagProgressData);
  j["Music"] = Handle(r.Music);
  j["CurrentFonNum"] = r.CurrentFonNum;
  j["NewOpenedPaths"] = Handle(r.NewOpenedPaths);
  j["NewClosedPaths"] = Handle(r.NewClosedPaths);
  return j;
}

Json StateDump::Profile(const std::shared_ptr<NodesDataV1>& profile) {
  if (!profile) return nullptr;
  const NodesDataV1& p = *profile;
  Json j = Json::object();
  j["Titles"] = Handle(p.Titles);
  j["OpenedResults"] = Handle(p.OpenedResults);
  j["OpenedFinals"] = Handle(p.OpenedFinals);
  j["RandomDataProgress"] = Handle(p.RandomDataProgress);
  j["ShowResults"] = p.ShowResults;
  j["WeatherEffects"] = p.WeatherEffects;
  j["LastTitle"] = p.LastTitle;
  j["MusicVolume"] = p.MusicVolume;
  j["SoundVolume"] = p.SoundVolume;
  // The language may be unset. Json is named in both branches because the two sides of the
  // conditional need a common type.
  j["Language"] = p.Language ? Json(*p.Language) : Json(nullptr);
  j["DieCount"] = p.DieCount;
  j["FonAnimations"] = p.FonAnimations;
  j["FontNum"] = p.FontNum;
  j["TextSize"] = p.TextSize;
  return j;
}

// Takes the screen report by value and moves it into the result, so a caller that passes a
// temporary or moves its own value avoids a deep copy.
Json StateDump::Everything(Json screen) {
  Json j = Json::object();
  j["GameManager"] = GameManagerFields();
  // The key is written even when the record is missing, with null as its value, so the top level
  // has the same keys in each dump.
  j["Nodes"] = Run(SaveLoadScript::Nodes);
  j["CheckpointNodes"] = Run(SaveLoadScript::CheckpointNodes);
  j["MapCheckpointNodes"] = Run(SaveLoadScript::MapCheckpointNodes);
  j["NodesData"] = Profile(SaveLoadScript::NodesData);
  j["screen"] = std::move(screen);
  return j;
}

}  // namespace quenwick
