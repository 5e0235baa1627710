/*
 * Tests the twenty-one card game that two SetStat opcodes drive: one starts and stops a game, the
 * other deals. A positive deal operand draws one player card and sets the card range; zero or a
 * negative operand plays out the opponent's hand with the range already in GameManager. Hands,
 * range and outcome are static state shared by both opcodes. Most tests script the random source,
 * so the expected hands also show which drawn values were turned down.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RulesFixture.h"

namespace quenwick {
namespace {

using testing::RulesFixture;
using Ints = std::vector<int32_t>;

constexpr int32_t START = GameManager::STAT_GAME_21;
constexpr int32_t CARD = GameManager::STAT_GAME_21_ADD_CARD;

class Game21Test : public RulesFixture {
 public:
  // Replaces the queue of values the random source hands out. Tests that check the queue is empty
  // afterwards pin the exact number of draws, rejected ones included.
  void Script(const Ints& values) { Random->Values.assign(values.begin(), values.end()); }
  // Puts a game position in place without running the start effect. The maximum is exclusive, so
  // the default range 2 to 12 deals cards from 2 to 11.
  void Hands(Ints player, Ints enemy, int32_t min = 2, int32_t max = 12) {
    GameManager::Game21PlayerCards = std::move(player);
    GameManager::Game21EnemyCards = std::move(enemy);
    GameManager::Game21MinCardNum = min;
    GameManager::Game21MaxCardNum = max;
  }
};

TEST_F(Game21Test, StartingEmptiesTheHandsAndKeepsTheRandomEventDrawable) {
  *Run().FinishedRandomEvents = {3, 9};
  // Starting must clear these hands but keep the range.
  Hands({5, 6}, {7}, 2, 12);
  GameController::SetStat(START, 1);
  EXPECT_TRUE(GameManager::Game21);
  EXPECT_TRUE(GameManager::Game21Win);
  EXPECT_TRUE(GameManager::Game21PlayerCards.empty());
  EXPECT_TRUE(GameManager::Game21EnemyCards.empty());
  // The start drops the last finished event, here 9, and keeps the earlier ones.
  EXPECT_EQ(*Run().FinishedRandomEvents, Ints{3});
  EXPECT_EQ(GameManager::Game21MinCardNum, 2);
  EXPECT_EQ(GameManager::Game21MaxCardNum, 12);
  // With no finished event there is nothing to drop, and the start must cope with the empty list.
  Run().FinishedRandomEvents->clear();
  GameController::SetStat(START, 1);
  EXPECT_TRUE(Run().FinishedRandomEvents->empty());
}

TEST_F(Game21Test, StoppingKeepsTheOutcomeForTheResults) {
  GameManager::Game21 = true;
  // 10 + 9 + 5 = 24 is over 21, so the outcome is a loss.
  Hands({10, 9, 5}, {});
  *Run().FinishedRandomEvents = {3};
  GameController::SetStat(START, 0);
  EXPECT_FALSE(GameManager::Game21);
  EXPECT_FALSE(GameManager::Game21Win);
  EXPECT_EQ(GameManager::Game21PlayerCards, (Ints{10, 9, 5}));
  // Unlike the start, stopping leaves the finished events alone.
  EXPECT_EQ(*Run().FinishedRandomEvents, Ints{3});
  // The outcome must still be readable by a condition after the game has stopped.
  EXPECT_TRUE(GameController::CheckStat(StatScript(59, 0)));
}

// Draws are the scripted random values, in order; Min and Max are the range expected after the
// operand has been decoded.
struct PlayerCase {
  const char* Name;
  Ints Hand;
  int32_t Operand;
  Ints Draws;
  Ints ExpectedHand;
  bool Win;
  int32_t Min;
  int32_t Max;
};

class Game21PlayerTest : public Game21Test, public ::testing::WithParamInterface<PlayerCase> {};

TEST_P(Game21PlayerTest, DrawsOneCard) {
  const auto& draw = GetParam();
  // The range starts at 0 and 0, so the expected limits can only come from the operand.
  Hands(draw.Hand, {}, 0, 0);
  GameManager::Game21Win = true;
  Script(draw.Draws);
  GameController::SetStat(CARD, draw.Operand);
  EXPECT_EQ(GameManager::Game21PlayerCards, draw.ExpectedHand);
  EXPECT_EQ(GameManager::Game21Win, draw.Win);
  EXPECT_EQ(GameManager::Game21MinCardNum, draw.Min);
  EXPECT_EQ(GameManager::Game21MaxCardNum, draw.Max);
  EXPECT_TRUE(Random->Values.empty());
}

// Operand 211 gives minimum 211 / 100 = 2 and exclusive maximum 211 % 100 + 1 = 12. By the same
// rule 1000 gives 10 and 1, an empty range, and 202 leaves the value 2 alone. A value can lie on
// the table four times, so with four 2s in hand the scripted 2, 2 are rejected and 3 is taken.
// When no card is possible, the hand stays as it was and no random value is used.
INSTANTIATE_TEST_SUITE_P(
    Player, Game21PlayerTest,
    ::testing::Values(PlayerCase{"FirstCard", {}, 211, {7}, {7}, true, 2, 12},
                      PlayerCase{"ExactlyTwentyOneStillWins", {10, 5}, 211, {6}, {10, 5, 6}, true, 2, 12},
                      PlayerCase{"TwentyTwoLoses", {10, 5}, 211, {7}, {10, 5, 7}, false, 2, 12},
                      PlayerCase{"FifthCopyIsDrawnAgain", {2, 2, 2, 2}, 211, {2, 2, 3}, {2, 2, 2, 2, 3}, true, 2, 12},
                      PlayerCase{"SmallOperandStartsAtZero", {}, 5, {0}, {0}, true, 0, 6},
                      PlayerCase{"EmptyRangeDealsNothing", {4}, 1000, {}, {4}, true, 10, 1},
                      PlayerCase{"SpentRangeDealsNothing", {2, 2, 2, 2}, 202, {}, {2, 2, 2, 2}, true, 2, 3}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(Game21Test, ThreeDrawsFromTwoToEleven) {
  GameController::SetStat(START, 1);
  Script({2, 11, 8});
  for (int i = 0; i < 3; ++i) GameController::SetStat(CARD, 211);
  EXPECT_EQ(GameManager::Game21PlayerCards, (Ints{2, 11, 8}));
  EXPECT_TRUE(GameManager::Game21Win);
}

// WinBefore matters because an opponent who goes over 21 leaves the earlier outcome in place.
struct EnemyCase {
  const char* Name;
  Ints Player;
  Ints Enemy;
  bool WinBefore;
  Ints Draws;
  Ints ExpectedEnemy;
  bool Win;
  int32_t Min = 2;
  int32_t Max = 12;
};

class Game21EnemyTest : public Game21Test, public ::testing::WithParamInterface<EnemyCase> {};

TEST_P(Game21EnemyTest, DrawsUntilItMatchesThePlayer) {
  const auto& play = GetParam();
  Hands(play.Player, play.Enemy, play.Min, play.Max);
  GameManager::Game21Win = play.WinBefore;
  Script(play.Draws);
  // Operand 0 carries no range, so the limits given to Hands have to survive this call.
  GameController::SetStat(CARD, 0);
  EXPECT_EQ(GameManager::Game21EnemyCards, play.ExpectedEnemy);
  EXPECT_EQ(GameManager::Game21Win, play.Win);
  EXPECT_TRUE(Random->Values.empty());
}

// The opponent takes at least one card and stops on reaching the player's sum or passing 21.
// Against 18, the draws 9 and 9 tie and the player loses; 10, 5 and 8 make 23, so the win stays.
// Copies are counted over both hands: after three 3s with the player, one more can be dealt and
// the next is rejected.
INSTANTIATE_TEST_SUITE_P(
    Enemy, Game21EnemyTest,
    ::testing::Values(EnemyCase{"TieGoesToTheOpponent", {10, 8}, {}, true, {9, 9}, {9, 9}, false},
                      EnemyCase{"OpponentPassesThePlayer", {10, 8}, {}, true, {10, 9}, {10, 9}, false},
                      EnemyCase{"OpponentGoesOver", {10, 8}, {}, true, {10, 5, 8}, {10, 5, 8}, true},
                      EnemyCase{"OpponentGoingOverKeepsALoss", {10, 8, 9}, {}, false, {10, 9, 8}, {10, 9, 8}, false},
                      EnemyCase{"EmptyPlayerHandStillGetsOneCard", {}, {}, true, {5}, {5}, false},
                      EnemyCase{"OneCardAboveTwentyOneLoses", {}, {}, true, {25}, {25}, true, 22, 30},
                      EnemyCase{"CopiesCountOverBothHands", {3, 3, 3}, {}, true, {3, 3, 6}, {3, 6}, false},
                      EnemyCase{"SpentRangeStopsShortOfThePlayer", {2, 2, 2}, {}, true, {2}, {2}, true, 2, 3},
                      EnemyCase{"NegativeOperandIsTheOpponentToo", {4}, {}, true, {4}, {4}, false}),
    [](const auto& info) { return std::string(info.param.Name); });

// The sign alone selects the opponent; 6 beats the player's 4, so one card is enough.
TEST_F(Game21Test, NegativeOperandPlaysTheOpponent) {
  Hands({4}, {});
  Script({6});
  GameController::SetStat(CARD, -211);
  EXPECT_EQ(GameManager::Game21EnemyCards, Ints{6});
  EXPECT_TRUE(GameManager::Game21PlayerCards == Ints{4});
}

// A generator that keeps naming one spent value, like a broken replay script.
class StuckRandom : public RandomSource {
 public:
  // Counts the requests so that the test can tell a retry from an immediate fallback.
  int32_t Calls = 0;
  int32_t Range(int32_t minInclusive, int32_t) override {
    ++Calls;
    return minInclusive;
  }
  float Value() override { return 0.0f; }
};

TEST_F(Game21Test, AStuckGeneratorCannotHangTheDeal) {
  auto stuck = std::make_shared<StuckRandom>();
  RandomSource::Install(stuck);
  Hands({2, 2, 2, 2}, {});
  // 204 allows 2 to 4, but the generator names only 2, of which four are already dealt. The deal
  // has to give up asking and take 3, the lowest value still available.
  GameController::SetStat(CARD, 204);
  EXPECT_EQ(GameManager::Game21PlayerCards, (Ints{2, 2, 2, 2, 3}));
  // The number of retries is left open on purpose; the test just needs more than one request.
  EXPECT_GT(stuck->Calls, 1);
}

TEST_F(Game21Test, SeededDealsReplayExactly) {
  auto deal = [](uint32_t seed) {
    // Seeding comes before the deal, and the start effect empties both hands, so nothing from the
    // previous deal leaks into the next one.
    RandomSource::Seed(seed);
    GameController::SetStat(START, 1);
    for (int i = 0; i < 3; ++i) GameController::SetStat(CARD, 211);
    GameController::SetStat(CARD, 0);
    // A copy, so appending the opponent's cards doesn't change the player's hand in GameManager.
    Ints cards = GameManager::Game21PlayerCards;
    cards.insert(cards.end(), GameManager::Game21EnemyCards.begin(), GameManager::Game21EnemyCards.end());
    return cards;
  };
  const Ints first = deal(77);
  EXPECT_EQ(deal(77), first);
  for (int32_t card : first) {
    EXPECT_GE(card, 2);
    EXPECT_LE(card, 11);
  }
}

}  // namespace
}  // namespace quenwick
