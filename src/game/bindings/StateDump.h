#pragma once

#include <memory>
#include <nlohmann/json.hpp>

#include "core/save/NodesDataV1.h"
#include "core/save/NodesV2.h"

namespace quenwick {

// The `state` dump of scripted runs: every field of the game state store and of
// the live records, so a script's outcome can be compared run to run.
// Lists are arrays, maps are objects with string keys in their own order, and
// absent collections are null. The loaded content is summarised by its keys:
// it never changes during a run, and repeating it in every dump would bury the
// state that does.
class StateDump {
 public:
  using Json = nlohmann::ordered_json;

  static Json GameManagerFields();
  static Json Run(const std::shared_ptr<NodesV2>& record);
  static Json Profile(const std::shared_ptr<NodesDataV1>& profile);
  // The whole dump; `screen` is what the screens report (state, interfaces, texts).
  static Json Everything(Json screen);
};

}  // namespace quenwick
