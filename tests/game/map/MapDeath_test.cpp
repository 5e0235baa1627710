#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/save/SaveLoadScript.h"
#include "core/state/GameManager.h"
#include "game/event/UIScript.h"
#include "game/map/MapSceneTest.h"

namespace quenwick::testing {
namespace {

// A hero who dies in a path started from the map comes back to the map. The
// press that confirms the death panel must not also confirm the place the
// hero stands at on the map that opens in the same frame: the player would
// never see the map and be sent straight back into the path.
class MapDeathTest : public MapSceneTest {
 protected:
  // Walks to the Drowned Inn, starts its path (3) and lets the picked
  // result take the last life: the death panel is up. (Path 1 would start
  // a new game rather than come back to the map.)
  int DieInThePath() {
    // Health shown, as a played run has it: only a shown death characteristic kills.
    Run().VisibleParameters = std::make_shared<std::vector<int32_t>>(std::vector<int32_t>{1});
    OpenMap();
    input.Devices.FeedScroll({0, -10});
    RunFor(0.1);
    Click(ScreenOf(PointNum(3).Position));
    WalkOut();
    EXPECT_TRUE(Shown(Map().CurrentPointPanel));
    EXPECT_EQ(SaveLoadScript::Nodes->LastPath, 3);
    game->Map.Apply->OnSubmit();
    RunFor(3.0);
    EXPECT_EQ(OpenInterfaces(), std::vector<std::string>{"EventScreen"});
    const int start = GameManager::CurrentEventNum;
    // Whatever the path deals, the press after a result finds the hero dead.
    for (int press = 0; press < 20 && !Shown(game->Event.UI->DeathPanel); ++press) {
      GameManager::Parameters.at(0) = 0;
      Press("Return");
      RunFor(1.0);
    }
    EXPECT_TRUE(Shown(game->Event.UI->DeathPanel));
    return start;
  }

  void ExpectBackOnTheMap() {
    RunFor(2.0);
    EXPECT_FALSE(Shown(game->Event.UI->DeathPanel));
    EXPECT_EQ(OpenInterfaces(), std::vector<std::string>{"MapMovingPointsPanel"})
        << "back on the map, not in the path again";
    EXPECT_TRUE(Shown(Map().GetNode()));
    EXPECT_TRUE(Shown(Map().CurrentPointPanel)) << "the hero's place is offered, not taken";
    EXPECT_EQ(SaveLoadScript::Nodes->LastPath, 3);
  }
};

TEST_F(MapDeathTest, ReturnOnTheDeathPanelLeavesTheHeroOnTheMapUntilTheNextPress) {
  const int start = DieInThePath();
  Press("Return");
  ExpectBackOnTheMap();
  // The next press is the player's own and does take the place.
  Press("Return");
  RunFor(3.0);
  EXPECT_EQ(OpenInterfaces(), std::vector<std::string>{"EventScreen"});
  EXPECT_EQ(GameManager::CurrentEventNum, start);
}

TEST_F(MapDeathTest, PadAOnTheDeathPanelLeavesTheHeroOnTheMap) {
  DieInThePath();
  PressPad("a");
  ExpectBackOnTheMap();
}

}  // namespace
}  // namespace quenwick::testing
