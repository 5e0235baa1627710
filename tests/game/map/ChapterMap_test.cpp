// The chapter map of a story set to "MapType": "ChapterMap": a medallion per
// path, only the open ones to choose, the chosen one started, and the return
// control that goes back to the event or, when the story itself sent the hero
// here, to the main menu.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "core/rules/GameController.h"
#include "engine/ui/Toggle.h"
#include "game/bindings/GameSettings.h"
#include "game/map/MapChaptersPanel.h"
#include "game/map/MapSceneTest.h"
#include "support/LayoutChecks.h"

namespace quenwick::testing {
namespace {

class ChapterMapTest : public MapSceneTest {
 protected:
  void SetUp() override {
    std::ifstream shipped(GameSettings::ShippedPath());
    std::stringstream text;
    text << shipped.rdbuf();
    std::string settings = text.str();
    const std::string moving = "\"MapType\": \"MovingPointsMap\"";
    const auto at = settings.find(moving);
    ASSERT_NE(at, std::string::npos);
    settings.replace(at, moving.size(), "\"MapType\": \"ChapterMap\"");
    settingsFile =
        std::filesystem::temp_directory_path() / ("quenwick-chapter-map-" + std::to_string(::getpid()) + ".json");
    std::ofstream(settingsFile) << settings;
    SceneSetup setup;
    setup.Seed = 5;
    setup.NewGame = false;
    setup.Saves = SaveStore::Folder;
    setup.SettingsFile = settingsFile;
    Open(setup);
  }
  void TearDown() override {
    MapSceneTest::TearDown();
    std::filesystem::remove(settingsFile);
  }
  std::filesystem::path settingsFile;

  MapChaptersPanel& Chapters() { return *game->ChapterMap.Panel; }
  engine::Toggle& Toggle(int path) { return *game->ChapterMap.Paths.at(path - 1); }
  // Opens the chapter map the way the screens do, with the return control as given.
  void OpenChapters(bool returnShown, States from) {
    UIManager::CloseInterface(game->Canvas->MainMenuPanel);
    GameManager::GameState = from;
    game->Canvas->SetReturnBtn(returnShown);
    game->Canvas->OpenInterface(GameHost::Screen::MapPanel);
    RunFor(0.1);
  }
  // The node the pointer meets first at the centre of `node` is `node` or lies in it.
  bool OnTopAtItsCentre(const engine::Node& node) {
    const engine::RectF box = OnScreen(node);
    const engine::Node* hit = events->HitTest({box.X + box.W / 2, box.Y + box.H / 2});
    for (; hit != nullptr; hit = hit->Parent()) {
      if (hit == &node) return true;
    }
    return false;
  }
};

TEST_F(ChapterMapTest, OnlyOpenPathsCanBeChosenAndTheLastOneIsOn) {
  ASSERT_EQ(GameManager::MapType, MapTypes::ChapterMap);
  Run({1, 3, 4}, 3);
  OpenChapters(false, States::Game);
  EXPECT_EQ(OpenInterfaces().back(), "MapChaptersPanel");
  EXPECT_EQ(GameManager::GameState, States::Map);
  ASSERT_EQ(game->ChapterMap.Paths.size(), 7u);
  EXPECT_TRUE(Shown(Chapters().Particles));
  for (int path = 1; path <= 7; ++path) {
    SCOPED_TRACE(path);
    const bool open = path == 1 || path == 3 || path == 4;
    EXPECT_EQ(Toggle(path).Interactable(), open);
    EXPECT_EQ(Toggle(path).IsOn(), path == 3);
    if (path > 1) {
      EXPECT_EQ(Shown(Chapters().PathImages[path - 2]), open) << "the place's picture";
      EXPECT_EQ(Shown(Chapters().PathNameOpen[path - 2]), open);
      EXPECT_EQ(Shown(Chapters().PathNameClose[path - 2]), !open);
    }
  }
  EXPECT_EQ(Chapters().NewStartPath(), 3);
  // Every medallion and both buttons are there to be clicked, none under another.
  for (engine::Toggle* toggle : game->ChapterMap.Paths) EXPECT_TRUE(OnTopAtItsCentre(*toggle->GetNode()));
  EXPECT_TRUE(OnTopAtItsCentre(*game->ChapterMap.Apply->GetNode()));
  EXPECT_FALSE(Shown(game->ChapterMap.Return->GetNode())) << "the story sent the hero here";
}

TEST_F(ChapterMapTest, NoToggleIsOnWhenTheLastPathIsClosed) {
  Run({1, 3}, 5);
  OpenChapters(true, States::Game);
  for (engine::Toggle* toggle : game->ChapterMap.Paths) EXPECT_FALSE(toggle->IsOn());
  EXPECT_TRUE(Toggle(1).Interactable()) << "the first path can always be chosen";
}

TEST_F(ChapterMapTest, AChosenPathStartsAtItsFirstEvent) {
  Run({1, 3, 4}, 3);
  OpenChapters(true, States::Game);
  GameManager::IsCheckpoint = true;
  ClickOn(*Toggle(4).GetNode());
  EXPECT_TRUE(Toggle(4).IsOn());
  EXPECT_FALSE(Toggle(3).IsOn());
  EXPECT_EQ(Chapters().NewStartPath(), 4);
  ClickOn(*Toggle(2).GetNode());
  EXPECT_EQ(Chapters().NewStartPath(), 4) << "a closed path cannot be chosen";

  ClickOn(*game->ChapterMap.Apply->GetNode());
  EXPECT_EQ(SaveLoadScript::Nodes->LastPath, 4);
  EXPECT_FALSE(GameManager::IsCheckpoint);
  EXPECT_EQ(GameManager::GameState, States::Game);
  EXPECT_EQ(OpenInterfaces(), std::vector<std::string>{"EventScreen"});
  EXPECT_EQ(GameManager::CurrentEventNum, 31) << "path 4 begins at event 31";
}

TEST_F(ChapterMapTest, TheReturnGoesBackToTheEventOrToTheMainMenu) {
  struct Case {
    const char* Name;
    bool ReturnShown;
    States From;
    const char* Opens;
    States After;
  };
  const Case cases[] = {
      {"from the event screen's map button", true, States::Game, "EventScreen", States::Game},
      {"sent by the story: nothing to go back to", false, States::Game, "MainMenu", States::MainMenu},
      {"from the main menu", true, States::MainMenu, "MainMenu", States::MainMenu},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.Name);
    Run({1, 3}, 1);
    OpenChapters(test.ReturnShown, test.From);
    EXPECT_EQ(Shown(game->ChapterMap.Return->GetNode()), test.ReturnShown);
    // Escape (or the pad's B) is the return control too.
    Press("Escape");
    EXPECT_FALSE(Shown(game->ChapterMap.Screen));
    ASSERT_FALSE(OpenInterfaces().empty());
    EXPECT_EQ(OpenInterfaces().back(), test.Opens);
    EXPECT_EQ(GameManager::GameState, test.After);
    for (const std::string& name : std::vector<std::string>(OpenInterfaces())) {
      UIManager::CloseInterface(name == "EventScreen" ? game->Event.Screen : game->Canvas->MainMenuPanel);
    }
  }
}

TEST_F(ChapterMapTest, ResumingARunOnTheMapShowsTheReturnControl) {
  // The run ended its last path: it resumes on the map.
  Run({1, 3}, 5);
  game->Canvas->SetReturnBtn(false);
  GameManager::MapOpenOnStart = true;
  UIManager::CloseInterface(game->Canvas->MainMenuPanel);
  GameController::LoadGame(false);
  RunFor(0.1);
  EXPECT_TRUE(Shown(game->ChapterMap.Screen));
  EXPECT_TRUE(Shown(game->ChapterMap.Return->GetNode()));
}

}  // namespace
}  // namespace quenwick::testing
