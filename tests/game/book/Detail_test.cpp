// The book's detail page: what each kind of entry shows, the hints of locked
// titles, wearing a title, and replaying a reached ending.
#include <gtest/gtest.h>

#include <string>

#include "BookTest.h"
#include "core/save/SaveLoadScript.h"
#include "core/state/GameManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/endings/FinalPanel.h"
#include "game/event/UIScript.h"

namespace quenwick::testing {
namespace {

class DetailTest : public BookTest {
 protected:
  // Chooses the entry in slot `slot` of the open grid, as a click would.
  void Choose(int slot, bool small = false) {
    // Slots count from 0, so on the titles' small grid slot 4 is title 5.
    const auto& slots = small ? Book().GridObjectsSmall : Book().GridObjects;
    slots[static_cast<std::size_t>(slot)]->GetToggle()->SetIsOn(true);
  }
};

TEST_F(DetailTest, ACharacterShowsTheDescriptionsLearntInTheOrderTheyCame) {
  SetCharacters({1, 3});
  // Text 2 was learnt before text 1, and the detail must keep that order, one text to a line.
  // Character 1 gets no entry in the map, which gives the empty description further down.
  SaveLoadScript::Nodes->HeroNewDescription = NewIntListMap();
  (*SaveLoadScript::Nodes->HeroNewDescription)[3] = {2, 1};
  OpenBook(BookTabs::Heroes, 3);
  // The book opens on character 3, second in the list {1, 3}, so slot 1 is on.
  EXPECT_EQ(ChosenSlot(), 1);
  EXPECT_EQ(PictureOf(Book().SelectedObjectDetailIcon), "HERO_3");
  EXPECT_EQ(DetailName(), "Ysolde");
  EXPECT_EQ(DetailText(), "She owes you a favour.\r\nShe draws maps.");
  EXPECT_FALSE(SetTitleShown());
  EXPECT_EQ(ShownNames(), (std::vector<std::string>{"Wren", "Ysolde"}));

  // A character with nothing learnt about them yet.
  Choose(0);
  EXPECT_EQ(DetailName(), "Wren");
  EXPECT_EQ(DetailText(), "");
  EXPECT_EQ(ChosenSlot(), 0);
}

TEST_F(DetailTest, ItemsAndSkillsShowTheirNameAndDescription) {
  SetItems({104, 102});
  SetSkills({33});
  OpenBook(BookTabs::Items, 102);
  EXPECT_EQ(PictureOf(Book().SelectedObjectDetailIcon), "ITEM_102");
  EXPECT_EQ(DetailName(), "Item 102");
  EXPECT_EQ(DetailText(), "What item 102 is.");
  // One step right goes from the items to the skills, whose only entry is chosen without a click.
  Book().GamepadRT();
  EXPECT_EQ(PictureOf(Book().SelectedObjectDetailIcon), "SKILL_33");
  EXPECT_EQ(DetailName(), "Skill 33");
  EXPECT_EQ(DetailText(), "What skill 33 does.");
  EXPECT_FALSE(SetTitleShown());
}

TEST_F(DetailTest, LockedTitlesGiveHintsOnlyOnceAFinalHasBeenReached) {
  SetTitles({1}, 1);
  SetOpenedFinals({});
  // A hint needs both this flag and a reached final. The flag without a final gives the line on
  // how hints open up, both together give the hint, and with the flag off the text is empty even
  // though a final has been reached.
  GameManager::HasTitleHint = true;
  OpenBook(BookTabs::Titles, 0);
  Choose(3, true);
  EXPECT_EQ(PictureOf(Book().SelectedObjectDetailIcon), "UNKNOWN_TITLE");
  EXPECT_EQ(DetailName(), "Locked title");
  EXPECT_EQ(DetailText(), "Hints open up once you have reached an ending.");
  EXPECT_FALSE(SetTitleShown());

  // The list changes while the book is open, so the next choice has to read the profile afresh.
  SetOpenedFinals({2});
  Choose(4, true);
  EXPECT_EQ(DetailText(), "<size=50>Hint</size>\r\nWhere title 5 is found.");

  GameManager::HasTitleHint = false;
  Choose(3, true);
  EXPECT_EQ(DetailName(), "Locked title");
  EXPECT_EQ(DetailText(), "");
}

TEST_F(DetailTest, WearingAnotherEarnedTitleChangesTheHeroTitleAndIsStoredWhenTheBookCloses) {
  SetTitles({2, 5}, 2);
  OpenBook(BookTabs::Titles, 0);
  // With no entry asked for, the tab starts on the worn title: title 2 is slot 1.
  ASSERT_EQ(ChosenSlot(true), 1);
  EXPECT_EQ(PictureOf(Book().SelectedObjectDetailIcon), "TITLE_2");
  EXPECT_EQ(DetailName(), "Title 2");
  EXPECT_EQ(DetailText(), "How title 2 was earned.");
  EXPECT_FALSE(SetTitleShown()) << "title 2 is the one worn";
  // Nothing to wear: the title action does nothing.
  Book().SetTitle();
  EXPECT_EQ(SaveLoadScript::NodesData->LastTitle, 2);

  Choose(4, true);
  EXPECT_EQ(ChosenSlot(true), 4) << "one title chosen at a time";
  EXPECT_EQ(DetailName(), "Title 5");
  EXPECT_TRUE(SetTitleShown());
  // Counted after the choice and before the press, so the checks below see just what wearing the
  // title does.
  const int saves = counting->WritesOf("Data");
  const int clicks = Clicks();
  // Pressing the button, rather than calling SetTitle as above, brings the click sound into the
  // test.
  game->Book.SetTitle->Press();
  EXPECT_EQ(Clicks(), clicks + 1);
  EXPECT_EQ(SaveLoadScript::NodesData->LastTitle, 5);
  EXPECT_FALSE(SetTitleShown());
  EXPECT_EQ(counting->WritesOf("Data"), saves) << "stored when the book closes, not before";
  // The event screen's badge fades over to the new title beneath the book.
  RunFor(0.3);
  EXPECT_EQ(PictureOf(game->Event.UI->TitleIcon), "TITLE_5");

  Book().ReturnButton();
  EXPECT_EQ(counting->WritesOf("Data"), saves + 1);
  EXPECT_NE(counting->Strings.at("Data").find("5"), std::string::npos);
}

TEST_F(DetailTest, ClosingWithoutANewTitleStoresNothing) {
  SetTitles({2, 5}, 2);
  OpenBook(BookTabs::Titles, 0);
  // Title 5 is only looked at, not worn, so LastTitle stays 2 and closing has nothing to store.
  Choose(4, true);
  const int saves = counting->WritesOf("Data");
  Book().ReturnButton();
  EXPECT_EQ(counting->WritesOf("Data"), saves);
}

TEST_F(DetailTest, AReachedEndingReplaysAndTheBookIsBackAfterIt) {
  SetOpenedFinals({1});
  OpenBook(BookTabs::Endings, 0);
  const int saves = counting->WritesOf("Data");
  // On this tab the choice itself starts the replay; no button is needed.
  Choose(0);
  FinalPanel& ending = *game->Endings.FinalScreen;
  EXPECT_TRUE(game->Endings.Final->ActiveSelf());
  EXPECT_TRUE(ending.IsReplay());
  EXPECT_EQ(GameManager::GameState, States::Final);
  EXPECT_EQ(ChosenSlot(), -1) << "the ending lets go of its entry";
  EXPECT_FALSE(DetailShown());
  EXPECT_EQ(ending.FinalText->Content, "Final one, page one.");
  // The replay draws over the book, which waits beneath it.
  EXPECT_GT(game->Endings.Final->SiblingIndex(), BookNode()->SiblingIndex());
  EXPECT_TRUE(BookOpen());

  RunFor(1.0);
  // Final 1 has two pages: the first NextButton turns to page two, the second ends the replay. The
  // waits let each change play out before the next step.
  ending.NextButton();
  RunFor(2.0);
  EXPECT_EQ(ending.FinalText->Content, "Final one, page two.");
  ending.NextButton();
  RunFor(3.1);
  EXPECT_FALSE(game->Endings.Final->ActiveSelf());
  // The replay hands the state back to Book, not Game, and has written nothing to the profile.
  EXPECT_EQ(GameManager::GameState, States::Book);
  EXPECT_TRUE(BookOpen());
  EXPECT_EQ(counting->WritesOf("Data"), saves);
}

TEST_F(DetailTest, AnEndingNotReachedOnlyLetsGoOfItsEntry) {
  SetOpenedFinals({1});
  OpenBook(BookTabs::Endings, 0);
  // Slot 1 is final 2, which is not in the reached list, so the choice is undone and no replay
  // starts.
  Choose(1);
  EXPECT_FALSE(game->Endings.Final->ActiveSelf());
  EXPECT_EQ(ChosenSlot(), -1);
  EXPECT_FALSE(DetailShown());
  EXPECT_EQ(GameManager::GameState, States::Book);
}

TEST_F(DetailTest, TheDescriptionTakesTheRichFontOfTheProfilesChoice) {
  SetItems({101});
  SaveLoadScript::NodesData->FontNum = 2;
  OpenBook(BookTabs::Items, 0);
  // Guards the index below: FontNum counts from 0, so 2 is the third font and the list needs at
  // least three.
  ASSERT_GT(game->Canvas->RichTextFonts.size(), 2u);
  EXPECT_EQ(Book().SelectedObjectDescriptionText->Font, game->Canvas->RichTextFonts[2]);
  // A number past the list (an edited profile) leaves the font as it was.
  SaveLoadScript::NodesData->FontNum = 9;
  // Going to the next tab and back fills the detail again, this time with the new font number in
  // the profile.
  Book().GamepadRT();
  Book().GamepadLT();
  EXPECT_EQ(Book().SelectedObjectDescriptionText->Font, game->Canvas->RichTextFonts[2]);
}

}  // namespace
}  // namespace quenwick::testing
