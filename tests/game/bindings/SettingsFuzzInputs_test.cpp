// Replays the inputs kept by the scene settings' fuzz target: each is read
// and built into the map and the weather as the game would.
#include <gtest/gtest.h>

#include "../../../fuzz/game_settings/GameSettingsCheck.h"
#include "support/FuzzInputs.h"
#include "support/LogCapture.h"

namespace quenwick {
namespace {

TEST(SettingsFuzzInputs, EveryKeptInputBuildsTheMapAndWeather) {
  testing::LogCapture log;
  for (const auto& [name, text] : testing::FuzzInputs("game_settings")) {
    SCOPED_TRACE(name);
    fuzzing::BuildFromSettings(text);
  }
}

}  // namespace
}  // namespace quenwick
