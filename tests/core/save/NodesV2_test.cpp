/*
 * Checks how a run record is built and copied: what a new one starts with, and what a copy shares
 * with its source. The copy tests fill a source, copy it, change the copy and read the source
 * again, so a container still held by both would show up as a changed source. Copying can also act
 * on the source, because collections absent there are created during the copy. The last test goes
 * through the save manager's static state instead and resets it on both sides.
 */
#include "core/save/NodesV2.h"

#include <gtest/gtest.h>

#include "core/save/SaveLoadScript.h"

namespace quenwick {
namespace {

TEST(NodesV2, NewRecordDefaults) {
  NodesV2 record;
  EXPECT_EQ(record.LastPath, 1);
  EXPECT_EQ(record.DieCount, 0);
  ASSERT_TRUE(record.SavesData);
  EXPECT_EQ(record.SavesData->ChapterNum, -1);
  // The summary's own LastPath starts at 0 while the record's starts at 1, so the two fields
  // cannot stand in for each other.
  EXPECT_EQ(record.SavesData->LastPath, 0);
  EXPECT_FALSE(record.SavesData->FlagEnd);
  EXPECT_FALSE(record.SavesData->FlagProcess);
  for (auto* list : {&record.Parameters, &record.Items, &record.Music, &record.NewClosedPaths}) {
    ASSERT_TRUE(*list);
    EXPECT_TRUE((*list)->empty());
  }
  ASSERT_TRUE(record.StatsProgress && record.DeathTextNums && record.EventNumChangeWhenCharacteristicX &&
              record.HeroNewDescription && record.FlagProgressData);
}

TEST(NodesV2, CopyHasNoSummaryNorDoesACopyOfACopy) {
  NodesV2 source;
  NodesV2 copy(source);
  // A copy drops the summary, so code that works on a copied record must test SavesData before
  // reading through it.
  EXPECT_FALSE(copy.SavesData);
  NodesV2 copyOfCopy(copy);
  EXPECT_FALSE(copyOfCopy.SavesData);
  EXPECT_TRUE(source.SavesData);
}

TEST(NodesV2, CopySharesNothingWithItsSource) {
  NodesV2 source;
  source.Items->assign({3, 4});
  source.Parameters->assign({10, 2});
  source.StatsProgress->insert({7, 2});
  source.DeathTextNums->insert({1, StatScript(2, 3)});
  (*source.EventNumChangeWhenCharacteristicX)[1][0] = 50;
  (*source.HeroNewDescription)[2] = {1, 2};
  source.FlagProgressData->push_back("12");
  source.LastPath = 4;
  source.Immortal = true;
  source.NewMapPath = 9;

  NodesV2 copy(source);
  copy.Items->erase(copy.Items->begin());
  // This edits the stored StatScript in place. If the copy held the same map, the source's entry 1
  // would no longer equal StatScript(2, 3).
  copy.DeathTextNums->begin().value().Key = 99;
  (*copy.EventNumChangeWhenCharacteristicX)[1][0] = 51;
  (*copy.HeroNewDescription)[2].push_back(3);
  (*copy.StatsProgress)[7] = 5;
  copy.FlagProgressData->clear();

  EXPECT_EQ(*source.Items, (std::vector<int32_t>{3, 4}));
  EXPECT_EQ(source.DeathTextNums->at(1), StatScript(2, 3));
  EXPECT_EQ(source.EventNumChangeWhenCharacteristicX->at(1).at(0), 50);
  EXPECT_EQ(source.HeroNewDescription->at(2), (std::vector<int32_t>{1, 2}));
  EXPECT_EQ(source.StatsProgress->at(7), 2);
  EXPECT_EQ(source.FlagProgressData->size(), 1u);
  EXPECT_EQ(*copy.Parameters, (std::vector<int32_t>{10, 2}));
  EXPECT_EQ(copy.LastPath, 4);
  EXPECT_TRUE(copy.Immortal);
  EXPECT_EQ(copy.NewMapPath, 9);
}

TEST(NodesV2, CopyRepairsAbsentLaterCollectionsInTheSource) {
  NodesV2 source;
  source.MapActiveBuildings.reset();
  source.VisibleParameters.reset();
  source.OpenedGates.reset();
  source.FlagProgressData.reset();
  source.PathStartEventChange.reset();
  source.DeathTextNums.reset();
  source.HeroNewDescription.reset();
  source.Music.reset();
  source.EventNumChangeWhenCharacteristicX.reset();

  NodesV2 copy(source);
  for (NodesV2* record : {&source, &copy}) {
    ASSERT_TRUE(record->MapActiveBuildings && record->VisibleParameters && record->OpenedGates &&
                record->FlagProgressData && record->PathStartEventChange && record->DeathTextNums &&
                record->HeroNewDescription && record->Music && record->EventNumChangeWhenCharacteristicX);
    EXPECT_TRUE(record->Music->empty());
  }
  EXPECT_NE(source.Music, copy.Music);
}

TEST(NodesV2, EmptyCharacteristicTriggersAreReplacedNotShared) {
  NodesV2 source;
  // Holding the old pointer keeps that map alive, so a newly made map cannot land at the same
  // address and make the inequality below fail by chance.
  auto before = source.EventNumChangeWhenCharacteristicX;
  NodesV2 copy(source);
  EXPECT_NE(source.EventNumChangeWhenCharacteristicX, before);
  EXPECT_NE(copy.EventNumChangeWhenCharacteristicX, source.EventNumChangeWhenCharacteristicX);
}

TEST(NodesV2, TwoRecordsCanHoldOneProgressMap) {
  SaveLoadScript::ResetForTests();
  SaveLoadScript::Nodes = std::make_shared<NodesV2>();
  auto checkpoint = std::make_shared<NodesV2>();
  // The pointer is assigned, not the contents. The increment through Nodes creates key 12 at 0 and
  // raises it to 1, and the checkpoint reads that same 1.
  checkpoint->StatsProgress = SaveLoadScript::Nodes->StatsProgress;
  SaveLoadScript::CheckpointNodes = checkpoint;
  (*SaveLoadScript::Nodes->StatsProgress)[12] += 1;
  EXPECT_EQ(SaveLoadScript::CheckpointNodes->StatsProgress->at(12), 1);
  SaveLoadScript::ResetForTests();
  EXPECT_FALSE(SaveLoadScript::Nodes);
}

}  // namespace
}  // namespace quenwick
