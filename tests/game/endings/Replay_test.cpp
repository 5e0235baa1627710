// A seen final replayed from the book: its pages only, and the book back.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "EndingsTest.h"
#include "core/save/SaveLoadScript.h"
#include "core/state/GameManager.h"
#include "engine/ui/Text.h"

namespace quenwick::testing {
namespace {

constexpr float NEAR = 0.03f;

class ReplayTest : public EndingsTest {};

TEST_F(ReplayTest, ShowsThePagesOnlyAndLeavesTheRunAndTheProfileAlone) {
  // The book is open over the running event; every block would pass.
  GameManager::GameState = States::Book;
  SaveLoadScript::Nodes->Items = std::make_shared<std::vector<int32_t>>(std::vector<int32_t>{101, 102, 103});
  SaveLoadScript::NodesData->OpenedFinals = std::make_shared<std::vector<int32_t>>(std::vector<int32_t>{2, 1});
  const int runSaves = counting->WritesOf("Game0");
  const int profileSaves = counting->WritesOf("Data");
  const int event = GameManager::CurrentEventNum;

  Ending().CheckGameFinal(1);
  RunFor(0.02);
  EXPECT_TRUE(Ending().IsReplay());
  EXPECT_EQ(GameManager::GameState, States::Final);
  EXPECT_EQ(Picture(Ending().BG), "GameFinal_1_1");
  EXPECT_EQ(Page(), "Final one, page one.");
  Open();
  EXPECT_TRUE(NextShown());
  // A replay is not the end of the run: the event screen stays open.
  EXPECT_TRUE(EventScreenOpen());
  EXPECT_TRUE(EventScreenInStack());

  // Asked again while it plays: ignored.
  Ending().CheckGameFinal(2);
  EXPECT_EQ(Picture(Ending().BG), "GameFinal_1_1");
  EXPECT_EQ(Ending().TextNum(), 2);

  Tap("Return");
  RunFor(2.02);
  EXPECT_EQ(Page(), "Final one, page two.");
  Ending().NextButton();
  RunFor(2.0);
  EXPECT_EQ(Page(), "Final one, page three.");
  ASSERT_TRUE(NextShown());

  // Replay close: the text out, a second on the picture, the screen out.
  Ending().NextButton();
  RunFor(0.5);
  EXPECT_NEAR(TextAlpha(), 0.5f, NEAR);
  RunFor(1.5);
  EXPECT_FLOAT_EQ(TextAlpha(), 0.0f);
  EXPECT_FLOAT_EQ(PanelAlpha(), 1.0f);
  RunFor(0.5);
  EXPECT_NEAR(PanelAlpha(), 0.5f, NEAR);
  EXPECT_TRUE(EndingShown());
  RunFor(0.52);
  EXPECT_FALSE(EndingShown());

  EXPECT_EQ(GameManager::GameState, States::Book);
  EXPECT_FLOAT_EQ(InfoAlpha(), 0.0f);
  EXPECT_FLOAT_EQ(CreditsAlpha(), 0.0f);
  EXPECT_TRUE(Ending().FinalInfos().empty());
  EXPECT_FALSE(Ending().IsCredits());
  EXPECT_EQ(*SaveLoadScript::NodesData->OpenedFinals, (std::vector<int32_t>{2, 1}));
  EXPECT_EQ(counting->WritesOf("Data"), profileSaves);
  EXPECT_EQ(counting->WritesOf("Game0"), runSaves);
  EXPECT_EQ(GameManager::CurrentEventNum, event);
  EXPECT_EQ(GameManager::GameFinalNum, 0);
  EXPECT_EQ(GameManager::ChapterEndNum, 0);
  EXPECT_TRUE(EventScreenOpen());
}

TEST_F(ReplayTest, AOnePageFinalClosesOnTheFirstPress) {
  GameManager::GameState = States::Book;
  Ending().CheckGameFinal(2);
  RunFor(0.02);
  Open();
  EXPECT_EQ(Page(), "Final two, its only page.");
  Ending().NextButton();
  RunFor(3.02);
  EXPECT_FALSE(EndingShown());
  EXPECT_EQ(GameManager::GameState, States::Book);
  EXPECT_FALSE(Ending().IsCredits());
}

}  // namespace
}  // namespace quenwick::testing
