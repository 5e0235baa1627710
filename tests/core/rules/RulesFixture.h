/*
 * Gives the rule tests a known world, built from static state that belongs to GameManager,
 * SaveLoadScript and RandomSource rather than to the test. SetUp resets that state before filling
 * it and TearDown resets it again, to keep one test from leaking into the next. A derived fixture
 * that overrides SetUp must call this one first; tests then steer the rules and read the results
 * through Run, Host and Random.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/rules/GameController.h"
#include "core/rules/RandomSource.h"
#include "core/save/SaveLoadScript.h"
#include "core/state/GameManager.h"
#include "support/RecordingGameHost.h"
#include "support/ScriptedRandom.h"

namespace quenwick::testing {

// A small world: four characteristics (1 and 3 kill at 0), a running record,
// a profile, a recording host and a scripted random source.
class RulesFixture : public ::testing::Test {
 public:
  void SetUp() override {
    GameManager::ResetForTests();
    SaveLoadScript::ResetForTests();
    GameManager::CharacteristicsText = std::make_shared<ContentMap<Characteristics>>();
    Define(1, 1, 10);
    Define(2, 0, 5);
    Define(3, 1, 6);
    Define(4, 0, 0);
    // Characteristics 3 and 4 hold 0 and 3, not their start values 6 and 0, so a test can tell a
    // kept value from a restored one.
    GameManager::Parameters = {10, 5, 0, 3};
    SaveLoadScript::Nodes = std::make_shared<NodesV2>();
    SaveLoadScript::NodesData = std::make_shared<NodesDataV1>();
    SaveLoadScript::NodesData->Titles = NewIntList();
    // Host is a member, so this raw pointer holds good only while the fixture lives.
    GameManager::CanvasGame = &Host;
    RandomSource::Install(Random);
  }

  void TearDown() override {
    RandomSource::Install(nullptr);
    GameManager::ResetForTests();
    SaveLoadScript::ResetForTests();
  }

  static void Define(int32_t num, int32_t isDeath, int32_t startValue) {
    (*GameManager::CharacteristicsText)[num] = std::make_shared<Characteristics>(isDeath, startValue, 0);
  }

  // Needs a non-null Nodes, so a test that resets the record must not call it afterwards.
  static NodesV2& Run() { return *SaveLoadScript::Nodes; }
  static OrderedMap<int32_t, int32_t>& Progress() { return *SaveLoadScript::Nodes->StatsProgress; }

  // Event `num` whose answers carry the given condition cells, numbered from answerBase.
  static void AddEvent(int32_t num, const std::vector<std::string>& answerConditions, int32_t answerBase = 1) {
    // The table is made only when absent, so repeated calls add events side by side; reusing a
    // number replaces the earlier event.
    if (!GameManager::GameEventsText) GameManager::GameEventsText = std::make_shared<ContentMap<GameEvents>>();
    auto event = std::make_shared<GameEvents>(num, 0, "", 0, 0, 0, "", "");
    int32_t answerNum = answerBase;
    for (const auto& conditions : answerConditions) {
      event->GameEventsAnswersText[answerNum] =
          std::make_shared<GameEventsAnswers>(answerNum, "Card", false, conditions, "");
      ++answerNum;
    }
    (*GameManager::GameEventsText)[num] = event;
  }

  RecordingGameHost Host;
  // Shared with RandomSource, so a test can script the coming draws through this pointer after
  // SetUp.
  std::shared_ptr<ScriptedRandom> Random = std::make_shared<ScriptedRandom>();
};

}  // namespace quenwick::testing
