/*
 * Follows a run and a profile through the save manager: creating them, storing them, loading them
 * back and starting the game with them. A run goes to a numbered slot key and the profile to
 * "Data", and a run save writes both. Loading refills the record it is given, then the live state
 * in GameManager and a separate snapshot, unless the load is for display only. Expected texts are
 * written out in full or by prefix, so they also fix the order of the sections. The managers are
 * static, so the fixture sets them up anew for each test.
 */
#include "core/save/SaveLoadScript.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "SaveFakes.h"
#include "core/content/LangSystem.h"
#include "core/state/GameManager.h"

namespace quenwick {
namespace {

using testing::MemoryPrefsStore;
using testing::SaveRecordingHost;

// Supplies a store, a recording host, a created profile and three characteristics. Tests that
// count writes clear WrittenKeys first, because the setup itself stores a profile.
class SaveLoadScriptTest : public ::testing::Test {
 protected:
  void SetUp() override {
    GameManager::ResetForTests();
    SaveLoadScript::ResetForTests();
    // The order matters: the language index is the position counted from one, so "ru_RU" is 2 and
    // "br_BR" is 3 in the start test.
    LangSystem::_langArray = {"en_US", "ru_RU", "br_BR", "ua_UA"};
    store = std::make_shared<MemoryPrefsStore>();
    SaveLoadScript::Store = store;
    GameManager::CanvasGame = &host;
    SaveLoadScript::Awake();
    SaveLoadScript::SaveDataCreate();
    GameManager::CharacteristicsText = std::make_shared<ContentMap<Characteristics>>();
    // The number of entries sets the length of the live parameter list: a new run gets three
    // zeros, and a loaded {5} is padded to {5, 0, 0}.
    for (int32_t n = 1; n <= 3; ++n)
      GameManager::CharacteristicsText->insert({n, std::make_shared<Characteristics>(n, 10, 0)});
  }
  void TearDown() override {
    GameManager::ResetForTests();
    SaveLoadScript::ResetForTests();
    LangSystem::_langArray.clear();
  }

  std::shared_ptr<MemoryPrefsStore> store;
  SaveRecordingHost host;
};

TEST_F(SaveLoadScriptTest, SaveExistsLooksForTheSlotKeyOrTheProfileKey) {
  // The setup has already stored "Data", so without this the profile would be found at once.
  store->Values.clear();
  EXPECT_FALSE(SaveLoadScript::SaveExists(true, 2));
  EXPECT_FALSE(SaveLoadScript::SaveExists(false, 0));
  store->Values["Game2"] = std::string("x");
  store->Values["Data"] = std::string("y");
  EXPECT_TRUE(SaveLoadScript::SaveExists(true, 2));
  // The key must match in full: "Game2" being there does not make slot 20 exist.
  EXPECT_FALSE(SaveLoadScript::SaveExists(true, 20));
  EXPECT_TRUE(SaveLoadScript::SaveExists(false, 5));
  SaveLoadScript::Store.reset();
  EXPECT_FALSE(SaveLoadScript::SaveExists(true, 2));
}

TEST_F(SaveLoadScriptTest, RunSaveStoresRunAndProfileAndShowsTheIndicator) {
  auto record = SaveLoadScript::Nodes;
  record->Items->assign({4});
  GameManager::GameProcess = true;
  GameManager::CurrentFonNum = 12;
  store->WrittenKeys.clear();
  EXPECT_TRUE(SaveLoadScript::Save(record, true, 3));
  EXPECT_EQ(store->WrittenKeys, (std::vector<std::string>{"Game3", "Data"}));
  EXPECT_EQ(GameManager::LastSaveNum, 3);
  // Save copies the background number into the record itself, but only while GameProcess is on.
  // That is why 13 below does not replace 12.
  EXPECT_EQ(record->CurrentFonNum, 12);
  EXPECT_EQ(host.SaveIndicators, 1);
  // Three empty sections come before the 4, so the items are section 3 counted from zero.
  EXPECT_EQ(store->Text("Game3").substr(0, 12), "@$@$@$4$@$@$");

  // Out of an event the background is not the run's.
  GameManager::GameProcess = false;
  GameManager::CurrentFonNum = 13;
  SaveLoadScript::Save(record, true, 3);
  EXPECT_EQ(record->CurrentFonNum, 12);
}

TEST_F(SaveLoadScriptTest, ProfileSaveSetsLastSaveNumAndShowsNoIndicator) {
  GameManager::LastSaveNum = 4;
  store->WrittenKeys.clear();
  // A profile save needs no run record, so null is accepted when the second argument is false.
  EXPECT_TRUE(SaveLoadScript::Save(nullptr, false, 0));
  // Saving the profile also moves LastSaveNum, here from 4 to 0, so the run's slot number does not
  // survive it.
  EXPECT_EQ(GameManager::LastSaveNum, 0);
  EXPECT_EQ(store->WrittenKeys, (std::vector<std::string>{"Data"}));
  EXPECT_EQ(host.SaveIndicators, 0);
}

TEST_F(SaveLoadScriptTest, AFailedWriteIsReportedAndShowsNoIndicator) {
  store->FailWrites = true;
  EXPECT_FALSE(SaveLoadScript::Save(SaveLoadScript::Nodes, true, 1));
  EXPECT_EQ(host.SaveIndicators, 0);
  // With no store at all the save fails in the same way as with a refused write, by returning
  // false.
  SaveLoadScript::Store.reset();
  EXPECT_FALSE(SaveLoadScript::Save(SaveLoadScript::Nodes, true, 1));
}

TEST_F(SaveLoadScriptTest, AutosaveAlwaysWritesSlotZeroWithTheLiveCharacteristics) {
  // Only the first section is present. A text that stops early still loads, and the sections it
  // lacks count as empty.
  store->Values["Game2"] = std::string("5;5;5");
  ASSERT_TRUE(SaveLoadScript::Load(SaveLoadScript::Nodes, true, 2, false));
  EXPECT_EQ(GameManager::LastSaveNum, 2);
  GameManager::Parameters = {7, 8, 9};
  store->WrittenKeys.clear();
  SaveLoadScript::SaveGame(SaveLoadScript::Nodes, false);
  EXPECT_EQ(store->WrittenKeys, (std::vector<std::string>{"Game0", "Data"}));
  EXPECT_EQ(GameManager::LastSaveNum, 0);
  // SaveGame takes the live {7, 8, 9} into the record before writing, so slot 0 starts with
  // "7;8;9$" although the record was loaded as {5, 5, 5}.
  EXPECT_EQ(*SaveLoadScript::Nodes->Parameters, (std::vector<int32_t>{7, 8, 9}));
  EXPECT_EQ(store->Text("Game0").substr(0, 6), "7;8;9$");
  EXPECT_EQ(store->Text("Game2"), "5;5;5");
  // The manual-save snapshot is the run as autosaved, and a copy of it.
  ASSERT_TRUE(SaveLoadScript::MapCheckpointNodes);
  EXPECT_NE(SaveLoadScript::MapCheckpointNodes, SaveLoadScript::Nodes);
  EXPECT_EQ(*SaveLoadScript::MapCheckpointNodes->Parameters, (std::vector<int32_t>{7, 8, 9}));
}

TEST_F(SaveLoadScriptTest, AutosaveLeavingTheEventHandsTheNewPathsToTheMap) {
  auto& nodes = SaveLoadScript::Nodes;
  nodes->NewOpenedPaths->assign({3, 4});
  nodes->NewClosedPaths->assign({5});
  GameManager::OpenedPaths = {1};
  // With false the run stays in its event: the new paths are stored with the record and not yet
  // given to the map.
  SaveLoadScript::SaveGame(nodes, false);
  EXPECT_EQ(GameManager::OpenedPaths, (std::vector<int32_t>{1}));
  EXPECT_EQ(nodes->NewOpenedPaths->size(), 2u);

  SaveLoadScript::SaveGame(nodes, true);
  // The new paths are appended to those already open: {1} followed by {3, 4} gives {1, 3, 4}.
  EXPECT_EQ(GameManager::OpenedPaths, (std::vector<int32_t>{1, 3, 4}));
  EXPECT_EQ(GameManager::ClosedPaths, (std::vector<int32_t>{5}));
  EXPECT_TRUE(nodes->NewOpenedPaths->empty());
  EXPECT_TRUE(nodes->NewClosedPaths->empty());
  // Emptied before storing: a reload does not hand them over twice.
  EXPECT_TRUE(store->Text("Game0").ends_with("$@$@"));
}

TEST_F(SaveLoadScriptTest, NewRunHasOneZeroPerCharacteristicAndReachesStorageOnlyWhenAsked) {
  SaveLoadScript::Nodes->Items->assign({1});
  // The extra reference keeps the old record alive, so the new one cannot reuse its address and
  // look equal.
  auto old = SaveLoadScript::Nodes;
  store->WrittenKeys.clear();
  SaveLoadScript::SaveGameCreate(false);
  EXPECT_NE(SaveLoadScript::Nodes, old);
  EXPECT_EQ(*SaveLoadScript::Nodes->Parameters, (std::vector<int32_t>{0, 0, 0}));
  EXPECT_TRUE(SaveLoadScript::Nodes->Items->empty());
  ASSERT_TRUE(SaveLoadScript::MapCheckpointNodes);
  // The snapshot is a second object, so play that changes the new run leaves it as it was at the
  // start.
  EXPECT_NE(SaveLoadScript::MapCheckpointNodes, SaveLoadScript::Nodes);
  EXPECT_TRUE(store->WrittenKeys.empty());
  SaveLoadScript::SaveGameCreate(true);
  EXPECT_EQ(store->WrittenKeys, (std::vector<std::string>{"Game0", "Data"}));
}

TEST_F(SaveLoadScriptTest, ProfileCreationTakesTheDeviceLanguageByTheTable) {
  struct Case {
    const char* Device;
    std::vector<std::string> Languages;
    const char* Expected;
  };
  // The device string is matched by its language part, so "de_AT@euro" gives "de_DE". "uk" takes
  // "ua_UA" when the story has it and "ru_RU" otherwise. A language outside the table gives
  // "en_US" even when the story offers it, as "sv_SE" shows. "C" and an empty string also give
  // "en_US", with no check that the story has it.
  const Case cases[] = {
      {"uk", {"en_US", "ru_RU"}, "ru_RU"},
      {"uk_UA.UTF-8", {"en_US"}, "ru_RU"},  // not checked: Russian even when missing
      {"uk", {"en_US", "ua_UA"}, "ua_UA"},
      {"pt_BR.UTF-8", {"en_US", "br_BR"}, "br_BR"},
      {"pt_PT", {"en_US"}, "en_US"},
      {"be_BY", {"ru_RU"}, "ru_RU"},
      {"zh_TW", {"cn_CN"}, "cn_CN"},
      {"ja", {"jp_JP"}, "jp_JP"},
      {"ko_KR", {"kr_KR"}, "kr_KR"},
      {"de_AT@euro", {"de_DE"}, "de_DE"},
      {"fr", {"en_US"}, "en_US"},
      {"sv_SE", {"sv_SE", "en_US"}, "en_US"},
      {"C", {"ru_RU"}, "en_US"},
      {"", {"ru_RU"}, "en_US"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Device);
    LangSystem::_langArray = c.Languages;
    std::string device = c.Device;
    // The string is captured by value because the static function stays set after this round's
    // local variable is gone.
    SaveLoadScript::DeviceLanguage = [device] { return device; };
    SaveLoadScript::SaveDataCreate();
    EXPECT_EQ(SaveLoadScript::NodesData->Language, c.Expected);
  }
  // With no device function set, creation falls back to "en_US".
  SaveLoadScript::DeviceLanguage = nullptr;
  SaveLoadScript::SaveDataCreate();
  EXPECT_EQ(SaveLoadScript::NodesData->Language, "en_US");
}

TEST_F(SaveLoadScriptTest, ProfileCreationStoresTheDefaults) {
  // A new object replaces the profile made in the setup, so the stored text comes from
  // SaveDataCreate and not from values already there.
  SaveLoadScript::NodesData = std::make_shared<NodesDataV1>();
  GameManager::LastSaveNum = 3;
  SaveLoadScript::SaveDataCreate();
  EXPECT_EQ(store->Text("Data"), "@$@$True$0$0.5$0.5$en_US$True$@$0$0$True$0$@");
  EXPECT_EQ(GameManager::LastSaveNum, 0);
}

TEST_F(SaveLoadScriptTest, ProfileLoadResetsEarnedThingsButKeepsVolumesAndLanguage) {
  auto& profile = *SaveLoadScript::NodesData;
  profile.Titles->assign({1});
  profile.MusicVolume = 0.8f;
  profile.Language = "ru_RU";
  profile.LastTitle = 5;
  // The text ends after three sections: no titles, result 4, and ShowResults off. Of the fields it
  // does not reach, LastTitle and WeatherEffects go back to defaults, while volume and language
  // keep the values set above.
  store->Values["Data"] = std::string("@$4$False");
  ASSERT_TRUE(SaveLoadScript::Load(SaveLoadScript::Nodes, false, 0, false));
  EXPECT_TRUE(profile.Titles->empty());
  EXPECT_EQ(*profile.OpenedResults, (std::vector<int32_t>{4}));
  EXPECT_FALSE(profile.ShowResults);
  EXPECT_EQ(profile.LastTitle, 0);
  EXPECT_TRUE(profile.WeatherEffects);
  EXPECT_FLOAT_EQ(profile.MusicVolume, 0.8f);
  EXPECT_EQ(profile.Language, "ru_RU");

  store->Values.erase("Data");
  profile.Titles->assign({2});
  // A missing profile is no failure: the load returns true and still clears the titles.
  ASSERT_TRUE(SaveLoadScript::Load(SaveLoadScript::Nodes, false, 0, false));
  EXPECT_TRUE(profile.Titles->empty());
}

TEST_F(SaveLoadScriptTest, LoadRefillsTheRecordInPlaceAndTheLiveState) {
  NodesV2 source;
  source.Parameters->assign({5});
  source.Items->assign({3});
  source.LastPath = 2;
  GameManager::ChapterNum = 4;
  // The copy passed here carries no summary, yet chapter 4 comes back on loading, so Save takes
  // the chapter from GameManager. It is zeroed afterwards to show that the load restores it.
  SaveLoadScript::Save(std::make_shared<NodesV2>(source), true, 1);
  GameManager::ChapterNum = 0;
  GameManager::LastSaveNum = 0;

  auto record = SaveLoadScript::Nodes;
  // A second pointer to the record: seeing the loaded items through it shows that the object was
  // refilled and not swapped, so other holders of the record stay up to date.
  auto alias = record;
  host.ParameterUpdates = 0;
  ASSERT_TRUE(SaveLoadScript::Load(record, true, 1, false));
  EXPECT_EQ(record, alias);
  EXPECT_EQ(*alias->Items, (std::vector<int32_t>{3}));
  EXPECT_EQ(alias->LastPath, 2);
  EXPECT_EQ(GameManager::LastSaveNum, 1);
  EXPECT_EQ(GameManager::ChapterNum, 4);
  EXPECT_EQ(GameManager::CheckpointChapterNum, 4);
  // Padded to one entry per characteristic.
  EXPECT_EQ(GameManager::Parameters, (std::vector<int32_t>{5, 0, 0}));
  ASSERT_TRUE(SaveLoadScript::MapCheckpointNodes);
  EXPECT_NE(SaveLoadScript::MapCheckpointNodes, record);
  EXPECT_EQ(*SaveLoadScript::MapCheckpointNodes->Items, (std::vector<int32_t>{3}));
  EXPECT_EQ(host.ParameterUpdates, 1);
}

TEST_F(SaveLoadScriptTest, LoadForDisplayLeavesTheLiveGameAlone) {
  GameManager::ChapterNum = 6;
  SaveLoadScript::Save(SaveLoadScript::Nodes, true, 2);
  GameManager::ChapterNum = 1;
  GameManager::LastSaveNum = 5;
  GameManager::Parameters = {9};
  // The snapshot pointer is kept to show that a display load does not replace it. Otherwise,
  // opening the slot list would change what a failed reload restores.
  auto snapshot = SaveLoadScript::MapCheckpointNodes;
  auto shown = std::make_shared<NodesV2>();
  ASSERT_TRUE(SaveLoadScript::Load(shown, true, 2, true));
  ASSERT_TRUE(shown->SavesData);
  // The chapter is read into the shown record's own summary, while the live chapter stays at 1.
  EXPECT_EQ(shown->SavesData->ChapterNum, 6);
  EXPECT_EQ(GameManager::LastSaveNum, 5);
  EXPECT_EQ(GameManager::ChapterNum, 1);
  EXPECT_EQ(GameManager::Parameters, (std::vector<int32_t>{9}));
  EXPECT_EQ(SaveLoadScript::MapCheckpointNodes, snapshot);
}

TEST_F(SaveLoadScriptTest, LoadingAMissingSlotEmptiesCollectionsAndKeepsScalars) {
  auto& record = SaveLoadScript::Nodes;
  record->Items->assign({1});
  record->StatsProgress->insert({1, 1});
  record->LastPath = 7;
  record->Immortal = true;
  auto summary = record->SavesData;
  GameManager::Parameters = {4, 4, 4};
  // Slot 9 was never stored, yet the load succeeds: the collections are emptied, single values and
  // the summary stay, and LastSaveNum becomes 9. A caller that needs to know whether a slot exists
  // has to ask SaveExists.
  ASSERT_TRUE(SaveLoadScript::Load(record, true, 9, false));
  EXPECT_TRUE(record->Items->empty());
  EXPECT_TRUE(record->StatsProgress->empty());
  EXPECT_EQ(record->LastPath, 7);
  EXPECT_TRUE(record->Immortal);
  EXPECT_EQ(record->SavesData, summary);
  EXPECT_EQ(GameManager::LastSaveNum, 9);
  EXPECT_EQ(GameManager::Parameters, (std::vector<int32_t>{4, 4, 4}));
}

TEST_F(SaveLoadScriptTest, CheckpointRestoreSharesSomeMapsAndCopiesTheRest) {
  auto& nodes = SaveLoadScript::Nodes;
  nodes->OpenedPaths->assign({1, 2});
  nodes->Items->assign({1});
  nodes->LastPath = 2;
  // Slot 0 is written before the checkpoint exists, so it holds items {1}. The load below reads
  // the slot first and then lays the checkpoint over it, which is why items become {8} but the
  // opened paths stay {1, 2}.
  SaveLoadScript::Save(nodes, true, 0);

  auto checkpoint = std::make_shared<NodesV2>();
  checkpoint->Items->assign({8});
  checkpoint->Skills->assign({9});
  checkpoint->Parameters->assign({3, 2, 1});
  checkpoint->StatsProgress->insert({5, 1});
  (*checkpoint->HeroNewDescription)[2] = {1};
  (*checkpoint->EventNumChangeWhenCharacteristicX)[1] = {{0, 4}};
  // An absent map in the checkpoint tests the case where the load has to create it before sharing
  // it.
  checkpoint->HeroKnown.reset();
  SaveLoadScript::CheckpointNodes = checkpoint;
  GameManager::IsCheckpoint = true;

  ASSERT_TRUE(SaveLoadScript::Load(nodes, true, 0, false));
  EXPECT_EQ(*nodes->Items, (std::vector<int32_t>{8}));
  EXPECT_EQ(*nodes->Skills, (std::vector<int32_t>{9}));
  EXPECT_EQ(GameManager::Parameters, (std::vector<int32_t>{3, 2, 1}));
  EXPECT_EQ(*nodes->OpenedPaths, (std::vector<int32_t>{1, 2}));  // as read from the slot
  EXPECT_EQ(nodes->LastPath, 2);

  EXPECT_NE(nodes->Items, checkpoint->Items);
  // Progress is shared on purpose: the live increment takes entry 5 from 1 to 2 in the checkpoint
  // too, so it outlasts another return to the checkpoint. The items are a separate list.
  EXPECT_EQ(nodes->StatsProgress, checkpoint->StatsProgress);
  (*nodes->StatsProgress)[5] += 1;
  EXPECT_EQ(checkpoint->StatsProgress->at(5), 2);
  // An absent map is created once and then held by both.
  ASSERT_TRUE(checkpoint->HeroKnown);
  EXPECT_EQ(nodes->HeroKnown, checkpoint->HeroKnown);
  EXPECT_EQ(nodes->DeathTextNums, checkpoint->DeathTextNums);
  EXPECT_EQ(nodes->PathStartEventChange, checkpoint->PathStartEventChange);
  // Maps of lists and maps of maps are copied all the way down.
  EXPECT_NE(nodes->HeroNewDescription, checkpoint->HeroNewDescription);
  (*nodes->HeroNewDescription)[2].push_back(2);
  (*nodes->EventNumChangeWhenCharacteristicX)[1][0] = 5;
  // The live run now has {1, 2} and 5, while the checkpoint keeps {1} and 4. Copying just the
  // outer maps' pointers would have changed both.
  EXPECT_EQ(checkpoint->HeroNewDescription->at(2), (std::vector<int32_t>{1}));
  EXPECT_EQ(checkpoint->EventNumChangeWhenCharacteristicX->at(1).at(0), 4);

  // For display only, the checkpoint does not apply.
  auto shown = std::make_shared<NodesV2>();
  ASSERT_TRUE(SaveLoadScript::Load(shown, true, 0, true));
  EXPECT_EQ(*shown->Items, (std::vector<int32_t>{1}));
}

TEST_F(SaveLoadScriptTest, StartLoadsTheProfileOrCreatesItAndAppliesLanguageAndVolume) {
  store->Values.clear();
  SaveLoadScript::ResetForTests();
  // The store is handed over again after the reset, before Start looks for a profile in it.
  SaveLoadScript::Store = store;
  SaveLoadScript::Awake();
  GameManager::TrackVolume = 0.5f;
  SaveLoadScript::DeviceLanguage = [] { return "ru_RU.UTF-8"; };
  SaveLoadScript::Start();
  EXPECT_EQ(store->Text("Data"), "@$@$True$0$0.5$0.5$ru_RU$True$@$0$0$True$0$@");
  EXPECT_EQ(LangSystem::_langIndex, 2);
  ASSERT_EQ(host.MusicVolumes.size(), 1u);
  // The volume sent is the track's times the profile's: 0.5 by 0.5 gives 0.25. With the second
  // profile's volume of 1 it becomes 0.5.
  EXPECT_FLOAT_EQ(host.MusicVolumes[0], 0.25f);

  store->Values["Data"] = std::string("@$@$True$0$1$0.5$br_BR$True$@$0$0$True$0$@");
  SaveLoadScript::Awake();
  SaveLoadScript::Start();
  EXPECT_EQ(SaveLoadScript::NodesData->Language, "br_BR");
  EXPECT_EQ(LangSystem::_langIndex, 3);
  EXPECT_FLOAT_EQ(host.MusicVolumes.back(), 0.5f);
  EXPECT_TRUE(host.DamagedMessages.empty());
}

// A profile that reads but has no language of the story's falls back to the
// device's language, then to the story's first, and stores it from then on.
TEST_F(SaveLoadScriptTest, AProfileWithoutAUsableLanguageFallsBackAndIsRepairedOnTheNextStore) {
  const struct {
    const char* Name;
    std::vector<std::string> Languages;
    const char* Device;
    const char* Profile;
    const char* Expected;
  } cases[] = {
      {"a code the story lacks",
       {"en_US", "ru_RU"},
       "ru_RU.UTF-8",
       "@$@$True$0$1$0.5$xx_XX$True$@$0$0$True$0$@",
       "ru_RU"},
      {"cut before its language", {"en_US", "ru_RU"}, "ru_RU.UTF-8", "@$@$True$0$1$0.5", "ru_RU"},
      {"an empty language", {"en_US", "ru_RU"}, "de_DE", "@$@$True$0$1$0.5$$True$@$0$0$True$0$@", "en_US"},
      {"neither the device's nor English",
       {"ru_RU", "br_BR"},
       "de_DE",
       "@$@$True$0$1$0.5$xx_XX$True$@$0$0$True$0$@",
       "ru_RU"},
  };
  // The language is chosen in order: the profile's own, then the device's, then the story's first.
  // In the last case "xx_XX" is unknown and "de_DE" is not offered, so "ru_RU" is taken as the
  // first in the list.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    LangSystem::_langArray = c.Languages;
    LangSystem::_langIndex = 1;
    store->Values.clear();
    store->Values["Data"] = std::string(c.Profile);
    const std::string device = c.Device;
    SaveLoadScript::DeviceLanguage = [device] { return device; };
    SaveLoadScript::Awake();
    SaveLoadScript::Start();
    EXPECT_EQ(SaveLoadScript::NodesData->Language, c.Expected);
    const auto at = std::find(c.Languages.begin(), c.Languages.end(), c.Expected);
    // The position is counted from one: "ru_RU" has index 2 after "en_US" but index 1 when it
    // leads the list.
    EXPECT_EQ(LangSystem::_langIndex, static_cast<int32_t>(at - c.Languages.begin()) + 1);
    // The stored text is checked only after an explicit profile save, since that is what writes
    // the replaced language back to "Data".
    ASSERT_TRUE(SaveLoadScript::Save(SaveLoadScript::Nodes, false, 0));
    EXPECT_NE(store->Text("Data").find(std::string("$") + c.Expected + "$"), std::string::npos) << store->Text("Data");
  }
  SaveLoadScript::DeviceLanguage = nullptr;
}

}  // namespace
}  // namespace quenwick
