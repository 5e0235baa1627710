/*
 * Fills the static save records by hand, dumps them to JSON and checks the shape that comes out.
 * What is absent appears as null under its key instead of being left out, and the order of keys is
 * part of what is checked.
 */
#include "game/bindings/StateDump.h"

#include <gtest/gtest.h>

#include "core/save/SaveLoadScript.h"
#include "core/state/GameManager.h"

namespace quenwick {
namespace {

class StateDumpTest : public ::testing::Test {
 protected:
  // The records are static and outlive a test, so they are reset on both sides of each one: a
  // leftover run would make the null checks fail.
  void SetUp() override {
    GameManager::ResetForTests();
    SaveLoadScript::ResetForTests();
  }
  void TearDown() override {
    GameManager::ResetForTests();
    SaveLoadScript::ResetForTests();
  }
};

TEST_F(StateDumpTest, AbsentRecordsAndContentAreNull) {
  auto dump = StateDump::Everything(StateDump::Json::object());
  EXPECT_TRUE(dump["Nodes"].is_null());
  EXPECT_TRUE(dump["CheckpointNodes"].is_null());
  EXPECT_TRUE(dump["NodesData"].is_null());
  EXPECT_TRUE(dump["GameManager"]["GameEventsText"].is_null());
  EXPECT_TRUE(dump["GameManager"]["Parameters"].is_array());
  std::vector<std::string> keys;
  // Walks the keys in the order the dump holds them, so a reordered, added or missing section
  // fails as well.
  for (const auto& [key, value] : dump.items()) keys.push_back(key);
  EXPECT_EQ(keys, (std::vector<std::string>{"GameManager", "Nodes", "CheckpointNodes", "MapCheckpointNodes",
                                            "NodesData", "screen"}));
}

TEST_F(StateDumpTest, MapsKeepTheirOrderWithStringKeys) {
  SaveLoadScript::Nodes = std::make_shared<NodesV2>();
  auto& progress = *SaveLoadScript::Nodes->StatsProgress;
  // Neither order of numbers (4, 17, 30) nor order of strings (17, 30, 4) matches this one, so
  // only a dump that keeps the order of insertion passes.
  progress[30] = 1;
  progress[4] = 2;
  progress[17] = 3;
  (*SaveLoadScript::Nodes->DeathTextNums)[2] = StatScript(1, 5);
  SaveLoadScript::Nodes->Music.reset();
  auto run = StateDump::Run(SaveLoadScript::Nodes);
  std::vector<std::string> order;
  for (const auto& [key, value] : run["StatsProgress"].items()) order.push_back(key);
  EXPECT_EQ(order, (std::vector<std::string>{"30", "4", "17"}));
  EXPECT_EQ(run["StatsProgress"]["4"], 2);
  EXPECT_EQ(run["DeathTextNums"]["2"]["Value"], 5);
  EXPECT_TRUE(run["Music"].is_null());
  // Never set here: 1 is what a fresh record starts with.
  EXPECT_EQ(run["LastPath"], 1);
}

TEST_F(StateDumpTest, ProfileLanguageAbsentIsNull) {
  SaveLoadScript::NodesData = std::make_shared<NodesDataV1>();
  auto profile = StateDump::Profile(SaveLoadScript::NodesData);
  EXPECT_TRUE(profile["Language"].is_null());
  EXPECT_TRUE(profile["Titles"].is_null());
  SaveLoadScript::NodesData->Language = "ru_RU";
  EXPECT_EQ(StateDump::Profile(SaveLoadScript::NodesData)["Language"], "ru_RU");
}

}  // namespace
}  // namespace quenwick
