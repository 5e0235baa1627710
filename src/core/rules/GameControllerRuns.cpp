// Starting, restarting and resuming runs, and the playlist.
#include <algorithm>
#include <string>

#include "core/l10n/Localize.h"
#include "core/log/Log.h"
#include "core/rules/GameController.h"
#include "core/rules/RandomSource.h"
#include "core/rules/RulesState.h"
#include "core/save/EventProgress.h"

namespace quenwick {

using namespace rules;

namespace {

using Screen = GameHost::Screen;

// A list never created and an empty one both mean that no path is open.
bool HasOpenedPath(const NodesV2& record) { return record.OpenedPaths && !record.OpenedPaths->empty(); }

// Looks at the effects in the list, not at what they changed, so an effect that removes music from
// an empty playlist still leads to a new sort.
bool HoldsMusicOpcode(const EffectList& effects) {
  return std::any_of(effects.begin(), effects.end(), [](const StatScript& effect) {
    return effect.Key == GameManager::STAT_REMOVE_ALL_MUSIC || effect.Key == GameManager::STAT_ADD_MUSIC;
  });
}

// Drops pending random, battle, chapter and finale requests. PauseSeconds and the darkness times
// keep their old numbers; just their flags are lowered. The current event and the death flag are
// left to the callers.
void ClearSeriesState() {
  GameManager::RandomEventNums.clear();
  GameManager::RandomEventsType = 0;
  GameManager::RandomEventsCount = 0;
  GameManager::BattleEventNum = 0;
  GameManager::BattleEventType = 0;
  GameManager::BattleEventCount = 0;
  GameManager::PauseBeforeEvent = false;
  GameManager::DarknessBeforeEvent = false;
  GameManager::BattleEvent = false;
  GameManager::ChapterEndNum = 0;
  GameManager::GameFinalNum = 0;
}

// Creates the record on first use, so callers here need no null check. The reference belongs to
// the record held at that moment and must be fetched again after a load.
NodesV2& RunRecord() {
  if (!SaveLoadScript::Nodes) SaveLoadScript::Nodes = std::make_shared<NodesV2>();
  return *SaveLoadScript::Nodes;
}

}  // namespace

// Copies this controller's settings into the statics that the rules read, then empties lists that
// outlive a single controller. It has to run before Start, which appends to Parameters.
void GameController::Awake() const {
  GameManager::HealthRecoveryOnReset = HealthRecoveryOnReset;
  GameManager::ItemsAndSkillsOnInterface = ItemsAndSkillsOnInterface;
  GameManager::MapType = MapType;
  GameManager::MapOpenOnStart = MapOpenOnStart;
  GameManager::RoadRandomEventChance = RoadRandomEventChance;
  GameManager::SavesCount = SavesCount;
  GameManager::HasTitleHint = HasTitleHint;

  GameManager::FinishedBattleEvents.clear();
  GameManager::Parameters.clear();
  GameManager::OpenedPaths.clear();
  GameManager::ClosedPaths.clear();
  GameManager::RandomEventNums.clear();
  GameManager::ActiveResults.clear();
  GameManager::ActiveResultsNums.clear();
  GameManager::Game21PlayerCards.clear();
  GameManager::Game21EnemyCards.clear();
}

// Appends one zero for each characteristic. Without the clearing in Awake, the list would grow
// with every start.
void GameController::Start() const {
  if (!GameManager::CharacteristicsText) return;
  GameManager::Parameters.insert(GameManager::Parameters.end(), GameManager::CharacteristicsText->size(), 0);
}

// Effects run in list order and the music is sorted once after the last, so a removal and the
// additions beside it take effect as one change of playlist.
void GameController::ApplyEffectsWithMusicCheck(const EffectList& effects) {
  for (const StatScript& effect : effects) SetStat(effect.Key, effect.Value);
  if (HoldsMusicOpcode(effects)) MusicSort();
}

// Emptying the strips first prevents doubled icons; they are then refilled in the order of the
// record.
void GameController::RebuildHeroStrips() {
  EventScreenHost* screen = EventScreen();
  if (!screen) return;
  const NodesV2& record = RunRecord();
  screen->RemoveAllItems();
  screen->RemoveAllSkills();
  if (record.Items) {
    for (int32_t item : *record.Items) screen->AddItem(item);
  }
  if (record.Skills) {
    for (int32_t skill : *record.Skills) screen->AddSkill(skill);
  }
}

// Begins a run or restarts it: reload or create the save, reset the shared state, pick the start
// event, then show the result. Later steps read what earlier ones wrote, so the order must hold.
void GameController::ResetSettings(bool firstEvent, int saveNum) {
  const bool movingPoints = GameManager::MapType == MapTypes::MovingPointsMap;
  {
    const NodesV2& record = RunRecord();
    // A checkpoint always reloads. Otherwise a reload needs the moving points map, an open path
    // and a restart that is not the first event.
    if ((HasOpenedPath(record) && movingPoints && !firstEvent) || GameManager::IsCheckpoint) {
      // A failed reload must not leave the hero dead.
      if (!SaveLoadScript::Load(SaveLoadScript::Nodes, true, saveNum, false)) SaveLoadScript::RestoreAfterFailedLoad();
    } else if (record.LastPath == 1 && (GameManager::MapType != MapTypes::ChapterMap || !HasOpenedPath(record))) {
      SaveLoadScript::SaveGameCreate(false);
    }
  }
  // Fetched anew because the load above is handed the record pointer, and a reference taken before
  // it could be stale.
  NodesV2& record = RunRecord();

  GameManager::ControlBlocked = false;
  GameManager::OpenMap = false;

  // Just characteristic 1 returns to its start value, at index 0. A checkpoint skips this and
  // keeps the value it was loaded with.
  if ((GameManager::HealthRecoveryOnReset || record.LastPath == 1) && !GameManager::IsCheckpoint) {
    const size_t count = GameManager::CharacteristicsText ? GameManager::CharacteristicsText->size() : 0;
    if (GameManager::Parameters.size() < count) GameManager::Parameters.resize(count, 0);
    if (auto health = Definition(1); health && !GameManager::Parameters.empty()) {
      GameManager::Parameters[0] = health->StartValue;
    }
  }

  // Must come before GetChapterStartEvent: the path's effects can raise these same requests, and
  // clearing afterwards would lose them.
  ClearSeriesState();
  GameManager::PreviousEventNum = 0;
  GameManager::PreviousRandomEventNum = 0;
  GameManager::OpenedPaths.clear();
  GameManager::ClosedPaths.clear();
  GameManager::IsDeath = false;
  GameManager::Game21 = false;

  // A checkpoint goes straight to its stored event, so the effects of the path are not applied a
  // second time.
  GameManager::CurrentEventNum =
      GameManager::IsCheckpoint ? GameManager::CheckpointEventNum : GetChapterStartEvent(record.LastPath);

  // Built after the path's effects, so items and skills they grant appear in the strips.
  RebuildHeroStrips();
  GameHost* host = Host();
  EventScreenHost* screen = EventScreen();
  if (screen && firstEvent) screen->SetTitle(0);
  if (screen) screen->UpdateParameters();
  if (host && movingPoints && !GameManager::IsCheckpoint) host->SetRoadRandomEvent(false);

  // The paths are tested after the start effects, so one opened by them already counts. A restart
  // on the moving points map with an open path returns to the map; the other cases play the event.
  if (!HasOpenedPath(record) || !movingPoints || firstEvent || GameManager::IsCheckpoint) {
    if (screen) screen->SetEvent(firstEvent, false);
  } else if (host) {
    host->CloseInterface(Screen::EventScreen);
    host->OpenInterface(Screen::MapPanel);
  }
}

// Not a plain lookup: each call also applies the path's effects. An unknown path has none and
// starts at event 1.
int GameController::GetChapterStartEvent(int path) {
  const auto& paths = GameManager::PathsText;
  const auto found = paths ? paths->find(path) : decltype(paths->end()){};
  if (!paths || found == paths->end()) return 1;
  // Hold the record: the path's effects may replace nothing, but the list must outlive them.
  const std::shared_ptr<Paths> start = found->second;
  ApplyEffectsWithMusicCheck(start->Stats);
  const NodesV2& record = RunRecord();
  // Read after the effects, so a path can redirect its own start event.
  if (record.PathStartEventChange) {
    const auto change = record.PathStartEventChange->find(path);
    if (change != record.PathStartEventChange->end()) return change->second;
  }
  return start->EventNum;
}

// Ends on the map, in a resumed event or in a fresh start. Resuming needs gameProcess and stored
// progress that can be read; if that fails, control falls through to the next choice.
void GameController::LoadGame(bool gameProcess) {
  GameManager::OpenedPaths.clear();
  GameManager::ClosedPaths.clear();
  GameHost* host = Host();
  const NodesV2& record = RunRecord();
  const bool hasProgress = record.FlagProgressData && !record.FlagProgressData->empty();
  const bool chapterMap = GameManager::MapType == MapTypes::ChapterMap;

  if (!HasOpenedPath(record)) {
    // Without an open path this setting wins over stored progress, which is then not even tried.
    if (GameManager::MapOpenOnStart) {
      if (host && chapterMap) host->SetReturnBtn(true);
      if (host) {
        host->CloseInterface(Screen::EventScreen);
        host->OpenInterface(Screen::MapPanel);
      }
      return;
    }
    if (gameProcess && hasProgress && LoadProgress()) return;
    if (host) {
      host->CloseInterface(Screen::MapPanel);
      host->OpenInterface(Screen::EventScreen);
    }
    ResetSettings(true, 0);
    return;
  }

  if (host) {
    host->CloseInterface(Screen::EventScreen);
    host->CloseInterface(Screen::MapPanel);
  }
  // This clearing has to precede LoadProgress, which fills the same series fields from the record.
  if (!chapterMap) {
    ClearSeriesState();
    RebuildHeroStrips();
    if (EventScreenHost* screen = EventScreen()) {
      screen->SetTitle(0);
      screen->UpdateParameters();
    }
    if (host) host->SetRoadRandomEvent(false);
  } else if (host) {
    host->SetReturnBtn(true);
  }

  if (gameProcess && hasProgress && LoadProgress()) return;
  // Reached just when no event was resumed, since LoadProgress brings its own tracks.
  if (record.Music && !record.Music->empty()) {
    GameManager::MusicTracks = *record.Music;
    MusicSort();
  }
  if (host) host->OpenInterface(Screen::MapPanel);
}

// Returns false with the game state untouched, so that LoadGame can go on to the map or a fresh
// start.
bool GameController::LoadProgress() {
  const NodesV2& record = RunRecord();
  // Read everything before touching the state: a damaged record resumes
  // nothing. A save with such a record is refused when it is read; this
  // guards the records the running game builds.
  std::optional<EventProgress> progress =
      record.FlagProgressData ? EventProgress::Read(*record.FlagProgressData) : std::nullopt;
  if (!progress) {
    Log::Error("Запись прогресса события повреждена: игра продолжится с начала пути");
    // The player is told why the path starts over, where the story says it.
    GameHost* host = Host();
    // The notice is shown only if its text exists; the log entry above is written either way.
    if (host != nullptr && Localize::containsLocalizationKey("PROGRESS_DAMAGED")) {
      host->ShowSaveDamaged(0, Localize::getLocalization("PROGRESS_DAMAGED"));
    }
    return false;
  }

  GameManager::IsDeath = false;
  GameManager::CurrentEventNum = progress->EventNum;
  GameManager::BattleEventCount = progress->BattleEventCount;
  GameManager::BattleEventType = progress->BattleEventType;
  GameManager::BattleEventNum = progress->BattleEventNum;
  GameManager::RandomEventsCount = progress->RandomEventsCount;
  GameManager::RandomEventsType = progress->RandomEventsType;
  GameManager::RandomEventNums = std::move(progress->RandomEventNums);
  GameManager::MusicTracks = std::move(progress->MusicTracks);
  // Shuffles the restored tracks and adds queued ones, so the order may differ from the stored
  // one.
  MusicSort();

  if (GameHost* host = Host()) {
    host->CloseInterface(Screen::MapPanel);
    host->OpenInterface(Screen::EventScreen);
  }
  if (EventScreenHost* screen = EventScreen()) {
    screen->SetTitle(0);
    screen->SetEvent(true, false);
  }
  return true;
}

// Merges queued tracks, shuffles the list and then adapts the player to it. Without a host the
// list is still prepared.
void GameController::MusicSort() {
  auto& tracks = GameManager::MusicTracks;
  tracks.insert(tracks.end(), GameManager::NewMusicTracks.begin(), GameManager::NewMusicTracks.end());
  GameManager::NewMusicTracks.clear();
  GameHost* host = Host();
  if (tracks.empty()) {
    if (host) {
      host->SetMusicLooping(false);
      host->RemoveMusic(2.0f);
    }
    return;
  }

  RandomSource& random = RandomSource::Current();
  // Swaps each place from the end with a random one at or before it. For three tracks, index 2
  // trades with 0 to 2, then index 1 with 0 or 1. Lists of one need no draw.
  for (size_t i = tracks.size(); i >= 2; --i) {
    const auto j = static_cast<size_t>(random.Range(0, static_cast<int32_t>(i)));
    std::swap(tracks[j], tracks[i - 1]);
  }
  if (!host) return;

  // A playing track that is still listed goes on, so a changed playlist does not cut it off here.
  const bool currentListed = std::find(tracks.begin(), tracks.end(), host->CurrentMusicTrack()) != tracks.end();
  if (currentListed && host->MusicFadeOutPending()) host->ReplayMusicTrack();
  if (!currentListed || !host->MusicPlaying()) host->NewMusicTrack(tracks.front(), 1.0f, false);
  // Looping suits a single track. With two or more it would keep the others from their turn, so it
  // is switched off and the looping track removed; with one left it is switched on.
  if (tracks.size() >= 2 && host->MusicLooping()) {
    host->SetMusicLooping(false);
    host->RemoveMusic(0.0f);
  } else if (tracks.size() <= 1 && !host->MusicLooping()) {
    host->SetMusicLooping(true);
  }
}

}  // namespace quenwick
