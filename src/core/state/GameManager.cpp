/*
 * Returns the shared static state to its start-up values, so that tests run in one process do not
 * inherit what an earlier one left behind.
 */
#include "core/state/GameManager.h"

namespace quenwick {

// Each line repeats by hand the initialiser the field has in the header, and nothing ties the two
// together. A field added there, or given another starting value, needs the same change here, or
// its last value carries over into the next test.
void GameManager::ResetForTests() {
  // The pointer is only forgotten, not deleted: whoever made the host still owns it.
  CanvasGame = nullptr;
  GameState = States::MainMenu;
  SaveGameState = SaveStates::Save;
  MenuMoving = false;
  MenuClosing = false;
  ControlBlocked = false;
  TrackVolume = 0.0f;
  ScreenWidth = 0;
  ScreenHeight = 0;
  ScreenSize = 0.0f;
  ScreenRatio = 0.0f;
  ScreenRatioX = 0.0f;
  ScreenRatioY = 0.0f;
  ScreenRatioInverted = 0.0f;
  ScreenRatioXInverted = 0.0f;
  ScreenRatioYInverted = 0.0f;
  FullScreen = false;
  HasTitleHint = false;

  // Each reset drops this store's reference only. A test that keeps its own shared_ptr keeps that
  // content alive.
  CharacteristicsText.reset();
  LocalizeText.reset();
  GameEventsText.reset();
  TitlesText.reset();
  ItemsText.reset();
  SkillsText.reset();
  PathsText.reset();
  StatusesText.reset();
  GameFinalInfoText.reset();
  CharactersText.reset();
  ChapterEndsText.reset();
  GameFinalsText.reset();
  CardsText.reset();

  PreviousEventNum = 0;
  CurrentEventNum = 0;
  PreviousRandomEventNum = 0;
  RandomEventNums.clear();
  RandomEventsType = 0;
  RandomEventsCount = 0;
  FinishedBattleEvents.clear();
  ActiveResults.clear();
  ActiveResultsNums.clear();
  AswersCount = 0;
  AnswerBigCard = false;
  HoveredCardNum = 0;

  OpenMap = false;
  PauseBeforeEvent = false;
  PauseSeconds = 0.0f;
  DarknessBeforeEvent = false;
  DarknessBeforeEventTime = 0.0f;
  DarknessBeforeEventDelay = 0.0f;
  AutoSave = false;
  BattleEvent = false;
  BattleEventNum = 0;
  BattleEventType = 0;
  BattleEventCount = 0;

  HealthRecoveryOnReset = false;
  ItemsAndSkillsOnInterface = false;
  MapType = MapTypes::ChapterMap;
  MapOpenOnStart = false;
  RoadRandomEventChance = 0.0f;
  SavesCount = 0;

  IsCheckpoint = false;
  CheckpointEventNum = 0;
  IsDeath = false;
  ChapterNum = 0;
  CheckpointChapterNum = 0;
  ChapterEndNum = 0;
  GameFinalNum = 0;
  LastSaveNum = 0;

  Parameters.clear();
  OpenedPaths.clear();
  ClosedPaths.clear();
  MusicTracks.clear();
  NewMusicTracks.clear();
  GameProcess = false;
  CurrentFonNum = 0;

  Game21 = false;
  Game21Win = false;
  Game21MinCardNum = 0;
  Game21MaxCardNum = 0;
  Game21PlayerCards.clear();
  Game21EnemyCards.clear();
}

}  // namespace quenwick
