// The book's tabs and pages: what a page holds, which entry it opens on, and
// the steps between pages and tabs.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "BookTest.h"
#include "core/save/SaveLoadScript.h"
#include "core/state/GameManager.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "support/LogCapture.h"

namespace quenwick::testing {
namespace {

// Fills the save's lists, opens the book on a tab and checks the page, the slots, the detail and
// the arrows. A tab cuts its list into pages of twelve, or eighteen for titles, and refills the
// same slots at each turn. Pages count from 1 and slots from 0. Items, Skills and Heroes list what
// the player has, while Titles and Endings also list what is still locked, under a placeholder
// picture. Lists are set before the tab that shows them is opened.
class PagesTest : public BookTest {};

TEST_F(PagesTest, AnEmptyTabSaysSoAndShowsNoGridNoArrowsAndNoDetail) {
  struct Case {
    BookTabs Tab;
    const char* Name;
    const char* Empty;
  };
  for (const Case& c : {Case{BookTabs::Heroes, "Characters", "You have met nobody yet."},
                        Case{BookTabs::Items, "Items", "Your pockets are empty."},
                        Case{BookTabs::Skills, "Skills", "You have learnt nothing yet."}}) {
    SCOPED_TRACE(c.Name);
    // All three lists are emptied in each round, so the message has to come from the tab and not
    // from which list happens to be empty.
    SetCharacters({});
    SetItems({});
    SetSkills({});
    OpenBook(c.Tab, 0);
    EXPECT_EQ(Book().TabNameText->Content, c.Name);
    EXPECT_TRUE(Shown(Book().NoGridObjectsText->GetNode()));
    EXPECT_EQ(Book().NoGridObjectsText->Content, c.Empty);
    EXPECT_FALSE(Shown(Book().Grid));
    EXPECT_FALSE(Shown(Book().GridSmall));
    EXPECT_FALSE(ArrowsShown());
    EXPECT_FALSE(DetailShown());
    // An empty list counts as no pages at all, not as one blank page.
    EXPECT_EQ(Book().MaxPages(), 0);
    Book().ReturnButton();
    RunFor(0.04);
  }
}

TEST_F(PagesTest, ThirteenItemsMakeTwoPagesAndTheSecondHoldsOne) {
  // Twelve fit on a page, so thirteen is the smallest list that needs two.
  SetItems(Range(101, 113));
  OpenBook(BookTabs::Items, 0);
  EXPECT_EQ(Book().MaxPages(), 2);
  EXPECT_EQ(ShownEntries(), Range(101, 112));
  EXPECT_EQ(ChosenSlot(), 0);
  EXPECT_EQ(DetailName(), "Item 101");
  EXPECT_EQ(DetailText(), "What item 101 is.");
  EXPECT_EQ(PictureOf(Book().SelectedObjectDetailIcon), "ITEM_101");
  ASSERT_TRUE(ArrowsShown());
  EXPECT_EQ(Book().PageNumText->Content, "1/2");
  // At the ends the book hides the arrow that leads nowhere, where the titles panel keeps it
  // visible but unusable.
  EXPECT_FALSE(Shown(Book().PreviousPageButton));
  EXPECT_TRUE(Shown(Book().NextPageButton));

  // The arrows play nothing of their own.
  const int clicks = Clicks();
  game->Book.NextPage->Press();
  // The pad's page step does add a click, so the sound belongs to that path and not to the page
  // turn itself.
  EXPECT_EQ(Clicks(), clicks);
  EXPECT_EQ(Book().CurrentPage(), 2);
  EXPECT_EQ(ShownEntries(), std::vector<int>{113});
  EXPECT_EQ(ChosenSlot(), 0);
  EXPECT_EQ(DetailName(), "Item 113");
  EXPECT_EQ(Book().PageNumText->Content, "2/2");
  EXPECT_TRUE(Shown(Book().PreviousPageButton));
  EXPECT_FALSE(Shown(Book().NextPageButton));

  game->Book.PreviousPage->Press();
  EXPECT_EQ(Book().CurrentPage(), 1);
  EXPECT_EQ(ShownEntries().size(), 12u);
  EXPECT_EQ(Book().PageNumText->Content, "1/2");
  // Past the ends there is no page to turn to.
  Book().SetNextPageButton(false);
  // False asks for the step back. Page two exists, so a step the wrong way would show up here as
  // 2.
  EXPECT_EQ(Book().CurrentPage(), 1);
}

TEST_F(PagesTest, ABookOpenedOnAnEntryTurnsToItsPageAndChoosesIt) {
  // Item is the entry's number, Page counts from 1 and Slot from 0 within that page.
  struct Case {
    const char* Name;
    std::vector<int32_t> Items;
    int Item;
    int Page;
    int Slot;
  };
  // Reversed, the list puts 101 at position 13. Paging by number would look for it on page one.
  std::vector<int32_t> backwards = Range(101, 113);
  std::reverse(backwards.begin(), backwards.end());
  for (const Case& c : {
           Case{"at position 13: page 2, first slot", Range(101, 113), 113, 2, 0},
           Case{"the place in the list counts, not the number", backwards, 101, 2, 0},
           Case{"at position 12: page 1, last slot", Range(101, 113), 112, 1, 11},
           Case{"at position 1", Range(101, 113), 101, 1, 0},
           Case{"at position 5", Range(101, 113), 105, 1, 4},
           Case{"no longer carried: the first page's first entry", Range(101, 105), 113, 1, 0},
       }) {
    SCOPED_TRACE(c.Name);
    SetItems(c.Items);
    OpenBook(BookTabs::Items, c.Item);
    EXPECT_EQ(Book().SelectedTab(), BookTabs::Items);
    // Position 13 has index 12: 12 / 12 is 1, so the second page, and the remainder 0 is the slot.
    // Position 12 has index 11, which stays on page 1 in slot 11.
    EXPECT_EQ(Book().CurrentPage(), c.Page);
    EXPECT_EQ(ChosenSlot(), c.Slot);
    EXPECT_TRUE(DetailShown());
    // Each round closes the book again, so that the next opening starts afresh and not from the
    // page left here.
    Book().ReturnButton();
    RunFor(0.04);
  }
}

TEST_F(PagesTest, TheTitlesTabOpensOnTheWornTitle) {
  struct Case {
    const char* Name;
    int LastTitle;
    int Page;
    int Slot;
  };
  // Title 20 has index 19: one full page of 18 and a remainder of 1, so page 2, slot 1. Both 0 and
  // 25 match no title and fall back to the first slot of page one.
  for (const Case& c : {Case{"no title worn", 0, 1, 0}, Case{"title 20 of 18 a page", 20, 2, 1},
                        Case{"title 18: the first page's last slot", 18, 1, 17}, Case{"title 1", 1, 1, 0},
                        Case{"a title the story no longer has", 25, 1, 0}}) {
    SCOPED_TRACE(c.Name);
    SetTitles(Range(1, 20), c.LastTitle);
    // The entry asked for does not matter here: the worn title does.
    OpenBook(BookTabs::Titles, 7);
    EXPECT_TRUE(Shown(Book().GridSmall));
    EXPECT_FALSE(Shown(Book().Grid));
    EXPECT_EQ(Book().TabNameText->Content, "Titles");
    EXPECT_EQ(Book().MaxPages(), 2);
    EXPECT_EQ(Book().CurrentPage(), c.Page);
    EXPECT_EQ(ChosenSlot(true), c.Slot);
    Book().ReturnButton();
    RunFor(0.04);
  }
}

TEST_F(PagesTest, TitlesPageShowsEveryTitleEarnedOrNotWithoutNames) {
  // One earned title on each page, so both pages have an earned picture to compare.
  SetTitles({2, 19}, 0);
  OpenBook(BookTabs::Titles, 0);
  EXPECT_EQ(ShownEntries(true), Range(1, 18));
  const auto& slots = Book().GridObjectsSmall;
  EXPECT_EQ(PictureOf(slots[1]->Icon), "TITLE_2");
  EXPECT_EQ(PictureOf(slots[0]->Icon), "UNKNOWN_TITLE");
  // Names stay hidden in the book even for earned titles; the titles panel is where they are
  // shown.
  for (const TitleScript* entry : slots) EXPECT_FALSE(entry->NamePanel->ActiveSelf());
  Book().GamepadRB();
  EXPECT_EQ(ShownEntries(true), (std::vector<int>{19, 20}));
  EXPECT_EQ(PictureOf(slots[0]->Icon), "TITLE_19");
  // Page two reuses the slots of page one, so the sixteen past title 20 must be switched off or
  // they would still show old titles.
  for (std::size_t i = 2; i < slots.size(); ++i) EXPECT_FALSE(slots[i]->GetNode()->ActiveSelf());
}

TEST_F(PagesTest, EndingsShowReachedOnesByNameAndChooseNothing) {
  SetOpenedFinals({2});
  OpenBook(BookTabs::Endings, 0);
  EXPECT_EQ(Book().TabNameText->Content, "Endings");
  EXPECT_EQ(ShownEntries(), (std::vector<int>{1, 2}));
  // -1 means that no slot is chosen. The other tabs with entries choose one on opening; this one
  // must not.
  EXPECT_EQ(ChosenSlot(), -1);
  EXPECT_FALSE(DetailShown());
  EXPECT_FALSE(ArrowsShown());
  const auto& slots = Book().GridObjects;
  EXPECT_EQ(PictureOf(slots[0]->Icon), "UNKNOWN_TITLE");
  EXPECT_FALSE(slots[0]->NamePanel->ActiveSelf());
  EXPECT_EQ(PictureOf(slots[1]->Icon), "ENDING_2");
  EXPECT_EQ(ShownNames(), std::vector<std::string>{"A Hundred Crowns"});
}

TEST_F(PagesTest, ChangingTabsFromAChosenEntryToTheEndingsReplaysNothing) {
  SetCharacters({1, 2});
  // Both endings are reached, so slot 0, chosen among the characters, lies over an ending that
  // could be replayed. The choice must not carry over.
  SetOpenedFinals({1, 2});
  OpenBook(BookTabs::Heroes, 0);
  ASSERT_EQ(ChosenSlot(), 0);
  // The toggles stand in the order of the tab numbers, so index 4 is Endings and index 0 Heroes.
  game->Book.Tabs[4]->SetIsOn(true);
  EXPECT_EQ(Book().SelectedTab(), BookTabs::Endings);
  EXPECT_FALSE(game->Endings.Final->ActiveSelf());
  EXPECT_EQ(GameManager::GameState, States::Book);
  // And back: the characters' first entry is chosen again.
  game->Book.Tabs[0]->SetIsOn(true);
  EXPECT_EQ(ChosenSlot(), 0);
  EXPECT_EQ(DetailName(), "Wren");
}

TEST_F(PagesTest, TabStepsGoOneTabAlongAndStopAtTheEnds) {
  SetCharacters({1});
  OpenBook(BookTabs::Heroes, 0);
  int clicks = Clicks();
  Book().GamepadLT();
  EXPECT_EQ(Book().SelectedTab(), BookTabs::Heroes);
  EXPECT_EQ(Clicks(), clicks) << "nothing to the left of the first tab";

  const char* names[] = {"Characters", "Items", "Skills", "Titles", "Endings"};
  for (int tab = 1; tab < 5; ++tab) {
    Book().GamepadRT();
    EXPECT_EQ(static_cast<int>(Book().SelectedTab()), tab);
    EXPECT_EQ(Book().TabNameText->Content, names[tab]);
    // Only a rise is asked for, not an exact number, so the count is taken afresh after each step
    // for the next comparison.
    EXPECT_GT(Clicks(), clicks);
    clicks = Clicks();
    // The open tab alone is drawn without its background, and only its toggle is on.
    for (int other = 0; other < 5; ++other) {
      const engine::Toggle* toggle = game->Book.Tabs[static_cast<std::size_t>(other)];
      EXPECT_EQ(toggle->IsOn(), other == tab) << other;
      EXPECT_EQ(toggle->TargetGraphic->GetNode()->ActiveSelf(), other != tab) << other;
    }
  }
  Book().GamepadRT();
  EXPECT_EQ(Book().SelectedTab(), BookTabs::Endings);
  EXPECT_EQ(Clicks(), clicks) << "nothing to the right of the last tab";
  Book().GamepadLT();
  EXPECT_EQ(Book().SelectedTab(), BookTabs::Titles);
}

TEST_F(PagesTest, PageStepsNeedTheArrowThatWayShown) {
  SetItems(Range(101, 113));
  OpenBook(BookTabs::Items, 0);
  int clicks = Clicks();
  Book().GamepadLB();
  EXPECT_EQ(Book().CurrentPage(), 1);
  EXPECT_EQ(Clicks(), clicks);
  Book().GamepadRB();
  EXPECT_EQ(Book().CurrentPage(), 2);
  EXPECT_EQ(Clicks(), clicks + 1);
  EXPECT_EQ(Book().PageNumText->Content, "2/2");
  // Already on the last page with its next arrow hidden: the step must neither turn the page nor
  // click.
  Book().GamepadRB();
  EXPECT_EQ(Book().CurrentPage(), 2);
  EXPECT_EQ(Clicks(), clicks + 1);
  Book().GamepadLB();
  EXPECT_EQ(Book().CurrentPage(), 1);

  // One page: no arrows, no steps.
  SetSkills({31, 32, 33});
  Book().GamepadRT();
  ASSERT_EQ(Book().SelectedTab(), BookTabs::Skills);
  EXPECT_FALSE(ArrowsShown());
  clicks = Clicks();
  Book().GamepadRB();
  EXPECT_EQ(Book().CurrentPage(), 1);
  EXPECT_EQ(Clicks(), clicks);
}

TEST_F(PagesTest, EveryTabIsFilledBeforeItShowsAndAMissingPictureDrawsNothing) {
  SetCharacters({1, 2});
  SetItems({101, 102});
  SetSkills({31});
  SetOpenedFinals({1});
  // Withheld under both the plain and the localized name, so a lookup by either finds nothing.
  pictures->Missing = {"ITEM_102", "ITEM_102_en_US"};
  LogCapture log;
  // Opened on the titles, so the large grid first shows for another tab.
  OpenBook(BookTabs::Titles, 0);
  // Three steps left lead from Titles to Heroes and four right from there to Endings, so all five
  // tabs are filled and shown once the log is checked.
  Book().GamepadLT();
  Book().GamepadLT();
  Book().GamepadLT();
  for (int step = 0; step < 4; ++step) Book().GamepadRT();
  RunFor(0.1);
  // The first error is read only when the check fails, and then the list has one; on an empty list
  // front() would be undefined.
  EXPECT_TRUE(log.Errors().empty()) << log.Errors().front();
  EXPECT_TRUE(log.Warnings().empty());

  // Three steps left of Endings is Items, where the missing picture belongs.
  Book().GamepadLT();
  Book().GamepadLT();
  Book().GamepadLT();
  ASSERT_EQ(Book().SelectedTab(), BookTabs::Items);
  const engine::Image* icon = Book().GridObjects[1]->Icon;
  EXPECT_FALSE(icon->Enabled()) << "no blank tile where the picture would be";
  EXPECT_TRUE(Book().GridObjects[0]->Icon->Enabled());
  Book().GridObjects[1]->GetToggle()->SetIsOn(true);
  EXPECT_EQ(DetailName(), "Item 102");
  EXPECT_FALSE(Book().SelectedObjectDetailIcon->Enabled());
  // The detail has a single icon shared by the entries, so choosing one with a picture must switch
  // it on again after item 102 turned it off.
  Book().GridObjects[0]->GetToggle()->SetIsOn(true);
  EXPECT_TRUE(Book().SelectedObjectDetailIcon->Enabled());
}

}  // namespace
}  // namespace quenwick::testing
