/*
 * Feeds the save manager texts that do not parse and checks that nothing live changes, that the
 * damaged text is kept under a key of its own, and that the player is told. Each test puts a text
 * straight into the in-memory store, calls Load, LoadMob or Start, and then compares the live
 * record, the store's keys, the host's messages and the error log. The later tests cover the ways
 * out: a new profile after a damaged one, and bringing the hero back from a checkpoint or snapshot
 * when the reload fails.
 */
#include <gtest/gtest.h>

#include "SaveFakes.h"
#include "core/content/LangSystem.h"
#include "core/save/SaveLoadScript.h"
#include "core/state/GameManager.h"
#include "support/LogCapture.h"

namespace quenwick {
namespace {

using testing::MemoryPrefsStore;
using testing::SaveRecordingHost;

// The managers under test are static, so the fixture resets them before and after each test and
// plugs in its own store and host. The log capture lives as long as the fixture, so error counts
// cover the whole test.
class SaveDamagedTest : public ::testing::Test {
 protected:
  void SetUp() override {
    GameManager::ResetForTests();
    SaveLoadScript::ResetForTests();
    // The two message texts below are filed under this one language, which is also the one the
    // created profile ends up with.
    LangSystem::_langArray = {"en_US"};
    store = std::make_shared<MemoryPrefsStore>();
    SaveLoadScript::Store = store;
    GameManager::CanvasGame = &host;
    GameManager::LocalizeText = std::make_shared<LocalizeTextMap>();
    (*GameManager::LocalizeText)["SAVE_DAMAGED"]["en_US"] = "Save {0} is damaged";
    (*GameManager::LocalizeText)["PROFILE_DAMAGED"]["en_US"] = "Settings and progress started afresh";
    SaveLoadScript::Awake();
    // This writes a default profile, so the store already holds "Data" when a test body begins.
    SaveLoadScript::SaveDataCreate();
  }
  void TearDown() override {
    // GameManager holds a plain pointer to this fixture's host, which dies with the fixture, so
    // the static state has to be dropped here.
    GameManager::ResetForTests();
    SaveLoadScript::ResetForTests();
    LangSystem::_langArray.clear();
  }

  // Finds the copies by prefix, so the slot's own key, which lacks the suffix, is left out. The
  // names come back sorted because Values is an ordered map, and as a separate list, so a caller
  // may erase from the store while walking it.
  std::vector<std::string> DamagedCopies(const std::string& key) {
    std::vector<std::string> keys;
    for (const auto& [name, value] : store->Values) {
      if (name.starts_with(key + SaveLoadScript::DAMAGED_SUFFIX)) keys.push_back(name);
    }
    return keys;
  }

  std::shared_ptr<MemoryPrefsStore> store;
  SaveRecordingHost host;
  quenwick::testing::LogCapture log;
};

// Counted from zero, sections 0 to 3 read as numbers and "x" is section 4, at character 10. The
// failure comes late on purpose, when a reader that filled the record as it went would already
// have changed it.
const char* DAMAGED_RUN = "1;2$3$4$5$x";

TEST_F(SaveDamagedTest, ADamagedSlotLeavesTheLiveRunAsItWasAndIsKeptAside) {
  auto& nodes = SaveLoadScript::Nodes;
  nodes->Parameters->assign({6});
  nodes->Items->assign({9});
  nodes->LastPath = 3;
  // Keeping the list's pointer lets the test tell an untouched list from a new one with equal
  // contents.
  auto items = nodes->Items;
  GameManager::LastSaveNum = 0;
  GameManager::Parameters = {6};
  store->Values["Game2"] = std::string(DAMAGED_RUN);

  EXPECT_FALSE(SaveLoadScript::Load(nodes, true, 2, false));
  EXPECT_EQ(nodes->Items, items);
  EXPECT_EQ(*nodes->Items, (std::vector<int32_t>{9}));
  EXPECT_EQ(*nodes->Parameters, (std::vector<int32_t>{6}));
  EXPECT_EQ(nodes->LastPath, 3);
  EXPECT_EQ(GameManager::LastSaveNum, 0);
  EXPECT_EQ(GameManager::Parameters, (std::vector<int32_t>{6}));
  EXPECT_EQ(store->Text("Game2"), DAMAGED_RUN);

  auto copies = DamagedCopies("Game2");
  ASSERT_EQ(copies.size(), 1u);
  EXPECT_EQ(store->Text(copies[0]), DAMAGED_RUN);
  ASSERT_EQ(host.DamagedMessages.size(), 1u);
  EXPECT_EQ(host.DamagedMessages[0], std::make_pair(2, std::string("Save 2 is damaged")));
  ASSERT_FALSE(log.Errors().empty());
  EXPECT_EQ(log.Errors()[0],
            "Сохранение в слоте 2 (\"Game2\") не читается: раздел 4 (символ 10), часть \"x\": не целое число; "
            "состояние игры не изменилось");
  // One error reports the text that did not read, the other reports where its copy went.
  ASSERT_EQ(log.Errors().size(), 2u);
  EXPECT_EQ(log.Errors()[1], "Повреждённое сохранение \"Game2\" скопировано в \"" + copies[0] + "\"");

  // Reading it again (the slot list does, each time it opens) keeps one copy.
  auto shown = std::make_shared<NodesV2>();
  // With true as the last argument the slot is read for display only. The same damaged text adds
  // neither a second copy nor a second message.
  EXPECT_FALSE(SaveLoadScript::Load(shown, true, 2, true));
  EXPECT_EQ(DamagedCopies("Game2").size(), 1u);
  EXPECT_EQ(host.DamagedMessages.size(), 1u);

  // Overwriting the slot afterwards loses nothing.
  EXPECT_TRUE(SaveLoadScript::Save(nodes, true, 2));
  EXPECT_EQ(store->Text(copies[0]), DAMAGED_RUN);
}

// The record of the event under way (section 27) must read whole: one that
// does not would load the run and start its path over.
TEST_F(SaveDamagedTest, AProgressRecordThatDoesNotReadMakesTheSaveDamaged) {
  // Each "@$" is one empty section, so the record appended to this text is what its last section
  // holds.
  const std::string before = "@$@$@$@$@$@$@$@$@$@$@$@$@$@$@$@$@$@$@$@$@$@$@$@$@$@$@$";
  struct Case {
    const char* Name;
    const char* Record;
    bool Reads;
  };
  // Parts are split at semicolons and a trailing one opens another empty part: "17;0;0;0;0;0;;"
  // has eight parts and reads, while "17;0;0;0;0;0;" has seven and does not. The last two parts
  // are lists joined with "#" and may be empty.
  for (const Case& c :
       {Case{"whole, with lists", "17;2;5;0;1;6;12#15;3#1", true}, Case{"whole, lists empty", "17;0;0;0;0;0;;", true},
        Case{"cut short", "17;x;0", false}, Case{"seven parts", "17;0;0;0;0;0;", false},
        Case{"a word for a number", "17;0;zero;0;0;0;;", false},
        Case{"a word in a list", "17;0;0;0;0;0;12#x;", false}}) {
    SCOPED_TRACE(c.Name);
    host.DamagedMessages.clear();
    const std::string text = before + c.Record;
    store->Values["Game3"] = text;
    auto record = std::make_shared<NodesV2>();
    // The 9 is a marker: none of the texts contains it in the items section, so finding it
    // afterwards shows the failed load wrote nothing.
    record->Items->assign({9});
    EXPECT_EQ(SaveLoadScript::Load(record, true, 3, false), c.Reads);
    if (c.Reads) {
      EXPECT_EQ(record->FlagProgressData->size(), 8u);
      continue;
    }
    EXPECT_EQ(*record->Items, (std::vector<int32_t>{9})) << "the live record is untouched";
    ASSERT_EQ(host.DamagedMessages.size(), 1u);
    EXPECT_EQ(host.DamagedMessages[0].second, "Save 3 is damaged");
    ASSERT_FALSE(DamagedCopies("Game3").empty());
    EXPECT_EQ(store->Text(DamagedCopies("Game3").back()), text);
    // The slot is reused by the next case, so its copies are removed to keep back() from returning
    // one left by this case.
    for (const std::string& key : DamagedCopies("Game3")) store->Values.erase(key);
  }
}

TEST_F(SaveDamagedTest, ASlotWhoseCopyCannotBeStoredIsNotOverwritten) {
  store->Values["Game0"] = std::string(DAMAGED_RUN);
  store->FailWrites = true;
  EXPECT_FALSE(SaveLoadScript::Load(SaveLoadScript::Nodes, true, 0, false));
  ASSERT_EQ(log.Errors().size(), 2u);
  EXPECT_EQ(log.Errors()[1],
            "Не удалось сохранить копию повреждённого сохранения \"Game0\": оно не будет перезаписано");
  store->FailWrites = false;
  // Clearing the list makes WrittenKeys[0] the first write after the store works again, which is
  // what proves the copy comes before the autosave.
  store->WrittenKeys.clear();
  // The first write that works is the copy, before the autosave replaces it.
  SaveLoadScript::SaveGame(SaveLoadScript::Nodes, false);
  ASSERT_GE(store->WrittenKeys.size(), 3u);
  EXPECT_TRUE(store->WrittenKeys[0].starts_with("Game0.damaged."));
  EXPECT_EQ(store->WrittenKeys.back(), "Data");
  ASSERT_EQ(DamagedCopies("Game0").size(), 1u);
  EXPECT_EQ(store->Text(DamagedCopies("Game0")[0]), DAMAGED_RUN);
  EXPECT_NE(store->Text("Game0"), DAMAGED_RUN);
}

// A slot the store holds as a number, not a text, is listed as damaged and
// never loads an empty run over the live one.
TEST_F(SaveDamagedTest, ASlotThatHoldsNoTextIsDamagedAndLeavesTheLiveRun) {
  auto& nodes = SaveLoadScript::Nodes;
  nodes->Items->assign({9});
  nodes->LastPath = 3;
  GameManager::LastSaveNum = 0;
  // HasKey says yes for this key but GetString gives nothing. That pair is what separates a
  // damaged slot from a missing one, which loads successfully as an empty run.
  store->Values["Game2"] = int32_t{5};

  EXPECT_FALSE(SaveLoadScript::Load(nodes, true, 2, true)) << "the slot list shows it damaged";
  // The look for display must not use up the player's message: the real load that follows still
  // has to send it.
  EXPECT_TRUE(host.DamagedMessages.empty()) << "a look at the slot tells nothing yet";
  EXPECT_FALSE(SaveLoadScript::Load(nodes, true, 2, false));
  EXPECT_EQ(*nodes->Items, (std::vector<int32_t>{9}));
  EXPECT_EQ(nodes->LastPath, 3);
  EXPECT_EQ(GameManager::LastSaveNum, 0);
  ASSERT_EQ(host.DamagedMessages.size(), 1u);
  EXPECT_EQ(host.DamagedMessages[0].second, "Save 2 is damaged");
  EXPECT_EQ(log.Errors().size(), 2u);
}

TEST_F(SaveDamagedTest, ADamagedProfileLeavesTheProfileAndTheReservedFlag) {
  auto& profile = *SaveLoadScript::NodesData;
  profile.Titles->assign({4});
  profile.LastTitle = 4;
  SaveLoadScript::ReservedFlag = true;
  // Twelve sections read before "zero" fails in section 12. Applying them as they were read would
  // have replaced title 4 with 1.
  store->Values["Data"] = std::string("1$2$True$0$0.5$0.5$en_US$True$@$0$0$True$zero$@");
  EXPECT_FALSE(SaveLoadScript::Load(SaveLoadScript::Nodes, false, 0, false));
  EXPECT_EQ(*profile.Titles, (std::vector<int32_t>{4}));
  EXPECT_EQ(profile.LastTitle, 4);
  EXPECT_TRUE(SaveLoadScript::ReservedFlag);
  EXPECT_EQ(DamagedCopies("Data").size(), 1u);
}

TEST_F(SaveDamagedTest, StartWithADamagedProfileKeepsItAsideAndBeginsAfresh) {
  // The first two sections are empty lists and "maybe" stands where True or False is expected.
  const std::string damaged = "@$@$maybe";
  store->Values["Data"] = damaged;
  SaveLoadScript::Awake();
  SaveLoadScript::Start();
  EXPECT_EQ(store->Text("Data"), "@$@$True$0$0.5$0.5$en_US$True$@$0$0$True$0$@");
  auto copies = DamagedCopies("Data");
  ASSERT_EQ(copies.size(), 1u);
  EXPECT_EQ(store->Text(copies[0]), damaged);
  ASSERT_EQ(host.DamagedMessages.size(), 1u);
  // The profile is no save slot: the player is told their settings and progress were lost.
  EXPECT_EQ(host.DamagedMessages[0].second, "Settings and progress started afresh");
}

TEST_F(SaveDamagedTest, LoadMobLeavesNoHalfReadRecord) {
  auto record = std::make_shared<NodesV2>();
  record->Parameters->assign({1});
  // Three sections read before "x" fails, yet none of them reaches the record. The shorter "5$6"
  // below does read, since a text may stop early, and its second section becomes OpenedPaths.
  EXPECT_FALSE(SaveLoadScript::LoadMob(record, "5$6$7$x", true));
  EXPECT_EQ(*record->Parameters, (std::vector<int32_t>{1}));
  EXPECT_TRUE(record->OpenedPaths->empty());
  EXPECT_TRUE(SaveLoadScript::LoadMob(record, "5$6", true));
  EXPECT_EQ(*record->OpenedPaths, (std::vector<int32_t>{6}));
}

TEST_F(SaveDamagedTest, ADeathRestartWhoseReloadFailsBringsTheHeroBack) {
  GameManager::CharacteristicsText = std::make_shared<ContentMap<Characteristics>>();
  // Three characteristics make the live list three long, so the snapshot's {4, 5} comes back as
  // {4, 5, 0} in GameManager while the record keeps {4, 5}.
  for (int32_t n = 1; n <= 3; ++n)
    GameManager::CharacteristicsText->insert({n, std::make_shared<Characteristics>(1, 10, 0)});
  auto& nodes = SaveLoadScript::Nodes;
  SaveLoadScript::MapCheckpointNodes = std::make_shared<NodesV2>();
  SaveLoadScript::MapCheckpointNodes->Parameters->assign({4, 5});
  GameManager::Parameters = {0, 5, 5};  // dead
  nodes->Parameters->assign({0, 5, 5});
  store->Values["Game0"] = std::string(DAMAGED_RUN);

  EXPECT_FALSE(SaveLoadScript::Load(nodes, true, 0, false));
  host.ParameterUpdates = 0;
  ASSERT_TRUE(SaveLoadScript::RestoreAfterFailedLoad());
  EXPECT_EQ(GameManager::Parameters, (std::vector<int32_t>{4, 5, 0}));
  EXPECT_EQ(*nodes->Parameters, (std::vector<int32_t>{4, 5}));
  // The restored list must be a copy, or later changes to the live hero would alter the snapshot
  // meant for the next restart.
  EXPECT_NE(nodes->Parameters, SaveLoadScript::MapCheckpointNodes->Parameters);
  EXPECT_EQ(host.ParameterUpdates, 1);

  // A checkpoint in force wins over the last snapshot.
  SaveLoadScript::CheckpointNodes = std::make_shared<NodesV2>();
  SaveLoadScript::CheckpointNodes->Parameters->assign({7, 7, 7});
  GameManager::IsCheckpoint = true;
  ASSERT_TRUE(SaveLoadScript::RestoreAfterFailedLoad());
  EXPECT_EQ(GameManager::Parameters, (std::vector<int32_t>{7, 7, 7}));
  // A checkpoint from before that is no longer in force is not used.
  GameManager::IsCheckpoint = false;
  ASSERT_TRUE(SaveLoadScript::RestoreAfterFailedLoad());
  EXPECT_EQ(GameManager::Parameters, (std::vector<int32_t>{4, 5, 0}));

  SaveLoadScript::MapCheckpointNodes.reset();
  // CheckpointNodes is still set here, but with IsCheckpoint off and no snapshot there is nothing
  // to restore from, and the call says so.
  EXPECT_FALSE(SaveLoadScript::RestoreAfterFailedLoad());
}

}  // namespace
}  // namespace quenwick
