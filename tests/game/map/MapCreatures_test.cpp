// The creatures on the moving-points map: a click makes one cry, it takes no
// second click until the cry is over, and each is counted once in the profile.
#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/physics2d/Collider2D.h"
#include "game/map/MapAnimObjectScript.h"
#include "game/map/MapAnimRandomFrameScript.h"
#include "game/map/MapSceneTest.h"
#include "support/CountingPrefsStore.h"

namespace quenwick::testing {
namespace {

class MapCreatureTest : public MapSceneTest {
 protected:
  // Looks a creature up by its AnimalNum, not by its place in the list. An unknown number throws,
  // so the test fails there with the number in the message and no reference to a missing creature
  // is handed out.
  MapAnimObjectScript& Creature(int num) {
    for (MapAnimObjectScript* creature : Map().Creatures) {
      if (creature->AnimalNum == num) return *creature;
    }
    throw std::runtime_error("no creature " + std::to_string(num));
  }
  // Dereferences the lookup directly, so it may be called only for a creature whose own node
  // carries an Animator.
  engine::Animator& AnimatorOf(MapAnimObjectScript& creature) {
    return *creature.GetNode()->GetBehaviour<engine::Animator>();
  }
  // Where the creature's body shows on screen.
  engine::Vec2 At(MapAnimObjectScript& creature) { return Map().WorldToWindow(creature.Position + MapVector{0, 0.5f}); }
  // The numbers recorded under the animals kind, in stored order with any repeats kept, so a
  // creature counted twice would show as {1, 1}. Missing progress and a missing kind both read as
  // an empty list.
  std::vector<int32_t> Found() const {
    const auto& progress = SaveLoadScript::NodesData->RandomDataProgress;
    if (!progress || !progress->contains(MapAnimObjectScript::ANIMALS_KIND)) return {};
    return progress->at(MapAnimObjectScript::ANIMALS_KIND);
  }
  // The heron's cry is sound 4 of the scene settings.
  bool HowlPlaying() const { return SoundsStarted(3) > 0; }
};

TEST_F(MapCreatureTest, AClickMakesTheCreatureCryAndItIsCountedOnceWithOneStore) {
  Run({1, 3, 4});
  OpenMap();
  auto profileStore = std::make_shared<CountingPrefsStore>();
  // Swapped in only after the map has opened, so writes made while opening it are not counted, and
  // the expected single write of "Data" belongs to the click.
  SaveLoadScript::Store = profileStore;
  MapAnimObjectScript& heron = Creature(1);
  ASSERT_TRUE(Shown(heron.GetNode())) << "the heron lives on the first map";
  const MapVector heroBefore = Map().HeroPosition();

  Click(At(heron));
  RunFor(0.1);
  EXPECT_EQ(AnimatorOf(heron).CurrentState(), "Scream");
  EXPECT_TRUE(HowlPlaying()) << "its own cry, sound 4 of the scene settings";
  EXPECT_FALSE(heron.Collider->Enabled) << "no second click while it cries";
  EXPECT_EQ(Found(), std::vector<int32_t>{1});
  EXPECT_EQ(profileStore->WritesOf("Data"), 1);
  EXPECT_FALSE(Map().Walking()) << "a click on a creature sends the hero nowhere";
  EXPECT_EQ(Map().HeroPosition(), heroBefore);

  // Clicked again mid-cry: nothing.
  Click(At(heron));
  EXPECT_EQ(profileStore->WritesOf("Data"), 1);

  // Once the cry is over it answers again, but it was found already.
  RunFor(1.3);
  EXPECT_TRUE(heron.Collider->Enabled);
  EXPECT_EQ(AnimatorOf(heron).CurrentState(), "Idle");
  Click(At(heron));
  RunFor(0.05);
  EXPECT_EQ(AnimatorOf(heron).CurrentState(), "Scream");
  EXPECT_EQ(Found(), std::vector<int32_t>{1});
  EXPECT_EQ(profileStore->WritesOf("Data"), 1);
}

TEST_F(MapCreatureTest, ThePadsSubmitAnswersTheCreatureUnderItsCursor) {
  Run({1, 3, 4});
  OpenMap();
  SelectOnInput::IsGamepadInterface = true;
  MapAnimObjectScript& heron = Creature(1);
  // The same half unit above the foot that At() aims for, but left in world units because the
  // cursor is placed on the map, not in the window.
  Map().SetCursorPosition(heron.Position + MapVector{0, 0.5f});
  Map().GamepadCursor->SetActive(true);
  // Frames must pass before the submit: the map has to remember the creature under the cursor
  // first, as the next check confirms.
  RunFor(0.06);
  EXPECT_EQ(Map().RememberedCreature(), &heron);
  game->Canvas->MapPointButton(-1);
  RunFor(0.05);
  EXPECT_EQ(AnimatorOf(heron).CurrentState(), "Scream");
  EXPECT_EQ(Found(), std::vector<int32_t>{1});
  // The submit uses up the remembered creature.
  EXPECT_EQ(Map().RememberedCreature(), nullptr);
}

TEST_F(MapCreatureTest, ACreaturesLoopStartsAtARandomPointEachTimeItIsShown) {
  Run({1, 3, 4});
  OpenMap();
  MapAnimObjectScript& heron = Creature(1);
  auto* start = heron.GetNode()->GetBehaviour<MapAnimRandomFrameScript>();
  ASSERT_NE(start, nullptr);
  // Copied before the map closes, because showing the creature again replaces the value
  // StartedAt() returns.
  const double first = start->StartedAt();
  game->Canvas->CloseInterface(GameHost::Screen::MapPanel);
  OpenMap();
  const double second = start->StartedAt();
  EXPECT_NE(first, second);
  for (double at : {first, second}) {
    EXPECT_GE(at, 0.0);
    EXPECT_LT(at, 1.0);
  }
  EXPECT_EQ(AnimatorOf(heron).CurrentState(), "Idle");
}

}  // namespace
}  // namespace quenwick::testing
