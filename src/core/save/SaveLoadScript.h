#pragma once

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

  // Back to a program that has not created its records yet.
  static void ResetForTests();
};

}  // namespace quenwick
