#include "app/ToolStory.h"

#include <spdlog/spdlog.h>

#include <filesystem>
#include <vector>

#include "app/ToolStoryFlow.h"
#include "core/state/GameManager.h"
#include "game/bindings/ContentFolder.h"
#include "game/bindings/GameSettings.h"

namespace quenwick {

namespace fs = std::filesystem;
using GM = GameManager;

namespace {

std::string Num(int32_t n) { return std::to_string(n); }

// What the effects that can run in some play put into the world.
struct Sources {
  std::set<int32_t> Items, Skills, Raised, Statuses;
  bool CardGame = false;

  void Add(const EffectList& effects) {
    for (const StatScript& effect : effects) {
      switch (effect.Key) {
        case GM::STAT_ITEM_ADD:
          Items.insert(effect.Value);
          break;
        case GM::STAT_SKILL_ADD:
          Skills.insert(effect.Value);
          Raised.insert(effect.Value);
          break;
        case GM::STAT_TITLE_ADD:
          Raised.insert(effect.Value);
          break;
        case GM::STAT_STATUS_ADD:
          Statuses.insert(effect.Value);
          Raised.insert(effect.Value);
          break;
        case GM::STAT_GAME_21:
          CardGame = CardGame || effect.Value == 1;
          break;
        default:
          break;
      }
    }
  }
};

// Why the pair can never hold, or "" when some play may make it hold. Only
// what nothing at all can bring about counts: anything a number decides
// (characteristics, progress below or at zero) or an absence may hold.
std::string NeverHolds(const StatScript& pair, const Sources& sources, const std::set<int32_t>& results,
                       const std::set<int32_t>& reached) {
  switch (pair.Key) {
    case GM::STAT_ITEM_NEED:
      return sources.Items.contains(pair.Value) ? "" : "item " + Num(pair.Value) + " is given nowhere";
    case GM::STAT_SKILL_NEED:
      return sources.Skills.contains(pair.Value) ? "" : "skill " + Num(pair.Value) + " is granted nowhere";
    case GM::STAT_RESULT_KNOWN:
      return results.contains(pair.Value) ? "" : "result " + Num(pair.Value) + " is never shown";
    case GM::STAT_STATUS_PROGRESS_HAS_X:
      return sources.Statuses.contains(pair.Value / 100) ? ""
                                                         : "status " + Num(pair.Value / 100) + " is raised nowhere";
    case GM::STAT_STATUS_PROGRESS_MORE_X:
    case GM::STAT_STATUS_PROGRESS_IS_X:
      if (pair.Key == GM::STAT_STATUS_PROGRESS_IS_X && pair.Value % 1000 == 0) return "";
      return sources.Raised.contains(pair.Value / 1000)
                 ? ""
                 : "skill, title or status " + Num(pair.Value / 1000) + " is raised nowhere";
    case GM::STAT_EVENT_HAS_ANSWERS:
      return reached.contains(pair.Value) ? "" : "event " + Num(pair.Value) + " is never reached";
    case GM::STAT_GAME_21_IS_WIN:
    case GM::STAT_GAME_21_IS_LOSE:
      return sources.CardGame ? "" : "no card game is ever started";
    default:
      return "";
  }
}

// Why the list can never hold: a group none of whose pairs can.
std::string NeverHolds(const ConditionList& list, const Sources& sources, const std::set<int32_t>& results,
                       const std::set<int32_t>& reached) {
  for (const auto group : list) {
    std::string why;
    bool oneMayHold = false;
    for (const StatScript& pair : group) {
      const std::string never = NeverHolds(pair, sources, results, reached);
      if (never.empty()) {
        oneMayHold = true;
        break;
      }
      why += (why.empty() ? "" : " and ") + never;
    }
    if (!oneMayHold && !why.empty()) return why;
  }
  return "";
}

}  // namespace

QuietLog::QuietLog() : _level(spdlog::default_logger()->level()) {
  spdlog::default_logger()->set_level(spdlog::level::off);
}

QuietLog::~QuietLog() { spdlog::default_logger()->set_level(_level); }

ResultReach ReachableResults(const std::set<int32_t>& reached) {
  ResultReach reach;
  if (!GM::GameEventsText) return reach;
  // Every result of a reached event to begin with; each round drops those
  // whose conditions cannot hold given what the rest can do, until none goes.
  for (const auto& [num, event] : *GM::GameEventsText) {
    for (const auto& [answerNum, answer] : event->GameEventsAnswersText) {
      for (const auto& result : answer->GameEventsAnswerResultsText) {
        if (reached.contains(num)) {
          reach.Reachable.insert(result->ResultNum);
        } else {
          reach.Unreachable[result->ResultNum] =
              "event " + Num(num) + " is reached by no path start, draw or jump that can happen";
        }
      }
    }
  }
  for (bool changed = true; changed;) {
    changed = false;
    Sources sources;
    if (GM::PathsText) {
      for (const auto& [path, record] : *GM::PathsText) sources.Add(record->Stats);
    }
    for (const auto& [num, event] : *GM::GameEventsText) {
      if (!reached.contains(num)) continue;
      sources.Add(event->Stats);
      for (const auto& [answerNum, answer] : event->GameEventsAnswersText) {
        bool shown = false;
        for (const auto& result : answer->GameEventsAnswerResultsText) {
          if (!reach.Reachable.contains(result->ResultNum)) continue;
          shown = true;
          sources.Add(result->Stats);
        }
        if (shown) sources.Add(answer->Stats);
      }
    }
    for (const auto& [num, event] : *GM::GameEventsText) {
      if (!reached.contains(num)) continue;
      for (const auto& [answerNum, answer] : event->GameEventsAnswersText) {
        const std::string answerNever = NeverHolds(answer->Conditions, sources, reach.Reachable, reached);
        int32_t alwaysBefore = 0;
        for (const auto& result : answer->GameEventsAnswerResultsText) {
          const int32_t resultNum = result->ResultNum;
          std::string why;
          if (!answerNever.empty()) {
            why = "answer " + Num(answerNum) + " is never offered: " + answerNever;
          } else if (alwaysBefore != 0) {
            why = "result " + Num(alwaysBefore) + " before it has no conditions and is always picked";
          } else if (std::string never = NeverHolds(result->Conditions, sources, reach.Reachable, reached);
                     !never.empty()) {
            why = "its conditions never hold: " + never;
          }
          if (result->Conditions.empty() && alwaysBefore == 0) alwaysBefore = resultNum;
          if (why.empty() || !reach.Reachable.contains(resultNum)) continue;
          reach.Reachable.erase(resultNum);
          reach.Unreachable[resultNum] = why;
          changed = true;
        }
      }
    }
  }
  return reach;
}

bool LoadToolStory(const std::optional<std::string>& folder, ToolStory& story, std::string& error) {
  const fs::path path = folder ? fs::path(*folder) : ShippedContentFolder();
  if (!ReadStoryForLint(path, story.Linted, error)) return false;
  {
    QuietLog quiet;
    // A load that stops early (no localisation) leaves no events behind it,
    // not the previous story's.
    GameManager::GameEventsText.reset();
    LangSystem loader = story.Linted.Tables;
    loader.Load();
    if (!GameManager::GameEventsText) {
      error = "the story has no localisation files";
      return false;
    }
  }
  StoryFlowRules rules;
  {
    QuietLog quiet;
    rules.MovingPointsMap = GameSettings::Load(StorySettingsPath(path)).Controller.MapType == MapTypes::MovingPointsMap;
  }
  // The game numbers the maps by their order in the settings.
  for (size_t index = 0; index < story.Linted.World.Maps.size(); ++index) {
    const auto mapNum = static_cast<int32_t>(index + 1);
    for (const StoryWorld::MapPoint& point : story.Linted.World.Maps[index].Points)
      rules.PathMaps[point.Num].insert(mapNum);
    for (const StoryWorld::Gate& gate : story.Linted.World.Maps[index].Gates)
      rules.GateMaps[gate.GateNum].insert(mapNum);
  }
  // The events the structure reaches, narrowed to those that results which
  // can happen lead to, until the two agree: each round only takes away.
  // Then the results the story's flow never picks go too, and the narrowing
  // runs again with them gone.
  story.Reached = ReachedEvents(story.Linted.Tables, story.Linted.World);
  std::map<int32_t, std::string> barred;
  for (bool followed = false;;) {
    story.Results = ReachableResults(story.Reached);
    for (const auto& [result, why] : barred) {
      if (story.Results.Reachable.erase(result) > 0) story.Results.Unreachable[result] = why;
    }
    std::set<int32_t> narrowed = ReachedEvents(story.Linted.Tables, story.Linted.World, [&story](int32_t result) {
      return story.Results.Reachable.contains(result);
    });
    if (narrowed != story.Reached) {
      story.Reached = std::move(narrowed);
      continue;
    }
    if (followed) break;
    followed = true;
    barred = ResultsNoRunPicks(story.Results.Reachable, rules);
    if (barred.empty()) break;
  }
  return true;
}

}  // namespace quenwick
