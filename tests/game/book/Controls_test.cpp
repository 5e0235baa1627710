// The book played with the keys, a pad and the pointer: one selected control
// moves over tabs, entries, arrows and buttons, and using it acts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BookTest.h"
#include "core/save/SaveLoadScript.h"
#include "core/state/GameManager.h"
#include "engine/ui/Toggle.h"
#include "game/shell/SelectOnInput.h"
#include "game/shell/UINavi.h"

namespace quenwick::testing {
namespace {

class ControlsTest : public BookTest {
 protected:
  engine::Node* Selected() const { return events->Selected(); }
  engine::Node* Entry(int slot, bool small = false) {
    return (small ? Book().GridObjectsSmall : Book().GridObjects)[static_cast<std::size_t>(slot)]->GetNode();
  }
  engine::Node* TabNode(int tab) { return game->Book.Tabs[static_cast<std::size_t>(tab)]->GetNode(); }
};

TEST_F(ControlsTest, TheKeysStartFromTheChosenEntryMoveAlongTheGridAndChoose) {
  SetItems(Range(101, 113));
  OpenBook(BookTabs::Items, 103);
  EXPECT_EQ(Selected(), nullptr) << "a keyboard player sees nothing framed until a key is pushed";
  Press("Down");
  EXPECT_EQ(Selected(), Entry(2));
  Press("Right");
  EXPECT_EQ(Selected(), Entry(3));
  EXPECT_EQ(ChosenSlot(), 2) << "moving is not choosing";
  Press("Return");
  EXPECT_EQ(ChosenSlot(), 3);
  EXPECT_EQ(DetailName(), "Item 104");
  Press("Down");
  EXPECT_EQ(Selected(), Entry(7));
  Press("Down");
  Press("Down");
  EXPECT_EQ(Selected(), game->Book.NextPage->GetNode()) << "below the grid lie the page arrows";
  Press("Return");
  EXPECT_EQ(Book().CurrentPage(), 2);
  // The last page has no next arrow: the key goes over to the other one.
  EXPECT_EQ(Selected(), game->Book.PreviousPage->GetNode());
  Press("Return");
  EXPECT_EQ(Book().CurrentPage(), 1);
  EXPECT_EQ(Selected(), game->Book.NextPage->GetNode());
}

TEST_F(ControlsTest, TheKeysReachTheTabsAboveTheGridAndTheCloseButtonBeyondThem) {
  SetCharacters({1, 2});
  SetItems({101});
  OpenBook(BookTabs::Heroes, 0);
  Press("Down");
  ASSERT_EQ(Selected(), Entry(0));
  Press("Up");
  EXPECT_EQ(Selected(), TabNode(0));
  Press("Right");
  EXPECT_EQ(Selected(), TabNode(1));
  Press("Return");
  EXPECT_EQ(Book().SelectedTab(), BookTabs::Items);
  EXPECT_EQ(DetailName(), "Item 101");
  Press("Down");
  EXPECT_EQ(Selected(), Entry(0));
  // Past the only entry of the row: the detail has no button here, so the close button.
  Press("Right");
  EXPECT_EQ(Selected(), game->Book.Close->GetNode());
  Press("Return");
  EXPECT_FALSE(BookOpen());
}

TEST_F(ControlsTest, OnTheTitlesTabTheKeysWalkTheSmallGridAndReachTheTitleButton) {
  SetTitles({1, 2}, 1);
  OpenBook(BookTabs::Titles, 0);
  Press("Down");
  ASSERT_EQ(Selected(), Entry(0, true));
  Press("Right");
  Press("Return");
  EXPECT_EQ(ChosenSlot(true), 1);
  ASSERT_TRUE(SetTitleShown());
  for (int i = 0; i < 5; ++i) Press("Right");
  EXPECT_EQ(Selected(), game->Book.SetTitle->GetNode());
  Press("Return");
  EXPECT_EQ(SaveLoadScript::NodesData->LastTitle, 2);
  // Gone once used: the key goes back to the title just worn.
  EXPECT_EQ(Selected(), Entry(1, true));
  Press("Up");
  EXPECT_EQ(Selected(), TabNode(1));
  // From the tabs straight down, the titles' grid takes over from the hidden large one.
  Press("Down");
  EXPECT_EQ(Selected(), Entry(0, true));
}

TEST_F(ControlsTest, WithThePadInUseTheChosenEntryIsSelectedAtOnce) {
  SetItems(Range(101, 113));
  PressPad("dpdown");
  ASSERT_TRUE(SelectOnInput::IsGamepadInterface);
  OpenBook(BookTabs::Items, 105);
  EXPECT_EQ(Selected(), Entry(4));
  PressPad("rightshoulder");
  EXPECT_EQ(Selected(), Entry(0)) << "a page turned by the pad selects its first entry";
  PressPad("a");
  EXPECT_EQ(ChosenSlot(), 0);
  EXPECT_EQ(DetailName(), "Item 113");
  // Nothing else on the row: on to the close button.
  PressPad("dpright");
  EXPECT_EQ(Selected(), game->Book.Close->GetNode());
}

TEST_F(ControlsTest, ThePointerFramesWhatItIsOverAndClicksTabsEntriesAndButtons) {
  SetCharacters({1, 2, 3});
  SetItems(Range(101, 113));
  OpenBook(BookTabs::Heroes, 0);
  PointAt(*Entry(2));
  EXPECT_EQ(Selected(), Entry(2));
  RunFor(0.04);
  EXPECT_TRUE(Entry(2)->GetBehaviour<UINavi>()->Highlight->ActiveSelf());
  ClickOn(*Entry(2));
  EXPECT_EQ(ChosenSlot(), 2);
  EXPECT_EQ(DetailName(), "Ysolde");
  // Clicking the chosen entry again keeps it chosen.
  ClickOn(*Entry(2));
  EXPECT_EQ(ChosenSlot(), 2);

  ClickOn(*TabNode(1));
  EXPECT_EQ(Book().SelectedTab(), BookTabs::Items);
  ClickOn(*game->Book.NextPage->GetNode());
  EXPECT_EQ(Book().CurrentPage(), 2);
  ClickOn(*game->Book.Close->GetNode());
  EXPECT_FALSE(BookOpen());
}

TEST_F(ControlsTest, ThePointerDoesNotReachTheEventScreenThroughTheBook) {
  OpenBook(BookTabs::Heroes, 0);
  scene->Layout({1920, 1080});
  // Where the first card lies beneath the book.
  EXPECT_EQ(events->HitTest({960, 700})->Name, "Book");
  // Even beside the book, the book's own ground takes the pointer.
  EXPECT_EQ(events->HitTest({20, 1060}), BookNode());
}

}  // namespace
}  // namespace quenwick::testing
