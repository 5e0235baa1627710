// The card mini-game close to twenty-one, staged by effects 56 and 57.
#include <algorithm>
#include <numeric>
#include <optional>
#include <vector>

#include "core/rules/GameController.h"
#include "core/rules/RandomSource.h"
#include "core/rules/RulesState.h"

namespace quenwick {

using namespace rules;

namespace {

// No value is dealt more often than a real deck holds it.
constexpr int32_t MAX_COPIES = 4;
constexpr int32_t BUST_SUM = 22;
// A source that keeps naming spent values (a broken script) must not hang the game.
constexpr int32_t MAX_REDRAWS = 1000;
// Four copies of the hundred values an operand can name: no hand grows beyond it.
constexpr size_t MAX_HAND = 400;

int64_t Sum(const std::vector<int32_t>& hand) { return std::accumulate(hand.begin(), hand.end(), int64_t{0}); }

int32_t Copies(int32_t value, const std::vector<const std::vector<int32_t>*>& hands) {
  int32_t copies = 0;
  for (const auto* hand : hands) copies += static_cast<int32_t>(std::count(hand->begin(), hand->end(), value));
  return copies;
}

std::optional<int32_t> FirstLeft(int32_t min, int32_t max, const std::vector<const std::vector<int32_t>*>& hands) {
  for (int64_t value = min; value < max; ++value) {
    if (Copies(static_cast<int32_t>(value), hands) < MAX_COPIES) return static_cast<int32_t>(value);
  }
  return std::nullopt;
}

// Draws from min (inclusive) to max (exclusive), drawing again while the value
// is spent across the given hands; nothing when every value is spent.
std::optional<int32_t> Deal(int32_t min, int32_t max, const std::vector<const std::vector<int32_t>*>& hands) {
  if (max <= min) return std::nullopt;
  size_t dealt = 0;
  for (const auto* hand : hands) dealt += hand->size();
  // Cheap test first: spending a range takes four cards of every value in it.
  const bool surelyLeft = (static_cast<int64_t>(max) - min) * MAX_COPIES > static_cast<int64_t>(dealt);
  if (!surelyLeft && !FirstLeft(min, max, hands)) return std::nullopt;
  for (int32_t draw = 0; draw < MAX_REDRAWS; ++draw) {
    const int32_t value = RandomSource::Current().Range(min, max);
    if (Copies(value, hands) < MAX_COPIES) return value;
  }
  return FirstLeft(min, max, hands);
}

}  // namespace

void GameController::Game21Switch(int32_t parameterValue) {
  GameManager::Game21 = parameterValue == 1;
  // Stopping keeps the hands and the outcome, for the results that test it afterwards.
  if (!GameManager::Game21) return;
  NodesV2* run = Run();
  // A random event records itself as finished before its effects run; a game
  // staged by it must stay drawable for the next round.
  if (run && run->FinishedRandomEvents && !run->FinishedRandomEvents->empty()) {
    run->FinishedRandomEvents->pop_back();
  }
  GameManager::Game21Win = true;
  GameManager::Game21PlayerCards.clear();
  GameManager::Game21EnemyCards.clear();
}

void GameController::Game21PlayerDraw(int32_t parameterValue) {
  const int32_t min = parameterValue / 100;
  const int32_t max = parameterValue - 100 * min + 1;
  GameManager::Game21MinCardNum = min;
  GameManager::Game21MaxCardNum = max;
  auto& hand = GameManager::Game21PlayerCards;
  const auto value = Deal(min, max, {&hand});
  if (!value) return;
  hand.push_back(*value);
  if (Sum(hand) >= BUST_SUM) GameManager::Game21Win = false;
}

void GameController::Game21EnemyPlays() {
  const auto& player = GameManager::Game21PlayerCards;
  auto& enemy = GameManager::Game21EnemyCards;
  const int64_t playerSum = Sum(player);
  do {
    const auto value = Deal(GameManager::Game21MinCardNum, GameManager::Game21MaxCardNum, {&player, &enemy});
    if (!value) break;
    enemy.push_back(*value);
  } while (Sum(enemy) < playerSum && enemy.size() < MAX_HAND);
  const int64_t enemySum = Sum(enemy);
  // Over 21 the opponent has lost; short of the player only when the deck ran dry.
  if (enemySum >= BUST_SUM || enemySum < playerSum) return;
  GameManager::Game21Win = false;
}

}  // namespace quenwick
