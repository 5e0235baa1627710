#include "app/ToolStoryFlow.h"

#include <algorithm>
#include <compare>
#include <deque>
#include <iterator>
#include <optional>
#include <tuple>
#include <utility>
#include <vector>

#include "core/l10n/Localize.h"
#include "core/state/GameManager.h"

namespace quenwick {

namespace {

using GM = GameManager;

std::string Num(int64_t n) { return std::to_string(n); }

// Beyond any value a story writes: a bound that has grown past what a
// finite number of plays can tell is taken as open.
constexpr int64_t OPEN = int64_t{1} << 40;
int64_t Bound(int64_t v) { return std::clamp(v, -OPEN, OPEN); }

// The values a number can take: from Lo to Hi, none when Lo > Hi.
struct Range {
  int64_t Lo = OPEN, Hi = -OPEN;

  static Range Of(int64_t v) { return {v, v}; }
  bool Empty() const { return Lo > Hi; }
  bool Has(int64_t v) const { return Lo <= v && v <= Hi; }
  void Join(const Range& other) {
    if (other.Empty()) return;
    Lo = std::min(Lo, other.Lo);
    Hi = std::max(Hi, other.Hi);
  }
  bool Covers(const Range& other) const { return other.Empty() || (!Empty() && Lo <= other.Lo && other.Hi <= Hi); }
  Range Plus(int64_t d) const { return Empty() ? *this : Range{Bound(Lo + d), Bound(Hi + d)}; }
  Range AtLeast(int64_t floor) const { return Empty() ? *this : Range{std::max(Lo, floor), std::max(Hi, floor)}; }
  Range AtMost(int64_t cap) const { return Empty() ? *this : Range{std::min(Lo, cap), std::min(Hi, cap)}; }
  Range Below(int64_t v) const { return {Lo, std::min(Hi, v - 1)}; }
  Range From(int64_t v) const { return {std::max(Lo, v), Hi}; }
  // A bound still moving after many rounds is opened, so loops end.
  void Widen(const Range& before) {
    if (before.Empty() || Empty()) return;
    if (Lo < before.Lo) Lo = -OPEN;
    if (Hi > before.Hi) Hi = OPEN;
  }
  bool operator==(const Range&) const = default;
  std::string Text() const { return Lo == Hi ? Num(Lo) : Num(Lo) + " to " + (Hi >= OPEN ? "any" : Num(Hi)); }
};

enum class Truth { No, Maybe, Yes };
Truth Not(Truth t) { return t == Truth::Yes ? Truth::No : t == Truth::No ? Truth::Yes : Truth::Maybe; }
Truth Known(bool may, bool must) { return must ? Truth::Yes : may ? Truth::Maybe : Truth::No; }

// A characteristic: its value, and whether it may still be hidden (an
// effect on a hidden one starts from its start value).
struct Trait {
  Range Value;
  bool MayHidden = true, MayShown = false;
  bool operator==(const Trait&) const = default;
};

// A progress count: whether it may have no entry, and the counts it may have.
struct Count {
  bool MayMissing = true;
  Range Present;
  bool operator==(const Count&) const = default;
};

// What the hero may hold, in one or several runs joined.
struct Hero {
  std::set<int32_t> MayItems, MustItems, MaySkills, MustSkills, MaySeen, MustSeen;
  std::map<int32_t, Trait> Traits;
  // No key: no entry.
  std::map<int32_t, Count> Counts;
  // Whether deaths are not carried out.
  bool MayImmortal = false, MustImmortal = false;
  // The run's map as the rules engine keeps it: the paths and gates that may
  // be open, the maps the hero may stand on, the checkpoints that may be
  // armed, and the paths and gates of the save made as the hero last left
  // the map (what a restart to a checkpoint reads them from).
  std::set<int32_t> MayPaths, MayGates, MayMaps, MayCheckpoints, LeftPaths, LeftGates;
  // The paths open for certain.
  std::set<int32_t> MustPaths;
  // The path a restart or a chapter's close begins again, and the one an
  // effect named to come next (0: none yet).
  std::set<int32_t> MayLastPaths{1}, MayNewPaths{0};

  bool operator==(const Hero&) const = default;

  Count CountOf(int32_t k) const {
    const auto found = Counts.find(k);
    return found != Counts.end() ? found->second : Count{};
  }

  static void JoinMay(std::set<int32_t>& may, const std::set<int32_t>& other) {
    may.insert(other.begin(), other.end());
  }
  static void JoinMust(std::set<int32_t>& must, const std::set<int32_t>& other) {
    std::erase_if(must, [&other](int32_t v) { return !other.contains(v); });
  }
  static bool Within(const std::set<int32_t>& small, const std::set<int32_t>& big) {
    return std::includes(big.begin(), big.end(), small.begin(), small.end());
  }

  void Join(const Hero& other) {
    JoinMay(MayItems, other.MayItems);
    JoinMust(MustItems, other.MustItems);
    JoinMay(MaySkills, other.MaySkills);
    JoinMust(MustSkills, other.MustSkills);
    JoinMay(MaySeen, other.MaySeen);
    JoinMust(MustSeen, other.MustSeen);
    MayImmortal = MayImmortal || other.MayImmortal;
    MustImmortal = MustImmortal && other.MustImmortal;
    JoinMay(MayPaths, other.MayPaths);
    JoinMust(MustPaths, other.MustPaths);
    JoinMay(MayGates, other.MayGates);
    JoinMay(MayMaps, other.MayMaps);
    JoinMay(MayCheckpoints, other.MayCheckpoints);
    JoinMay(LeftPaths, other.LeftPaths);
    JoinMay(LeftGates, other.LeftGates);
    JoinMay(MayLastPaths, other.MayLastPaths);
    JoinMay(MayNewPaths, other.MayNewPaths);
    for (const auto& [c, trait] : other.Traits) {
      Trait& mine = Traits[c];
      mine.Value.Join(trait.Value);
      mine.MayHidden = mine.MayHidden || trait.MayHidden;
      mine.MayShown = mine.MayShown || trait.MayShown;
    }
    std::set<int32_t> keys;
    for (const auto& [k, count] : Counts) keys.insert(k);
    for (const auto& [k, count] : other.Counts) keys.insert(k);
    for (int32_t k : keys) {
      Count joined = CountOf(k);
      const Count theirs = other.CountOf(k);
      joined.MayMissing = joined.MayMissing || theirs.MayMissing;
      joined.Present.Join(theirs.Present);
      Counts[k] = joined;
    }
  }

  bool Covers(const Hero& other) const {
    if (!Within(other.MayItems, MayItems) || !Within(MustItems, other.MustItems) ||
        !Within(other.MaySkills, MaySkills) || !Within(MustSkills, other.MustSkills) ||
        !Within(other.MaySeen, MaySeen) || !Within(MustSeen, other.MustSeen) || (other.MayImmortal && !MayImmortal) ||
        (MustImmortal && !other.MustImmortal) || !Within(other.MayPaths, MayPaths) ||
        !Within(MustPaths, other.MustPaths) || !Within(other.MayGates, MayGates) || !Within(other.MayMaps, MayMaps) ||
        !Within(other.MayCheckpoints, MayCheckpoints) || !Within(other.LeftPaths, LeftPaths) ||
        !Within(other.LeftGates, LeftGates) || !Within(other.MayLastPaths, MayLastPaths) ||
        !Within(other.MayNewPaths, MayNewPaths))
      return false;
    for (const auto& [c, trait] : other.Traits) {
      const auto mine = Traits.find(c);
      if (mine == Traits.end() || !mine->second.Value.Covers(trait.Value) ||
          (trait.MayHidden && !mine->second.MayHidden) || (trait.MayShown && !mine->second.MayShown))
        return false;
    }
    for (const auto& [k, count] : other.Counts) {
      const Count mine = CountOf(k);
      if ((count.MayMissing && !mine.MayMissing) || !mine.Present.Covers(count.Present)) return false;
    }
    for (const auto& [k, count] : Counts) {
      if (!other.Counts.contains(k) && (!count.MayMissing)) return false;
    }
    return true;
  }

  void Widen(const Hero& before) {
    for (auto& [c, trait] : Traits) {
      if (auto old = before.Traits.find(c); old != before.Traits.end()) trait.Value.Widen(old->second.Value);
    }
    for (auto& [k, count] : Counts) count.Present.Widen(before.CountOf(k).Present);
  }
};

// Where the event flow stands, as the game keeps it between events: the
// story's event, the random events waiting (the last is shown), the battle
// shown, what the series have left, what was drawn, and the events left.
struct Flow {
  int32_t Current = 0;
  std::vector<int32_t> Random;
  int32_t Battle = 0;
  int32_t RandomLeft = 0, RandomType = 0, BattleLeft = 0, BattleType = 0;
  bool BattleOn = false;
  // A road event drawn on the map: once it is answered the map comes back.
  bool OnRoad = false;
  std::set<int32_t> RandomDone, BattleDone;
  int32_t PreviousStory = 0, PreviousRandom = 0;
  auto operator<=>(const Flow&) const = default;
};

// What an event's effects did besides the hero: the flags the next-event
// control reads.
struct Raised {
  // The map, a chapter end or a final comes next for certain.
  bool MustLeave = false;
  // The map, a chapter end or a final may come next.
  bool MayLeave = false;
  bool ChapterEnd = false;
  // The map opens once the event is left (a chapter's close goes to it).
  bool OpenMap = false;
  bool Autosave = false;
  // The pick kills the hero for certain: the run starts again elsewhere.
  bool Dies = false;
  // Events a characteristic's value may have jumped the story to.
  std::set<int32_t> Jumps;
};

using MapKey = std::tuple<std::set<int32_t>, std::set<int32_t>, std::set<int32_t>, std::set<int32_t>, std::set<int32_t>,
                          std::set<int32_t>>;
using NodeKey = std::pair<Flow, MapKey>;

// Runs joined as one, widened when they keep growing.
struct MapRuns {
  bool Seen = false;
  Hero Joined;
  int Widenings = 0;
  bool operator==(const MapRuns&) const = default;
};

class StoryFlow {
 public:
  StoryFlow(const std::set<int32_t>& possible, const StoryFlowRules& rules) : _possible(possible), _rules(rules) {}

  std::map<int32_t, std::string> Run() {
    if (!GM::GameEventsText || !Prepare()) return {};
    Hero start = Start();
    // A new run stands on the first map.
    start.MayMaps = {1};
    _anywhere = start;
    Flow first;
    first.Current = FirstEvent(1);
    Hero begun = start;
    if (!StartPath(1, first, begun)) return {};
    // What a new run saves before it begins: a death before any other save
    // reloads it.
    OnMap(start);
    OnMap(begun);
    Enter(first, begun);
    if (!Drain()) return {};
    // Then what a reload, the map, a checkpoint or a road can begin with,
    // until that no longer grows. A flow that does not settle proves nothing.
    for (int round = 0;; ++round) {
      if (round > MAX_ROUNDS) return {};
      const Hero before = _anywhere;
      const size_t checkpoints = _checkpoints.size();
      const auto onMap = _onMap;
      const auto restores = _restores;
      const auto deaths = _deaths;
      const auto closes = _closes;
      FeedAnywhere();
      if (!Drain()) return {};
      if (_anywhere == before && _checkpoints.size() == checkpoints && _onMap == onMap && _restores == restores &&
          _deaths == deaths && _closes == closes)
        break;
    }
    return Barred();
  }

 private:
  // The story's own numbers the flow needs; false when it uses something
  // the flow does not follow.
  bool Prepare() {
    for (const auto& [num, event] : *GM::GameEventsText) {
      if (event->EventType != 0) _pools[event->EventType].push_back(num);
      auto scan = [this](const EffectList& effects) {
        for (const StatScript& effect : effects) {
          if (effect.Key == GM::STAT_EVENT_NUM_CHANGE_WHEN_CHARACTERISTIC_X) Arm(effect.Value);
          if (effect.Key == GM::STAT_MAP_RANDOM_EVENT_TYPE) _roadPools.insert(effect.Value / 100);
          if (effect.Key == GM::STAT_PATH_START_EVENT_CHANGE)
            _pathStarts[effect.Value - 1000 * (effect.Value / 1000)].insert(effect.Value / 1000);
          if ((effect.Key == GM::STAT_OPENED_PATH || effect.Key == GM::STAT_CURRENT_PATH) && effect.Value == 1)
            _firstPathAgain = true;
        }
      };
      auto watch = [this](const ConditionList& list) {
        for (const auto& group : list) {
          for (const StatScript& pair : group) {
            if (pair.Key == GM::STAT_RESULT_KNOWN || pair.Key == GM::STAT_RESULT_UNKNOWN) _watched.insert(pair.Value);
          }
        }
      };
      scan(event->Stats);
      watch(event->Conditions);
      for (const auto& [answerNum, answer] : event->GameEventsAnswersText) {
        scan(answer->Stats);
        watch(answer->Conditions);
        for (const auto& result : answer->GameEventsAnswerResultsText) {
          scan(result->Stats);
          watch(result->Conditions);
        }
      }
    }
    if (GM::PathsText) {
      for (const auto& [num, path] : *GM::PathsText) {
        for (const StatScript& effect : path->Stats) {
          if (effect.Key == GM::STAT_EVENT_NUM_CHANGE_WHEN_CHARACTERISTIC_X) Arm(effect.Value);
        }
        // A path opens only when its conditions hold: the results they ask
        // about are kept too.
        for (const auto& group : path->Conditions) {
          for (const StatScript& pair : group) {
            if (pair.Key == GM::STAT_RESULT_KNOWN || pair.Key == GM::STAT_RESULT_UNKNOWN) _watched.insert(pair.Value);
          }
        }
      }
    }
    return true;
  }

  // A jump armed anywhere is taken as armed from the start: it may fire
  // whenever its characteristic takes its value.
  void Arm(int32_t v) {
    const int32_t c = std::abs(v - 10 * (v / 10));
    const int32_t q = v / 10;
    _armed[c].emplace(q - 1000 * (q / 1000), std::abs(q / 1000));
  }

  static int32_t StartValue(int32_t c) {
    if (!GM::CharacteristicsText) return 0;
    const auto found = GM::CharacteristicsText->find(c);
    return found != GM::CharacteristicsText->end() && found->second ? found->second->StartValue : 0;
  }
  static bool DiesAtZero(int32_t c) {
    if (!GM::CharacteristicsText) return false;
    const auto found = GM::CharacteristicsText->find(c);
    return found != GM::CharacteristicsText->end() && found->second && found->second->IsDeath == 1;
  }

  // A new run: health at its start value, the others as a fresh record has them.
  static Hero Start() {
    Hero hero;
    if (GM::CharacteristicsText) {
      for (const auto& [c, record] : *GM::CharacteristicsText) {
        const int32_t start = record ? record->StartValue : 0;
        Trait trait;
        trait.Value = c == 1 ? Range::Of(start) : Range{std::min(0, start), std::max(0, start)};
        hero.Traits[c] = trait;
      }
    }
    return hero;
  }

  static int32_t FirstEvent(int32_t path) {
    if (!GM::PathsText) return 1;
    const auto found = GM::PathsText->find(path);
    return found != GM::PathsText->end() && found->second ? found->second->EventNum : 1;
  }

  // A path begun: its effects, then its first event. False when the flow
  // went past what it follows.
  bool StartPath(int32_t path, Flow& flow, Hero& hero) {
    if (!GM::PathsText) return true;
    const auto found = GM::PathsText->find(path);
    if (found == GM::PathsText->end() || !found->second) return true;
    Raised raised;
    Apply(found->second->Stats, flow, hero, raised, false);
    return flow.RandomLeft <= MAX_SERIES;
  }

  // Whether the map's own rules are followed: the moving-points map, laid out.
  bool FromTheMap() const { return _rules.MovingPointsMap && !_rules.PathMaps.empty(); }

  // A restart may bring health back to its start value.
  static void MayRecover(Hero& hero) {
    if (auto health = hero.Traits.find(1); health != hero.Traits.end())
      health->second.Value.Join(Range::Of(StartValue(1)));
  }

  // The maps the hero can walk to from where it may stand, through the gates
  // that may be open.
  std::set<int32_t> Walkable(const Hero& hero) const {
    std::set<int32_t> maps = hero.MayMaps;
    for (bool grew = true; grew;) {
      grew = false;
      for (int32_t gate : hero.MayGates) {
        const auto joins = _rules.GateMaps.find(gate);
        if (joins == _rules.GateMaps.end()) continue;
        const bool touches =
            std::any_of(joins->second.begin(), joins->second.end(), [&maps](int32_t m) { return maps.contains(m); });
        if (!touches || Hero::Within(joins->second, maps)) continue;
        maps.insert(joins->second.begin(), joins->second.end());
        grew = true;
      }
    }
    return maps;
  }

  // The maps among `maps` where a path's place stands; a path with no place
  // (lint reports it) is taken as begun anywhere.
  std::set<int32_t> PlacesOf(int32_t path, const std::set<int32_t>& maps) const {
    const auto found = _rules.PathMaps.find(path);
    if (found == _rules.PathMaps.end()) return maps;
    std::set<int32_t> places;
    std::set_intersection(found->second.begin(), found->second.end(), maps.begin(), maps.end(),
                          std::inserter(places, places.end()));
    return places;
  }

  // A run stands on the map with this: its paths are begun from here, its
  // road events drawn, and a death reloads a save made here (on the map, or
  // by an effect before it came here). Runs with the same paths, gates and
  // maps are joined.
  void OnMap(const Hero& hero) {
    if (!FromTheMap()) return;
    JoinRuns(_onMap[MapKeyOf(hero)], hero);
  }

  // The path named to come next becomes the one begun again, as the map or
  // a chapter's close takes it.
  static void TakeNewPath(Hero& hero) {
    if (hero.MayNewPaths == std::set<int32_t>{0}) return;
    std::set<int32_t> last;
    for (int32_t path : hero.MayNewPaths) {
      if (path != 0) last.insert(path);
    }
    if (hero.MayNewPaths.contains(0)) last.insert(hero.MayLastPaths.begin(), hero.MayLastPaths.end());
    hero.MayLastPaths = std::move(last);
    hero.MayNewPaths = {0};
  }

  // A chapter's close without the map saves and begins its last path again
  // (a checkpoint armed then is a restart to it, followed apart). Joined by
  // the path, and begun with the other ways in.
  void CloseChapter(const Hero& picked) {
    if (!FromTheMap()) return;
    Hero closing = picked;
    TakeNewPath(closing);
    closing.LeftPaths = closing.MayPaths;
    closing.LeftGates = closing.MayGates;
    for (int32_t path : closing.MayLastPaths) JoinRuns(_closes[{path, MapKeyOf(closing)}], closing);
  }

  // A death with no path open on the map begins the last path again with
  // what the hero holds (one with a path open reloads the autosave, on the
  // map). Kept by that path, so one path's deaths do not mix with another's.
  void Died(const Hero& hero) {
    if (!FromTheMap() || !hero.MustPaths.empty()) return;
    for (int32_t path : hero.MayLastPaths) {
      if (path == 1 && !_firstPathAgain) continue;
      JoinRuns(_deaths[{path, MapKeyOf(hero)}], hero);
    }
  }

  void JoinRuns(MapRuns& runs, const Hero& hero) {
    if (!runs.Seen) {
      runs.Seen = true;
      runs.Joined = hero;
      return;
    }
    Hero joined = runs.Joined;
    joined.Join(hero);
    if (joined == runs.Joined) return;
    if (++runs.Widenings > WIDEN_AFTER) joined.Widen(runs.Joined);
    runs.Joined = joined;
  }

  void BeginAnyStart(int32_t path, const Hero& hero) {
    Begin(path, FirstEvent(path), hero);
    for (int32_t event : _pathStarts[path]) Begin(path, event, hero);
  }

  void Begin(int32_t path, int32_t event, const Hero& from) {
    Flow flow;
    flow.Current = event;
    Hero hero = from;
    if (StartPath(path, flow, hero)) Enter(flow, hero);
  }

  // On the moving-points map a path's place shows only while the path is
  // open, and is reached through open gates; a death reloads the autosave
  // (made on the map or by an effect) and goes to the map; a road event is
  // drawn there. So each begins from the runs on the map where it can
  // happen, joined, not from what any run holds anywhere. Still broad: a
  // restart to a checkpoint takes the values of every run (its slot's and
  // its snapshot's mixed, with the progress made since), only its paths and
  // gates come from the runs the checkpoint may be armed in; a path start an
  // effect moves is taken as possible for every run that may begin the path.
  void FeedFromMap() {
    for (const auto& [key, runs] : _onMap) {
      const std::set<int32_t> maps = Walkable(runs.Joined);
      for (int32_t path : runs.Joined.MayPaths) {
        if (path == 1 && !_firstPathAgain) continue;
        const std::set<int32_t> places = PlacesOf(path, maps);
        if (places.empty()) continue;
        Hero leaving = runs.Joined;
        // The hero crosses to the place's map and the game saves as it leaves.
        leaving.MayMaps = places;
        leaving.LeftPaths = leaving.MayPaths;
        leaving.LeftGates = leaving.MayGates;
        leaving.MayCheckpoints.clear();
        TakeNewPath(leaving);
        leaving.MayLastPaths = {path};
        MayRecover(leaving);
        BeginAnyStart(path, leaving);
      }
      Hero walking = runs.Joined;
      walking.MayMaps = maps;
      walking.LeftPaths.insert(walking.MayPaths.begin(), walking.MayPaths.end());
      walking.LeftGates.insert(walking.MayGates.begin(), walking.MayGates.end());
      for (int32_t type : _roadPools) {
        for (int32_t member : _pools[type]) {
          Flow flow;
          flow.OnRoad = true;
          flow.Random = {member};
          flow.RandomDone = {member};
          Enter(flow, walking);
        }
      }
    }
    for (const auto& [key, runs] : _deaths) {
      Hero hero = runs.Joined;
      MayRecover(hero);
      BeginAnyStart(key.first, hero);
    }
    for (const auto& [key, runs] : _closes) {
      Hero hero = runs.Joined;
      MayRecover(hero);
      BeginAnyStart(key.first, hero);
    }
    std::set<int32_t> allMaps;
    for (const auto& [path, maps] : _rules.PathMaps) allMaps.insert(maps.begin(), maps.end());
    for (const auto& [event, restore] : _restores) {
      Hero hero = _anywhere;
      MayRecover(hero);
      hero.MayPaths = restore.MayPaths;
      hero.MustPaths.clear();
      hero.MayLastPaths = restore.MayLastPaths;
      hero.MayNewPaths = restore.MayNewPaths;
      hero.MayGates = restore.MayGates;
      hero.LeftPaths = restore.LeftPaths;
      hero.LeftGates = restore.LeftGates;
      hero.MayMaps = allMaps;
      hero.MayCheckpoints = {event};
      Flow flow;
      flow.Current = event;
      Enter(flow, hero);
    }
  }

  // Every way into the story that begins from what some run holds somewhere.
  void FeedAnywhere() {
    if (FromTheMap()) {
      FeedFromMap();
      return;
    }
    Hero any = _anywhere;
    MayRecover(any);
    auto begin = [this, &any](int32_t path, int32_t event) {
      Flow flow;
      flow.Current = event;
      Hero hero = any;
      if (StartPath(path, flow, hero)) Enter(flow, hero);
    };
    if (GM::PathsText) {
      for (const auto& [path, record] : *GM::PathsText) {
        if (path == 1 && _rules.MovingPointsMap && !_firstPathAgain) continue;
        begin(path, FirstEvent(path));
        for (int32_t event : _pathStarts[path]) begin(path, event);
      }
    }
    for (int32_t event : _checkpoints) {
      Flow flow;
      flow.Current = event;
      Enter(flow, any);
    }
    for (int32_t type : _roadPools) {
      for (int32_t member : _pools[type]) {
        Flow flow;
        flow.OnRoad = true;
        flow.Random = {member};
        flow.RandomDone = {member};
        Enter(flow, any);
      }
    }
  }

  // A layout of the event screen with this flow and hero waits to be played.
  void Enter(const Flow& flow, const Hero& hero) {
    if (flow.RandomLeft > MAX_SERIES || flow.BattleLeft > MAX_SERIES || flow.Random.size() > MAX_SERIES) {
      _tooLarge = true;
      return;
    }
    const NodeKey key{flow, MapKeyOf(hero)};
    Node& node = _nodes[key];
    if (node.Merged) {
      Hero joined = node.States.front();
      joined.Join(hero);
      if (joined == node.States.front()) return;
      if (++node.Widenings > WIDEN_AFTER) joined.Widen(node.States.front());
      node.States.front() = joined;
      node.Done = 0;
    } else {
      for (const Hero& known : node.States) {
        if (known.Covers(hero)) return;
      }
      node.States.push_back(hero);
      if (node.States.size() > MAX_STATES) {
        Hero joined = node.States.front();
        for (const Hero& other : node.States) joined.Join(other);
        node.States = {joined};
        node.Merged = true;
        node.Done = 0;
      }
    }
    if (!node.Queued) {
      node.Queued = true;
      _queue.push_back(key);
    }
  }

  // On the moving-points map runs with other paths, gates or checkpoints
  // open are kept apart even where they meet at one event, so a joined
  // layout never mixes what one path gives with another path still open.
  MapKey MapKeyOf(const Hero& hero) const {
    if (!FromTheMap()) return {};
    return {hero.MayPaths, hero.MayGates, hero.MayMaps, hero.MayCheckpoints, hero.LeftPaths, hero.LeftGates};
  }

  bool Drain() {
    while (!_queue.empty() && !_tooLarge) {
      const NodeKey key = _queue.front();
      _queue.pop_front();
      const Flow& flow = key.first;
      Node& node = _nodes[key];
      node.Queued = false;
      while (node.Done < node.States.size()) {
        const Hero hero = node.States[node.Done++];
        if (++_work > MAX_WORK) return false;
        Layout(flow, hero);
      }
    }
    return !_tooLarge;
  }

  void Remember(const Hero& hero) {
    // A restart to an armed checkpoint reloads the autosave, made since the
    // checkpoint was armed or as the hero left the map before it.
    for (int32_t event : hero.MayCheckpoints) {
      auto [at, added] = _restores.try_emplace(event);
      Hero& restore = at->second;
      if (added) restore.MayLastPaths = restore.MayNewPaths = {};
      Hero::JoinMay(restore.MayLastPaths, hero.MayLastPaths);
      Hero::JoinMay(restore.MayNewPaths, hero.MayNewPaths);
      Hero::JoinMay(restore.MayPaths, hero.MayPaths);
      Hero::JoinMay(restore.MayPaths, hero.LeftPaths);
      Hero::JoinMay(restore.MayGates, hero.MayGates);
      Hero::JoinMay(restore.MayGates, hero.LeftGates);
      Hero::JoinMay(restore.LeftPaths, hero.LeftPaths);
      Hero::JoinMay(restore.LeftGates, hero.LeftGates);
    }
    Hero joined = _anywhere;
    joined.Join(hero);
    if (joined == _anywhere) return;
    if (++_anywhereWidenings > WIDEN_AFTER) joined.Widen(_anywhere);
    _anywhere = joined;
  }

  // The draws a layout makes, then the event it shows, as the event screen does.
  void Layout(const Flow& flow, const Hero& hero) {
    Remember(hero);
    if (flow.BattleLeft > 0 && flow.Battle == 0) {
      Flow drawn = flow;
      if (!drawn.BattleOn) {
        drawn.BattleOn = true;
        drawn.BattleDone.clear();
      }
      --drawn.BattleLeft;
      bool any = false;
      for (int32_t member : _pools[drawn.BattleType]) {
        if (drawn.BattleDone.contains(member)) continue;
        any = true;
        Flow battle = drawn;
        battle.Battle = member;
        battle.BattleDone.insert(member);
        Show(battle, hero);
      }
      if (!any) {
        drawn.BattleOn = false;
        Show(drawn, hero);
      }
      return;
    }
    if (flow.Battle == 0 && flow.RandomLeft > 0 && flow.Random.empty()) {
      Flow drawn = flow;
      drawn.PreviousRandom = 0;
      --drawn.RandomLeft;
      bool any = false;
      for (int32_t member : _pools[drawn.RandomType]) {
        if (drawn.RandomDone.contains(member)) continue;
        any = true;
        Flow random = drawn;
        random.Random = {member};
        random.RandomDone.insert(member);
        Show(random, hero);
      }
      if (!any) Show(drawn, hero);
      return;
    }
    Show(flow, hero);
  }

  enum class Kind { Story, Random, Battle };

  void Show(const Flow& flow, const Hero& arrived) {
    const Kind kind = flow.Battle >= 1 ? Kind::Battle : !flow.Random.empty() ? Kind::Random : Kind::Story;
    const int32_t shown = kind == Kind::Battle ? flow.Battle : kind == Kind::Random ? flow.Random.back() : flow.Current;
    const bool again = kind == Kind::Random ? flow.PreviousRandom == shown : flow.PreviousStory == flow.Current;
    if ((kind != Kind::Battle && again) || flow.BattleOn) {
      // A game saved here and loaded lays the event out afresh: its entry
      // effects run again on what the save holds, and the battle series
      // starts its draws anew.
      Flow loaded = flow;
      loaded.PreviousStory = loaded.PreviousRandom = 0;
      loaded.BattleOn = false;
      loaded.BattleDone.clear();
      Enter(loaded, arrived);
    }
    const auto found = GM::GameEventsText->find(shown);
    if (found == GM::GameEventsText->end() || !found->second) return;
    const GameEvents& event = *found->second;
    Flow after = flow;
    Hero hero = arrived;
    Raised raised;
    const bool entry = kind == Kind::Battle ||
                       (kind == Kind::Random ? flow.PreviousRandom != shown : flow.PreviousStory != flow.Current);
    if (entry) Apply(event.Stats, after, hero, raised, false);
    JoinInto(_shown, shown, hero);
    _shownAny.insert(shown);

    // The answers that pass, judged before any is dealt.
    std::vector<std::pair<const GameEventsAnswers*, Truth>> passing;
    bool allSure = true;
    for (const auto& [answerNum, answer] : event.GameEventsAnswersText) {
      const Truth truth = Holds(answer->Conditions, hero);
      if (truth == Truth::No) continue;
      allSure = allSure && truth == Truth::Yes;
      passing.emplace_back(answer.get(), truth);
    }
    const bool bigCard = kind == Kind::Story && !Localize::containsLocalizationKey("EVENT_" + Num(shown));
    const size_t slots = kind == Kind::Battle ? CARD_SLOTS : bigCard ? 1 : CARD_SLOTS;
    if (passing.size() > slots) {
      if (allSure && kind != Kind::Battle) {
        passing.resize(slots);
      } else {
        for (auto& [answer, truth] : passing) truth = Truth::Maybe;
      }
    }
    if (kind == Kind::Battle) {
      // A battle deals some of the passing answers, at random.
      for (auto& [answer, truth] : passing) truth = Truth::Maybe;
    }

    // Every dealt answer's result is resolved on what the hero holds before
    // any is dealt; then each answer's effects apply in turn.
    const Hero resolving = hero;
    struct Pick {
      const GameEventsAnswers* Answer;
      const GameEventsAnswerResults* Result;
    };
    std::vector<Pick> picks;
    for (const auto& [answer, truth] : passing) {
      if (kind != Kind::Battle) {
        Hero dealt = hero;
        Flow dealtFlow = after;
        Raised dealtRaised = raised;
        Apply(answer->Stats, dealtFlow, dealt, dealtRaised, false);
        if (truth == Truth::Yes) {
          hero = dealt;
          after = dealtFlow;
          raised = dealtRaised;
        } else {
          // An answer that may or may not be dealt and starts a series
          // would split the flow: not followed.
          if (dealtFlow != after) _tooLarge = true;
          hero.Join(dealt);
          raised.Autosave = raised.Autosave || dealtRaised.Autosave;
          raised.MayLeave = raised.MayLeave || dealtRaised.MayLeave;
        }
      }
      JoinInto(_dealt, answer->AnswerNum, resolving);
      for (const auto& result : answer->GameEventsAnswerResultsText) {
        const Truth holds = Holds(result->Conditions, resolving);
        JoinInto(_resolved, result->ResultNum, resolving);
        if (holds == Truth::No) continue;
        picks.push_back({answer, result.get()});
        if (holds == Truth::Yes) break;
      }
    }

    for (const Pick& pick : picks) {
      const int32_t resultNum = pick.Result->ResultNum;
      _picked.insert(resultNum);
      Hero picked = hero;
      Flow next = after;
      Raised own = raised;
      // A jump made before the pick is undone by a story event's pick.
      if (kind == Kind::Story) own.Jumps.clear();
      // The story moves on, as the pick does, then the result's effects.
      if (kind == Kind::Story) {
        next.PreviousStory = next.Current;
        next.Current = pick.Result->NextEventNum;
      } else if (kind == Kind::Random) {
        next.PreviousRandom = next.Random.back();
        next.Random.erase(std::find(next.Random.begin(), next.Random.end(), next.Random.back()));
        if (pick.Result->NextEventNum > 0) next.Random.push_back(pick.Result->NextEventNum);
      }
      next.Battle = 0;
      ApplyResult(*pick.Result, next, picked, own, kind == Kind::Battle);
      Remember(picked);
      if (own.Autosave) {
        // A load of the autosave lays out this event again with what the pick left.
        Flow again = flow;
        again.PreviousStory = again.PreviousRandom = 0;
        again.BattleOn = false;
        again.BattleDone.clear();
        Enter(again, picked);
      }
      const bool roadDone = next.OnRoad && next.Random.empty() && next.Battle == 0;
      if (!own.Dies && (own.MayLeave || own.Autosave || roadDone || (kind == Kind::Story && next.Current == 0)))
        OnMap(picked);
      if (!own.Dies && own.ChapterEnd && !own.OpenMap) CloseChapter(picked);
      if (own.MustLeave || own.Dies) continue;
      for (int32_t jump : own.Jumps) {
        Flow jumped = next;
        jumped.Current = jump;
        if (!jumped.OnRoad || !jumped.Random.empty()) Enter(jumped, picked);
      }
      // Back to the map once a road event is done.
      if (next.OnRoad && next.Random.empty() && next.Battle == 0) continue;
      if (kind == Kind::Story && next.Current == 0) continue;
      Enter(next, picked);
    }
  }

  // The already-owned filter and the stop at a death, as a pick applies a
  // result's effects.
  void ApplyResult(const GameEventsAnswerResults& result, Flow& flow, Hero& hero, Raised& raised, bool battle) {
    Apply(result.Stats, flow, hero, raised, true);
    // Only the results some condition asks about are kept.
    if (!battle && _watched.contains(result.ResultNum)) {
      hero.MaySeen.insert(result.ResultNum);
      hero.MustSeen.insert(result.ResultNum);
    }
  }

  // Effects in order. The hero may die on the way; what follows a death is
  // taken as maybe applied.
  void Apply(const EffectList& effects, Flow& flow, Hero& hero, Raised& raised, bool pick) {
    bool mayHaveDied = false;
    Hero stopped;
    for (const StatScript& effect : effects) {
      if (mayHaveDied) {
        stopped.Join(hero);
      }
      const int32_t v = effect.Value;
      switch (effect.Key) {
        case GM::STAT_CHARACTERISTICS_ADD: {
          const int32_t c = std::abs(v / 1000);
          const int32_t d = v - 1000 * (v / 1000);
          Trait& trait = hero.Traits[c];
          Range base = trait.Value;
          if (trait.MayHidden && trait.MayShown) base.Join(Range::Of(StartValue(c)));
          if (trait.MayHidden && !trait.MayShown) base = Range::Of(StartValue(c));
          trait.Value = base.Plus(d).AtLeast(0);
          trait.MayHidden = false;
          trait.MayShown = true;
          if (const auto armed = _armed.find(c); armed != _armed.end()) {
            for (const auto& [x, event] : armed->second) {
              if (trait.Value.Has(x)) raised.Jumps.insert(event);
            }
          }
          if (DiesAtZero(c) && trait.Value.Has(0)) {
            if (!hero.MustImmortal) Died(hero);
            if (pick && !hero.MayImmortal) {
              // A pick stops at a death and the run begins again: the hero
              // goes on only where the value stayed above 0.
              Remember(hero);
              trait.Value = trait.Value.From(1);
              if (trait.Value.Empty()) {
                raised.Dies = true;
                return;
              }
              break;
            }
            if (!mayHaveDied) stopped = hero;
            mayHaveDied = true;
          }
          break;
        }
        case GM::STAT_PARAMETER_SHOW: {
          Trait& trait = hero.Traits[v];
          if (trait.MayHidden) {
            if (trait.MayShown) {
              trait.Value.Join(Range::Of(StartValue(v)));
            } else {
              trait.Value = Range::Of(StartValue(v));
            }
          }
          trait.MayHidden = false;
          trait.MayShown = true;
          break;
        }
        case GM::STAT_CHARACTERISTIC_RESTORED_TO_X: {
          const int32_t c = std::abs(v / 1000);
          const int32_t x = v - 1000 * (v / 1000);
          Trait& trait = hero.Traits[c];
          if (x >= 1) trait.Value = trait.Value.AtLeast(x);
          if (x < 0) trait.Value = trait.Value.AtMost(-x);
          break;
        }
        case GM::STAT_ITEM_ADD:
          hero.MayItems.insert(v);
          hero.MustItems.insert(v);
          break;
        case GM::STAT_ITEM_REMOVE:
          hero.MayItems.erase(v);
          hero.MustItems.erase(v);
          break;
        case GM::STAT_SKILL_ADD: {
          // A pick skips a skill the hero knows; other effects count it all the same.
          if (pick && hero.MustSkills.contains(v)) break;
          Hero raisedHero = hero;
          RaiseSkill(raisedHero, v);
          if (pick && hero.MaySkills.contains(v)) {
            hero.Join(raisedHero);
          } else {
            hero = raisedHero;
          }
          break;
        }
        case GM::STAT_SKILL_REMOVE:
          hero.MaySkills.erase(v);
          hero.MustSkills.erase(v);
          break;
        case GM::STAT_TITLE_ADD: {
          // Titles belong to the profile: an earned one drops its count, an
          // unearned one counts up; either may be.
          Count count = hero.CountOf(v);
          count.Present.Join(Raise(count, 1, 1).Present);
          count.MayMissing = true;
          hero.Counts[v] = count;
          break;
        }
        case GM::STAT_STATUS_ADD:
          hero.Counts[v] = Raise(hero.CountOf(v), 1, 1);
          break;
        case GM::STAT_STATUS_DECREASE:
          hero.Counts[v] = Raise(hero.CountOf(v), -1, -1);
          break;
        case GM::STAT_STATUS_REMOVE:
          hero.Counts[v] = Count{};
          break;
        case GM::STAT_ADD_RANDOM_EVENT:
          flow.RandomType = v / 100;
          flow.RandomLeft += v - 100 * (v / 100);
          break;
        case GM::STAT_ADD_BATTLE_EVENT:
          flow.BattleType = v / 100;
          flow.BattleLeft = v - 100 * (v / 100);
          break;
        case GM::STAT_CHECKPOINT:
          if (v == 1) _checkpoints.insert(flow.Current);
          hero.MayCheckpoints.clear();
          if (v == 1) hero.MayCheckpoints.insert(flow.Current);
          break;
        case GM::STAT_OPENED_PATH: {
          const Truth opens = PathOpens(v, hero);
          if (opens != Truth::No) hero.MayPaths.insert(v);
          if (opens == Truth::Yes) hero.MustPaths.insert(v);
          break;
        }
        case GM::STAT_CLOSED_PATH:
          hero.MayPaths.erase(v);
          hero.MustPaths.erase(v);
          break;
        case GM::STAT_MAP_GATE_OPEN:
          hero.MayGates.insert(v);
          break;
        case GM::STAT_MAP_GATE_CLOSE:
          hero.MayGates.erase(v);
          break;
        case GM::STAT_CURRENT_MAP:
          hero.MayMaps = {v};
          break;
        case GM::STAT_CURRENT_PATH:
          hero.MayNewPaths = {v};
          break;
        case GM::STAT_IMMORTAL:
          hero.MayImmortal = hero.MustImmortal = v == 1;
          break;
        case GM::STAT_AUTOSAVE:
          raised.Autosave = true;
          break;
        case GM::STAT_TO_MAP:
        case GM::STAT_CHAPTER_END:
        case GM::STAT_GAME_FINAL:
          raised.MayLeave = true;
          if (effect.Key == GM::STAT_CHAPTER_END) raised.ChapterEnd = true;
          // Past a death that may come first, the map opens for the hero that lives.
          if (effect.Key == GM::STAT_TO_MAP) raised.OpenMap = true;
          if (!mayHaveDied) raised.MustLeave = true;
          break;
        default:
          break;
      }
    }
    if (mayHaveDied) hero.Join(stopped);
  }

  // A path opens only when its own conditions hold as the effect runs.
  Truth PathOpens(int32_t path, const Hero& hero) const {
    if (!GM::PathsText) return Truth::No;
    const auto found = GM::PathsText->find(path);
    if (found == GM::PathsText->end() || !found->second) return Truth::No;
    return Holds(found->second->Conditions, hero);
  }

  static Count Raise(const Count& count, int64_t by, int64_t fresh) {
    Count raised;
    raised.MayMissing = false;
    raised.Present = count.Present.Plus(by);
    if (count.MayMissing) raised.Present.Join(Range::Of(fresh));
    return raised;
  }

  static void RaiseSkill(Hero& hero, int32_t skill) {
    int64_t needed = 1;
    if (GM::SkillsText) {
      if (const auto found = GM::SkillsText->find(skill); found != GM::SkillsText->end()) needed = found->second;
    }
    const bool mayKnow = hero.MaySkills.contains(skill);
    const Count counted = Raise(hero.CountOf(skill), 1, 1);
    const Range learns = counted.Present.From(needed);
    // Known already, or not due yet: it only counts.
    if (hero.MustSkills.contains(skill) || learns.Empty()) {
      hero.Counts[skill] = counted;
      return;
    }
    // Counts that reach the number needed are dropped as the skill is
    // learnt, unless it was known already.
    Count after = counted;
    after.MayMissing = true;
    if (!mayKnow) after.Present = counted.Present.Below(needed);
    hero.Counts[skill] = after;
    hero.MaySkills.insert(skill);
    if (counted.Present == learns) hero.MustSkills.insert(skill);
  }

  Truth Holds(const ConditionList& list, const Hero& hero) const {
    Truth all = Truth::Yes;
    for (const auto& group : list) {
      Truth any = Truth::No;
      for (const StatScript& pair : group) {
        const Truth one = Holds(pair, hero);
        if (one == Truth::Yes) {
          any = Truth::Yes;
          break;
        }
        if (one == Truth::Maybe) any = Truth::Maybe;
      }
      if (any == Truth::No) return Truth::No;
      if (any == Truth::Maybe) all = Truth::Maybe;
    }
    return all;
  }

  static Truth Compare(const Range& r, int key, int64_t x) {
    if (r.Empty()) return Truth::Maybe;
    switch (key) {
      case GM::STAT_CHARACTERISTICS_EQUALS_X:
        return !r.Has(x) ? Truth::No : r.Lo == r.Hi ? Truth::Yes : Truth::Maybe;
      case GM::STAT_CHARACTERISTICS_MORE_X:
        return r.Lo > x ? Truth::Yes : r.Hi <= x ? Truth::No : Truth::Maybe;
      default:
        return r.Hi < x ? Truth::Yes : r.Lo >= x ? Truth::No : Truth::Maybe;
    }
  }

  // The points a status condition's operand asks for: the table's, else its own.
  static int64_t StatusThreshold(int32_t v) {
    const int32_t s = v / 100;
    if (GM::StatusesText) {
      if (const auto found = GM::StatusesText->find(s); found != GM::StatusesText->end() && found->second)
        return found->second->Point;
    }
    return std::abs(v - 100 * s);
  }

  // "Present and at least x": a status threshold reached.
  static Truth AtLeast(const Count& count, int64_t x) {
    if (count.Present.Empty() || count.Present.Hi < x) return Truth::No;
    return !count.MayMissing && count.Present.Lo >= x ? Truth::Yes : Truth::Maybe;
  }

  static Truth Holds(const StatScript& pair, const Hero& hero) {
    const int32_t v = pair.Value;
    switch (pair.Key) {
      case GM::STAT_ITEM_NEED:
        return Known(hero.MayItems.contains(v), hero.MustItems.contains(v));
      case GM::STAT_ITEM_NO:
        return Not(Known(hero.MayItems.contains(v), hero.MustItems.contains(v)));
      case GM::STAT_SKILL_NEED:
        return Known(hero.MaySkills.contains(v), hero.MustSkills.contains(v));
      case GM::STAT_SKILL_NO:
        return Not(Known(hero.MaySkills.contains(v), hero.MustSkills.contains(v)));
      case GM::STAT_RESULT_KNOWN:
        return Known(hero.MaySeen.contains(v), hero.MustSeen.contains(v));
      case GM::STAT_RESULT_UNKNOWN:
        return Not(Known(hero.MaySeen.contains(v), hero.MustSeen.contains(v)));
      case GM::STAT_CHARACTERISTICS_EQUALS_X:
      case GM::STAT_CHARACTERISTICS_MORE_X:
      case GM::STAT_CHARACTERISTICS_LESS_X: {
        const auto trait = hero.Traits.find(std::abs(v / 1000));
        if (trait == hero.Traits.end()) return Truth::Maybe;
        return Compare(trait->second.Value, pair.Key, v - 1000 * (v / 1000));
      }
      case GM::STAT_STATUS_PROGRESS_HAS_X:
      case GM::STAT_STATUS_PROGRESS_NO_X: {
        const Truth has = AtLeast(hero.CountOf(v / 100), StatusThreshold(v));
        return pair.Key == GM::STAT_STATUS_PROGRESS_HAS_X ? has : Not(has);
      }
      case GM::STAT_STATUS_PROGRESS_IS_X:
      case GM::STAT_STATUS_PROGRESS_MORE_X:
      case GM::STAT_STATUS_PROGRESS_LESS_X: {
        const int32_t k = v / 1000;
        const int64_t x = std::abs(v - 1000 * k);
        const Count count = hero.CountOf(k);
        if (pair.Key == GM::STAT_STATUS_PROGRESS_LESS_X) return Not(AtLeast(count, x));
        if (pair.Key == GM::STAT_STATUS_PROGRESS_MORE_X) return AtLeast(count, x + 1);
        if (count.Present.Empty() || !count.Present.Has(x)) return Truth::No;
        return !count.MayMissing && count.Present.Lo == count.Present.Hi ? Truth::Yes : Truth::Maybe;
      }
      default:
        return Truth::Maybe;
    }
  }

  // Why a pair never holds with what the hero may hold there, or "".
  static std::string Never(const StatScript& pair, const Hero& hero) {
    if (Holds(pair, hero) != Truth::No) return "";
    const int32_t v = pair.Value;
    switch (pair.Key) {
      case GM::STAT_ITEM_NEED:
        return "item " + Num(v) + " is never carried there";
      case GM::STAT_ITEM_NO:
        return "item " + Num(v) + " is always carried there";
      case GM::STAT_SKILL_NEED:
        return "skill " + Num(v) + " is never known there";
      case GM::STAT_SKILL_NO:
        return "skill " + Num(v) + " is always known there";
      case GM::STAT_RESULT_KNOWN:
        return "result " + Num(v) + " is never seen before it";
      case GM::STAT_RESULT_UNKNOWN:
        return "result " + Num(v) + " is always seen before it";
      case GM::STAT_CHARACTERISTICS_EQUALS_X:
      case GM::STAT_CHARACTERISTICS_MORE_X:
      case GM::STAT_CHARACTERISTICS_LESS_X: {
        const int32_t c = std::abs(v / 1000);
        const char* how = pair.Key == GM::STAT_CHARACTERISTICS_EQUALS_X ? " equal to "
                          : pair.Key == GM::STAT_CHARACTERISTICS_MORE_X ? " above "
                                                                        : " below ";
        const auto trait = hero.Traits.find(c);
        return "characteristic " + Num(c) + " is never" + how + Num(v - 1000 * (v / 1000)) + " there" +
               (trait != hero.Traits.end() ? " (it is " + trait->second.Value.Text() + ")" : "");
      }
      default: {
        const bool status = pair.Key == GM::STAT_STATUS_PROGRESS_HAS_X || pair.Key == GM::STAT_STATUS_PROGRESS_NO_X;
        const int32_t k = status ? v / 100 : v / 1000;
        const int64_t x = status ? StatusThreshold(v) : std::abs(v - 1000 * k);
        const Count count = hero.CountOf(k);
        std::string has = count.Present.Empty() ? "none" : count.Present.Text();
        if (count.MayMissing && !count.Present.Empty()) has = "none or " + has;
        std::string what;
        switch (pair.Key) {
          case GM::STAT_STATUS_PROGRESS_HAS_X:
            what = "status " + Num(k) + " never reaches " + Num(x);
            break;
          case GM::STAT_STATUS_PROGRESS_NO_X:
            what = "status " + Num(k) + " is always at " + Num(x) + " or more";
            break;
          case GM::STAT_STATUS_PROGRESS_IS_X:
            what = "the progress of " + Num(k) + " is never " + Num(x);
            break;
          case GM::STAT_STATUS_PROGRESS_MORE_X:
            what = "the progress of " + Num(k) + " is never above " + Num(x);
            break;
          default:
            what = "the progress of " + Num(k) + " is never below " + Num(x);
            break;
        }
        return what + " there (it is " + has + ")";
      }
    }
  }

  static std::string Never(const ConditionList& list, const Hero& hero) {
    for (const auto& group : list) {
      std::string why;
      bool mayHold = false;
      for (const StatScript& pair : group) {
        const std::string never = Never(pair, hero);
        if (never.empty()) {
          mayHold = true;
          break;
        }
        why += (why.empty() ? "" : " and ") + never;
      }
      if (!mayHold) return why;
    }
    return "";
  }

  std::map<int32_t, std::string> Barred() const {
    std::map<int32_t, std::string> barred;
    for (const auto& [num, event] : *GM::GameEventsText) {
      for (const auto& [answerNum, answer] : event->GameEventsAnswersText) {
        for (const auto& result : answer->GameEventsAnswerResultsText) {
          const int32_t r = result->ResultNum;
          if (!_possible.contains(r) || _picked.contains(r)) continue;
          std::string why;
          if (!_shownAny.contains(num)) {
            why = "no run that follows the story comes to event " + Num(num);
          } else if (const auto dealt = _dealt.find(answerNum); dealt == _dealt.end()) {
            const std::string never = Never(answer->Conditions, _shown.at(num));
            why = "answer " + Num(answerNum) + " is never dealt at event " + Num(num) +
                  (never.empty() ? "" : ": " + never);
          } else if (const auto resolved = _resolved.find(r); resolved == _resolved.end()) {
            int32_t before = 0;
            for (const auto& other : answer->GameEventsAnswerResultsText) {
              if (other->ResultNum == r) break;
              if (_resolved.contains(other->ResultNum)) before = other->ResultNum;
            }
            why = "result " + Num(before) + " before it always holds where answer " + Num(answerNum) + " is dealt";
          } else if (std::string never = Never(result->Conditions, resolved->second); !never.empty()) {
            why = "at event " + Num(num) + " " + never;
          } else {
            why = "its conditions never hold together at event " + Num(num) + ", or a result before it holds";
          }
          barred[r] = why;
        }
      }
    }
    return barred;
  }

  struct Node {
    std::vector<Hero> States;
    size_t Done = 0;
    bool Merged = false, Queued = false;
    int Widenings = 0;
  };

  static void JoinInto(std::map<int32_t, Hero>& seen, int32_t key, const Hero& hero) {
    if (auto [at, added] = seen.try_emplace(key, hero); !added) at->second.Join(hero);
  }

  static constexpr size_t CARD_SLOTS = 3;
  static constexpr size_t MAX_STATES = 24;
  static constexpr int WIDEN_AFTER = 12;
  static constexpr int32_t MAX_SERIES = 64;
  static constexpr long MAX_WORK = 400000;
  static constexpr int MAX_ROUNDS = 200;

  const std::set<int32_t>& _possible;
  StoryFlowRules _rules;
  std::map<int32_t, std::vector<int32_t>> _pools;
  std::set<int32_t> _roadPools, _checkpoints, _watched;
  std::map<int32_t, std::set<int32_t>> _pathStarts;
  std::map<int32_t, std::set<std::pair<int32_t, int32_t>>> _armed;
  bool _firstPathAgain = false, _tooLarge = false;
  std::map<NodeKey, Node> _nodes;
  std::deque<NodeKey> _queue;
  long _work = 0;
  // What some run holds somewhere: what a reload, the map or a restart begins with.
  Hero _anywhere;
  int _anywhereWidenings = 0;
  // The runs on the moving-points map, by their paths, gates and maps.
  std::map<MapKey, MapRuns> _onMap;
  // The deaths by the path they begin again.
  std::map<std::pair<int32_t, MapKey>, MapRuns> _deaths;
  // The chapters closed without the map, by the path they begin again.
  std::map<std::pair<int32_t, MapKey>, MapRuns> _closes;
  // For each checkpoint, the paths and gates a restart to it may read back.
  std::map<int32_t, Hero> _restores;
  // What the hero may hold where each event is shown, each answer dealt and
  // each result resolved; the results some run picks.
  std::map<int32_t, Hero> _shown, _dealt, _resolved;
  std::set<int32_t> _shownAny, _picked;
};

}  // namespace

std::map<int32_t, std::string> ResultsNoRunPicks(const std::set<int32_t>& possible, const StoryFlowRules& rules) {
  return StoryFlow(possible, rules).Run();
}

}  // namespace quenwick
