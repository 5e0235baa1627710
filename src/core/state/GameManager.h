/*
 * Holds the running game's state as static fields that other code reads and writes directly,
 * together with the enums and effect numbers used alongside. There is no setter: a write replaces
 * the value at once, and nothing checks it or updates a related field. SaveTextWriter::Run takes
 * ChapterNum, GameProcess and MusicTracks straight from here, so they must be current before a
 * save is composed; the other sections come from the record it is given. Content pointers start
 * null and must be filled before they are dereferenced.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/content/Cards.h"
#include "core/content/Characteristics.h"
#include "core/content/GameEvents.h"
#include "core/content/GameFinalInfo.h"
#include "core/content/Paths.h"
#include "core/content/StatusScript.h"
#include "core/state/GameHost.h"
#include "core/state/LocalizeTextMap.h"
#include "core/state/OrderedMap.h"

namespace quenwick {

// The enum is scoped, so States::OpenedPaths and the GameManager::OpenedPaths list can share a
// name. Inside GameManager the bare name means the list.
enum class States : int32_t {
  MainMenu = 0,
  Menu = 1,
  Game = 2,
  Map = 3,
  Titles = 4,
  Final = 5,
  Credits = 6,
  Book = 7,
  OpenedPaths = 8,
  ResetData = 9,
};

enum class SaveStates : int32_t { Save = 0, Load = 1 };

// A scoped enum does not convert to int by itself, so passing a tab to
// EventScreenHost::SetBookTabAndObjectNum takes a cast.
enum class BookTabs : int32_t { Heroes = 0, Items = 1, Skills = 2, Titles = 3, Endings = 4 };

enum class MapTypes : int32_t { ChapterMap = 0, MovingPointsMap = 1 };

// Records sit behind shared_ptr, so copying an entry shares its record: a change made through one
// copy shows through the other.
template <class Record>
using ContentMap = OrderedMap<int32_t, std::shared_ptr<Record>>;
using IntMap = OrderedMap<int32_t, int32_t>;

// The process-wide store of transient game state. Every Part reads and writes
// these fields directly; nothing here is saved as such.
class GameManager {
 public:
  // With only static members an object would carry no state, so declaring a variable of this type
  // is made a compile error.
  GameManager() = delete;

  // Back to the state of a freshly started program (content dictionaries null).
  static void ResetForTests();

  // Program and screen.
  static inline GameHost* CanvasGame = nullptr;
  static inline States GameState = States::MainMenu;
  static inline SaveStates SaveGameState = SaveStates::Save;
  static inline bool MenuMoving = false;
  static inline bool MenuClosing = false;
  static inline bool ControlBlocked = false;
  static inline float TrackVolume = 0.0f;
  static inline int32_t ScreenWidth = 0;
  static inline int32_t ScreenHeight = 0;
  static inline float ScreenSize = 0.0f;
  // The ratios are stored, not computed: assigning ScreenWidth or ScreenHeight leaves them as they
  // were, so code that changes the size must refresh them too. They are 0 until first set, which
  // matters to anything that divides by them.
  static inline float ScreenRatio = 0.0f;
  static inline float ScreenRatioX = 0.0f;
  static inline float ScreenRatioY = 0.0f;
  static inline float ScreenRatioInverted = 0.0f;
  static inline float ScreenRatioXInverted = 0.0f;
  static inline float ScreenRatioYInverted = 0.0f;
  static inline bool FullScreen = false;
  static inline bool HasTitleHint = false;

  // Content, filled once by the loader; null until it runs.
  static inline std::shared_ptr<ContentMap<Characteristics>> CharacteristicsText;
  // Loaded texts are views into bytes this table keeps. Copy a LocalText, which gives it a string
  // of its own, if it has to outlive the table; a moved one still points into it.
  static inline std::shared_ptr<LocalizeTextMap> LocalizeText;
  static inline std::shared_ptr<ContentMap<GameEvents>> GameEventsText;
  // Despite the suffix, the values here are numbers, not strings. The same holds for the other
  // IntMap fields and for the two plain lists, ItemsText and GameFinalsText.
  static inline std::shared_ptr<IntMap> TitlesText;
  static inline std::shared_ptr<std::vector<int32_t>> ItemsText;
  static inline std::shared_ptr<IntMap> SkillsText;
  static inline std::shared_ptr<ContentMap<Paths>> PathsText;
  static inline std::shared_ptr<ContentMap<StatusScript>> StatusesText;
  static inline std::shared_ptr<ContentMap<GameFinalInfo>> GameFinalInfoText;
  static inline std::shared_ptr<IntMap> CharactersText;
  static inline std::shared_ptr<IntMap> ChapterEndsText;
  static inline std::shared_ptr<std::vector<int32_t>> GameFinalsText;
  // Keyed by string, so it cannot use ContentMap, whose keys are int32_t.
  static inline std::shared_ptr<OrderedMap<std::string, std::shared_ptr<Cards>>> CardsText;

  // Current event and dealing.
  static inline int32_t PreviousEventNum = 0;
  static inline int32_t CurrentEventNum = 0;
  static inline int32_t PreviousRandomEventNum = 0;
  static inline std::vector<int32_t> RandomEventNums;
  static inline int32_t RandomEventsType = 0;
  // Kept apart from RandomEventNums: clearing that list does not bring this to 0, so the reset
  // handles both.
  static inline int32_t RandomEventsCount = 0;
  static inline std::vector<int32_t> FinishedBattleEvents;
  static inline std::vector<int32_t> ActiveResults;
  static inline std::vector<int32_t> ActiveResultsNums;
  static inline int32_t AswersCount = 0;
  static inline bool AnswerBigCard = false;
  static inline int32_t HoveredCardNum = 0;

  // Flags raised by effects for the next event.
  static inline bool OpenMap = false;
  static inline bool PauseBeforeEvent = false;
  // Separate from PauseBeforeEvent: raising or lowering the flag leaves the old length in place
  // until it is written again.
  static inline float PauseSeconds = 0.0f;
  static inline bool DarknessBeforeEvent = false;
  // As with the pause, the time and the delay keep their last values when DarknessBeforeEvent
  // changes.
  static inline float DarknessBeforeEventTime = 0.0f;
  static inline float DarknessBeforeEventDelay = 0.0f;
  static inline bool AutoSave = false;
  static inline bool BattleEvent = false;
  static inline int32_t BattleEventNum = 0;
  static inline int32_t BattleEventType = 0;
  static inline int32_t BattleEventCount = 0;

  // Game settings, copied from the rule engine's component when it is created.
  static inline bool HealthRecoveryOnReset = false;
  // These are copies, so a later change to the component does not show here until it is copied
  // again.
  static inline bool ItemsAndSkillsOnInterface = false;
  static inline MapTypes MapType = MapTypes::ChapterMap;
  static inline bool MapOpenOnStart = false;
  static inline float RoadRandomEventChance = 0.0f;
  static inline int32_t SavesCount = 0;

  // Chapters, checkpoints and endings.
  static inline bool IsCheckpoint = false;
  static inline int32_t CheckpointEventNum = 0;
  static inline bool IsDeath = false;
  // Opens the slot summary in the run text. With ChapterNum 3, a last path of 12 that is among the
  // opened ones, and GameProcess true, the summary reads 3#12#, the save time, then #False#True.
  static inline int32_t ChapterNum = 0;
  static inline int32_t CheckpointChapterNum = 0;
  static inline int32_t ChapterEndNum = 0;
  static inline int32_t GameFinalNum = 0;
  static inline int32_t LastSaveNum = 0;

  // Hero: value of characteristic n at index n - 1.
  static inline std::vector<int32_t> Parameters;

  // Map: paths opened and closed that the map still has to show.
  static inline std::vector<int32_t> OpenedPaths;
  // The run text takes its new opened and closed paths from the record, not from these two lists,
  // so entries here reach a save only if they are copied into the record first.
  static inline std::vector<int32_t> ClosedPaths;

  // Music.
  static inline std::vector<int32_t> MusicTracks;
  // The run text stores MusicTracks and not this list. Tracks 4 and 7 there are written as 4;7,
  // and an empty playlist as @.
  static inline std::vector<int32_t> NewMusicTracks;

  // Written as the last field of the slot summary with the value it has when the text is built, so
  // changing it just before or just after a save gives a different summary.
  static inline bool GameProcess = false;
  // A save writes the record's field of the same name, so setting this one alone does not change
  // the stored number.
  static inline int32_t CurrentFonNum = 0;

  // Card mini-game.
  static inline bool Game21 = false;
  // False is also the starting value, so on its own it does not show that a game was played.
  static inline bool Game21Win = false;
  static inline int32_t Game21MinCardNum = 0;
  static inline int32_t Game21MaxCardNum = 0;
  static inline std::vector<int32_t> Game21PlayerCards;
  static inline std::vector<int32_t> Game21EnemyCards;

  // Sounds.
  static constexpr int32_t SOUND_CARD_FLIP = 0;
  static constexpr int32_t SOUND_CLICK = 1;
  static constexpr float SOUND_CARD_FLIP_VOLUME = 0.3f;
  static constexpr float SOUND_CLICK_VOLUME = 0.3f;

  // Effect opcodes.
  static constexpr int32_t STAT_CHARACTERISTICS_ADD = 1;
  // The opcodes run from 1 to 64 with no gap or repeat, so the next free number is 65. They are
  // plain integers rather than an enum, so the compiler will not object to an unrelated number in
  // their place.
  static constexpr int32_t STAT_ITEM_ADD = 2;
  static constexpr int32_t STAT_ITEM_NEED = 3;
  static constexpr int32_t STAT_ITEM_NO = 4;
  static constexpr int32_t STAT_ITEM_REMOVE = 5;
  static constexpr int32_t STAT_SKILL_ADD = 6;
  static constexpr int32_t STAT_SKILL_NEED = 7;
  static constexpr int32_t STAT_SKILL_NO = 8;
  static constexpr int32_t STAT_TITLE_ADD = 9;
  static constexpr int32_t STAT_SOUND_PLAY = 10;
  static constexpr int32_t STAT_ADD_RANDOM_EVENT = 11;
  static constexpr int32_t STAT_OPENED_PATH = 12;
  static constexpr int32_t STAT_SKILL_REMOVE = 13;
  static constexpr int32_t STAT_TO_MAP = 14;
  static constexpr int32_t STAT_RESULT_KNOWN = 15;
  static constexpr int32_t STAT_RESULT_UNKNOWN = 16;
  static constexpr int32_t STAT_CLOSED_PATH = 17;
  // Related opcodes are not numbered together: the characteristic comparisons are 18, 41 and 42.
  // Test for each by name, not by a range.
  static constexpr int32_t STAT_CHARACTERISTICS_EQUALS_X = 18;
  static constexpr int32_t STAT_STATUS_DECREASE = 19;
  static constexpr int32_t STAT_PAUSE_BEFORE_EVENT = 20;
  static constexpr int32_t STAT_ADD_BATTLE_EVENT = 21;
  static constexpr int32_t STAT_STATUS_PROGRESS_HAS_X = 22;
  static constexpr int32_t STAT_STATUS_PROGRESS_NO_X = 23;
  static constexpr int32_t STAT_CURRENT_MAP = 24;
  static constexpr int32_t STAT_STATUS_ADD = 25;
  static constexpr int32_t STAT_STATUS_REMOVE = 26;
  static constexpr int32_t STAT_IMMORTAL = 27;
  static constexpr int32_t STAT_ROAD_EVENTS_ACTIVE = 28;
  static constexpr int32_t STAT_CHECKPOINT = 29;
  static constexpr int32_t STAT_EVENT_HAS_ANSWERS = 30;
  static constexpr int32_t STAT_CHAPTER_NUM = 31;
  static constexpr int32_t STAT_DARKNESS_BEFORE_EVENT = 32;
  // Both building opcodes are spelled BULDING, so a search for BUILDING misses them.
  static constexpr int32_t STAT_MAP_BULDING_SHOW = 33;
  static constexpr int32_t STAT_MAP_BULDING_HIDE = 34;
  static constexpr int32_t STAT_CHAPTER_END = 35;
  static constexpr int32_t STAT_CURRENT_PATH = 36;
  static constexpr int32_t STAT_PARAMETER_SHOW = 37;
  static constexpr int32_t STAT_HERO_CHANGE = 38;
  static constexpr int32_t STAT_HERO_MAP_FIGURE = 39;
  static constexpr int32_t STAT_MAP_RANDOM_EVENT_TYPE = 40;
  static constexpr int32_t STAT_CHARACTERISTICS_MORE_X = 41;
  static constexpr int32_t STAT_CHARACTERISTICS_LESS_X = 42;
  static constexpr int32_t STAT_MAP_GATE_OPEN = 43;
  static constexpr int32_t STAT_MAP_GATE_CLOSE = 44;
  static constexpr int32_t STAT_GAME_FINAL = 45;
  static constexpr int32_t STAT_DEMO = 46;
  static constexpr int32_t STAT_PATH_START_EVENT_CHANGE = 47;
  // This name and opcode 50 use the singular CHARACTERISTIC, unlike 1, 18, 41 and 42, so a search
  // for the plural skips them.
  static constexpr int32_t STAT_CHARACTERISTIC_RESTORED_TO_X = 48;
  static constexpr int32_t STAT_DEATH_TEXT_NUMS = 49;
  static constexpr int32_t STAT_EVENT_NUM_CHANGE_WHEN_CHARACTERISTIC_X = 50;
  static constexpr int32_t STAT_ANSWER_NOT_SHOW = 51;
  static constexpr int32_t STAT_HERO_DESCRIPTION_ADD = 52;
  static constexpr int32_t STAT_HERO_DESCRIPTION_REMOVE = 53;
  static constexpr int32_t STAT_REMOVE_ALL_MUSIC = 54;
  static constexpr int32_t STAT_ADD_MUSIC = 55;
  static constexpr int32_t STAT_GAME_21 = 56;
  static constexpr int32_t STAT_GAME_21_ADD_CARD = 57;
  static constexpr int32_t STAT_GAME_21_IS_WIN = 58;
  static constexpr int32_t STAT_GAME_21_IS_LOSE = 59;
  // The status progress tests are split as well: 22 and 23 above, then 60, 62 and 63, with the
  // unrelated autosave opcode at 61 between them.
  static constexpr int32_t STAT_STATUS_PROGRESS_IS_X = 60;
  static constexpr int32_t STAT_AUTOSAVE = 61;
  static constexpr int32_t STAT_STATUS_PROGRESS_MORE_X = 62;
  static constexpr int32_t STAT_STATUS_PROGRESS_LESS_X = 63;
  static constexpr int32_t STAT_HERO_IS_KNOWN = 64;
};

}  // namespace quenwick
