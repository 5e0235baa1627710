#pragma once

#include <cstdint>
#include <memory>

#include "core/save/NodesDataV1.h"
#include "core/save/NodesV2.h"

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

  // Storage: the run text of a slot under "Game" + slot, the profile under "Data".
  static bool SaveExists(bool isGame, int32_t slot);
  // Stores the record in the slot and the profile (isGame), or the profile alone.
  static void Save(const std::shared_ptr<NodesV2>& record, bool isGame, int32_t slot);
  // Refills the record from the slot (isGame) or NodesData from the profile.
  // False when the stored text did not parse; the live record is then untouched.
  static bool Load(std::shared_ptr<NodesV2>& record, bool isGame, int32_t slot, bool saveCheck);
  // The autosave: snapshot, then store in slot 0.
  static void SaveGame(const std::shared_ptr<NodesV2>& record, bool endFlag);
  static void SaveGameCreate(bool isSaving);
  static void SaveDataCreate();

  // Back to a program that has not created its records yet.
  static void ResetForTests();
};

}  // namespace quenwick
