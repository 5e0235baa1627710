// Recorded play of the book through `quenwick shot`: opened from the event
// screen by the keys and by the mouse, its tabs and pages turned, and closed
// back over the same event.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "app/Shot.h"

namespace quenwick::testing {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Plays a recorded script once per test, then checks the state dumps which that script wrote into
// the output folder.
class BookPlaythroughTest : public ::testing::Test {
 protected:
  void SetUp() override {
    out = fs::temp_directory_path() / ("quenwick-book-playthrough-" + std::to_string(::getpid()));
    fs::remove_all(out);
  }
  void TearDown() override { fs::remove_all(out); }

  // Without `content` the options keep their default story folder, as in the keyboard test; the
  // mouse test names a story of its own, so it can count on fixed events, items and titles.
  void Play(const char* script, const char* content = nullptr) {
    ShotOptions options;
    if (content != nullptr) options.ContentFolder = (fs::path(QUENWICK_TEST_DIR) / content).string();
    options.Script = (fs::path(QUENWICK_TEST_DIR) / script).string();
    options.OutFolder = out.string();
    options.Width = 640;
    options.Height = 360;
    std::ostringstream err;
    ASSERT_EQ(RunShot(options, err), 0) << err.str();
  }
  json Dump(const char* name) {
    std::ifstream file(out / name);
    // If the script wrote no such dump, the stream is empty and parse throws, which fails the test
    // at this point.
    return json::parse(file);
  }
  // The texts shown on the book's pages under `part`.
  static std::vector<std::string> Book(const json& dump, const std::string& part) {
    std::vector<std::string> found;
    for (const auto& text : dump["screen"]["texts"]) {
      // Finding the path at position 0 makes this a prefix test. "Detail" therefore takes in both
      // Detail/Name and Detail/Description, "Grid/Entry" gathers the entries of the page, and an
      // empty `part` matches all of the book's texts.
      if (text["path"].get<std::string>().find("Canvas/BookPanel/Book/" + part) == 0) found.push_back(text["text"]);
    }
    return found;
  }
  // Checks that the book lies over the event screen and has not replaced it: both interfaces are
  // listed, in this order, and the event number is still that of the event it was opened from.
  static void ExpectBookOver(const json& dump, int event) {
    EXPECT_EQ(dump["screen"]["state"], "Book");
    EXPECT_EQ(dump["screen"]["interfaces"], json::array({"EventScreen", "BookPanel"}));
    EXPECT_EQ(dump["GameManager"]["CurrentEventNum"], event);
  }
  fs::path out;
};

TEST_F(BookPlaythroughTest, TheKeysOpenTheBookWalkItsTabsAndCloseItOverTheSameEvent) {
  Play("book_keyboard.shot");
  const json event = Dump("event.json");
  ASSERT_EQ(event["screen"]["state"], "Game");
  // Taken from the dump and not written as a number, so the test does not depend on which event
  // this story begins with.
  const int eventNum = event["GameManager"]["CurrentEventNum"];

  // Q opens it on the character the first event told of.
  const json heroes = Dump("book_heroes.json");
  ExpectBookOver(heroes, eventNum);
  EXPECT_EQ(Book(heroes, "TabName"), std::vector<std::string>{"Characters"});
  EXPECT_EQ(Book(heroes, "Grid/Entry"), (std::vector<std::string>{"Wren", "Mother Ash"}));
  // The second entry of the grid is the chosen one, so the book did not simply open on the first.
  EXPECT_EQ(Book(heroes, "Detail/Name"), std::vector<std::string>{"Mother Ash"});

  const json chosen = Dump("book_hero_chosen.json");
  // The choice has moved to the other entry, and the detail side follows it.
  EXPECT_EQ(Book(chosen, "Detail/Name"), std::vector<std::string>{"Wren"});
  EXPECT_EQ(Book(chosen, "Detail/Description"),
            std::vector<std::string>{"A courier of Harrowmere. Nobody watches a courier; that is the point."});

  const json items = Dump("book_items.json");
  ExpectBookOver(items, eventNum);
  EXPECT_EQ(Book(items, "TabName"), std::vector<std::string>{"Items"});
  EXPECT_EQ(Book(items, "Detail/Name"), std::vector<std::string>{"Sealed Letter"});

  // No title earned yet: every one locked, the first chosen with the hints still closed.
  const json titles = Dump("book_titles.json");
  EXPECT_EQ(Book(titles, "TabName"), std::vector<std::string>{"Titles"});
  EXPECT_EQ(Book(titles, "Detail/Name"), std::vector<std::string>{"Locked title"});
  EXPECT_EQ(Book(titles, "Detail/Description"),
            std::vector<std::string>{"Hints open up once you have reached an ending."});

  const json endings = Dump("book_endings.json");
  EXPECT_EQ(Book(endings, "TabName"), std::vector<std::string>{"Endings"});
  EXPECT_TRUE(Book(endings, "Detail").empty()) << "an ending is played, not described";

  const json back = Dump("back_at_event.json");
  EXPECT_EQ(back["screen"]["state"], "Game");
  EXPECT_EQ(back["screen"]["interfaces"], json::array({"EventScreen"}));
  EXPECT_EQ(back["GameManager"]["CurrentEventNum"], eventNum);
  // Nodes is compared as a whole with the dump made before the book was opened.
  EXPECT_EQ(back["Nodes"], event["Nodes"]) << "looking in the book changes nothing of the run";
  // The empty part stands for the whole book, so no text of it may be left on the screen.
  EXPECT_TRUE(Book(back, "").empty());
}

TEST_F(BookPlaythroughTest, TheMouseOpensTheBookTurnsItsTabsAndPagesAndClosesItOverTheSameEvent) {
  Play("book_mouse.shot", "book_story");
  const json event = Dump("event.json");
  ASSERT_EQ(event["screen"]["state"], "Game");
  // The event can be a fixed number here because the story belongs to this test; the checks after
  // it rely on it.
  ASSERT_EQ(event["GameManager"]["CurrentEventNum"], 1);

  // The path's last gain was title 2: the book button opens there.
  const json titles = Dump("book_titles.json");
  ExpectBookOver(titles, 1);
  EXPECT_EQ(Book(titles, "TabName"), std::vector<std::string>{"Titles"});
  EXPECT_EQ(Book(titles, "Detail/Name"), std::vector<std::string>{"Ferryman's Friend"});

  const json items = Dump("book_items.json");
  EXPECT_EQ(Book(items, "TabName"), std::vector<std::string>{"Items"});
  // A full page has 12 entries. The story's 13 items therefore need two pages, and the second
  // holds the Willow Salve alone.
  EXPECT_EQ(Book(items, "Grid/Entry").size(), 12u);
  EXPECT_EQ(Book(items, "Arrows/PageNum"), std::vector<std::string>{"1/2"});
  EXPECT_EQ(Book(items, "Detail/Name"), std::vector<std::string>{"Sealed Letter"});

  const json page2 = Dump("book_items_page_2.json");
  EXPECT_EQ(Book(page2, "Grid/Entry"), std::vector<std::string>{"Willow Salve"});
  EXPECT_EQ(Book(page2, "Arrows/PageNum"), std::vector<std::string>{"2/2"});
  EXPECT_EQ(Book(page2, "Detail/Name"), std::vector<std::string>{"Willow Salve"});

  const json page1 = Dump("book_items_page_1.json");
  // Turning back must restore both the page number and the full first page.
  EXPECT_EQ(Book(page1, "Arrows/PageNum"), std::vector<std::string>{"1/2"});
  EXPECT_EQ(Book(page1, "Grid/Entry").size(), 12u);

  // Back on the titles by their tab: the worn title is not chosen again, the first is.
  const json again = Dump("book_titles_again.json");
  EXPECT_EQ(Book(again, "Detail/Name"), std::vector<std::string>{"Road-Walker"});

  const json back = Dump("back_at_event.json");
  EXPECT_EQ(back["screen"]["state"], "Game");
  EXPECT_EQ(back["screen"]["interfaces"], json::array({"EventScreen"}));
  EXPECT_EQ(back["GameManager"]["CurrentEventNum"], 1);
  // The same check as with the keys: turning tabs and pages by mouse leaves the run's nodes as
  // they were.
  EXPECT_EQ(back["Nodes"], event["Nodes"]);
}

}  // namespace
}  // namespace quenwick::testing
