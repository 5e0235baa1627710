/*
 * Plays the story from path 1 to an ending with seeded random picks, sending the effects and
 * conditions through GameController. Play repeats Step, which chooses an event, deals its answers,
 * fixes a result for each and passes one to Resolve; NextButton then decides whether the walk goes
 * on, starts another path, visits the map or ends. The state of the run lives in the statics of
 * GameManager and SaveLoadScript, so two walkers must not be alive at once. The test at the end
 * joins 400 runs and asks that together they show every event and reach every final.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>

#include "ShippedStory.h"
#include "core/rules/GameController.h"
#include "core/rules/RandomSource.h"
#include "core/save/SaveLoadScript.h"
#include "core/state/GameManager.h"

namespace quenwick::story_test {
namespace {

// Plays the shipped story through the real rules many times with random
// picks, the way the event screen deals and resolves (a battle first, then a
// random excursion, then the story; results fixed at the deal; owned items
// and skills skipped; a death stops the list), and the map as a choice among
// the open points. It finds the content faults the bug panel would show and
// the dead ends a player could walk into.
class StoryWalker {
 public:
  // The order matters: the resets come before the load, and the parameters are sized from the
  // characteristics that the load brings in. The walker's own picks and the rules' random source
  // are both seeded from the same number, so the seed named in a failure replays that walk.
  explicit StoryWalker(uint32_t seed) : _rng(seed) {
    GameManager::ResetForTests();
    SaveLoadScript::ResetForTests();
    _story = LoadShippedStory();
    RandomSource::Seed(seed);
    GameManager::MapType = MapTypes::MovingPointsMap;
    // One slot per characteristic, with characteristic c at index c - 1.
    GameManager::Parameters.assign(GameManager::CharacteristicsText->size(), 0);
    SaveLoadScript::Nodes = std::make_shared<NodesV2>();
    SaveLoadScript::NodesData = std::make_shared<NodesDataV1>();
    SaveLoadScript::NodesData->Titles = NewIntList();
    SaveLoadScript::NodesData->OpenedResults = NewIntList();
    SaveLoadScript::NodesData->OpenedFinals = NewIntList();
    for (const auto& map : _story.Game.at("Maps").at("List")) {
      // Map numbers start at 1 in game.json and at 0 in the run's CurrentMapNum, so a point on map
      // 2 is stored under 1.
      for (const auto& point : map.at("Points")) _mapOfPath[point.at("Num").get<int>()] = map.at("Num").get<int>() - 1;
    }
  }
  ~StoryWalker() {
    // The statics outlive the walker, so they are cleared for the next test in the process.
    RandomSource::Install(nullptr);
    GameManager::ResetForTests();
    SaveLoadScript::ResetForTests();
  }

  std::vector<std::string> Faults;
  std::set<int32_t> Shown;
  // Stays 0 when the run ends in some other way, such as a death or a dead end.
  int32_t Final = 0;
  bool Died = false;

  void Play() {
    GameManager::Parameters[0] = GameManager::CharacteristicsText->at(1)->StartValue;
    StartPath(1);
    // The limit catches a story that goes round in circles. Steps played for a road event inside
    // GoToMap are not counted here.
    for (int step = 0; step < 1000; ++step) {
      if (!Step()) return;
    }
    Faults.push_back("the walk did not end after 1000 picks");
  }

 private:
  static NodesV2& Run() { return *SaveLoadScript::Nodes; }
  // A null list holds nothing, so a list the run does not have yet reads as empty.
  template <class List>
  static bool Has(const List& list, int32_t value) {
    return list && std::find(list->begin(), list->end(), value) != list->end();
  }
  // The count must be above 0, since 0 would give a range from 0 to -1. The callers test their
  // lists for emptiness first.
  int32_t Pick(size_t count) { return std::uniform_int_distribution<int32_t>(0, int32_t(count) - 1)(_rng); }

  void Apply(const EffectList& effects) {
    for (const StatScript& effect : effects) GameController::SetStat(effect.Key, effect.Value);
  }

  void StartPath(int32_t path) {
    // Clears what the last path left behind before the new path's effects are applied, so that
    // anything those effects set up survives. Zeroing PreviousEventNum makes Step treat the first
    // event as newly entered.
    GameManager::RandomEventNums.clear();
    GameManager::RandomEventsType = GameManager::RandomEventsCount = 0;
    GameManager::BattleEventNum = GameManager::BattleEventType = GameManager::BattleEventCount = 0;
    GameManager::BattleEvent = false;
    GameManager::PreviousEventNum = GameManager::PreviousRandomEventNum = 0;
    GameManager::ChapterEndNum = GameManager::GameFinalNum = 0;
    GameManager::OpenMap = false;
    GameManager::IsDeath = false;
    GameManager::Game21 = false;
    Run().LastPath = path;
    const auto& record = GameManager::PathsText->at(path);
    Apply(record->Stats);
    GameManager::CurrentEventNum = record->EventNum;
    // Read after the path's effects, so a change of start event made by them already counts. The
    // path's own event stays the start when no change is recorded.
    if (Run().PathStartEventChange && Run().PathStartEventChange->contains(path)) {
      GameManager::CurrentEventNum = Run().PathStartEventChange->at(path);
    }
  }

  std::vector<int32_t> Pool(int32_t type, const std::vector<int32_t>& finished) {
    std::vector<int32_t> pool;
    for (const auto& [num, event] : *GameManager::GameEventsText) {
      if (event->EventType == type && std::find(finished.begin(), finished.end(), num) == finished.end()) {
        pool.push_back(num);
      }
    }
    return pool;
  }

  // Chooses the current event as the event screen does; returns it and its kind.
  int32_t ChooseEvent(bool& battle, bool& random) {
    if (GameManager::BattleEventCount > 0 && GameManager::BattleEventNum == 0) {
      // The first battle of a series forgets the battles of earlier series, so those events can be
      // drawn again. Within the series an event is not repeated.
      if (!GameManager::BattleEvent) {
        GameManager::BattleEvent = true;
        GameManager::FinishedBattleEvents.clear();
      }
      // The count goes down even when the pool is empty, so a dry series still comes to an end.
      // The walk then goes on with an excursion or the story event.
      --GameManager::BattleEventCount;
      const auto pool = Pool(GameManager::BattleEventType, GameManager::FinishedBattleEvents);
      if (pool.empty()) {
        Faults.push_back("battle series of type " + std::to_string(GameManager::BattleEventType) + " ran dry");
      } else {
        GameManager::BattleEventNum = pool[Pick(pool.size())];
        GameManager::FinishedBattleEvents.push_back(GameManager::BattleEventNum);
      }
    } else if (GameManager::BattleEventNum == 0 && GameManager::RandomEventsCount > 0 &&
               GameManager::RandomEventNums.empty()) {
      // Forgetting the previous random event makes the drawn one count as newly entered. An empty
      // pool is no fault here: the count drops and the story event is played.
      GameManager::PreviousRandomEventNum = 0;
      --GameManager::RandomEventsCount;
      const auto pool = Pool(GameManager::RandomEventsType, *Run().FinishedRandomEvents);
      if (!pool.empty()) {
        const int32_t drawn = pool[Pick(pool.size())];
        GameManager::RandomEventNums.push_back(drawn);
        // Kept in the run's data, where GoToMap looks as well, so an event drawn here is left out
        // when a road event is chosen.
        Run().FinishedRandomEvents->push_back(drawn);
      }
    }
    battle = GameManager::BattleEventNum > 0;
    random = !battle && !GameManager::RandomEventNums.empty();
    if (battle) return GameManager::BattleEventNum;
    if (random) return GameManager::RandomEventNums.back();
    return GameManager::CurrentEventNum;
  }

  bool HarmsHero(const GameEventsAnswerResults& result) {
    // A loss is a negative value: -1005 takes 5 from characteristic 1.
    return std::any_of(result.Stats.begin(), result.Stats.end(), [](const StatScript& effect) {
      return effect.Key == GameManager::STAT_CHARACTERISTICS_ADD && effect.Value < 0;
    });
  }

  // The result an answer will reveal; reports an answer with no or several.
  std::shared_ptr<GameEventsAnswerResults> FixResult(int32_t eventNum, const GameEventsAnswers& answer) {
    std::shared_ptr<GameEventsAnswerResults> first;
    int passing = 0;
    for (const auto& result : answer.GameEventsAnswerResultsText) {
      if (GameController::CheckStat(result->Conditions)) {
        if (!first) first = result;
        ++passing;
      }
    }
    // Exactly one result should hold. On none or several the fault is noted and the walk goes on
    // with the first that holds, or else the first in the list, so one run can find further
    // faults.
    if (passing != 1) {
      Faults.push_back("event " + std::to_string(eventNum) + " answer " + std::to_string(answer.AnswerNum) + ": " +
                       std::to_string(passing) + " results hold");
    }
    return first ? first : answer.GameEventsAnswerResultsText.front();
  }

  // True for an effect that would change nothing: adding what is owned or removing what is not.
  // Titles are looked up in NodesData and not in the run.
  bool Skipped(const StatScript& effect) {
    switch (effect.Key) {
      case GameManager::STAT_ITEM_ADD:
        return Has(Run().Items, effect.Value);
      case GameManager::STAT_ITEM_REMOVE:
        return !Has(Run().Items, effect.Value);
      case GameManager::STAT_SKILL_ADD:
        return Has(Run().Skills, effect.Value);
      case GameManager::STAT_SKILL_REMOVE:
        return !Has(Run().Skills, effect.Value);
      case GameManager::STAT_TITLE_ADD:
        return Has(SaveLoadScript::NodesData->Titles, effect.Value);
      default:
        return false;
    }
  }

  bool Step() {
    bool battle = false;
    bool random = false;
    const int32_t eventNum = ChooseEvent(battle, random);
    // Checked before the lookup below, which would throw on a missing number.
    if (!GameManager::GameEventsText->contains(eventNum)) {
      Faults.push_back("the story went to missing event " + std::to_string(eventNum));
      return false;
    }
    const auto& event = GameManager::GameEventsText->at(eventNum);
    Shown.insert(eventNum);
    // An event's effects apply on entering it and not when a result leads back to it. If event 12
    // goes to 12, Resolve leaves previous and current both at 12 and the effects are skipped. A
    // battle applies them each time.
    if (battle || (random && GameManager::PreviousRandomEventNum != eventNum) ||
        (!battle && !random && GameManager::PreviousEventNum != GameManager::CurrentEventNum)) {
      Apply(event->Stats);
    }
    const bool bigCard =
        !battle && !random && !GameManager::LocalizeText->contains("EVENT_" + std::to_string(eventNum));
    std::vector<std::shared_ptr<GameEventsAnswers>> dealt;
    for (const auto& [num, answer] : event->GameEventsAnswersText) {
      if (!GameController::CheckStat(answer->Conditions)) continue;
      // In a battle an answer with no result that holds is left out quietly; elsewhere it is dealt
      // and FixResult reports it.
      if (battle && std::none_of(answer->GameEventsAnswerResultsText.begin(), answer->GameEventsAnswerResultsText.end(),
                                 [](const auto& r) { return GameController::CheckStat(r->Conditions); })) {
        continue;
      }
      dealt.push_back(answer);
    }
    if (dealt.empty()) {
      Faults.push_back("event " + std::to_string(eventNum) + " offers no answer");
      return false;
    }
    if (dealt.size() > 3) Faults.push_back("event " + std::to_string(eventNum) + " offers more than three answers");
    // A big card has a single way on, so just its first open answer is kept. Other events keep at
    // most three.
    if (bigCard || dealt.size() > 3) dealt.resize(bigCard ? 1 : 3);
    std::vector<std::shared_ptr<GameEventsAnswerResults>> results;
    // Results are fixed before the answers' own effects run below, so those effects cannot change
    // which result a card hides.
    for (const auto& answer : dealt) results.push_back(FixResult(eventNum, *answer));
    if (battle) {
      // A battle needs at least one harmful and one harmless result among the dealt answers, so a
      // battle with a single answer is reported too.
      const bool harmful = std::any_of(results.begin(), results.end(), [this](const auto& r) { return HarmsHero(*r); });
      const bool safe = std::any_of(results.begin(), results.end(), [this](const auto& r) { return !HarmsHero(*r); });
      if (!harmful || !safe) Faults.push_back("battle " + std::to_string(eventNum) + " is not a choice");
    } else {
      // Dealing is what triggers these, so the effects of every dealt answer apply and not just
      // those of the one picked.
      for (const auto& answer : dealt) Apply(answer->Stats);
    }
    const size_t chosen = Pick(dealt.size());
    return Resolve(*results[chosen], battle, random, bigCard);
  }

  bool Resolve(const GameEventsAnswerResults& result, bool battle, bool random, bool bigCard) {
    if (!battle && !Has(Run().OpenedResults, result.ResultNum)) Run().OpenedResults->push_back(result.ResultNum);
    if (!battle && !random) {
      // The current number is saved before it is overwritten. The move is made before the result's
      // effects run, so whatever they set afterwards stands.
      GameManager::PreviousEventNum = GameManager::CurrentEventNum;
      GameManager::CurrentEventNum = result.NextEventNum;
    } else if (random) {
      GameManager::PreviousRandomEventNum = GameManager::RandomEventNums.back();
      // The next event takes the place of the finished one. A next number of 0 leaves the list
      // empty, which ends the excursion.
      GameManager::RandomEventNums.pop_back();
      if (result.NextEventNum > 0) GameManager::RandomEventNums.push_back(result.NextEventNum);
    }
    // Frees the slot, so ChooseEvent can draw the next battle if the series has any left.
    GameManager::BattleEventNum = 0;
    for (const StatScript& effect : result.Stats) {
      if (Skipped(effect)) continue;
      GameController::SetStat(effect.Key, effect.Value);
      // After a death the rest of the list is not applied. A big card, or a hero who is immortal,
      // goes through the whole list.
      if (!bigCard && GameManager::IsDeath && !Run().Immortal) break;
    }
    return NextButton();
  }

  // The order of the checks is a ranking: a death hides a chapter end, and a chapter end comes
  // before a final or the map. Just the visible characteristics can kill, at 0 or below.
  bool NextButton() {
    for (const auto& [c, characteristic] : *GameManager::CharacteristicsText) {
      if (Has(Run().VisibleParameters, c) && characteristic->IsDeath == 1 && GameManager::Parameters[c - 1] <= 0 &&
          !Run().Immortal) {
        Died = true;
        return false;
      }
    }
    if (GameManager::ChapterEndNum > 0) {
      if (!GameManager::ChapterEndsText->contains(GameManager::ChapterEndNum)) {
        Faults.push_back("chapter end " + std::to_string(GameManager::ChapterEndNum) + " is not in its table");
      }
      if (Run().NewMapPath > 0) {
        Run().LastPath = Run().NewMapPath;
        Run().NewMapPath = 0;
      }
      // Must be cleared before the map is opened: a road event plays further steps there, and each
      // would find the same chapter end again.
      GameManager::ChapterEndNum = 0;
      if (GameManager::OpenMap) return GoToMap();
      StartPath(Run().LastPath);
      return true;
    }
    if (GameManager::GameFinalNum > 0) {
      Final = GameManager::GameFinalNum;
      return false;
    }
    if (GameManager::OpenMap) {
      // A road event's way back to the map: the walk it stopped goes on.
      if (_onRoad) {
        // GoToMap is still running further up the stack and finishes the trip itself, so the
        // request is noted instead of opening the map a second time.
        GameManager::OpenMap = false;
        _backOnRoad = true;
        return true;
      }
      return GoToMap();
    }
    return true;
  }

  std::vector<int32_t> OpenPointsOn(int32_t map) {
    std::vector<int32_t> points;
    // Opened paths without a point on the maps are left out, since they cannot be picked there.
    for (int32_t path : *Run().OpenedPaths) {
      if (_mapOfPath.contains(path) && _mapOfPath.at(path) == map) points.push_back(path);
    }
    return points;
  }

  bool GoToMap() {
    // Cleared before a road event can run, or NextButton would take the old request for that
    // event's way back.
    GameManager::OpenMap = false;
    const bool gate = Has(Run().OpenedGates, 1);
    // With the gate open the walker crosses when this map has nothing to offer, and otherwise one
    // time in three. 1 minus the number switches between the two maps, 0 and 1.
    if (gate && (OpenPointsOn(Run().CurrentMapNum).empty() || Pick(3) == 0)) {
      Run().CurrentMapNum = 1 - Run().CurrentMapNum;
    }
    const auto points = OpenPointsOn(Run().CurrentMapNum);
    if (points.empty()) {
      Faults.push_back("no open point on map " + std::to_string(Run().CurrentMapNum + 1));
      return false;
    }
    // The target is picked before the road event, so the interrupted trip goes on to the same
    // point.
    const int32_t path = points[Pick(points.size())];
    // A road event on the way, as the map schedules it.
    if (Run().RoadEventsActive && Run().MapRandomEventTypeNum->contains(Run().CurrentMapNum) && Pick(3) == 0) {
      const int32_t type = Run().MapRandomEventTypeNum->at(Run().CurrentMapNum);
      const auto pool = Pool(type, *Run().FinishedRandomEvents);
      if (!pool.empty()) {
        const int32_t drawn = pool[Pick(pool.size())];
        Run().FinishedRandomEvents->push_back(drawn);
        GameManager::RandomEventNums = {drawn};
        GameManager::PreviousRandomEventNum = 0;
        _onRoad = true;
        _backOnRoad = false;
        // Plays the drawn event and whatever it leads to until the list is empty. A false from
        // Step means the run ended on the road, so no path is started.
        while (!GameManager::RandomEventNums.empty()) {
          if (!Step()) {
            _onRoad = false;
            return false;
          }
        }
        _onRoad = false;
        // Without it the story would go on at its own next event, off the road.
        if (!_backOnRoad) Faults.push_back("road event " + std::to_string(drawn) + " does not lead back to the map");
      }
    }
    StartPath(path);
    return true;
  }

  std::mt19937 _rng;
  ShippedStory _story;
  // From path number to map, counted from 0.
  std::map<int32_t, int32_t> _mapOfPath;
  // Set while GoToMap plays a road event; it changes what NextButton does with a request for the
  // map.
  bool _onRoad = false;
  bool _backOnRoad = false;
};

TEST(StoryWalkTest, RandomPlaysMeetNoContentFaultAndReachEveryEventAndFinal) {
  std::set<int32_t> shown;
  std::set<int32_t> finals;
  int deaths = 0;
  std::set<std::string> faults;
  for (uint32_t seed = 1; seed <= 400; ++seed) {
    StoryWalker walker(seed);
    walker.Play();
    shown.insert(walker.Shown.begin(), walker.Shown.end());
    if (walker.Final > 0) finals.insert(walker.Final);
    if (walker.Died) ++deaths;
    for (const auto& fault : walker.Faults) {
      // A fault met by many seeds is reported once, with the first seed that found it.
      if (faults.insert(fault).second) ADD_FAILURE() << "seed " << seed << ": " << fault;
    }
  }
  // The last walker cleared GameManager when it was destroyed. This one is not played; it loads
  // the dictionaries for the checks below and has to live until they are done.
  StoryWalker loader(0);
  for (const auto& [num, event] : *GameManager::GameEventsText) {
    EXPECT_TRUE(shown.contains(num)) << "event " << num << " was never shown";
  }
  for (int32_t final : *GameManager::GameFinalsText) EXPECT_TRUE(finals.contains(final)) << "final " << final;
  EXPECT_GT(deaths, 0);
}

}  // namespace
}  // namespace quenwick::story_test
