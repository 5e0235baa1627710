#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/save/NodesDataV1.h"
#include "core/save/NodesV2.h"
#include "core/save/PrefsStore.h"

namespace quenwick {

// The save manager. Its statics hold the live records for the whole program.
class SaveLoadScript {
 public:
  // The running record: the run being played.
  static inline std::shared_ptr<NodesV2> Nodes;
  // The checkpoint snapshot; absent until the first checkpoint.
  static inline std::shared_ptr<NodesV2> CheckpointNodes;
  // What a manual save writes into the chosen slot.
  static inline std::shared_ptr<NodesV2> MapCheckpointNodes;
  // The profile in use.
  static inline std::shared_ptr<NodesDataV1> NodesData;

  // Where the texts are kept. Without one, nothing is stored or read.
  static inline std::shared_ptr<PrefsStore> Store;
  // The device's language as a lower-case ISO 639-1 code ("uk", "pt"); a
  // locale name such as "pt_BR.UTF-8" is accepted too. Unset reads as English.
  static inline std::function<std::string()> DeviceLanguage;
  // A game-wide flag that only the profile text carries (written "1"/"0").
  static inline bool ReservedFlag = false;

  static constexpr const char* PROFILE_KEY = "Data";
  static constexpr const char* SLOT_KEY_PREFIX = "Game";
  // A text that did not parse is kept under slot key + this + save date.
  static constexpr const char* DAMAGED_SUFFIX = ".damaged.";

  // "Game" + slot in decimal.
  static std::string SlotKey(int32_t slot);

  // Storage: the run text of a slot under "Game" + slot, the profile under "Data".
  static bool SaveExists(bool isGame, int32_t slot);
  // Stores the record in the slot and the profile (isGame), or the profile alone.
  // True when every text reached the store.
  static bool Save(const std::shared_ptr<NodesV2>& record, bool isGame, int32_t slot);
  // Refills the record from the slot (isGame) or NodesData from the profile.
  // False when the stored text did not parse; the live record is then untouched.
  static bool Load(std::shared_ptr<NodesV2>& record, bool isGame, int32_t slot, bool saveCheck);
  // The autosave: snapshot, then store in slot 0.
  static void SaveGame(const std::shared_ptr<NodesV2>& record, bool endFlag);
  static void SaveGameCreate(bool isSaving);
  static void SaveDataCreate();

  // The text format: writes the run (isGame) or the profile and stores it.
  static bool SaveMob(const std::shared_ptr<NodesV2>& nodes, bool isGame, int32_t saveNum);
  // Reads a text into the run record (isGame) or into NodesData. False when it
  // does not parse; the record is then left exactly as it was.
  static bool LoadMob(const std::shared_ptr<NodesV2>& nodes, const std::string& saveData, bool isGame);

  // Component lifecycle: when created, and before the first frame.
  static void Awake();
  static void Start();

  // A death restart whose reload failed must not leave the hero dead: gives the
  // running record and the live characteristics those of the checkpoint when
  // one is set, else those of the last snapshot. False when neither exists.
  static bool RestoreAfterFailedLoad();

  // The profile language for a device language, by the game's table.
  static std::string ProfileLanguageFor(const std::string& deviceLanguage);
  // Gives a profile without a language of the story's one it can read.
  static void RepairLanguage(NodesDataV1& profile);
  // The player's message for a damaged slot, with the slot number in it.
  static std::string SaveDamagedText(int32_t slot);
  // Tells the player, once, of a store file that was damaged and moved aside
  // or that cannot be opened (saying where), when there is a screen to tell it on.
  static void TellStoreTrouble();

  // Back to a program that has not created its records yet.
  static void ResetForTests();

 private:
  static bool ReadRun(NodesV2& record, const std::string& key, int32_t slot, const std::string& text, bool tellPlayer);
  static bool KeepDamagedText(const std::string& key, const std::string& text);
  // The interface text of `key` with its "{0}" filled in.
  static std::string Filled(const char* key, const std::string& value);
  static bool MayOverwrite(const std::string& key);
  static void ApplyCheckpoint(NodesV2& record);
  static void SetLiveParameters(const std::vector<int32_t>& parameters);

  // Damaged texts whose copy could not be stored yet: their keys are not
  // overwritten until the copy succeeds.
  static inline std::vector<std::pair<std::string, std::string>> _uncopiedDamaged;
};

}  // namespace quenwick
