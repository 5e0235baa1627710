// How the book and the titles panel open and close: the game state they
// keep, the ways in (the book button and its remembered entry, the title
// button, a portrait, the keys and the pad) and the ways out.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BookTest.h"
#include "core/save/SaveLoadScript.h"
#include "core/state/GameManager.h"
#include "engine/anim/Animator.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Toggle.h"
#include "game/event/ScrollHeroPanelScript.h"
#include "game/event/UIScript.h"

namespace quenwick::testing {
namespace {

// Drives the book through the real controls, keys and pad, then reads back the interface stack,
// the game state and the chosen entry. Opening puts the book on top of the event screen and
// remembers the state it replaced; closing restores that state. The event screen may also hold a
// remembered tab and object, which the book button uses once and clears. Short runs between the
// steps let an opening or closing take effect before the next check.
class OpeningTest : public BookTest {};

TEST_F(OpeningTest, TheBookTakesTheGameStateAndGivesItBackOnReturn) {
  SetCharacters({1});
  OpenBook(BookTabs::Heroes, 0);
  EXPECT_TRUE(BookOpen());
  EXPECT_EQ(OpenInterfaces(), (std::vector<std::string>{"EventScreen", "BookPanel"}));
  EXPECT_EQ(GameManager::GameState, States::Book);
  EXPECT_EQ(Book().OldGameState(), States::Game);
  // The stack dims what lies beneath the book.
  EXPECT_TRUE(game->Canvas->UIDarkness->ActiveSelf());
  // The darkness must be the sibling right before the book: any other place would leave a panel
  // between them or dim the book itself.
  EXPECT_EQ(game->Canvas->UIDarkness->SiblingIndex() + 1, BookNode()->SiblingIndex());

  // Cleared first, so that finding it true further down can only be the work of the closing.
  GameManager::MenuClosing = false;
  const int clicks = Clicks();
  game->Book.Close->Press();
  EXPECT_EQ(Clicks(), clicks + 1);
  EXPECT_FALSE(BookOpen());
  EXPECT_EQ(OpenInterfaces(), std::vector<std::string>{"EventScreen"});
  EXPECT_EQ(GameManager::GameState, States::Game);
  EXPECT_TRUE(GameManager::MenuClosing);
  EXPECT_FALSE(game->Canvas->UIDarkness->ActiveSelf());
  // Every tab is let go of, each with its background back.
  for (const engine::Toggle* tab : game->Book.Tabs) {
    EXPECT_FALSE(tab->IsOn());
    EXPECT_TRUE(tab->TargetGraphic->GetNode()->ActiveSelf());
  }
}

TEST_F(OpeningTest, EscapeAndTheMapKeyCloseTheBookAndTheTitleKeyWearsATitle) {
  for (const char* key : {"Escape", "Q"}) {
    SCOPED_TRACE(key);
    OpenBook(BookTabs::Heroes, 0);
    ASSERT_EQ(GameManager::GameState, States::Book);
    Press(key);
    EXPECT_FALSE(BookOpen());
    EXPECT_EQ(GameManager::GameState, States::Game);
    RunFor(0.1);
  }

  // Title 3 is worn and 4 is earned but not worn, so choosing 4 brings up the button that the
  // title key stands for. Slots count from 0 and titles from 1, which puts title 4 in slot 3.
  SetTitles({3, 4}, 3);
  OpenBook(BookTabs::Titles, 0);
  game->Book.BookScreen->GridObjectsSmall[3]->GetToggle()->SetIsOn(true);
  ASSERT_TRUE(SetTitleShown());
  Press("E");
  EXPECT_EQ(SaveLoadScript::NodesData->LastTitle, 4);
  // Here the title key leaves the book open, while in the titles panel the same key closes it.
  EXPECT_TRUE(BookOpen());
}

TEST_F(OpeningTest, ThePadsShouldersTurnPagesItsTriggersTabsAndItsButtonsClose) {
  // Thirteen items give the shoulders a second page to turn to; with twelve or fewer they would
  // have nowhere to go.
  SetItems(Range(101, 113));
  OpenBook(BookTabs::Items, 0);
  PressPad("rightshoulder");
  EXPECT_EQ(Book().CurrentPage(), 2);
  PressPad("leftshoulder");
  EXPECT_EQ(Book().CurrentPage(), 1);
  PressPad("righttrigger");
  EXPECT_EQ(Book().SelectedTab(), BookTabs::Skills);
  PressPad("lefttrigger");
  EXPECT_EQ(Book().SelectedTab(), BookTabs::Items);
  PressPad("x");
  EXPECT_FALSE(BookOpen()) << "the map button closes the book";
  RunFor(0.1);
  OpenBook(BookTabs::Items, 0);
  PressPad("b");
  EXPECT_FALSE(BookOpen()) << "cancel closes the book";
}

TEST_F(OpeningTest, AGainPulsesTheBookButtonAndTheBookOpensOnItOnce) {
  // Twelve items fill page one exactly, so the one gained below has to land alone on page two.
  SetItems(Range(101, 112));
  engine::Animator* pulse = game->Event.UI->BookBtn->GetNode()->GetBehaviour<engine::Animator>();
  ASSERT_NE(pulse, nullptr);
  EXPECT_EQ(pulse->CurrentState(), "Idle");
  // The one answer gives item 113.
  Press("Return");
  RunFor(0.5);
  ASSERT_EQ(SaveLoadScript::Nodes->Items->back(), 113);
  EXPECT_EQ(game->Event.UI->BookTab(), static_cast<int>(BookTabs::Items));
  EXPECT_EQ(game->Event.UI->BookObject(), 113);
  EXPECT_EQ(pulse->CurrentState(), "Pulse");
  RunFor(1.6);
  EXPECT_EQ(pulse->CurrentState(), "Idle");

  // The button opens the book on the new item, whatever tab it names.
  game->Event.UI->BookButton(0);
  RunFor(0.04);
  // The button was given 0, the Heroes tab, but the remembered tab wins. Item 113 is at position
  // 13, and after twelve on page one that is page 2, slot 0.
  EXPECT_EQ(Book().SelectedTab(), BookTabs::Items);
  EXPECT_EQ(Book().CurrentPage(), 2);
  EXPECT_EQ(ChosenSlot(), 0);
  EXPECT_EQ(DetailName(), "Item 113");
  // Looked at: the book button forgets it.
  EXPECT_EQ(game->Event.UI->BookTab(), 0);
  EXPECT_EQ(game->Event.UI->BookObject(), 0);
  Book().ReturnButton();
  RunFor(0.1);
  // With nothing remembered any more, the button's own argument decides, and 0 is Heroes.
  game->Event.UI->BookButton(0);
  RunFor(0.04);
  EXPECT_EQ(Book().SelectedTab(), BookTabs::Heroes);
}

TEST_F(OpeningTest, ATabNumberOutsideTheFiveOpensTheFirst) {
  SetCharacters({2});
  // Tabs run from 0 to 4, so 7 falls back to tab 0. Character 2 is the only one met, which makes
  // it both the object asked for and the first entry.
  game->Event.UI->SetBookTabAndObjectNum(7, 2);
  game->Event.UI->BookButton(0);
  RunFor(0.04);
  ASSERT_TRUE(BookOpen());
  EXPECT_EQ(Book().SelectedTab(), BookTabs::Heroes);
  EXPECT_EQ(DetailName(), "Hesk");
  EXPECT_TRUE(game->Book.Tabs[0]->IsOn());
}

TEST_F(OpeningTest, TheMapKeyOpensTheBookOnItsFirstTabWhenTheEventHasNoMapButton) {
  SetCharacters({1});
  // The map key reaches the book only by way of this condition, so the test stops here if the
  // event does offer a map button.
  ASSERT_FALSE(game->Event.UI->MapButtonUsable());
  Press("Q");
  EXPECT_TRUE(BookOpen());
  EXPECT_EQ(Book().SelectedTab(), BookTabs::Heroes);
  EXPECT_EQ(DetailName(), "Wren");
}

TEST_F(OpeningTest, TheTitleButtonOpensTheTitlesTabOrWithoutABookTheTitlesPanel) {
  SetTitles({6}, 6);
  game->Event.UI->TitleButton();
  RunFor(0.04);
  EXPECT_TRUE(BookOpen());
  EXPECT_EQ(Book().SelectedTab(), BookTabs::Titles);
  // Worn title 6 sits in slot 5 of the small grid, which the true argument selects.
  EXPECT_EQ(ChosenSlot(true), 5);
  Book().ReturnButton();
  RunFor(0.1);

  game->Event.UI->BookBtn->GetNode()->SetActive(false);
  game->Event.UI->TitleButton();
  RunFor(0.04);
  EXPECT_FALSE(BookOpen());
  EXPECT_TRUE(game->Book.Titles->ActiveSelf());
  // The panel has a state of its own, apart from the book's, so code that asks for the book's
  // state does not cover it.
  EXPECT_EQ(GameManager::GameState, States::Titles);
  EXPECT_EQ(OpenInterfaces(), (std::vector<std::string>{"EventScreen", "TitlePanel"}));
}

TEST_F(OpeningTest, APortraitOpensTheBookOnItsCharacterOnceMet) {
  auto* portrait = game->Event.UI->ScrollHeroPanel->GetNode()->GetBehaviour<ScrollHeroPanelScript>();
  ASSERT_NE(portrait, nullptr);
  portrait->SetHero(2);
  SetCharacters({1});
  ClickOn(*portrait->GetNode());
  RunFor(0.04);
  EXPECT_FALSE(BookOpen()) << "character 2 has not been met";

  // The same portrait and the same click; only the list of characters met has changed. Character 2
  // is second in it, hence slot 1.
  SetCharacters({1, 2});
  ClickOn(*portrait->GetNode());
  RunFor(0.04);
  ASSERT_TRUE(BookOpen());
  EXPECT_EQ(Book().SelectedTab(), BookTabs::Heroes);
  EXPECT_EQ(ChosenSlot(), 1);
  EXPECT_EQ(DetailName(), "Hesk");
}

}  // namespace
}  // namespace quenwick::testing
