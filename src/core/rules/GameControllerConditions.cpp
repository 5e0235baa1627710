// Condition evaluation: reads state, never changes it.
#include <cstdlib>
#include <string>

#include "core/log/Log.h"
#include "core/rules/GameController.h"
#include "core/rules/PackedOperand.h"
#include "core/rules/RulesState.h"

namespace quenwick {

using namespace rules;

namespace {

// Keys 30 and 51 read other condition lists; content whose answers test each
// other would otherwise recurse until the stack runs out.
constexpr int32_t MAX_CHECK_DEPTH = 32;

// `what` starts with the ending that completes the Russian word before it, so callers pass the
// ending and the noun together to make the gender agree.
void ReportMissing(int32_t key, const std::string& what, int32_t num) {
  Log::Error("Кондишен '" + std::to_string(key) + "' ссылается на отсутствующ" + what + " '" + std::to_string(num) +
             "'");
}

// False without a run, so the negated keys built on it hold then.
bool ListContains(IntList NodesV2::*field, int32_t value) {
  const NodesV2* run = Run();
  return run && Contains(run->*field, value);
}

// Null when there is no run, no progress map or no entry, which lets callers tell a status never
// recorded from one recorded as 0. The pointer leads into the map itself, so use it before
// anything can erase the entry.
const int32_t* Progress(int32_t num) {
  const NodesV2* run = Run();
  if (!run || !run->StatsProgress) return nullptr;
  const auto found = run->StatsProgress->find(num);
  return found == run->StatsProgress->end() ? nullptr : &found->second;
}

}  // namespace

// An empty list holds, but an empty group fails the whole list. {{a, b}, {c}} reads as (a or b)
// and c. Evaluation stops at the first pair that settles a group and at the first group that
// fails, so faults in later pairs are not logged.
bool GameController::CheckStat(const ConditionList& conditions) {
  for (const auto& group : conditions) {
    bool holds = false;
    for (const auto& pair : group) {
      if (CheckStat(pair)) {
        holds = true;
        break;
      }
    }
    if (!holds) return false;
  }
  return true;
}

bool GameController::CheckStat(const StatScript& stat) {
  const int32_t value = stat.Value;
  switch (stat.Key) {
    case GameManager::STAT_ITEM_NEED:
      return ListContains(&NodesV2::Items, value);
    case GameManager::STAT_ITEM_NO:
      return !ListContains(&NodesV2::Items, value);
    case GameManager::STAT_SKILL_NEED:
      return ListContains(&NodesV2::Skills, value);
    case GameManager::STAT_SKILL_NO:
      return !ListContains(&NodesV2::Skills, value);
    case GameManager::STAT_RESULT_KNOWN:
      return ListContains(&NodesV2::OpenedResults, value);
    case GameManager::STAT_RESULT_UNKNOWN:
      return !ListContains(&NodesV2::OpenedResults, value);
    case GameManager::STAT_CHARACTERISTICS_EQUALS_X:
    case GameManager::STAT_CHARACTERISTICS_MORE_X:
    case GameManager::STAT_CHARACTERISTICS_LESS_X:
      return CheckCharacteristic(stat.Key, value);
    case GameManager::STAT_STATUS_PROGRESS_HAS_X:
    case GameManager::STAT_STATUS_PROGRESS_NO_X:
      return CheckStatusThreshold(stat.Key, value);
    case GameManager::STAT_STATUS_PROGRESS_IS_X:
    case GameManager::STAT_STATUS_PROGRESS_MORE_X:
    case GameManager::STAT_STATUS_PROGRESS_LESS_X:
      return CheckProgress(stat.Key, value);
    case GameManager::STAT_EVENT_HAS_ANSWERS:
    case GameManager::STAT_ANSWER_NOT_SHOW: {
      // The depth is shared by both keys, since an event test can lead to an answer test and back.
      // At 32 nested checks the next one fails before the counter is raised, keeping raises and
      // drops paired. An enclosing answer test negates what it gets, so this false can surface as
      // true further out.
      if (_checkDepth >= MAX_CHECK_DEPTH) {
        Log::Error("Кондишен '" + std::to_string(stat.Key) + "' со значением '" + std::to_string(value) + "' зациклен");
        return false;
      }
      ++_checkDepth;
      const bool holds =
          stat.Key == GameManager::STAT_EVENT_HAS_ANSWERS ? CheckEventHasAnswers(value) : CheckAnswerNotShow(value);
      --_checkDepth;
      return holds;
    }
    case GameManager::STAT_GAME_21_IS_WIN:
      return GameManager::Game21Win;
    case GameManager::STAT_GAME_21_IS_LOSE:
      return !GameManager::Game21Win;
    default:
      // An unknown key fails just its own pair; another pair can still make the group hold.
      Log::Error("Кондишен '" + std::to_string(stat.Key) + "' не забит");
      return false;
  }
}

// Parameters is indexed from 0 while operands number characteristics from 1, so the range check
// must come before the lookup. A missing characteristic fails all three keys, and both
// inequalities are strict: a current value of 5 against 5 satisfies the equals key alone.
bool GameController::CheckCharacteristic(int32_t key, int32_t value) {
  const PackedOperand packed = PackedOperand::Characteristic(value);
  if (!HasParameter(packed.High)) {
    ReportMissing(key, "ую характеристику", packed.High);
    return false;
  }
  const int32_t current = GameManager::Parameters[packed.High - 1];
  if (key == GameManager::STAT_CHARACTERISTICS_EQUALS_X) return current == packed.Low;
  if (key == GameManager::STAT_CHARACTERISTICS_MORE_X) return current > packed.Low;
  return current < packed.Low;
}

// The two keys are exact opposites. With a defined Point of 5, an operand threshold of 3 and a
// count of 4, the status is not reached, so HAS fails and NO holds. A status without a count is
// never reached, even at threshold 0.
bool GameController::CheckStatusThreshold(int32_t key, int32_t value) {
  const PackedOperand packed = PackedOperand::Split(value, 100);
  int32_t threshold = std::abs(packed.Low);
  // A defined status carries its own threshold; the operand's digits only stand in for an undefined one.
  if (const auto& statuses = GameManager::StatusesText) {
    const auto found = statuses->find(packed.High);
    if (found != statuses->end() && found->second) threshold = found->second->Point;
  }
  const int32_t* count = Progress(packed.High);
  const bool reached = count && *count >= threshold;
  return key == GameManager::STAT_STATUS_PROGRESS_HAS_X ? reached : !reached;
}

// Compares the count with the operand's own number and ignores a defined status's Point. A status
// without a count is not treated as 0: it fails "is 0" and "more than 0" but passes "less than 0",
// while a recorded 0 passes "is 0".
bool GameController::CheckProgress(int32_t key, int32_t value) {
  const PackedOperand packed = PackedOperand::Split(value, 1000);
  const int32_t compared = std::abs(packed.Low);
  const int32_t* count = Progress(packed.High);
  if (key == GameManager::STAT_STATUS_PROGRESS_IS_X) return count && *count == compared;
  if (key == GameManager::STAT_STATUS_PROGRESS_MORE_X) return count && *count > compared;
  return !count || *count < compared;
}

// Holds at the first answer whose conditions hold; an answer with no conditions is enough. Those
// conditions go back through CheckStat, which is where the nesting comes from. An event without
// answers fails quietly, whereas an unknown event is also logged.
bool GameController::CheckEventHasAnswers(int32_t eventNum) {
  std::shared_ptr<GameEvents> event;
  if (const auto& events = GameManager::GameEventsText) {
    const auto found = events->find(eventNum);
    if (found != events->end()) event = found->second;
  }
  if (!event) {
    ReportMissing(GameManager::STAT_EVENT_HAS_ANSWERS, "ее событие", eventNum);
    return false;
  }
  for (const auto& [answerNum, answer] : event->GameEventsAnswersText) {
    if (answer && CheckStat(answer->Conditions)) return true;
  }
  return false;
}

// Answers are looked up by number across all events, and the first event with a non-null entry
// decides. An unknown number is logged and gives false, the same result as an answer whose
// conditions hold.
bool GameController::CheckAnswerNotShow(int32_t answerNum) {
  if (const auto& events = GameManager::GameEventsText) {
    for (const auto& [eventNum, event] : *events) {
      if (!event) continue;
      const auto answer = event->GameEventsAnswersText.find(answerNum);
      if (answer != event->GameEventsAnswersText.end() && answer->second) {
        return !CheckStat(answer->second->Conditions);
      }
    }
  }
  ReportMissing(GameManager::STAT_ANSWER_NOT_SHOW, "ий ответ", answerNum);
  return false;
}

}  // namespace quenwick
