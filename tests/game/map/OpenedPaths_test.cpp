// The opened-paths panel over the moving-points map: the news of paths
// opened and closed since the last visit, told once, and on demand every
// open path grouped by the map it lies on.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/ui/Image.h"
#include "game/map/MapSceneTest.h"
#include "game/map/OpenedPathsPanel.h"
#include "game/map/OpenedPathsPrefabScript.h"
#include "game/map/PathNamePrefabScript.h"
#include "support/LayoutChecks.h"

namespace quenwick::testing {
namespace {

class OpenedPathsTest : public MapSceneTest {
 protected:
  OpenedPathsPanel& Panel() { return *game->ChapterMap.OpenedPathsScreen; }
  using Groups = std::vector<std::pair<std::string, std::vector<int>>>;
  Groups GroupsShown() {
    Groups shown;
    for (const auto& group : Panel().Groups()) shown.push_back({group.Caption, group.Paths});
    return shown;
  }
  // The shown cards of the shown groups, in order.
  std::vector<PathNamePrefabScript*> Cards() {
    std::vector<PathNamePrefabScript*> cards;
    engine::Node* list = Panel().PathsParent;
    for (std::size_t g = 0; g < list->ChildCount(); ++g) {
      auto* group = list->Child(g)->GetBehaviour<OpenedPathsPrefabScript>();
      if (!Shown(group->GetNode())) continue;
      for (std::size_t c = 0; c < group->PathsParent->ChildCount(); ++c) {
        engine::Node* card = group->PathsParent->Child(c);
        if (Shown(card)) cards.push_back(card->GetBehaviour<PathNamePrefabScript>());
      }
    }
    return cards;
  }
  static bool Holds(const std::vector<engine::Sprite>& pictures, const engine::Sprite& picture) {
    return picture != nullptr && std::find(pictures.begin(), pictures.end(), picture) != pictures.end();
  }
};

TEST_F(OpenedPathsTest, TheNewsIsToldWhenTheMapOpensAndOnlyOnce) {
  Run({1, 3, 4});
  GameManager::OpenedPaths = {3, 4};
  GameManager::ClosedPaths = {2};
  OpenMap();
  EXPECT_EQ(OpenInterfaces().back(), "OpenedPathsPanel");
  EXPECT_EQ(GameManager::GameState, States::OpenedPaths);
  EXPECT_EQ(GroupsShown(), (Groups{{"OPENED_PATHS", {3, 4}}, {"CLOSED_PATHS", {2}}}));
  EXPECT_TRUE(GameManager::OpenedPaths.empty());
  EXPECT_TRUE(GameManager::ClosedPaths.empty());

  const std::vector<PathNamePrefabScript*> cards = Cards();
  ASSERT_EQ(cards.size(), 3u);
  for (PathNamePrefabScript* card : cards) {
    SCOPED_TRACE(card->Num());
    const bool open = card->Num() != 2;
    EXPECT_EQ(card->Opened(), open);
    EXPECT_TRUE(Holds(open ? card->OpenedPathSprites : card->ClosedPathSprites, card->Picture->Picture))
        << "a picture of its own set";
    EXPECT_TRUE(Holds(open ? card->OpenedPathBorderSprites : card->ClosedPathBorderSprites, card->Border->Picture));
    EXPECT_TRUE(Shown(card->Border->GetNode()));
  }
  EXPECT_EQ(TextOf(cards[0]->PathName), "The Drowned Inn") << "a card names its path";

  // Escape closes it and gives the map back; a second visit has no news.
  Press("Escape");
  EXPECT_FALSE(Shown(game->ChapterMap.OpenedPaths));
  EXPECT_EQ(GameManager::GameState, States::Map);
  game->Canvas->CloseInterface(GameHost::Screen::MapPanel);
  OpenMap();
  EXPECT_FALSE(Shown(game->ChapterMap.OpenedPaths));
  EXPECT_EQ(OpenInterfaces().back(), "MapMovingPointsPanel");
}

TEST_F(OpenedPathsTest, EveryOpenPathIsListedByMapInTheOrderTheMapsAreMet) {
  // Paths 5 and 6 lie on the second map, 1 and 3 on the first.
  Run({5, 1, 6, 3});
  OpenMap();
  Press("e");
  EXPECT_EQ(OpenInterfaces().back(), "OpenedPathsPanel");
  EXPECT_EQ(GroupsShown(), (Groups{{"OPENED_PATHS_MAP_2", {5, 6}}, {"OPENED_PATHS_MAP_1", {1, 3}}}));
  EXPECT_EQ(Cards().size(), 4u);
  // E again closes it, outside the pad interface.
  Press("e");
  EXPECT_FALSE(Shown(game->ChapterMap.OpenedPaths));
  EXPECT_EQ(GameManager::GameState, States::Map);

  // A shorter list after a longer one hides the cards and groups left over.
  SaveLoadScript::Nodes->OpenedPaths = std::make_shared<std::vector<int32_t>>(std::vector<int32_t>{1});
  ASSERT_TRUE(keys.PressPadButton("rightshoulder"));
  RunFor(engine::Time::FIXED_DELTA_TIME * 3);
  EXPECT_EQ(GroupsShown(), (Groups{{"OPENED_PATHS_MAP_1", {1}}}));
  EXPECT_EQ(Cards().size(), 1u);
  EXPECT_TRUE(Shown(Panel().MapTrainingGamepad)) << "the pad's hint, once the pad is in use";
  ASSERT_TRUE(keys.PressPadButton("rightshoulder"));
  RunFor(engine::Time::FIXED_DELTA_TIME * 3);
  EXPECT_FALSE(Shown(game->ChapterMap.OpenedPaths));
}

TEST_F(OpenedPathsTest, TheMapsOwnButtonListsThePathsAndTheCloseButtonGivesTheMapBack) {
  Run({1, 3});
  OpenMap();
  engine::Node* button = game->ChapterMap.AllPaths->GetNode();
  ASSERT_TRUE(Shown(button));
  const engine::RectF box = OnScreen(*button);
  const engine::Vec2 centre{box.X + box.W / 2, box.Y + box.H / 2};
  Click(centre);
  EXPECT_EQ(OpenInterfaces().back(), "OpenedPathsPanel");
  EXPECT_FALSE(Map().Walking()) << "the click was the button's, not the map's";
  const engine::RectF close = OnScreen(*game->ChapterMap.OpenedPathsClose->GetNode());
  Click({close.X + close.W / 2, close.Y + close.H / 2});
  EXPECT_FALSE(Shown(game->ChapterMap.OpenedPaths));
  EXPECT_FALSE(Map().Walking()) << "the closing click does not point at the map beneath";
}

// The box is as tall as its groups: one group of news leaves no empty
// parchment below it, two take the room of two, and every card and the
// pad's hint lie inside it.
TEST_F(OpenedPathsTest, TheBoxFitsTheGroupsItShows) {
  auto boxHeight = [this](std::vector<int> opened, std::vector<int> closed) {
    GameManager::OpenedPaths = std::move(opened);
    GameManager::ClosedPaths = std::move(closed);
    OpenMap();
    EXPECT_EQ(OpenInterfaces().back(), "OpenedPathsPanel");
    // Where the pad's hint would show.
    engine::Node* hint = game->ChapterMap.OpenedPathsScreen->MapTrainingGamepad;
    hint->SetActive(true);
    Draw();
    const engine::RectF box = OnScreen(*game->ChapterMap.OpenedPathsScreen->Frame);
    for (PathNamePrefabScript* card : Cards()) {
      EXPECT_TRUE(Inside(OnScreen(*card->GetNode()), box)) << "card of path " << card->Num();
    }
    EXPECT_TRUE(Inside(OnScreen(*hint), box));
    EXPECT_GT(OnScreen(*hint).Y, OnScreen(*Cards().back()->GetNode()).Y) << "the hint is under the cards";
    Press("Escape");
    game->Canvas->CloseInterface(GameHost::Screen::MapPanel);
    RunFor(0.1);
    return box.H;
  };
  Run({1, 3, 4});
  const float one = boxHeight({3, 4}, {});
  const float two = boxHeight({3, 4}, {2});
  EXPECT_LT(one, two * 0.7f);
  EXPECT_NEAR(two, 860.0f, 1.0f) << "at 1920x1080, the reference size";
}

TEST_F(OpenedPathsTest, ACardWithNoClosedPicturesShowsAClosedPathAsAnOpenOne) {
  Run({1, 3});
  GameManager::ClosedPaths = {2};
  OpenMap();
  std::vector<PathNamePrefabScript*> cards = Cards();
  ASSERT_EQ(cards.size(), 1u);
  PathNamePrefabScript& card = *cards.front();
  card.ClosedPathSprites.clear();
  card.SetPathName(2, false);
  EXPECT_TRUE(Holds(card.OpenedPathSprites, card.Picture->Picture));
  EXPECT_TRUE(Holds(card.OpenedPathBorderSprites, card.Border->Picture));
}

}  // namespace
}  // namespace quenwick::testing
