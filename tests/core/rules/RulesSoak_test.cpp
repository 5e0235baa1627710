/*
 * Throws 20000 pseudo-random opcode and operand pairs at the text, effect and condition entry
 * points, on one world whose state builds up throughout. Each step is followed by checks on the
 * parameter count and the card hands, and the visible characteristics are checked at the end.
 * Fixed seeds make a failing sequence repeatable.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <vector>

#include "RulesFixture.h"
#include "support/LogCapture.h"

namespace quenwick {
namespace {

using testing::LogCapture;
using testing::RulesFixture;

// Any opcode with any operand, extremes included, in any order: the rules may
// log, but must never crash, overflow, or break the invariants screens rely on.
class RulesSoakTest : public RulesFixture {};

TEST_F(RulesSoakTest, ArbitraryEffectsKeepTheStateSound) {
  GameManager::SkillsText = std::make_shared<IntMap>(IntMap{{1, 2}, {2, 1}});
  GameManager::TitlesText = std::make_shared<IntMap>(IntMap{{3, 2}});
  GameManager::PathsText = std::make_shared<ContentMap<Paths>>();
  (*GameManager::PathsText)[1] = std::make_shared<Paths>(1, "3;1#62;1001", "");
  AddEvent(1, {"51;1", "30;1$22;-1"});
  // The rules draw from their own generator, so the number of draws they take does not shift the
  // opcodes and operands that pick produces.
  RandomSource::Install(std::make_shared<SeededRandom>(9));
  SeededRandom pick(2024);
  const int32_t extremes[] = {INT32_MIN, INT32_MIN + 1, -1000000, -10001, -1001, -1,   0,     1,     2,
                              99,        100,           211,      1001,   1203,  2005, -2005, 10102, INT32_MAX - 1,
                              INT32_MAX};
  LogCapture log;
  for (int i = 0; i < 20000; ++i) {
    // Range excludes its upper bound, so opcodes run from -1 to 66.
    const int32_t opcode = pick.Range(-1, 67);
    // About half of the operands come from the extremes table; the rest lie between -30000 and
    // 29999.
    const int32_t operand =
        pick.Range(0, 2) == 0 ? extremes[pick.Range(0, std::size(extremes))] : pick.Range(-30000, 30000);
    GameController::GetStatText(opcode, operand);
    GameController::SetStat(opcode, operand);
    GameController::CheckStat(StatScript(opcode, operand));
    ASSERT_EQ(GameManager::Parameters.size(), 4u);
    for (const auto* hand : {&GameManager::Game21PlayerCards, &GameManager::Game21EnemyCards}) {
      std::map<int32_t, int> copies;
      for (int32_t card : *hand) ++copies[card];
      // A hand may hold at most four copies of one card value, and ASSERT stops at the first step
      // that breaks this.
      for (const auto& [card, count] : copies) ASSERT_LE(count, 4) << "card " << card;
    }
  }
  for (const int32_t num : *Run().VisibleParameters) {
    EXPECT_GE(num, 1);
    EXPECT_LE(num, 4);
  }
}

}  // namespace
}  // namespace quenwick
