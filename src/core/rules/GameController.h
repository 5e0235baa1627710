#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "core/content/StatScript.h"
#include "core/state/GameManager.h"

namespace quenwick {

// The rule engine: condition lists, effect opcodes, the card mini-game and the
// consequence text of a result. Every rule is a static operation on the game's
// static state (GameManager, the save manager's records).
class GameController {
 public:
  // A list holds when every group holds; a group holds when one of its pairs does.
  static bool CheckStat(const ConditionList& conditions);
  static bool CheckStat(const StatScript& stat);

  // Applies effect opcode `parameter` with its operand.
  static void SetStat(int parameter, int parameterValue);

  // The rich text a result shows for one effect, built before the effect is
  // applied; nullopt when the effect has nothing to show.
  static std::optional<std::string> GetStatText(int stat, int bonusValue);
  // Up to this many points the text draws one picture each; more are drawn as
  // STAT_TEXT_ICONS_COUNTED pictures, the last followed by "x N".
  static constexpr int STAT_TEXT_ICONS_MAX = 8;
  static constexpr int STAT_TEXT_ICONS_COUNTED = 6;

  // Runs: start or restart at the current path's first event or the checkpoint.
  static void ResetSettings(bool firstEvent, int saveNum);
  // Resumes a run just loaded into the running record.
  static void LoadGame(bool gameProcess);
  // Applies the path's effects and returns its first event.
  static int GetChapterStartEvent(int path);
  // Merges newly added tracks into the playlist and shuffles it.
  static void MusicSort();

  // Settings of the component, filled by the scene assembly.
  bool HealthRecoveryOnReset = false;
  bool ItemsAndSkillsOnInterface = false;
  MapTypes MapType = MapTypes::ChapterMap;
  bool MapOpenOnStart = false;
  float RoadRandomEventChance = 0.0f;
  int32_t SavesCount = 1;
  bool HasTitleHint = true;

  // When the component is created: settings into the store, state lists made.
  void Awake() const;
  // Before the first frame, once the content is loaded: one parameter per characteristic.
  void Start() const;

 private:
  static bool CheckEventHasAnswers(int32_t eventNum);
  static bool CheckAnswerNotShow(int32_t answerNum);
  static bool CheckCharacteristic(int32_t key, int32_t value);
  static bool CheckStatusThreshold(int32_t key, int32_t value);
  static bool CheckProgress(int32_t key, int32_t value);

  static bool SetHeroStat(int32_t parameter, int32_t parameterValue);
  static bool SetRunStat(int32_t parameter, int32_t parameterValue);
  static bool SetFlowStat(int32_t parameter, int32_t parameterValue);

  static void AddCharacteristic(int32_t parameterValue);
  static void RestoreCharacteristic(int32_t parameterValue);
  static void ShowParameter(int32_t characteristic);
  static void AddSkill(int32_t skill);
  static void AddTitle(int32_t title);
  static void OpenPath(int32_t path);
  static void ClosePath(int32_t path);
  static void SetCheckpoint(int32_t parameterValue);
  static void ChangeHero(int32_t parameterValue);
  static void ArmEventChange(int32_t parameterValue);
  static void AddHeroDescription(int32_t parameterValue);
  static void RemoveHeroDescription(int32_t parameterValue);

  // False when the progress record is not the eight entries the event screen writes.
  static bool LoadProgress();
  static void RebuildHeroStrips();
  static void ApplyEffectsWithMusicCheck(const EffectList& effects);

  static void Game21Switch(int32_t parameterValue);
  static void Game21PlayerDraw(int32_t parameterValue);
  static void Game21EnemyPlays();

  // How deep keys 30 and 51 have gone into other condition lists.
  static inline int32_t _checkDepth = 0;
};

}  // namespace quenwick
