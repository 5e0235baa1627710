#include "core/save/SaveLoadScript.h"

namespace quenwick {

void SaveLoadScript::ResetForTests() {
  Nodes.reset();
  CheckpointNodes.reset();
  MapCheckpointNodes.reset();
  NodesData.reset();
}

}  // namespace quenwick
