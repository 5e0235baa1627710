/*
 * Runs whole game starts, loads, restarts and playlist changes through GameController, then checks
 * both the resulting static state and the calls made to the host. Tests shape the running record
 * first, mainly OpenedPaths, LastPath and FlagProgressData, because these decide where
 * ResetSettings and LoadGame continue. The host double has two jobs: it logs calls in order, and
 * it answers the music questions that MusicSort depends on from fields a test can preset. Random
 * draws are scripted, so a shuffle has one known result.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "RulesFixture.h"
#include "core/rules/GameController.h"
#include "core/save/PrefsStore.h"
#include "core/save/SaveLoadScript.h"
#include "support/LogCapture.h"

namespace quenwick::testing {
namespace {

// Records the interface-stack and music calls beside the rules' own.
class RunHost : public RecordingGameHost {
 public:
  // These four fields stand for the music player's state, which tests preset and the queries below
  // return. RemoveMusic and ReplayMusicTrack only log, so Playing and FadeOutPending stay as they
  // were after those calls.
  int Track = -1;
  bool Playing = false;
  bool Looping = false;
  bool FadeOutPending = false;

  void OpenInterface(Screen screen) override { Calls.push_back("Open " + Name(screen)); }
  void CloseInterface(Screen screen) override { Calls.push_back("Close " + Name(screen)); }
  void SetReturnBtn(bool active) override {
    Calls.push_back(std::string("SetReturnBtn ") + (active ? "true" : "false"));
  }
  void SetRoadRandomEvent(bool pending) override {
    Calls.push_back(std::string("SetRoadRandomEvent ") + (pending ? "true" : "false"));
  }
  void NewMusicTrack(int track, float, bool loop) override {
    // The unnamed float is left out of the log, and the suffix appears only for a looping start.
    Calls.push_back("NewMusicTrack " + std::to_string(track) + (loop ? " loop" : ""));
    Track = track;
    Playing = true;
    Looping = loop;
  }
  void ReplayMusicTrack() override { Calls.push_back("ReplayMusicTrack"); }
  void ShowSaveDamaged(int, const std::string& text) override { Calls.push_back("ShowSaveDamaged " + text); }
  // The time is cut to a whole number, so 2.0 is logged as 2 and a fraction would not show.
  void RemoveMusic(float time) override { Calls.push_back("RemoveMusic " + std::to_string(static_cast<int>(time))); }
  int CurrentMusicTrack() override { return Track; }
  bool MusicPlaying() override { return Playing; }
  bool MusicLooping() override { return Looping; }
  void SetMusicLooping(bool loop) override {
    Calls.push_back(std::string("SetMusicLooping ") + (loop ? "true" : "false"));
    Looping = loop;
  }
  bool MusicFadeOutPending() override { return FadeOutPending; }

 private:
  // Any screen other than EventScreen is logged as MapPanel, so a third screen could not be told
  // apart in Calls.
  static std::string Name(Screen screen) { return screen == Screen::EventScreen ? "EventScreen" : "MapPanel"; }
};

// Holds one unreadable run text in slot 0.
class DamagedSlotStore : public PrefsStore {
 public:
  std::map<std::string, std::string> Texts{{"Game0", "not a run"}};
  bool HasKey(const std::string& key) override { return Texts.contains(key); }
  std::optional<std::string> GetString(const std::string& key) override {
    auto found = Texts.find(key);
    return found == Texts.end() ? std::nullopt : std::optional<std::string>(found->second);
  }
  // Writes really land in the map, so a test can prove that the damaged text was not overwritten.
  bool SetString(const std::string& key, const std::string& value) override {
    Texts[key] = value;
    return true;
  }
  std::optional<int32_t> GetInt(const std::string&) override { return std::nullopt; }
  bool SetInt(const std::string&, int32_t) override { return false; }
};

class RunsTest : public RulesFixture {
 public:
  void SetUp() override {
    RulesFixture::SetUp();
    // From here on the rules' calls land in Runs.Calls and not in the base fixture's Host.Calls.
    GameManager::CanvasGame = &Runs;
    // Path 1 starts at event 100; path 2 starts at 200 and carries the effect 2;7, which adds item
    // 7.
    GameManager::PathsText = std::make_shared<ContentMap<Paths>>();
    (*GameManager::PathsText)[1] = std::make_shared<Paths>(100, "", "");
    (*GameManager::PathsText)[2] = std::make_shared<Paths>(200, "", "2;7");
  }
  RunHost Runs;
};

TEST_F(RunsTest, ComponentCopiesItsSettingsAndMakesOneParameterPerCharacteristic) {
  GameController controller;
  controller.HealthRecoveryOnReset = true;
  controller.MapType = MapTypes::MovingPointsMap;
  controller.RoadRandomEventChance = 0.25f;
  controller.SavesCount = 3;
  controller.HasTitleHint = false;
  // Two leftover values, so that the emptying done by Awake shows.
  GameManager::Parameters = {1, 2};
  controller.Awake();
  EXPECT_TRUE(GameManager::HealthRecoveryOnReset);
  EXPECT_EQ(GameManager::MapType, MapTypes::MovingPointsMap);
  EXPECT_FLOAT_EQ(GameManager::RoadRandomEventChance, 0.25f);
  EXPECT_EQ(GameManager::SavesCount, 3);
  EXPECT_FALSE(GameManager::HasTitleHint);
  EXPECT_TRUE(GameManager::Parameters.empty());
  // Start sizes the list by the characteristics table: four entries, all 0 and not their start
  // values.
  controller.Start();
  EXPECT_EQ(GameManager::Parameters, (std::vector<int32_t>{0, 0, 0, 0}));
}

// Path 9 is not in the table and falls back to event 1. Path 2 shows that this getter also changes
// the run, since item 7 is in the list afterwards. An entry in PathStartEventChange wins over the
// path's own event, so path 1 gives 150 instead of 100.
TEST_F(RunsTest, ChapterStartAppliesThePathsEffectsAndHonoursAStartChange) {
  EXPECT_EQ(GameController::GetChapterStartEvent(9), 1);
  EXPECT_EQ(GameController::GetChapterStartEvent(2), 200);
  EXPECT_EQ(*Run().Items, (std::vector<int32_t>{7}));
  (*Run().PathStartEventChange)[1] = 150;
  EXPECT_EQ(GameController::GetChapterStartEvent(1), 150);
}

TEST_F(RunsTest, DeathRestartOnTheChapterMapReplaysTheCurrentPath) {
  Run().LastPath = 2;
  Run().OpenedPaths->assign({1, 2});
  Run().Skills->assign({30});
  GameManager::Parameters = {0, 5, 6, 3};
  GameManager::IsDeath = true;
  GameManager::BattleEventCount = 2;
  GameManager::RandomEventNums = {40};
  GameController::ResetSettings(false, 0);
  EXPECT_EQ(GameManager::CurrentEventNum, 200);
  EXPECT_FALSE(GameManager::IsDeath);
  EXPECT_EQ(GameManager::BattleEventCount, 0);
  EXPECT_TRUE(GameManager::RandomEventNums.empty());
  // No health recovery away from path 1 unless the game asks for it.
  EXPECT_EQ(GameManager::Parameters[0], 0);
  // The order counts: path 2's effect gives item 7 first, then the host's lists are emptied and
  // refilled from the record, where item 7 now stands beside skill 30. SetEvent comes last, once
  // the state is complete.
  EXPECT_EQ(Runs.Calls,
            (std::vector<std::string>{"AddItem 7", "SetBookTabAndObjectNum 1 7", "BookButtonTrigger NewRecord",
                                      "RemoveAllItems", "RemoveAllSkills", "AddItem 7", "AddSkill 30",
                                      "UpdateParameters", "SetEvent false false"}));
}

// The slot's text cannot be read as a run, so the reload supplies no hero. The values {7, 5, 2, 3}
// must then come from CheckpointNodes and event 42 from CheckpointEventNum, or the hero would stay
// dead with characteristic 1 at 0.
TEST_F(RunsTest, CheckpointRestartWhoseReloadFailsBringsTheHeroBackFromTheSnapshot) {
  LogCapture log;
  auto store = std::make_shared<DamagedSlotStore>();
  SaveLoadScript::Store = store;
  GameManager::IsCheckpoint = true;
  GameManager::CheckpointEventNum = 42;
  SaveLoadScript::CheckpointNodes = std::make_shared<NodesV2>();
  SaveLoadScript::CheckpointNodes->Parameters->assign({7, 5, 2, 3});
  GameManager::Parameters = {0, 5, 0, 3};
  GameManager::IsDeath = true;
  GameController::ResetSettings(false, 0);
  EXPECT_EQ(GameManager::Parameters, (std::vector<int32_t>{7, 5, 2, 3}));
  EXPECT_FALSE(GameManager::IsDeath);
  EXPECT_EQ(GameManager::CurrentEventNum, 42);
  EXPECT_EQ(Runs.Calls.back(), "SetEvent false false");
  EXPECT_EQ(store->Texts.at("Game0"), "not a run");
  EXPECT_FALSE(log.Errors().empty());
  // Store is static and would otherwise keep the damaged slot past the test body.
  SaveLoadScript::Store = nullptr;
}

// With no opened path, the load starts path 1 at its event 100 and gives characteristic 1 its
// start value, 10, in place of 0.
TEST_F(RunsTest, NewGameStartsThePathWithFullHealth) {
  GameManager::Parameters = {0, 0, 0, 0};
  GameController::LoadGame(false);
  EXPECT_EQ(GameManager::CurrentEventNum, 100);
  EXPECT_EQ(GameManager::Parameters[0], 10);
  EXPECT_EQ(SaveLoadScript::Nodes->LastPath, 1);
  // This is an ASSERT because the next lines index Calls and would read past its end if it were
  // shorter.
  ASSERT_GE(Runs.Calls.size(), 2u);
  EXPECT_EQ(Runs.Calls[0], "Close MapPanel");
  EXPECT_EQ(Runs.Calls[1], "Open EventScreen");
  EXPECT_EQ(Runs.Calls.back(), "SetEvent true false");
}

// Entry 1 returns to its start value 10, while entry 2 keeps 1 although its start value is 5. The
// short list is also padded with zeros to one entry per characteristic.
TEST_F(RunsTest, HealthRecoveryRestoresOnlyCharacteristicOne) {
  Run().LastPath = 2;
  Run().OpenedPaths->assign({2});
  GameManager::HealthRecoveryOnReset = true;
  GameManager::Parameters = {0, 1};
  GameController::ResetSettings(true, 0);
  EXPECT_EQ(GameManager::Parameters, (std::vector<int32_t>{10, 1, 0, 0}));
  EXPECT_NE(std::find(Runs.Calls.begin(), Runs.Calls.end(), "SetTitle 0"), Runs.Calls.end());
}

TEST_F(RunsTest, MovingPointsRestartAfterAPathWasOpenedGoesBackToTheMap) {
  GameManager::MapType = MapTypes::MovingPointsMap;
  Run().LastPath = 2;
  Run().OpenedPaths->assign({2});
  GameController::ResetSettings(true, 0);
  ASSERT_GE(Runs.Calls.size(), 2u);
  EXPECT_EQ(Runs.Calls.back(), "SetEvent true false");
  // Only the presence of this call is checked, but as SetEvent is the last one, the road event
  // flag is cleared before it.
  EXPECT_NE(std::find(Runs.Calls.begin(), Runs.Calls.end(), "SetRoadRandomEvent false"), Runs.Calls.end());
}

// The record is read by position: event 17, battle count 2 and type 5, then at indexes 4 and 5 the
// random count 1 and type 6, and last the lists 12#15 and 3#1, split at the # sign.
TEST_F(RunsTest, ResumingMidChapterReadsTheProgressRecord) {
  Run().OpenedPaths->assign({1});
  Run().FlagProgressData->assign({"17", "2", "5", "0", "1", "6", "12#15", "3#1"});
  // The one draw is for shuffling two tracks: 0 swaps them, so 3#1 ends up as {1, 3}.
  Random->Values = {0};
  GameController::LoadGame(true);
  EXPECT_EQ(GameManager::MusicTracks, (std::vector<int32_t>{1, 3}));
  EXPECT_EQ(GameManager::CurrentEventNum, 17);
  EXPECT_EQ(GameManager::BattleEventCount, 2);
  EXPECT_EQ(GameManager::BattleEventType, 5);
  EXPECT_EQ(GameManager::RandomEventsCount, 1);
  EXPECT_EQ(GameManager::RandomEventsType, 6);
  EXPECT_EQ(GameManager::RandomEventNums, (std::vector<int32_t>{12, 15}));
  ASSERT_GE(Runs.Calls.size(), 4u);
  // Only the tail is compared; calls made earlier in the load are left open. The size check above
  // keeps end() - 4 inside the list.
  EXPECT_EQ(std::vector<std::string>(Runs.Calls.end() - 4, Runs.Calls.end()),
            (std::vector<std::string>{"Close MapPanel", "Open EventScreen", "SetTitle 0", "SetEvent true false"}));
}

// The 99 left over from before must go: loading replaces the random chain rather than adding to
// it.
TEST_F(RunsTest, EmptyRandomChainResumesWithNoPendingRandomEvent) {
  Run().OpenedPaths->assign({1});
  Run().FlagProgressData->assign({"17", "0", "0", "0", "0", "0", "", ""});
  GameManager::RandomEventNums = {99};
  GameController::LoadGame(true);
  EXPECT_TRUE(GameManager::RandomEventNums.empty());
  EXPECT_TRUE(GameManager::MusicTracks.empty());
}

// The x is no number, and the record has three fields where the other tests have eight. It is
// rejected as a whole: event 17, readable by itself, is not taken over, so CurrentEventNum stays 5
// and the player lands on the map.
TEST_F(RunsTest, ADamagedProgressRecordResumesNothing) {
  LogCapture log;
  Run().LastPath = 2;
  Run().OpenedPaths->assign({2});
  Run().FlagProgressData->assign({"17", "x", "0"});
  GameManager::CurrentEventNum = 5;
  GameController::LoadGame(true);
  EXPECT_EQ(log.Errors(),
            (std::vector<std::string>{"Запись прогресса события повреждена: игра продолжится с начала пути"}));
  EXPECT_EQ(GameManager::CurrentEventNum, 5);
  EXPECT_EQ(Runs.Calls.back(), "Open MapPanel");
}

// Where the story has the text, the player reads why the path starts over.
TEST_F(RunsTest, ADamagedProgressRecordIsToldToThePlayer) {
  GameManager::LocalizeText = std::make_shared<LocalizeTextMap>();
  const auto& profile = SaveLoadScript::NodesData;
  // Taking the language from the profile keeps the test independent of the default one; if it is
  // unset, the text is filed under an empty language name.
  const std::string language = profile && profile->Language ? *profile->Language : std::string();
  (*GameManager::LocalizeText)["PROGRESS_DAMAGED"][language] = "The path starts again";
  Run().LastPath = 2;
  Run().OpenedPaths->assign({2});
  Run().FlagProgressData->assign({"17", "x", "0"});
  LogCapture log;
  GameController::LoadGame(true);
  EXPECT_NE(std::find(Runs.Calls.begin(), Runs.Calls.end(), "ShowSaveDamaged The path starts again"), Runs.Calls.end())
      << ::testing::PrintToString(Runs.Calls);
}

// The saved Music list becomes the playlist and track 4 starts, while the battle count left at 3
// is cleared.
TEST_F(RunsTest, LoadOnTheMapRestoresTheRunsMusic) {
  GameManager::MapType = MapTypes::MovingPointsMap;
  Run().OpenedPaths->assign({1});
  Run().Music->assign({4});
  GameManager::BattleEventCount = 3;
  GameController::LoadGame(false);
  EXPECT_EQ(GameManager::MusicTracks, (std::vector<int32_t>{4}));
  EXPECT_EQ(GameManager::BattleEventCount, 0);
  EXPECT_EQ(Runs.Track, 4);
  EXPECT_EQ(Runs.Calls.back(), "Open MapPanel");
}

// The whole call list is compared, so this also proves that no SetEvent is sent.
TEST_F(RunsTest, MapOpenOnStartSendsAFreshGameToTheChapterMap) {
  GameManager::MapOpenOnStart = true;
  GameController::LoadGame(false);
  EXPECT_EQ(Runs.Calls, (std::vector<std::string>{"SetReturnBtn true", "Close EventScreen", "Open MapPanel"}));
}

// Track 3 already loops and is the whole list, so touching it would only interrupt the music. Zero
// draws show that a list of one is not shuffled.
TEST_F(RunsTest, PlaylistWithOneLoopingTrackIsLeftAlone) {
  Runs.Track = 3;
  Runs.Playing = true;
  Runs.Looping = true;
  GameManager::MusicTracks = {3};
  GameController::MusicSort();
  EXPECT_TRUE(Runs.Calls.empty());
  EXPECT_EQ(Random->Draws, 0);
}

// The new track joins MusicTracks before the shuffle, where draw 1 swaps index 1 with itself and
// keeps {3, 8}. With two tracks the loop has to end, or track 3 would repeat and 8 would never get
// its turn.
TEST_F(RunsTest, SecondTrackStopsTheLoopSoTheNextFollows) {
  Runs.Track = 3;
  Runs.Playing = true;
  Runs.Looping = true;
  GameManager::MusicTracks = {3};
  GameManager::NewMusicTracks = {8};
  Random->Values = {1};
  GameController::MusicSort();
  EXPECT_TRUE(GameManager::NewMusicTracks.empty());
  EXPECT_EQ(GameManager::MusicTracks, (std::vector<int32_t>{3, 8}));
  EXPECT_EQ(Runs.Calls, (std::vector<std::string>{"SetMusicLooping false", "RemoveMusic 0"}));
}

// Track 9 is playing but not listed, so MusicSort starts the first entry of the shuffled list. The
// call has no loop suffix, since other tracks are to follow.
TEST_F(RunsTest, PlaylistShufflesAndStartsWhenTheCurrentTrackLeftIt) {
  Runs.Track = 9;
  Runs.Playing = true;
  GameManager::MusicTracks = {1, 2, 3};
  Random->Values = {0, 1};  // i = 3 swaps 0 and 2, i = 2 swaps 1 and 1
  GameController::MusicSort();
  EXPECT_EQ(GameManager::MusicTracks, (std::vector<int32_t>{3, 2, 1}));
  EXPECT_EQ(Runs.Calls, (std::vector<std::string>{"NewMusicTrack 3"}));
}

// The playing track is still listed, so it is kept with ReplayMusicTrack rather than started anew;
// as the only entry it is then set to loop.
TEST_F(RunsTest, PendingFadeOutOfAListedTrackIsCancelled) {
  Runs.Track = 5;
  Runs.Playing = true;
  Runs.FadeOutPending = true;
  GameManager::MusicTracks = {5};
  GameController::MusicSort();
  EXPECT_EQ(Runs.Calls, (std::vector<std::string>{"ReplayMusicTrack", "SetMusicLooping true"}));
}

// The loop is switched off before the removal, which gets time 2 here, against 0 when a second
// track is waiting.
TEST_F(RunsTest, EmptyPlaylistFadesTheMusicOut) {
  Runs.Looping = true;
  GameController::MusicSort();
  EXPECT_EQ(Runs.Calls, (std::vector<std::string>{"SetMusicLooping false", "RemoveMusic 2"}));
}

}  // namespace
}  // namespace quenwick::testing
