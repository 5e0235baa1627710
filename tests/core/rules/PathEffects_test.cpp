/*
 * Drives the effects that open paths, close them and take checkpoints, all through
 * GameController::SetStat, and reads the results from the running record and GameManager's static
 * state. Opcode 12 opens the path named by the operand and 17 closes it; the map type decides
 * whether such changes are also announced in NewOpenedPaths and NewClosedPaths. A checkpoint
 * stores a second record in SaveLoadScript::CheckpointNodes, which stays apart from the run except
 * for the progress table.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RulesFixture.h"

namespace quenwick {
namespace {

using testing::RulesFixture;
using Ints = std::vector<int32_t>;

class PathEffectTest : public RulesFixture {
 public:
  void SetUp() override {
    // The base set-up begins by resetting GameManager, so the path table is installed after it.
    RulesFixture::SetUp();
    GameManager::PathsText = std::make_shared<ContentMap<Paths>>();
    (*GameManager::PathsText)[1] = std::make_shared<Paths>(100, "", "");
    (*GameManager::PathsText)[2] = std::make_shared<Paths>(200, "3;7", "");
    (*GameManager::PathsText)[3] = std::make_shared<Paths>(300, "", "");
  }
};

// One SetStat call and the path state expected after it. The steps of an array run on the same
// record, so each expectation builds on the steps before it.
struct PathStep {
  int32_t Opcode;
  int32_t Path;
  Ints Opened;
  Ints NewOpened;
  Ints NewClosed;
  int32_t LastPath;
};

// The opcode and path are streamed into every failure, since the steps run in a loop and the
// failing line alone would not tell which step broke.
void Expect(const PathStep& step) {
  const NodesV2& run = *SaveLoadScript::Nodes;
  EXPECT_EQ(*run.OpenedPaths, step.Opened) << step.Opcode << " " << step.Path;
  EXPECT_EQ(*run.NewOpenedPaths, step.NewOpened) << step.Opcode << " " << step.Path;
  EXPECT_EQ(*run.NewClosedPaths, step.NewClosed) << step.Opcode << " " << step.Path;
  EXPECT_EQ(run.LastPath, step.LastPath) << step.Opcode << " " << step.Path;
}

// LastPath follows a path only when the open succeeds: path 9 has no entry and path 2 needs item
// 7, so both leave it at 3.
TEST_F(PathEffectTest, ChapterMapOpensIntoTheSelection) {
  GameManager::MapType = MapTypes::ChapterMap;
  const PathStep steps[] = {
      {12, 3, {3}, {}, {}, 3},     // opened and selected
      {12, 3, {3}, {}, {}, 3},     // already open
      {12, 9, {3}, {}, {}, 3},     // no such path
      {12, 2, {3}, {}, {}, 3},     // its conditions fail
      {12, 1, {3, 1}, {}, {}, 1},  //
      {17, 3, {1}, {}, {}, 1},     // the chapter map keeps no closing list
      {17, 3, {1}, {}, {}, 1},     // not open
  };
  for (const auto& step : steps) {
    GameController::SetStat(step.Opcode, step.Path);
    Expect(step);
  }
}

// The condition cell 3;7 is read again on each attempt, so the same call that opened nothing
// succeeds once item 7 is carried.
TEST_F(PathEffectTest, PathWhoseConditionsFailOpensOnceTheyHold) {
  GameController::SetStat(12, 2);
  EXPECT_TRUE(Run().OpenedPaths->empty());
  Run().Items->push_back(7);
  GameController::SetStat(12, 2);
  EXPECT_EQ(*Run().OpenedPaths, Ints{2});
}

TEST_F(PathEffectTest, MovingPointsMapAnnouncesOpenedAndClosedPaths) {
  GameManager::MapType = MapTypes::MovingPointsMap;
  const PathStep steps[] = {
      {12, 1, {1}, {1}, {}, 1},
      {12, 3, {1, 3}, {1, 3}, {}, 1},  // LastPath stays: the map walks there itself
      {17, 3, {1}, {1}, {}, 1},        // opened and closed unseen: neither list names it
      {17, 9, {1}, {1}, {}, 1},        // never opened
  };
  for (const auto& step : steps) {
    GameController::SetStat(step.Opcode, step.Path);
    Expect(step);
  }
  // After the map has shown the opening, closing is announced.
  Run().NewOpenedPaths->clear();
  // With NewOpenedPaths cleared, path 1 no longer counts as unseen, so closing it adds it to
  // NewClosedPaths instead of cancelling a pending announcement.
  GameController::SetStat(17, 1);
  Expect({17, 1, {}, {}, {1}, 1});
}

// A null path table has to act like one that holds no paths.
TEST_F(PathEffectTest, NoPathTableOpensNothing) {
  GameManager::PathsText.reset();
  GameController::SetStat(12, 1);
  EXPECT_TRUE(Run().OpenedPaths->empty());
}

TEST_F(PathEffectTest, CheckpointStepsAndItsSharedProgressTable) {
  GameManager::CurrentEventNum = 40;
  *Run().Items = {5};
  *Run().Skills = {12};
  (*Run().StatsProgress)[30] = 2;
  GameManager::Parameters = {9, 8, 7, 6};

  GameController::SetStat(GameManager::STAT_CHECKPOINT, 1);
  EXPECT_TRUE(GameManager::IsCheckpoint);
  EXPECT_EQ(GameManager::CheckpointEventNum, 40);
  // Holds its own reference, so the first snapshot stays alive and the later pointer comparisons
  // cannot be misled by a reused address.
  const auto checkpoint = SaveLoadScript::CheckpointNodes;
  ASSERT_TRUE(checkpoint);
  EXPECT_NE(checkpoint, SaveLoadScript::Nodes);
  EXPECT_EQ(*checkpoint->Items, Ints{5});
  EXPECT_EQ(*checkpoint->Skills, Ints{12});
  EXPECT_EQ(*checkpoint->Parameters, (Ints{9, 8, 7, 6}));
  EXPECT_TRUE(checkpoint->OpenedPaths->empty());
  EXPECT_EQ(checkpoint->LastPath, 1);

  // Lists are copies; the progress table is the very same one.
  GameController::SetStat(2, 6);
  GameManager::Parameters[0] = 1;
  // Opcode 25 adds one to a progress entry: 30 goes from 2 to 3, and 31, not yet in the table,
  // starts at 1. Both results show through the checkpoint as well.
  GameController::SetStat(25, 30);
  GameController::SetStat(25, 31);
  EXPECT_EQ(*checkpoint->Items, Ints{5});
  EXPECT_EQ(*checkpoint->Parameters, (Ints{9, 8, 7, 6}));
  EXPECT_EQ(checkpoint->StatsProgress, Run().StatsProgress);
  EXPECT_EQ(checkpoint->StatsProgress->at(30), 3);
  EXPECT_EQ(checkpoint->StatsProgress->at(31), 1);

  // The same event again: nothing is retaken.
  GameController::SetStat(GameManager::STAT_CHECKPOINT, 1);
  EXPECT_EQ(SaveLoadScript::CheckpointNodes, checkpoint);

  // Clearing keeps the snapshot but forgets where it was.
  GameController::SetStat(GameManager::STAT_CHECKPOINT, 0);
  EXPECT_FALSE(GameManager::IsCheckpoint);
  EXPECT_EQ(GameManager::CheckpointEventNum, 0);
  EXPECT_EQ(SaveLoadScript::CheckpointNodes, checkpoint);

  // A later event takes a fresh one.
  GameManager::CurrentEventNum = 41;
  GameController::SetStat(GameManager::STAT_CHECKPOINT, 1);
  EXPECT_NE(SaveLoadScript::CheckpointNodes, checkpoint);
  EXPECT_EQ(*SaveLoadScript::CheckpointNodes->Items, (Ints{5, 6}));
  EXPECT_EQ(SaveLoadScript::CheckpointNodes->StatsProgress, Run().StatsProgress);
}

// Value 1 takes a checkpoint; 2 acts like 0 and clears the flag and the event number without
// making a snapshot.
TEST_F(PathEffectTest, CheckpointWithAnyOtherValueClears) {
  GameManager::IsCheckpoint = true;
  GameManager::CheckpointEventNum = 12;
  GameController::SetStat(29, 2);
  EXPECT_FALSE(GameManager::IsCheckpoint);
  EXPECT_EQ(GameManager::CheckpointEventNum, 0);
  EXPECT_FALSE(SaveLoadScript::CheckpointNodes);
}

// With no table to share, the effect has to create one and give it to both records, or later
// progress would reach only one of them.
TEST_F(PathEffectTest, CheckpointOnARecordWithoutAProgressTableGivesBothOne) {
  GameManager::CurrentEventNum = 40;
  Run().StatsProgress.reset();
  GameController::SetStat(29, 1);
  ASSERT_TRUE(Run().StatsProgress);
  EXPECT_EQ(SaveLoadScript::CheckpointNodes->StatsProgress, Run().StatsProgress);
}

}  // namespace
}  // namespace quenwick
