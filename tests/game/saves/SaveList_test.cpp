// The slot list and its question: what each slot's caption says, saving into a
// slot and loading one from the menus, and what a failing store or a damaged
// slot does to them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "core/l10n/Localize.h"
#include "core/save/SaveTextWriter.h"
#include "engine/ui/Button.h"
#include "game/bindings/LocalizeBehaviour.h"
#include "game/event/UIScript.h"
#include "game/saves/PanelsTest.h"
#include "game/saves/SaveConfirmPanel.h"
#include "game/saves/SaveGamePanel.h"
#include "game/saves/SaveSlotScript.h"
#include "support/LogCapture.h"

namespace quenwick::testing {
namespace {

// Plays the slot list and its question through the game's own menus, then compares captions, open
// interfaces, game state and the text in the store. Tests seed slots with PutRun or by a real
// save, open the list in save or load mode, press slot buttons and answer the question if one
// comes up. SaveLoadScript writes through the switchable store, while the tests read and damage
// slots through the inner one, so they can look at a slot even when the game's writes are made to
// fail. Log lines are searched for, not compared as a whole, so other entries may stand beside
// them.
bool Logged(const LogCapture& log, const std::string& text) {
  const std::vector<std::string> texts = log.Texts();
  return std::find(texts.begin(), texts.end(), text) != texts.end();
}

class SaveListTest : public PanelsTest {
 protected:
  SavePanelParts& Panels() { return game->SavePanels; }
  // Slot 0 is the autosave and 1 to 3 are the player's own; the same number indexes Slots and
  // SlotButtons.
  std::string CaptionOf(int slot) { return Panels().Slots[static_cast<std::size_t>(slot)]->SaveText->Content; }
  std::string Question() { return Panels().Question->SaveGameText->Content; }
  engine::Node* List() { return Panels().SaveList; }
  engine::Node* Confirm() { return Panels().Confirm; }
  void OpenList(SaveStates mode) {
    // Set before the panel opens, because the list takes its title, and whether the autosave can
    // be pressed, from this mode.
    GameManager::SaveGameState = mode;
    game->Canvas->OpenPanel(List(), "SaveGamePanel");
  }
  // A run stored in the slot the way a run save writes it, its summary made
  // from the chapter, the run's path and whether the hero was on the way.
  void PutRun(int slot, int chapter, int lastPath, bool onTheWay, bool atRest) {
    // The chapter and the on-the-way flag come from these globals and not from the record, so they
    // are lent to the save and then put back for the game that is running.
    const int chapterBefore = GameManager::ChapterNum;
    const bool processBefore = GameManager::GameProcess;
    GameManager::ChapterNum = chapter;
    GameManager::GameProcess = onTheWay;
    auto record = std::make_shared<NodesV2>();
    record->LastPath = lastPath;
    // A path not among the run's opened ones is one the hero has finished.
    if (!atRest) record->OpenedPaths->push_back(lastPath);
    // Goes through SaveLoadScript and so through the switchable store: a test must seed its slots
    // before it turns FailWrites on.
    ASSERT_TRUE(SaveLoadScript::Save(record, true, slot));
    GameManager::ChapterNum = chapterBefore;
    GameManager::GameProcess = processBefore;
  }
  // Reads the time back from the stored save, since a test can't know beforehand which minute the
  // save will carry.
  LocalDateTime SavedAt(int slot) {
    auto record = std::make_shared<NodesV2>();
    EXPECT_TRUE(SaveLoadScript::Load(record, true, slot, true));
    return record->SavesData->SaveTime;
  }
  // Picks the first card and goes on to the next event.
  void MoveOn() {
    Press("Return");
    Press("Return");
    RunFor(1.0);
    Press("Return");
    // The same wait as in StartRun, after which the next event's cards are dealt. The keys reach
    // the event only when no menu is open over it.
    RunFor(3.0);
  }
  // The event number is the first entry of FlagProgressData, kept as text. A missing save fails
  // the expectation and then goes on as empty text, and a record without entries gives -1, which
  // matches no event a test expects. EXPECT is used because ASSERT can't stand in a function that
  // returns a value.
  static int SavedEvent(const std::optional<std::string>& text) {
    EXPECT_TRUE(text.has_value());
    auto record = std::make_shared<NodesV2>();
    EXPECT_TRUE(SaveLoadScript::LoadMob(record, text.value_or(""), true));
    return record->FlagProgressData && !record->FlagProgressData->empty() ? std::stoi(record->FlagProgressData->at(0))
                                                                          : -1;
  }
};

// One slot's content and the caption it must give. Start and End are the parts around the save's
// date, which is known only at run time; Name becomes part of the test's name.
struct CaptionCase {
  const char* Name;
  int Slot;
  int Chapter;
  int Path;
  bool OnTheWay;
  bool AtRest;
  const char* Start;
  const char* End;
};

class SlotCaptionTest : public SaveListTest, public ::testing::WithParamInterface<CaptionCase> {};

TEST_P(SlotCaptionTest, SaysWhatTheSlotHolds) {
  const CaptionCase& c = GetParam();
  Open();
  PutRun(c.Slot, c.Chapter, c.Path, c.OnTheWay, c.AtRest);
  OpenList(SaveStates::Load);
  std::string expected = c.Start;
  // The autosave in chapter 2 reads "Chapter 2, Ysolde's House, on the road", then a comma and the
  // date, then ", Autosave". With chapter -1 there is no date, so slot 0 reads "Save 0, Autosave".
  if (c.Chapter >= 0) expected += ", " + SaveSlotScript::ShortDateTime(SavedAt(c.Slot));
  expected += c.End;
  EXPECT_EQ(CaptionOf(c.Slot), expected);
  // The remaining three slots must stay empty, so a summary painted into the wrong slot is caught.
  for (int other = 0; other < 4; ++other) {
    if (other == c.Slot) continue;
    // The empty autosave slot says whose it is.
    EXPECT_EQ(CaptionOf(other), other == 0 ? Localize::getLocalization("AUTOSAVE_EMPTY") : "-empty-") << other;
  }
}

// Chapters 0 and 1 both read "Chapter 1", and the path picks the place name. On the road comes
// before at rest when both hold, and a run with neither reads "start".
INSTANTIATE_TEST_SUITE_P(
    Summaries, SlotCaptionTest,
    ::testing::Values(
        CaptionCase{"NoChapterYet", 2, -1, 1, false, false, "Save 2", ""},
        CaptionCase{"ChapterZeroIsTheFirst", 1, 0, 2, true, false, "Chapter 1, The Wardens' Tower, on the road", ""},
        CaptionCase{"AtRest", 3, 1, 1, false, true, "Chapter 1, Harrowmere, at rest", ""},
        CaptionCase{"AtTheStart", 3, 3, 3, false, false, "Chapter 3, The Drowned Inn, start", ""},
        CaptionCase{"OnTheWayWinsOverAtRest", 2, 2, 4, true, true, "Chapter 2, The Old Ferry Road, on the road", ""},
        CaptionCase{"Autosave", 0, 2, 5, true, false, "Chapter 2, Ysolde's House, on the road", ", Autosave"},
        CaptionCase{"AutosaveBeforeAnyChapter", 0, -1, 1, false, false, "Save 0", ", Autosave"}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(SaveListTest, DatesAndTimesTakeTheRegionalShortForms) {
  setenv("LC_TIME", "C", 1);
  // LC_ALL would override LC_TIME, so it has to be cleared for the C forms to apply.
  unsetenv("LC_ALL");
  using namespace std::chrono;
  const LocalDateTime time = local_days{year{2026} / December / 23} + hours{16} + minutes{5} + seconds{6};
  // The C locale puts the month first and shortens the year to two digits; the time is cut to the
  // minute, so the 6 seconds don't show.
  EXPECT_EQ(SaveSlotScript::ShortDateTime(time), "12/23/26 16:05");
}

TEST_F(SaveListTest, TheModeSetsTheTitleAndWhetherTheAutosaveCanBePressed) {
  Open();
  OpenList(SaveStates::Save);
  EXPECT_EQ(GameManager::GameState, States::Menu);
  // The list keeps the state it was opened from and returns to it on cancel, which is checked
  // below.
  EXPECT_EQ(Panels().List->OldGameState(), States::MainMenu);
  RunFor(0.02);
  EXPECT_EQ(Panels().List->SaveGameText->GetNode()->GetBehaviour<engine::Text>()->Content, "Save game");
  // In save mode the autosave slot can't be pressed, so the player can't save over it by hand; in
  // load mode it can.
  EXPECT_FALSE(Panels().SlotButtons[0]->Interactable());
  EXPECT_TRUE(Panels().SlotButtons[1]->Interactable());
  RunFor(0.1);
  EXPECT_EQ(events->FirstSelected, Panels().SlotButtons[1]->GetNode()) << "the keys start past the autosave";
  Panels().ListCancel->Press();
  EXPECT_FALSE(List()->ActiveSelf());
  EXPECT_EQ(GameManager::GameState, States::MainMenu);

  OpenList(SaveStates::Load);
  RunFor(0.1);
  EXPECT_EQ(Panels().List->SaveGameText->GetNode()->GetBehaviour<engine::Text>()->Content, "Load game");
  EXPECT_TRUE(Panels().SlotButtons[0]->Interactable());
  EXPECT_EQ(events->FirstSelected, Panels().SlotButtons[0]->GetNode());
}

TEST_F(SaveListTest, SavingIntoAnEmptySlotStoresTheEventsStartAtOnce) {
  StartRun();
  const int event = GameManager::CurrentEventNum;
  Press("Escape");
  game->Menus.Save->Press();
  ASSERT_TRUE(List()->ActiveSelf());
  EXPECT_EQ(OpenInterfaces(), (std::vector<std::string>{"EventScreen", "PauseMenu", "SaveGamePanel"}));
  // Taken before the press, and from the checkpoint record: the slot must receive the event as it
  // began, not the run as it stands now.
  const std::string expected = SaveTextWriter::Run(*SaveLoadScript::MapCheckpointNodes);
  Panels().SlotButtons[2]->Press();

  EXPECT_FALSE(Confirm()->ActiveSelf()) << "nothing to overwrite, nothing to ask";
  EXPECT_FALSE(List()->ActiveSelf());
  EXPECT_EQ(OpenInterfaces(), (std::vector<std::string>{"EventScreen", "PauseMenu"}));
  EXPECT_EQ(GameManager::GameState, States::Menu) << "back on the pause menu";
  // Read from the inner store, so the text is what really reached it and not what the game still
  // holds in memory.
  const std::optional<std::string> stored = store->GetString(SaveLoadScript::SlotKey(2));
  ASSERT_TRUE(stored.has_value());
  // The summary's date is written as it is stored: compare everything before it.
  EXPECT_EQ(stored->substr(0, 200), expected.substr(0, 200));
  EXPECT_EQ(SavedEvent(stored), event);
  // The slot saved last is the one a restart after death goes back to, so a successful save must
  // move this number.
  EXPECT_EQ(GameManager::LastSaveNum, 2);
}

TEST_F(SaveListTest, AUsedSlotIsOverwrittenOnlyWhenConfirmed) {
  StartRun();
  PutRun(1, -1, 1, false, false);
  // The slot's whole text is kept, so any change made by a cancelled overwrite would show.
  const std::optional<std::string> before = store->GetString(SaveLoadScript::SlotKey(1));
  Press("Escape");
  game->Menus.Save->Press();
  Panels().SlotButtons[1]->Press();
  ASSERT_TRUE(Confirm()->ActiveSelf());
  EXPECT_EQ(Question(), "Overwrite this save?");
  EXPECT_EQ(OpenInterfaces(),
            (std::vector<std::string>{"EventScreen", "PauseMenu", "SaveGamePanel", "SaveConfirmPanel"}));
  EXPECT_EQ(GameManager::GameState, States::Menu);

  Panels().No->Press();
  EXPECT_FALSE(Confirm()->ActiveSelf());
  EXPECT_TRUE(List()->ActiveSelf()) << "cancel closes the question only";
  EXPECT_EQ(store->GetString(SaveLoadScript::SlotKey(1)), before);

  // The list stayed up after No, so the slot can be pressed again without reopening it.
  Panels().SlotButtons[1]->Press();
  Panels().Yes->Press();
  EXPECT_FALSE(Confirm()->ActiveSelf());
  EXPECT_FALSE(List()->ActiveSelf());
  EXPECT_EQ(SavedEvent(store->GetString(SaveLoadScript::SlotKey(1))), GameManager::CurrentEventNum);
}

// Four interfaces are stacked here, and each Escape takes off just the top one. The third closes
// the pause menu, and the game state goes back to Game with it.
TEST_F(SaveListTest, EscapeClosesTheQuestionThenTheList) {
  StartRun();
  PutRun(1, -1, 1, false, false);
  Press("Escape");
  game->Menus.Save->Press();
  Panels().SlotButtons[1]->Press();
  Press("Escape");
  EXPECT_EQ(OpenInterfaces(), (std::vector<std::string>{"EventScreen", "PauseMenu", "SaveGamePanel"}));
  Press("Escape");
  EXPECT_EQ(OpenInterfaces(), (std::vector<std::string>{"EventScreen", "PauseMenu"}));
  Press("Escape");
  EXPECT_EQ(OpenInterfaces(), std::vector<std::string>{"EventScreen"});
  EXPECT_EQ(GameManager::GameState, States::Game);
}

TEST_F(SaveListTest, AnEmptySlotInLoadModeDoesNothingNotEvenASound) {
  Open();
  OpenList(SaveStates::Load);
  // Counted before the press, because other sounds may already be playing.
  const std::size_t sounds = SoundsPlaying();
  Panels().SlotButtons[3]->Press();
  EXPECT_EQ(SoundsPlaying(), sounds);
  EXPECT_FALSE(Confirm()->ActiveSelf());
  EXPECT_TRUE(List()->ActiveSelf());
}

TEST_F(SaveListTest, LoadingASlotFromThePauseMenuGoesBackToItsEvent) {
  StartRun();
  const int saved = GameManager::CurrentEventNum;
  Press("Escape");
  game->Menus.Save->Press();
  Panels().SlotButtons[2]->Press();
  // One Escape is enough: saving into the empty slot has already closed the list, so only the
  // pause menu is left over the event.
  Press("Escape");
  ASSERT_EQ(GameManager::GameState, States::Game);
  MoveOn();
  // The run must have left the saved event, or finding that event again after the load would prove
  // nothing.
  ASSERT_NE(GameManager::CurrentEventNum, saved);

  Press("Escape");
  game->Menus.Load->Press();
  // Nine characters cover "Chapter 1"; the place and the date after them are left out.
  EXPECT_EQ(CaptionOf(2).substr(0, 9), "Chapter 1");
  Panels().SlotButtons[2]->Press();
  ASSERT_TRUE(Confirm()->ActiveSelf());
  EXPECT_EQ(Question(), "Load this game? Progress since your last save will be lost.");
  Panels().Yes->Press();
  // Yes starts a fade and blocks control, and the event is checked after the fade has had time to
  // run, so the wait below is needed.
  EXPECT_TRUE(GameManager::ControlBlocked) << "the fade has begun";
  RunFor(1.5);
  EXPECT_EQ(GameManager::CurrentEventNum, saved);
  EXPECT_EQ(OpenInterfaces(), std::vector<std::string>{"EventScreen"});
  EXPECT_EQ(GameManager::GameState, States::Game);
  EXPECT_EQ(GameManager::LastSaveNum, 2);
  EXPECT_FALSE(GameManager::IsCheckpoint);
}

TEST_F(SaveListTest, AFailedSaveTellsThePlayerAndLosesNothing) {
  StartRun();
  PutRun(1, -1, 1, false, false);
  const std::optional<std::string> before = store->GetString(SaveLoadScript::SlotKey(1));
  const int lastSaveNum = GameManager::LastSaveNum;
  Press("Escape");
  game->Menus.Save->Press();
  // Turned on after the run is dealt and slot 1 is seeded, since those steps need a store that
  // works.
  writes->FailWrites = true;
  LogCapture log;

  // Into an empty slot: the list stays up and the slot stays empty.
  Panels().SlotButtons[3]->Press();
  EXPECT_TRUE(List()->ActiveSelf());
  EXPECT_FALSE(store->HasKey(SaveLoadScript::SlotKey(3)));
  EXPECT_EQ(CaptionOf(3), "-empty-");
  EXPECT_EQ(Notice(), "The game could not be saved in slot 3. Nothing was lost: the slot keeps what it had.");
  EXPECT_EQ(GameManager::LastSaveNum, lastSaveNum) << "a death restart must not reload the empty slot";

  // Over a used one: the question goes, the list and the old save stay.
  Panels().SlotButtons[1]->Press();
  // A refused save still closes the question, but unlike a successful one it leaves the list up,
  // so the player can pick a slot again.
  Panels().Yes->Press();
  EXPECT_FALSE(Confirm()->ActiveSelf());
  EXPECT_TRUE(List()->ActiveSelf());
  EXPECT_EQ(store->GetString(SaveLoadScript::SlotKey(1)), before);
  EXPECT_EQ(GameManager::LastSaveNum, lastSaveNum);
  // Each failure logs its own slot number, so both lines must be there.
  EXPECT_TRUE(Logged(log, "Не удалось сохранить игру в слот 3; в слоте осталось прежнее сохранение"));
  EXPECT_TRUE(Logged(log, "Не удалось сохранить игру в слот 1; в слоте осталось прежнее сохранение"));

  // Once the store works again the same press saves.
  writes->FailWrites = false;
  // The list has been open since the failures, so this shows that they leave nothing behind that
  // blocks a later save.
  Panels().SlotButtons[3]->Press();
  EXPECT_FALSE(List()->ActiveSelf());
  EXPECT_TRUE(store->HasKey(SaveLoadScript::SlotKey(3)));
}

TEST_F(SaveListTest, ADamagedSlotIsShownAsSuchAndIsNotLoaded) {
  Open();
  // Put in through the inner store as text that can't be read as a save, so the slot has its key
  // but no usable record.
  ASSERT_TRUE(store->SetString(SaveLoadScript::SlotKey(2), "not a save"));
  LogCapture log;
  OpenList(SaveStates::Load);
  EXPECT_EQ(CaptionOf(2), "Slot 2: the save is damaged");
  EXPECT_TRUE(Panels().Slots[2]->IsDamaged());
  EXPECT_EQ(CaptionOf(1), "-empty-") << "the other slots fill as ever";

  const std::size_t sounds = SoundsPlaying();
  Panels().SlotButtons[2]->Press();
  // One new sound, unlike the silent empty slot: the press is answered, though neither the
  // question nor the load follows.
  EXPECT_EQ(SoundsPlaying(), sounds + 1);
  EXPECT_FALSE(Confirm()->ActiveSelf());
  EXPECT_FALSE(GameManager::ControlBlocked) << "no fade into a load that cannot work";
  // The first 27 characters are enough to tell which slot the notice names and that it speaks of
  // damage.
  EXPECT_EQ(Notice().substr(0, 27), "The save in slot 2 is damag");
  EXPECT_EQ(GameManager::GameState, States::Menu);

  // In save mode it may be overwritten, after the question.
  UIManager::CloseHighInterface();
  // Opened afresh so that the list takes the new mode. The damaged slot counts as used, so the
  // question comes up where an empty slot would be saved into at once.
  OpenList(SaveStates::Save);
  Panels().SlotButtons[2]->Press();
  EXPECT_TRUE(Confirm()->ActiveSelf());
  EXPECT_EQ(Question(), "Overwrite this save?");
}

}  // namespace
}  // namespace quenwick::testing
