/*
 * Checks the static state in GameManager after ResetForTests, and the numeric values of a
 * selection of its constants and enumerators. Since the state is shared by the whole test process,
 * the fixture resets it on both sides of a test.
 */
#include "core/state/GameManager.h"

#include <gtest/gtest.h>

namespace quenwick {
namespace {

class GameManagerTest : public ::testing::Test {
 protected:
  void SetUp() override { GameManager::ResetForTests(); }
  void TearDown() override { GameManager::ResetForTests(); }
};

// Looks at the state that ResetForTests leaves, as SetUp has just run it. The text tables must be
// null, which is different from being present but empty.
TEST_F(GameManagerTest, StartsEmptyWithContentNull) {
  EXPECT_EQ(GameManager::CanvasGame, nullptr);
  EXPECT_EQ(GameManager::GameState, States::MainMenu);
  EXPECT_EQ(GameManager::MapType, MapTypes::ChapterMap);
  EXPECT_FALSE(GameManager::CharacteristicsText);
  EXPECT_FALSE(GameManager::LocalizeText);
  EXPECT_FALSE(GameManager::GameEventsText);
  EXPECT_FALSE(GameManager::CardsText);
  EXPECT_FALSE(GameManager::GameFinalsText);
  EXPECT_TRUE(GameManager::Parameters.empty());
  EXPECT_EQ(GameManager::CurrentEventNum, 0);
  EXPECT_FALSE(GameManager::IsDeath);
}

TEST_F(GameManagerTest, ResetClearsWhatATestChanged) {
  // The values set here differ from the defaults, so a field that the reset forgets shows up
  // below. A new static field needs its own line in the reset.
  GameManager::Parameters = {5, 3};
  GameManager::GameState = States::Book;
  GameManager::OpenMap = true;
  GameManager::PauseSeconds = 2.5f;
  GameManager::ItemsText = std::make_shared<std::vector<int32_t>>(std::vector<int32_t>{1});
  GameManager::Game21PlayerCards = {10};
  GameManager::ResetForTests();
  EXPECT_TRUE(GameManager::Parameters.empty());
  EXPECT_EQ(GameManager::GameState, States::MainMenu);
  EXPECT_FALSE(GameManager::OpenMap);
  EXPECT_EQ(GameManager::PauseSeconds, 0.0f);
  EXPECT_FALSE(GameManager::ItemsText);
  EXPECT_TRUE(GameManager::Game21PlayerCards.empty());
}

// Pins the numbers themselves: inserting an enumerator before a pinned one shifts it and fails
// here.
TEST_F(GameManagerTest, ConstantsAndEnumerationsHaveTheirNumbers) {
  EXPECT_EQ(GameManager::SOUND_CARD_FLIP, 0);
  EXPECT_EQ(GameManager::SOUND_CLICK, 1);
  EXPECT_FLOAT_EQ(GameManager::SOUND_CARD_FLIP_VOLUME, 0.3f);
  EXPECT_FLOAT_EQ(GameManager::SOUND_CLICK_VOLUME, 0.3f);
  EXPECT_EQ(GameManager::STAT_CHARACTERISTICS_ADD, 1);
  EXPECT_EQ(GameManager::STAT_CHECKPOINT, 29);
  EXPECT_EQ(GameManager::STAT_GAME_21, 56);
  EXPECT_EQ(GameManager::STAT_HERO_IS_KNOWN, 64);
  EXPECT_EQ(static_cast<int>(States::ResetData), 9);
  EXPECT_EQ(static_cast<int>(States::OpenedPaths), 8);
  EXPECT_EQ(static_cast<int>(SaveStates::Load), 1);
  EXPECT_EQ(static_cast<int>(BookTabs::Endings), 4);
  EXPECT_EQ(static_cast<int>(MapTypes::MovingPointsMap), 1);
}

}  // namespace
}  // namespace quenwick
