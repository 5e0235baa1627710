// The titles panel: every title page by page, earned ones named, its arrows,
// its entries made once and reused, and the way back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BookTest.h"
#include "core/save/SaveLoadScript.h"
#include "core/state/GameManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/event/UIScript.h"

namespace quenwick::testing {
namespace {

// Opens the titles panel in place of the book and follows its pages of eighteen. The grid keeps
// the same child entries throughout: turning a page gives them new numbers and hides the spare
// ones, so the number of children says nothing about how many titles are visible. The page count
// is worked out when the panel first wakes and kept from then on, so a test that wants another
// count must change the titles table before its first opening.
class TitlePanelTest : public BookTest {
 protected:
  void OpenTitles() {
    game->Event.UI->BookBtn->GetNode()->SetActive(false);
    game->Event.UI->TitleButton();
    RunFor(0.04);
  }
  engine::Node* Grid() { return Titles().Grid; }
  // Keeps the grid's order, so on page one index i holds title i + 1. The pointers stay good
  // across page turns, but which entries are visible does not, so ask again after each turn.
  std::vector<TitleScript*> ShownTitles() {
    std::vector<TitleScript*> shown;
    for (std::size_t i = 0; i < Grid()->ChildCount(); ++i) {
      engine::Node* child = Grid()->Child(i);
      if (child->ActiveSelf()) shown.push_back(child->GetBehaviour<TitleScript>());
    }
    return shown;
  }
  bool NextUsable() { return game->Book.TitlesNext->Interactable(); }
  bool PreviousUsable() { return game->Book.TitlesPrevious->Interactable(); }
};

TEST_F(TitlePanelTest, TwentyTitlesMakeTwoPagesEarnedOnesNamedLockedOnesNot) {
  SetTitles({2, 19}, 0);
  OpenTitles();
  EXPECT_EQ(Titles().PagesCount(), 2);
  EXPECT_EQ(Titles().Page(), 1);
  std::vector<TitleScript*> shown = ShownTitles();
  // Stops the test on a wrong count, since the lines below index into the list.
  ASSERT_EQ(shown.size(), 18u);
  for (std::size_t i = 0; i < shown.size(); ++i) EXPECT_EQ(shown[i]->Num(), static_cast<int>(i) + 1);
  EXPECT_EQ(PictureOf(shown[1]->Icon), "TITLE_2");
  EXPECT_TRUE(shown[1]->NamePanel->ActiveSelf());
  EXPECT_EQ(shown[1]->Name->Content, "Title 2");
  EXPECT_EQ(PictureOf(shown[0]->Icon), "UNKNOWN_TITLE");
  EXPECT_FALSE(shown[0]->NamePanel->ActiveSelf());
  EXPECT_FALSE(PreviousUsable());
  EXPECT_TRUE(NextUsable());

  const int clicks = Clicks();
  game->Book.TitlesNext->Press();
  // These arrows do click, unlike the ones in the book.
  EXPECT_EQ(Clicks(), clicks + 1);
  EXPECT_EQ(Titles().Page(), 2);
  shown = ShownTitles();
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[0]->Num(), 19);
  EXPECT_EQ(PictureOf(shown[0]->Icon), "TITLE_19");
  EXPECT_EQ(shown[1]->Num(), 20);
  EXPECT_EQ(Grid()->ChildCount(), 18u) << "the other sixteen are hidden, not gone";
  EXPECT_TRUE(PreviousUsable());
  EXPECT_FALSE(NextUsable());
  // A button that cannot be used is not pressed, and the step itself checks too.
  game->Book.TitlesNext->Press();
  // Called directly, this bypasses the button, so the step has to find for itself that page 2 is
  // the last.
  Titles().NextButton();
  EXPECT_EQ(Titles().Page(), 2);

  game->Book.TitlesPrevious->Press();
  EXPECT_EQ(Titles().Page(), 1);
  EXPECT_FALSE(PreviousUsable());
  EXPECT_TRUE(NextUsable());
  EXPECT_EQ(ShownTitles().size(), 18u);
}

TEST_F(TitlePanelTest, OpeningAgainStartsOnPageOneWithTheSameEntries) {
  OpenTitles();
  // Left on page two, so that starting on page one after reopening is a real reset.
  game->Book.TitlesNext->Press();
  const engine::Node* first = Grid()->Child(0);
  game->Book.TitlesClose->Press();
  RunFor(0.1);
  OpenTitles();
  EXPECT_EQ(Titles().Page(), 1);
  EXPECT_EQ(Grid()->ChildCount(), 18u);
  // The same address as before closing: the entry was kept, not destroyed and made again.
  EXPECT_EQ(Grid()->Child(0), first);
  EXPECT_EQ(ShownTitles().size(), 18u);
}

TEST_F(TitlePanelTest, EighteenTitlesMakeOnePageAndTheCountHoldsForTheRun) {
  // The table as a story of eighteen titles would have it, before the panel first wakes.
  GameManager::TitlesText->erase(20);
  GameManager::TitlesText->erase(19);
  OpenTitles();
  // Eighteen fill one page exactly and must not add an empty second one.
  EXPECT_EQ(Titles().PagesCount(), 1);
  EXPECT_FALSE(PreviousUsable());
  EXPECT_FALSE(NextUsable());
  EXPECT_EQ(ShownTitles().size(), 18u);
  game->Book.TitlesClose->Press();
  RunFor(0.1);

  (*GameManager::TitlesText)[19] = 1;
  OpenTitles();
  // Nineteen titles would need two pages if counted now; the answer stays 1 because the count from
  // the first opening is kept.
  EXPECT_EQ(Titles().PagesCount(), 1);
  EXPECT_FALSE(NextUsable());
}

TEST_F(TitlePanelTest, ReturnGivesTheStateBackAndCancelOrTheTitleKeyReturnToo) {
  OpenTitles();
  EXPECT_EQ(GameManager::GameState, States::Titles);
  EXPECT_EQ(Titles().OldGameState(), States::Game);
  // Set to false so that the check after closing cannot pass on a value left from earlier.
  GameManager::MenuClosing = false;
  game->Book.TitlesClose->Press();
  EXPECT_FALSE(game->Book.Titles->ActiveSelf());
  EXPECT_EQ(GameManager::GameState, States::Game);
  EXPECT_TRUE(GameManager::MenuClosing);
  EXPECT_EQ(OpenInterfaces(), std::vector<std::string>{"EventScreen"});
  RunFor(0.1);

  for (const char* key : {"Escape", "E"}) {
    SCOPED_TRACE(key);
    OpenTitles();
    // Without this, a panel that failed to open would pass the closing checks below.
    ASSERT_EQ(GameManager::GameState, States::Titles);
    Press(key);
    EXPECT_FALSE(game->Book.Titles->ActiveSelf());
    EXPECT_EQ(GameManager::GameState, States::Game);
    RunFor(0.1);
  }
}

}  // namespace
}  // namespace quenwick::testing
