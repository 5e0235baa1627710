// Effect dispatch and the effects that only raise flags for the event flow.
#include <string>

#include "core/log/Log.h"
#include "core/rules/GameController.h"
#include "core/rules/PackedOperand.h"
#include "core/rules/RulesState.h"

namespace quenwick {

using namespace rules;

namespace {

// Sound, map, figure and music numbers are 1-based in content and 0-based in state.
int32_t ZeroBased(int32_t num) { return SaturatingAdd(num, -1); }

}  // namespace

// Offers the effect to three groups in turn and stops at the first that returns true. True means
// the number was recognised, not that something changed: known effects also return true when there
// is no run or no host. The error below is therefore logged just for numbers that no group lists.
void GameController::SetStat(int parameter, int parameterValue) {
  if (SetHeroStat(parameter, parameterValue)) return;
  if (SetRunStat(parameter, parameterValue)) return;
  if (SetFlowStat(parameter, parameterValue)) return;
  // Condition keys and unknown numbers alike: content put a test where an effect belongs.
  Log::Error("Тип " + std::to_string(parameter) + " не забит в SetStat");
}

// Handles effects that live in the GameManager statics and not in the run record, so they work
// without a run. Mostly they leave a request there for later code to pick up.
bool GameController::SetFlowStat(int32_t parameter, int32_t parameterValue) {
  switch (parameter) {
    case GameManager::STAT_SOUND_PLAY:
      // Content number 1 becomes sound 0. Without a host the sound is skipped, yet the effect
      // still counts as handled.
      if (GameHost* host = Host()) host->PlaySound(ZeroBased(parameterValue), 1.0f);
      return true;
    case GameManager::STAT_ADD_RANDOM_EVENT: {
      const PackedOperand packed = PackedOperand::Split(parameterValue, 100);
      // The type is replaced while the count adds up: two such effects in one list leave the later
      // type with the sum of both counts.
      GameManager::RandomEventsType = packed.High;
      GameManager::RandomEventsCount = SaturatingAdd(GameManager::RandomEventsCount, packed.Low);
      return true;
    }
    case GameManager::STAT_TO_MAP:
      GameManager::OpenMap = true;
      return true;
    case GameManager::STAT_PAUSE_BEFORE_EVENT:
      GameManager::PauseBeforeEvent = true;
      GameManager::PauseSeconds = static_cast<float>(parameterValue);
      return true;
    case GameManager::STAT_ADD_BATTLE_EVENT: {
      const PackedOperand packed = PackedOperand::Split(parameterValue, 100);
      // Here the count is assigned, so a second battle effect replaces the first instead of adding
      // to it.
      GameManager::BattleEventType = packed.High;
      GameManager::BattleEventCount = packed.Low;
      return true;
    }
    case GameManager::STAT_CHAPTER_NUM:
      GameManager::ChapterNum = parameterValue;
      return true;
    case GameManager::STAT_DARKNESS_BEFORE_EVENT: {
      const PackedOperand packed = PackedOperand::Split(parameterValue, 100);
      GameManager::DarknessBeforeEvent = true;
      GameManager::DarknessBeforeEventTime = static_cast<float>(packed.High);
      GameManager::DarknessBeforeEventDelay = static_cast<float>(packed.Low);
      return true;
    }
    case GameManager::STAT_CHAPTER_END:
      GameManager::ChapterEndNum = parameterValue;
      return true;
    case GameManager::STAT_GAME_FINAL:
      GameManager::GameFinalNum = parameterValue;
      return true;
    case GameManager::STAT_DEMO:
      // Accepted without doing anything, which keeps SetStat from logging it as unknown.
      return true;
    case GameManager::STAT_REMOVE_ALL_MUSIC:
      // Tracks already queued in NewMusicTracks stay, so additions in the same list survive
      // wherever the removal stands.
      GameManager::MusicTracks.clear();
      return true;
    case GameManager::STAT_ADD_MUSIC:
      // Queued, not played: MusicSort later moves the queue into MusicTracks.
      GameManager::NewMusicTracks.push_back(ZeroBased(parameterValue));
      return true;
    case GameManager::STAT_GAME_21:
      Game21Switch(parameterValue);
      return true;
    case GameManager::STAT_GAME_21_ADD_CARD:
      // A positive operand is the card range for the player: 211 gives cards 2 to 11. Zero or less
      // lets the opponent play with the range the last player draw stored, so a draw has to come
      // first.
      if (parameterValue > 0) {
        Game21PlayerDraw(parameterValue);
      } else {
        Game21EnemyPlays();
      }
      return true;
    case GameManager::STAT_AUTOSAVE:
      GameManager::AutoSave = true;
      return true;
    default:
      return false;
  }
}

// The first switch sorts, the second acts. A new effect on the run record needs a case in both:
// left out of the first it is reported as unknown, left out of the second it is silently ignored.
bool GameController::SetRunStat(int32_t parameter, int32_t parameterValue) {
  switch (parameter) {
    case GameManager::STAT_OPENED_PATH:
      OpenPath(parameterValue);
      return true;
    case GameManager::STAT_CLOSED_PATH:
      ClosePath(parameterValue);
      return true;
    case GameManager::STAT_CHECKPOINT:
      SetCheckpoint(parameterValue);
      return true;
    case GameManager::STAT_CURRENT_MAP:
    case GameManager::STAT_IMMORTAL:
    case GameManager::STAT_ROAD_EVENTS_ACTIVE:
    case GameManager::STAT_MAP_BULDING_SHOW:
    case GameManager::STAT_MAP_BULDING_HIDE:
    case GameManager::STAT_CURRENT_PATH:
    case GameManager::STAT_HERO_MAP_FIGURE:
    case GameManager::STAT_MAP_RANDOM_EVENT_TYPE:
    case GameManager::STAT_MAP_GATE_OPEN:
    case GameManager::STAT_MAP_GATE_CLOSE:
    case GameManager::STAT_PATH_START_EVENT_CHANGE:
      break;
    default:
      return false;
  }
  NodesV2* run = Run();
  // Still true without a run, otherwise SetStat would log a known effect as an error.
  if (!run) return true;
  switch (parameter) {
    case GameManager::STAT_CURRENT_MAP:
      run->CurrentMapNum = ZeroBased(parameterValue);
      break;
    case GameManager::STAT_IMMORTAL:
      // Just the value 1 switches this on; every other value switches it off.
      run->Immortal = parameterValue == 1;
      break;
    case GameManager::STAT_ROAD_EVENTS_ACTIVE:
      run->RoadEventsActive = parameterValue == 1;
      break;
    case GameManager::STAT_MAP_BULDING_SHOW:
      AddIfAbsent(run->MapActiveBuildings, parameterValue);
      break;
    case GameManager::STAT_MAP_BULDING_HIDE:
      RemoveFirst(run->MapActiveBuildings, parameterValue);
      break;
    case GameManager::STAT_CURRENT_PATH:
      run->NewMapPath = parameterValue;
      break;
    case GameManager::STAT_HERO_MAP_FIGURE:
      run->HeroMapFigure = ZeroBased(parameterValue);
      break;
    case GameManager::STAT_MAP_RANDOM_EVENT_TYPE: {
      const PackedOperand packed = PackedOperand::Split(parameterValue, 100);
      Ensure(run->MapRandomEventTypeNum)[packed.Low] = packed.High;
      break;
    }
    case GameManager::STAT_MAP_GATE_OPEN:
      AddIfAbsent(run->OpenedGates, parameterValue);
      break;
    case GameManager::STAT_MAP_GATE_CLOSE:
      RemoveFirst(run->OpenedGates, parameterValue);
      break;
    case GameManager::STAT_PATH_START_EVENT_CHANGE: {
      // The low part is the path and the high part its new first event, which GetChapterStartEvent
      // looks up by path.
      const PackedOperand packed = PackedOperand::Split(parameterValue, 1000);
      Ensure(run->PathStartEventChange)[packed.Low] = packed.High;
      break;
    }
    default:
      break;
  }
  return true;
}

}  // namespace quenwick
