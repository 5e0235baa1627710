// A chapter end as the player meets it: the last answer of the chapter, its
// pages over the painted scene, the save and the next path's first event.
#include <gtest/gtest.h>

#include "EndingsTest.h"
#include "core/l10n/Localize.h"
#include "core/save/SaveLoadScript.h"
#include "core/state/GameManager.h"
#include "engine/ui/Text.h"
#include "game/event/CardScript.h"
#include "game/event/UIScript.h"
#include "game/shell/GameCanvas.h"
#include "game/shell/UIManager.h"
#include "support/LogCapture.h"

namespace quenwick::testing {
namespace {

constexpr float NEAR = 0.03f;

class ChapterEndTest : public EndingsTest {};

TEST_F(ChapterEndTest, TurnsItsPagesOneStepAtATimeThenStartsTheNextPathFromASave) {
  PickTheChaptersLastAnswer();

  // The next-event control opens the ending over the event screen.
  Tap("Return");
  RunFor(0.02);
  ASSERT_TRUE(EndingShown());
  EXPECT_EQ(GameManager::GameState, States::Final);
  EXPECT_EQ(Picture(Ending().BG), "ChapterEnd_1_1");
  EXPECT_EQ(Page(), "Chapter end three, page one.");
  EXPECT_EQ(Ending().FinalText->Font, "EBGaramond");
  EXPECT_FLOAT_EQ(TextAlpha(), 1.0f);
  EXPECT_FLOAT_EQ(InfoAlpha(), 0.0f);
  EXPECT_FLOAT_EQ(CreditsAlpha(), 0.0f);
  EXPECT_FALSE(NextShown());

  // Opening: the whole screen fades in over a second, then the event screen
  // beneath is closed and the next button comes.
  RunFor(0.5);
  EXPECT_NEAR(PanelAlpha(), 0.5f, NEAR);
  EXPECT_TRUE(EventScreenOpen());
  RunFor(0.48);
  EXPECT_LT(PanelAlpha(), 1.0f);
  EXPECT_FALSE(NextShown());
  RunFor(0.02);
  EXPECT_FLOAT_EQ(PanelAlpha(), 1.0f);
  EXPECT_TRUE(NextShown());
  EXPECT_FALSE(EventScreenOpen());
  EXPECT_FALSE(EventScreenInStack());
  EXPECT_EQ(Ending().TextNum(), 2);

  // Next page: the text fades out, changes, and fades in, a second each way.
  Tap("Return");
  RunFor(0.02);
  EXPECT_FALSE(NextShown());
  RunFor(0.5);
  EXPECT_NEAR(TextAlpha(), 0.5f, NEAR);
  EXPECT_EQ(Page(), "Chapter end three, page one.");
  RunFor(0.5);
  EXPECT_EQ(Page(), "Chapter end three, page two.");
  EXPECT_LT(TextAlpha(), NEAR);
  RunFor(0.5);
  EXPECT_NEAR(TextAlpha(), 0.5f, NEAR);
  EXPECT_FALSE(NextShown());
  RunFor(0.5);
  EXPECT_FLOAT_EQ(TextAlpha(), 1.0f);
  EXPECT_TRUE(NextShown());
  EXPECT_EQ(Ending().TextNum(), 3);

  // Past the last page: the run is saved with the next path, and that path
  // starts on the event screen while the ending fades away over it.
  const int saves = counting->WritesOf("Game0");
  Tap("Return");
  RunFor(0.02);
  EXPECT_EQ(GameManager::ChapterEndNum, 0);
  EXPECT_EQ(SaveLoadScript::Nodes->LastPath, 2);
  EXPECT_EQ(SaveLoadScript::Nodes->NewMapPath, 0);
  EXPECT_EQ(counting->WritesOf("Game0"), saves + 1);
  ASSERT_TRUE(SaveLoadScript::MapCheckpointNodes);
  EXPECT_EQ(SaveLoadScript::MapCheckpointNodes->LastPath, 2);
  EXPECT_TRUE(EventScreenInStack());
  EXPECT_EQ(GameManager::CurrentEventNum, 2);
  EXPECT_EQ(GameManager::GameState, States::Game);
  EXPECT_TRUE(EndingShown());
  RunFor(0.5);
  EXPECT_NEAR(PanelAlpha(), 0.5f, NEAR);
  RunFor(0.5);
  EXPECT_FALSE(EndingShown());
  EXPECT_FALSE(GameManager::ControlBlocked);
  EXPECT_EQ(GameManager::GameState, States::Game);
  ASSERT_NE(game->Event.Cards[0]->GetAnswer(), nullptr);
  EXPECT_EQ(game->Event.Cards[0]->GetAnswer()->AnswerNum, 21);
}

TEST_F(ChapterEndTest, SubmitWhileTheNextButtonIsHiddenDoesNothing) {
  PickTheChaptersLastAnswer();
  Tap("Return");
  RunFor(0.02);
  // Pressed during the opening: the page stays, no step is queued.
  RunFor(0.3);
  Tap("Return");
  RunFor(0.7);
  ASSERT_TRUE(NextShown());
  EXPECT_EQ(Page(), "Chapter end three, page one.");
  EXPECT_FLOAT_EQ(TextAlpha(), 1.0f);
  EXPECT_EQ(Ending().TextNum(), 2);

  // Pressed during a page turn: the turn ends on page two, and the chapter
  // does not close behind it.
  Tap("Return");
  RunFor(0.5);
  Tap("Return");
  RunFor(1.54);
  ASSERT_TRUE(NextShown());
  EXPECT_EQ(Page(), "Chapter end three, page two.");
  EXPECT_EQ(GameManager::ChapterEndNum, 3);
  EXPECT_EQ(Ending().TextNum(), 3);
  EXPECT_TRUE(EndingShown());
}

// Where the chapter sends the hero to the map, the map opens with the save
// already written and the chapter end already over; the event screen stays
// closed and no path is started.
struct MapCase {
  const char* Name;
  MapTypes Kind;
};

class ChapterEndToMapTest : public EndingsTest, public ::testing::WithParamInterface<MapCase> {};

TEST_P(ChapterEndToMapTest, OpensTheMapWithTheSaveWrittenAndTheChapterEndOver) {
  GameManager::MapType = GetParam().Kind;
  engine::Node* map = game->Root->AddChild("Map");
  map->SetActive(false);
  (GetParam().Kind == MapTypes::ChapterMap ? game->Canvas->MapChaptersPanel : game->Canvas->MapMovingPointsPanel) = map;
  struct Seen {
    int Calls = 0, ChapterEnd = -1, LastPath = -1, NewMapPath = -1, Saves = -1;
  } seen;
  map->AddBehaviour<ShownProbe>()->OnShown = [&] {
    ++seen.Calls;
    seen.ChapterEnd = GameManager::ChapterEndNum;
    seen.LastPath = SaveLoadScript::Nodes->LastPath;
    seen.NewMapPath = SaveLoadScript::Nodes->NewMapPath;
    seen.Saves = counting->WritesOf("Game0");
  };

  PickTheChaptersLastAnswer();
  GameManager::OpenMap = true;
  Tap("Return");
  RunFor(0.02);
  Open();
  Ending().NextButton();
  RunFor(2.0);
  const int saves = counting->WritesOf("Game0");
  Ending().NextButton();
  RunFor(0.02);

  EXPECT_EQ(seen.Calls, 1);
  EXPECT_EQ(seen.ChapterEnd, 0);
  EXPECT_EQ(seen.LastPath, 2);
  EXPECT_EQ(seen.NewMapPath, 0);
  EXPECT_EQ(seen.Saves, saves + 1);
  EXPECT_TRUE(UIManager::CheckIsHighInterface(map));
  EXPECT_FALSE(EventScreenOpen());
  EXPECT_EQ(GameManager::CurrentEventNum, 1);
  EXPECT_TRUE(GameManager::OpenMap);
  RunFor(1.0);
  EXPECT_FALSE(EndingShown());
  EXPECT_FALSE(GameManager::ControlBlocked);
  EXPECT_TRUE(map->ActiveSelf());
}

INSTANTIATE_TEST_SUITE_P(MapKinds, ChapterEndToMapTest,
                         ::testing::Values(MapCase{"MovingPoints", MapTypes::MovingPointsMap},
                                           MapCase{"Chapters", MapTypes::ChapterMap}),
                         [](const auto& info) { return std::string(info.param.Name); });

// The background is the chapter end's first picture; its number comes from
// the table unless the table says 0. A number the table lacks still plays,
// over the picture of its own number, and says so in the log. A one-page
// chapter end closes on the first press.
struct OnePageCase {
  int ChapterEnd;
  const char* Picture;
  std::vector<std::string> Errors;
};

class OnePageChapterEndTest : public EndingsTest, public ::testing::WithParamInterface<OnePageCase> {};

TEST_P(OnePageChapterEndTest, ShowsItsPictureAndClosesOnTheFirstPress) {
  LogCapture log;
  GameManager::ChapterEndNum = GetParam().ChapterEnd;
  game->Event.UI->NextEventButton(false);
  RunFor(0.02);
  EXPECT_EQ(Picture(Ending().BG), GetParam().Picture);
  EXPECT_EQ(log.Errors(), GetParam().Errors);
  const std::string key = "CHAPTER_END_" + std::to_string(GetParam().ChapterEnd) + "_1";
  EXPECT_EQ(Page(), Localize::getLocalization(key));
  Open();
  Ending().NextButton();
  RunFor(0.02);
  EXPECT_EQ(GameManager::ChapterEndNum, 0);
  EXPECT_EQ(GameManager::CurrentEventNum, 1);
  EXPECT_TRUE(EventScreenOpen());
  RunFor(1.0);
  EXPECT_FALSE(EndingShown());
}

INSTANTIATE_TEST_SUITE_P(Pictures, OnePageChapterEndTest,
                         ::testing::Values(OnePageCase{2, "ChapterEnd_2_1", {}},
                                           OnePageCase{9,
                                                       "(none)",
                                                       {"Ключ концовки главы '9' отсутствует",
                                                        "!!! В локализации нет ключа CHAPTER_END_9_1"}}),
                         [](const auto& info) { return "ChapterEnd" + std::to_string(info.param.ChapterEnd); });

// The page text takes the profile's font, each time the ending is shown.
TEST_F(ChapterEndTest, PagesTakeTheFontTheProfileChose) {
  for (const auto& [fontNum, font] : std::vector<std::pair<int, std::string>>{{2, "OpenDyslexic"}, {1, "DejaVuSans"}}) {
    SCOPED_TRACE(font);
    SaveLoadScript::NodesData->FontNum = fontNum;
    GameManager::ChapterEndNum = 2;
    game->Event.UI->NextEventButton(false);
    RunFor(0.02);
    EXPECT_EQ(Ending().FinalText->Font, font);
    Open();
    Ending().NextButton();
    RunFor(1.1);
    ASSERT_FALSE(EndingShown());
  }
}

}  // namespace
}  // namespace quenwick::testing
