// Recorded play of the shipped story through `quenwick shot`: the real scene,
// window, renderer and input path, checked on what the state dumps show.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string_view>

#include "app/Shot.h"

namespace quenwick::testing {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Plays recorded scripts through RunShot and checks the JSON state dumps, and in some tests the
// pictures, that a run leaves behind. Play runs one script to its end and fills the out folder;
// Dump and TextsUnder only read from what is there, so a test calls Play first. Tests that need
// another starting point build a changed copy of the story inside out and hand it to Play as the
// content folder. SetUp and TearDown both delete out, so one test's files never reach the next.
// The parameterised suites hold several input devices or screen shapes to the same checks.
class PlaythroughTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test processes running side by side in separate folders. An id can come
    // round again, so whatever an earlier process left under this name is deleted before the run.
    out = fs::temp_directory_path() / ("quenwick-playthrough-" + std::to_string(::getpid()));
    fs::remove_all(out);
  }
  void TearDown() override { fs::remove_all(out); }

  // Small pictures keep a run quick, and the layout is the same at any size
  // of one shape; the full size is what the software renderer must survive at
  // every frame, so one play of each shape runs at it (the keyboard's chapter
  // at 16:9, the saves at 4:3 and 21:9).
  void Play(const char* script, int width = 640, int height = 360, const fs::path& content = {}) {
    ShotOptions options;
    // An empty path leaves ContentFolder at its default instead of setting it to an empty string.
    if (!content.empty()) options.ContentFolder = content.string();
    options.Script = (fs::path(QUENWICK_TEST_DIR) / script).string();
    options.OutFolder = out.string();
    options.Width = width;
    options.Height = height;
    std::ostringstream err;
    ASSERT_EQ(RunShot(options, err), 0) << err.str();
  }
  // A dump that was never written reads as empty input, on which json::parse throws, so a wrong
  // name fails the test instead of giving an empty result to check.
  json Dump(const char* name) {
    std::ifstream file(out / name);
    return json::parse(file);
  }
  // Matches part anywhere in a text's path, not just at its start, and keeps the order of the
  // dump. "AnswerText" therefore gathers the texts of several answers at once, and the size of the
  // result counts them. The dump is const, so a lookup can't add a missing key: "screen" and
  // "texts" must be there.
  static std::vector<std::string> TextsUnder(const json& dump, const std::string& part) {
    std::vector<std::string> found;
    for (const auto& text : dump["screen"]["texts"]) {
      if (text["path"].get<std::string>().find(part) != std::string::npos) found.push_back(text["text"]);
    }
    return found;
  }

  // Holds the dumps and pictures of the run as well as the changed stories some tests build, so
  // removing this one folder cleans up after a whole test.
  fs::path out;
};

// The keyboard and a pad play the same path.
class ChapterPlaythroughTest : public PlaythroughTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(ChapterPlaythroughTest, PlaysTheStoryThroughItsFirstChapterEnd) {
  // The size hangs on the script's name: one that starts with "keyboard" plays at 1920x1080,
  // another at 640x360. Renaming the keyboard script would quietly drop the full-size play of this
  // chapter.
  if (std::string_view(GetParam()).starts_with("keyboard")) {
    Play(GetParam(), 1920, 1080);
  } else {
    Play(GetParam());
  }
  for (const char* picture : {"dealt_event.png", "result_face.png", "big_card.png", "chapter_end.png",
                              "chapter_end_page_2.png", "next_chapter.png"}) {
    // file_size throws when the picture is missing, so this line catches both a picture that was
    // not written and an empty one. What the picture shows is not compared.
    EXPECT_GT(fs::file_size(out / picture), 0u) << picture;
  }
  const json first = Dump("first_event.json");
  EXPECT_EQ(first["screen"]["state"], "Game");
  EXPECT_EQ(first["GameManager"]["CurrentEventNum"], 1);
  // The count is exact: a third answer, or one still on screen from another event, would fail
  // here.
  EXPECT_EQ(TextsUnder(first, "AnswerText").size(), 2u);
  EXPECT_EQ(TextsUnder(first, "Scroll/Text").size(), 1u);

  const json result = Dump("result_face.json");
  EXPECT_EQ(TextsUnder(result, "Card1/Result/ResultText").size(), 1u);

  const json big = Dump("big_card.json");
  EXPECT_TRUE(big["GameManager"]["AnswerBigCard"].get<bool>());

  // The ending lies over the whole screen, the event screen closed beneath it.
  const json end = Dump("chapter_end.json");
  EXPECT_EQ(end["GameManager"]["ChapterEndNum"], 1);
  EXPECT_FALSE(end["GameManager"]["IsDeath"].get<bool>());
  EXPECT_EQ(end["screen"]["state"], "Final");
  // The list has to be present and empty. A missing key would not pass, since a JSON null does not
  // equal an empty array.
  EXPECT_EQ(end["screen"]["interfaces"], json::array());
  // Comparing whole vectors also checks the number of texts: exactly one page may show. The \r\n
  // belongs to the text and must come through unchanged.
  EXPECT_EQ(
      TextsUnder(end, "FinalPanel/Page/FinalText"),
      std::vector<std::string>{"Chapter One: The Sealed Letter.\r\nThe marsh is behind you, and the wardens' tower "
                               "sleeps."});
  EXPECT_EQ(end["screen"]["buttons"], json::array({"Canvas/FinalPanel/NextButton"}));
  // Built but faded out until a final needs them.
  EXPECT_TRUE(TextsUnder(end, "FinalPanel/Credits").empty());

  const json second = Dump("chapter_end_page_2.json");
  // The second page sits under the same path as the first, so this one-element result also shows
  // that the first page's text has gone.
  EXPECT_EQ(TextsUnder(second, "FinalPanel/Page/FinalText"),
            std::vector<std::string>{"Somewhere ahead, three riders in the Baron's colours are asking about a letter "
                                     "with green wax."});

  // The chapter's next path starts on the event screen, from a save made on the way.
  const json next = Dump("next_chapter.json");
  EXPECT_EQ(next["screen"]["state"], "Game");
  EXPECT_EQ(next["screen"]["interfaces"], json::array({"EventScreen"}));
  // ChapterEndNum was 1 in the dump of the ending and has to be back at 0 once play goes on.
  EXPECT_EQ(next["GameManager"]["ChapterEndNum"], 0);
  EXPECT_EQ(next["GameManager"]["CurrentEventNum"], 21);
  EXPECT_EQ(next["Nodes"]["LastPath"], 2);
  EXPECT_EQ(next["Nodes"]["NewMapPath"], 0);
  // The checkpoint has to name the same path as the live Nodes above, so the save already belongs
  // to path 2 and not to the path that ended.
  EXPECT_EQ(next["MapCheckpointNodes"]["LastPath"], 2);
  EXPECT_TRUE(TextsUnder(next, "FinalPanel").empty());
  EXPECT_EQ(TextsUnder(next, "AnswerText").size(), 2u);
}

// Each script becomes a test of its own with its own run: the keyboard's at 1920x1080, the pad's
// at 640x360.
INSTANTIATE_TEST_SUITE_P(KeyboardAndPad, ChapterPlaythroughTest,
                         ::testing::Values("keyboard_to_chapter_end.shot", "pad_to_chapter_end.shot"));

// The road from event 21 to the map, played from the start of a run: the
// shipped story with its first path beginning there, Harrowmere open.
fs::path StoryStartingOnTheRoad(const fs::path& folder) {
  // Works on a copy, so the shipped tables stay untouched. The callers pass a folder inside out,
  // which TearDown removes together with the rest.
  fs::create_directories(folder);
  // The loop does not go into subfolders and copy_file takes plain files, so the content folder
  // has to stay flat for this to work.
  for (const auto& table : fs::directory_iterator(fs::path(QUENWICK_SOURCE_DIR) / "assets" / "content")) {
    fs::copy_file(table.path(), folder / table.path().filename(), fs::copy_options::overwrite_existing);
  }
  std::ifstream in(folder / "paths.txt", std::ios::binary);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  in.close();
  const std::string first = "1\t1\t\t";
  // Searching backwards from position 0 can match only at the very start, which makes this a
  // prefix test. It is an EXPECT because the ASSERT macros can't be used in a function that
  // returns a value.
  EXPECT_EQ(text.rfind(first, 0), 0u) << "the first path's row has changed";
  // The row keeps its number 1 and its empty third column. The second column goes from 1 to 21,
  // and "12;1$" is put in front of whatever the fourth column holds.
  text.replace(0, first.size(), "1\t21\t\t12;1$");
  // The unnamed stream closes at the end of this statement, so the table is completely written
  // before the caller plays it.
  std::ofstream(folder / "paths.txt", std::ios::binary) << text;
  return folder;
}

// The mouse, the keys and a pad walk the hero from Harrowmere to the Drowned
// Inn and start its path.
class MapPlaythroughTest : public PlaythroughTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(MapPlaythroughTest, WalksFromHarrowmereToTheDrownedInnAndStartsItsPath) {
  Play(GetParam(), 640, 360, StoryStartingOnTheRoad(out / "story"));
  // The roads opened on the way are news when the map opens, told once.
  const json news = Dump("news.json");
  EXPECT_EQ(news["screen"]["state"], "OpenedPaths");
  // The comparison covers order as well as content: the map's panel comes first, the news panel
  // after it.
  EXPECT_EQ(news["screen"]["interfaces"], json::array({"MapMovingPointsPanel", "OpenedPathsPanel"}));
  const std::vector<std::string> told = TextsUnder(news, "OpenedPathsPanel");
  // The panel may hold further texts, so the two expected ones are looked up instead of comparing
  // the whole list.
  EXPECT_NE(std::find(told.begin(), told.end(), "New roads"), told.end());
  EXPECT_NE(std::find(told.begin(), told.end(), "The Drowned Inn"), told.end());
  // The list is already empty while the panel still shows the news, so opening the map again has
  // nothing left to tell.
  EXPECT_EQ(news["GameManager"]["OpenedPaths"], json::array());

  const json opened = Dump("map_opened.json");
  EXPECT_EQ(opened["screen"]["state"], "Map");
  EXPECT_EQ(opened["screen"]["interfaces"], json::array({"MapMovingPointsPanel"}));
  // The hero still stands on path 1, Harrowmere; LastPath turns to 3 in the dump taken on arrival
  // at the inn.
  EXPECT_EQ(opened["Nodes"]["LastPath"], 1);
  EXPECT_EQ(TextsUnder(opened, "CurrentPointPanel/Name"), std::vector<std::string>{"Harrowmere"});

  const json pointed = Dump("pointed.json");
  EXPECT_EQ(TextsUnder(pointed, "PointNamePanel/Name"), std::vector<std::string>{"The Drowned Inn"});
  EXPECT_EQ(TextsUnder(pointed, "SelectedPointPanel/Go/Label"), std::vector<std::string>{"Go there"});
  // Pointing at another place swaps the panels: the current point's panel is gone while the
  // pointed one shows. On arrival the check is the other way round.
  EXPECT_TRUE(TextsUnder(pointed, "CurrentPointPanel").empty());

  const json arrived = Dump("arrived.json");
  EXPECT_EQ(arrived["Nodes"]["LastPath"], 3);
  EXPECT_EQ(TextsUnder(arrived, "CurrentPointPanel/Name"), std::vector<std::string>{"The Drowned Inn"});
  EXPECT_TRUE(TextsUnder(arrived, "PointNamePanel").empty());

  // Saved at the inn, then the inn's path begins on the event screen.
  const json started = Dump("path_started.json");
  EXPECT_EQ(started["screen"]["state"], "Game");
  EXPECT_EQ(started["screen"]["interfaces"], json::array({"EventScreen"}));
  EXPECT_EQ(started["MapCheckpointNodes"]["LastPath"], 3);
  // Event 22 is where the inn's path begins. The chapter map test ends on the same event and path,
  // so both kinds of map must lead to the same place.
  EXPECT_EQ(started["GameManager"]["CurrentEventNum"], 22);
  EXPECT_FALSE(TextsUnder(started, "AnswerText").empty());
}

// The same road on the same story set to play with the chapter map.
TEST_F(PlaythroughTest, TheChapterMapOffersTheOpenRoadsAndStartsTheOneChosen) {
  const fs::path story = StoryStartingOnTheRoad(out / "story");
  std::ifstream shipped(fs::path(QUENWICK_SOURCE_DIR) / "assets" / "game.json");
  std::string settings((std::istreambuf_iterator<char>(shipped)), std::istreambuf_iterator<char>());
  const std::string moving = "\"MapType\": \"MovingPointsMap\"";
  // Must stop the test when the setting is not found: replace throws if it is given npos as its
  // position. The match is on exact text, so a change of spacing in game.json also ends here.
  ASSERT_NE(settings.find(moving), std::string::npos);
  settings.replace(settings.find(moving), moving.size(), "\"MapType\": \"ChapterMap\"");
  // The changed settings lie beside the story's tables in the content folder, so the shipped
  // game.json keeps its own map type.
  std::ofstream(story / "game.json") << settings;
  Play("chapter_map.shot", 640, 360, story);

  const json opened = Dump("chapters_opened.json");
  EXPECT_EQ(opened["screen"]["state"], "Map");
  EXPECT_EQ(opened["screen"]["interfaces"], json::array({"MapChaptersPanel"}));
  // The part ends in "Path_" without a number, so it gathers the labels of the map's paths
  // whatever their numbers, open or not.
  const std::vector<std::string> names = TextsUnder(opened, "MapChaptersPanel/Map/Path_");
  EXPECT_NE(std::find(names.begin(), names.end(), "Harrowmere"), names.end());
  EXPECT_NE(std::find(names.begin(), names.end(), "The Drowned Inn"), names.end());
  EXPECT_NE(std::find(names.begin(), names.end(), "Not yet open"), names.end());
  // Sent by the story: there is no event to go back to.
  EXPECT_TRUE(TextsUnder(opened, "MapChaptersPanel/Map/Return").empty());
  EXPECT_EQ(TextsUnder(opened, "MapChaptersPanel/Map/Apply"), std::vector<std::string>{"Set out"});

  const json started = Dump("path_started.json");
  EXPECT_EQ(started["screen"]["state"], "Game");
  EXPECT_EQ(started["screen"]["interfaces"], json::array({"EventScreen"}));
  // The path chosen on the chapter map becomes LastPath directly; this test has no arrival to
  // check in between.
  EXPECT_EQ(started["Nodes"]["LastPath"], 3);
  EXPECT_EQ(started["GameManager"]["CurrentEventNum"], 22);
  EXPECT_FALSE(TextsUnder(started, "AnswerText").empty());
}

INSTANTIATE_TEST_SUITE_P(MouseKeysAndPad, MapPlaythroughTest,
                         ::testing::Values("map_mouse.shot", "map_keyboard.shot", "map_pad.shot"));

// The mouse and a finger on a touch screen play the same path.
class DeathPlaythroughTest : public PlaythroughTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(DeathPlaythroughTest, WalksIntoTheMudDiesAndStartsAgain) {
  Play(GetParam());
  EXPECT_EQ(Dump("reeds.json")["GameManager"]["CurrentEventNum"], 6);

  const json death = Dump("death_panel.json");
  EXPECT_TRUE(death["GameManager"]["IsDeath"].get<bool>());
  // The first parameter stands at 0 when IsDeath is set. After the restart it has to be above 0
  // again, whatever value the story starts it with.
  EXPECT_EQ(death["GameManager"]["Parameters"][0], 0);
  EXPECT_EQ(TextsUnder(death, "DeathPanel/Box/Title"), std::vector<std::string>{"You have died"});
  // Only the presence of one text is checked, so the wording of the death can change without
  // breaking the test.
  EXPECT_EQ(TextsUnder(death, "DeathPanel/Box/Text").size(), 1u);

  const json again = Dump("restarted.json");
  EXPECT_FALSE(again["GameManager"]["IsDeath"].get<bool>());
  EXPECT_EQ(again["GameManager"]["CurrentEventNum"], 1);
  EXPECT_GT(again["GameManager"]["Parameters"][0].get<int>(), 0);
  EXPECT_TRUE(TextsUnder(again, "DeathPanel").empty());
  EXPECT_EQ(TextsUnder(again, "AnswerText").size(), 2u);
}

INSTANTIATE_TEST_SUITE_P(MouseAndTouch, DeathPlaythroughTest,
                         ::testing::Values("mouse_to_death.shot", "touch_to_death.shot"));

// The game as a player starts it: the main menu, into the first event, the
// pause menu and back, with the keys and with the mouse.
class MenuPlaythroughTest : public PlaythroughTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(MenuPlaythroughTest, StartsAtTheMainMenuPlaysAndLeavesThroughThePauseMenu) {
  Play(GetParam());
  for (const char* picture : {"menu.png", "first_event.png", "picked.png", "pause.png", "back_at_menu.png"}) {
    EXPECT_GT(fs::file_size(out / picture), 0u) << picture;
  }
  const json menu = Dump("menu.json");
  EXPECT_EQ(menu["screen"]["state"], "MainMenu");
  EXPECT_EQ(menu["screen"]["interfaces"], json::array({"MainMenu"}));
  EXPECT_EQ(menu["screen"]["music"]["track"], 0);
  EXPECT_EQ(TextsUnder(menu, "MainMenu/GameName"), std::vector<std::string>{"Quenwick"});
  EXPECT_EQ(TextsUnder(menu, "MainMenu/Buttons/Play/Label"), std::vector<std::string>{"New game"});
  EXPECT_TRUE(TextsUnder(menu, "MainMenu/Buttons/Continue").empty()) << "nothing is saved yet";
  EXPECT_TRUE(TextsUnder(menu, "EventScreen").empty());

  const json first = Dump("first_event.json");
  EXPECT_EQ(first["screen"]["state"], "Game");
  EXPECT_EQ(first["screen"]["interfaces"], json::array({"EventScreen"}));
  EXPECT_EQ(first["GameManager"]["CurrentEventNum"], 1);
  EXPECT_EQ(TextsUnder(first, "AnswerText").size(), 2u);
  EXPECT_TRUE(TextsUnder(first, "MainMenu").empty());

  const json pause = Dump("pause.json");
  EXPECT_EQ(pause["screen"]["state"], "Menu");
  // The event screen stays open beneath the pause menu, and the order of the list shows which was
  // opened over which.
  EXPECT_EQ(pause["screen"]["interfaces"], json::array({"EventScreen", "PauseMenu"}));
  EXPECT_EQ(TextsUnder(pause, "PauseMenu/Box/MainMenu/Label"), std::vector<std::string>{"Main menu"});

  const json back = Dump("back_at_menu.json");
  EXPECT_EQ(back["screen"]["state"], "MainMenu");
  EXPECT_EQ(back["screen"]["interfaces"], json::array({"MainMenu"}));
  // Track 0 plays as it did at the first menu, and the empty MusicTracks below shows that nothing
  // of the run's music is left over.
  EXPECT_EQ(back["screen"]["music"]["track"], 0);
  EXPECT_TRUE(back["GameManager"]["MusicTracks"].empty());
  EXPECT_TRUE(TextsUnder(back, "EventScreen").empty());
  EXPECT_TRUE(TextsUnder(back, "PauseMenu").empty());
}

INSTANTIATE_TEST_SUITE_P(KeyboardAndMouse, MenuPlaythroughTest,
                         ::testing::Values("menu_keyboard.shot", "menu_mouse.shot"));

// A run saved by hand in a slot from the pause menu, left for the main menu
// and continued from that slot, at the three screen shapes.
class SavePlaythroughTest : public PlaythroughTest, public ::testing::WithParamInterface<std::pair<int, int>> {};

TEST_P(SavePlaythroughTest, SavesInASlotAndContinuesOnTheSameEvent) {
  const auto [width, height] = GetParam();
  Play("save_and_continue.shot", width, height);
  for (const char* picture : {"second_event.png", "save_list.png", "menu_with_continue.png", "load_list.png",
                              "load_question.png", "continued.png"}) {
    EXPECT_GT(fs::file_size(out / picture), 0u) << picture;
  }
  const json before = Dump("second_event.json");
  // The number is taken from the dump and compared again after loading, so the test does not
  // depend on which event the script reaches.
  const int event = before["GameManager"]["CurrentEventNum"];
  EXPECT_GT(event, 1) << "the run has moved on from where a new one starts";

  const json list = Dump("save_list.json");
  EXPECT_EQ(list["screen"]["interfaces"], json::array({"EventScreen", "PauseMenu", "SaveGamePanel"}));
  EXPECT_EQ(TextsUnder(list, "SaveGamePanel/Box/Title"), std::vector<std::string>{"Save game"});
  EXPECT_EQ(TextsUnder(list, "SaveGamePanel/Box/Slot1/Caption"), std::vector<std::string>{"-empty-"});

  const json saved = Dump("saved.json");
  // Saving closes the slot list but leaves the pause menu open, from which the script goes on to
  // the main menu.
  EXPECT_EQ(saved["screen"]["interfaces"], json::array({"EventScreen", "PauseMenu"}));
  EXPECT_EQ(saved["GameManager"]["LastSaveNum"], 1);

  const json menu = Dump("menu_with_continue.json");
  EXPECT_EQ(menu["screen"]["interfaces"], json::array({"MainMenu"}));
  EXPECT_EQ(TextsUnder(menu, "MainMenu/Buttons/Continue/Label"), std::vector<std::string>{"Continue"});

  const json load = Dump("load_list.json");
  // Saving and loading share the same panel and paths, so the title is what tells the two lists
  // apart.
  EXPECT_EQ(TextsUnder(load, "SaveGamePanel/Box/Title"), std::vector<std::string>{"Load game"});
  const std::vector<std::string> caption = TextsUnder(load, "SaveGamePanel/Box/Slot1/Caption");
  // Stops the test unless there is exactly one caption, because the next line reads caption[0].
  ASSERT_EQ(caption.size(), 1u);
  // Only the start of the caption is fixed; what follows the last comma is left unchecked.
  EXPECT_TRUE(caption[0].starts_with("Chapter 1, Harrowmere, on the road, ")) << caption[0];
  // The second slot is still empty, so the save went into slot 1 alone.
  EXPECT_EQ(TextsUnder(load, "SaveGamePanel/Box/Slot2/Caption"), std::vector<std::string>{"-empty-"});

  const json question = Dump("load_question.json");
  EXPECT_EQ(question["screen"]["interfaces"], json::array({"MainMenu", "SaveGamePanel", "SaveConfirmPanel"}));
  EXPECT_EQ(TextsUnder(question, "SaveConfirmPanel/Box/Question"),
            std::vector<std::string>{"Load this game? Progress since your last save will be lost."});

  const json continued = Dump("continued.json");
  EXPECT_EQ(continued["screen"]["state"], "Game");
  EXPECT_EQ(continued["screen"]["interfaces"], json::array({"EventScreen"}));
  EXPECT_EQ(continued["GameManager"]["CurrentEventNum"], event);
  EXPECT_EQ(continued["GameManager"]["Parameters"], before["GameManager"]["Parameters"]);
  EXPECT_TRUE(TextsUnder(continued, "MainMenu").empty());
  EXPECT_TRUE(TextsUnder(continued, "SaveGamePanel").empty());
}

// The sizes reduce to 16:9, 4:3 and 21:9: 1440/1080 is 4/3 and 2520/1080 is 21/9.
INSTANTIATE_TEST_SUITE_P(ScreenShapes, SavePlaythroughTest,
                         ::testing::Values(std::pair{640, 360}, std::pair{1440, 1080}, std::pair{2520, 1080}));

// The settings from the main menu with the keys and a pad: the tabs, the
// language row, and the menu read again in the other language.
TEST_F(PlaythroughTest, SwitchesTheLanguageInTheSettingsAndTheMenuFollows) {
  Play("settings_language.shot");
  for (const char* picture :
       {"settings_game.png", "settings_sound.png", "settings_screen.png", "settings_russian.png", "menu_russian.png"}) {
    EXPECT_GT(fs::file_size(out / picture), 0u) << picture;
  }
  const json english = Dump("settings_game.json");
  EXPECT_EQ(english["screen"]["interfaces"], json::array({"MainMenu", "SettingsPanel"}));
  EXPECT_EQ(TextsUnder(english, "SettingsPanel/Box/Title"), std::vector<std::string>{"Settings"});
  EXPECT_EQ(TextsUnder(english, "GamePage/FlagBG/Value"), std::vector<std::string>{"English"});
  EXPECT_TRUE(TextsUnder(english, "SoundPage").empty()) << "only the first tab's page shows";

  const json russian = Dump("settings_russian.json");
  EXPECT_EQ(russian["NodesData"]["Language"], "ru_RU");
  // The same path read "Settings" before, so the texts follow the language while the panel is
  // still open. The expected words are UTF-8, and this source file has to be saved that way.
  EXPECT_EQ(TextsUnder(russian, "SettingsPanel/Box/Title"), std::vector<std::string>{"Настройки"});
  EXPECT_EQ(TextsUnder(russian, "GamePage/FlagBG/Value"), std::vector<std::string>{"Русский"});
  EXPECT_EQ(TextsUnder(russian, "GamePage/FlagBG/Label"), std::vector<std::string>{"Язык"});

  const json menu = Dump("menu_russian.json");
  EXPECT_EQ(menu["screen"]["interfaces"], json::array({"MainMenu"}));
  EXPECT_EQ(menu["screen"]["state"], "MainMenu");
  EXPECT_EQ(TextsUnder(menu, "MainMenu/Buttons/Play/Label"), std::vector<std::string>{"Новая игра"});
  EXPECT_EQ(TextsUnder(menu, "MainMenu/Buttons/Settings/Label"), std::vector<std::string>{"Настройки"});
  EXPECT_EQ(TextsUnder(menu, "MainMenu/GameName"), std::vector<std::string>{"Квенвик"});
}

// Each weather effect over its three-layer background, at three screen shapes
// (16:9, 4:3 and 21:9).
class WeatherPlaythroughTest : public PlaythroughTest, public ::testing::WithParamInterface<std::pair<int, int>> {};

TEST_P(WeatherPlaythroughTest, ShowsEachEffectOverItsLayeredBackground) {
  const auto [width, height] = GetParam();
  Play("weather.shot", width, height);
  // The shipped story with path 1 starting on the snowy bridge instead.
  const fs::path snowy = out / "snowy";
  fs::copy(fs::path(QUENWICK_SOURCE_DIR) / "assets" / "content", snowy);
  {
    std::ifstream in(snowy / "paths.txt");
    std::stringstream rows;
    rows << in.rdbuf();
    std::string text = rows.str();
    // The prefix is exactly four characters, two digits and two tabs, which is what replace(0, 4)
    // swaps out below. The start event of path 1 goes from 1 to 38 and the rest of the row stays.
    ASSERT_TRUE(text.starts_with("1\t1\t"));
    text.replace(0, 4, "1\t38\t");
    // Truncates the file it was read from, which works because the whole table is already in text
    // by then.
    std::ofstream(snowy / "paths.txt", std::ios::trunc) << text;
  }
  // The second run adds to the same out folder, so the dumps of both plays can be checked in one
  // loop.
  Play("snow.shot", width, height, snowy);

  // The name is the stem of both the dump and the picture, the number gives the effect's name, as
  // 2 gives Weather_2, and the layers are compared in the order written.
  const std::vector<std::tuple<const char*, int, std::vector<std::string>>> expected{
      {"fog", 2, {"Fon_2_3", "Fon_2_2", "Fon_2_1"}},
      {"rain", 1, {"Fon_3_3", "Fon_3_2", "Fon_3_1"}},
      {"fireflies", 3, {"Fon_6_3", "Fon_6_2", "Fon_6_1"}},
      {"snow", 4, {"Fon_11_3", "Fon_11_2", "Fon_11_1"}},
  };
  for (const auto& [name, effect, layers] : expected) {
    // Adds the effect's name to a failure message, since the checks below are the same lines for
    // the four effects.
    SCOPED_TRACE(name);
    const json dump = Dump((std::string(name) + ".json").c_str());
    EXPECT_EQ(dump["screen"]["weather"], json::array({"Weather_" + std::to_string(effect)}));
    EXPECT_EQ(dump["screen"]["background"], json(layers));
    EXPECT_GT(fs::file_size(out / (std::string(name) + ".png")), 0u);
  }
}

INSTANTIATE_TEST_SUITE_P(ScreenShapes, WeatherPlaythroughTest,
                         ::testing::Values(std::pair{640, 360}, std::pair{480, 360}, std::pair{840, 360}));

}  // namespace
}  // namespace quenwick::testing
