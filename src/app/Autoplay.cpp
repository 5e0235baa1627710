#include "app/Autoplay.h"

#include <spdlog/spdlog.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <deque>
#include <filesystem>
#include <iostream>
#include <map>
#include <memory>
#include <random>
#include <sstream>

#include "app/CommandLine.h"
#include "app/ToolStory.h"
#include "core/rules/RandomSource.h"
#include "core/save/LocalDateTime.h"
#include "core/save/SaveLoadScript.h"
#include "core/save/SaveTextReader.h"
#include "core/save/SaveTextWriter.h"
#include "core/state/GameManager.h"
#include "engine/app/Clock.h"
#include "engine/app/MainLoop.h"
#include "engine/app/Time.h"
#include "engine/audio/AudioBackend.h"
#include "engine/input/InputSystem.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Scene.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"
#include "game/bindings/GamePrefsStore.h"
#include "game/event/BigCardScript.h"
#include "game/event/BugPanel.h"
#include "game/event/CardScript.h"
#include "game/event/UIScript.h"
#include "game/map/MapMovingPointsPanel.h"
#include "game/menus/MainScreenScript.h"
#include "game/scene/GameScene.h"
#include "game/shell/GameCanvas.h"
#include "game/shell/UIManager.h"

namespace quenwick {

namespace fs = std::filesystem;
using GM = GameManager;

namespace {

// The keys a player presses, as often as a player would: mostly picking and
// going on, now and then the menus and the book.
struct Press {
  const char* Key;
  int Weight;
};
constexpr Press PRESSES[] = {{"Return", 10}, {"Right", 3},  {"Left", 3}, {"Down", 2},
                             {"Up", 1},      {"Escape", 1}, {"Q", 1}};
// What a player presses looking round a menu, the book or a list.
constexpr const char* LOOK[] = {"Down", "Up", "Left", "Right", "Return"};
// Game time between presses: long enough for a card to turn now and then.
constexpr int FRAMES_PER_STEP = 15;
// Presses a player spends getting to the save before giving it up.
constexpr int SAVE_PRESSES = 10;
// How many of the last presses a failure tells.
constexpr size_t KEYS_TOLD = 12;

// The same text after a write, a read and another write.
std::optional<std::string> SaveRoundTrip() {
  const LocalDateTime when = *ParseLocalDateTime("2026-01-02 03:04:05");
  if (const auto& run = SaveLoadScript::Nodes) {
    const std::string text = SaveTextWriter::Run(*run, when);
    NodesV2 back;
    if (auto error = SaveTextReader::Run(back, text))
      return "the run's save text does not read back: " + error->Describe();
    const std::string again = SaveTextWriter::Run(back, when);
    if (again != text) return "the run's save text reads back as another text:\n  " + text + "\n  " + again;
  }
  if (const auto& profile = SaveLoadScript::NodesData) {
    const std::string text = SaveTextWriter::Profile(*profile, true);
    NodesDataV1 back;
    bool flag = false;
    if (auto error = SaveTextReader::Profile(back, flag, text)) {
      return "the profile's save text does not read back: " + error->Describe();
    }
    if (SaveTextWriter::Profile(back, flag) != text) return "the profile's save text reads back as another text";
  }
  return std::nullopt;
}

std::string OpenInterfaces() {
  std::string names;
  for (engine::Node* open : UIManager::_allInterfaces) names += open->Name + "/";
  return names;
}

// One run of the game scene with its own saves folder.
class AutoplayRun {
 public:
  AutoplayRun(const AutoplayOptions& options, int run, AutoplayReport& report)
      : _options(options), _run(run), _seed(options.Seed + static_cast<uint32_t>(run)), _report(report), _rng(_seed) {
    // Testers differ in their habits, and so do the runs: one enters every
    // new place at once, another wanders; one saves at each new path, another
    // hardly ever. Drawn from the seed, so the seed alone plays a run again.
    _stayNew = Between(55, 85);
    _stayEntered = Between(10, 30);
    _savePerPath = Between(30, 95);
    _savePerDeal = Between(1, 12);
  }

  // False when an invariant broke; the report says which.
  bool Play() {
    GameScene::ForgetState();
    RandomSource::Seed(_seed);
    const fs::path data =
        fs::temp_directory_path() / ("quenwick-autoplay-" + std::to_string(::getpid()) + "-" + std::to_string(_run));
    std::error_code error;
    fs::remove_all(data, error);
    fs::create_directories(data, error);
    bool ok = true;
    {
      auto store = GamePrefsStore::InstallForSaves(data);
      engine::ManualClock clock;
      engine::NullAudioBackend audio{[&clock] { return clock.Now(); }};
      engine::InputSystem input;
      engine::ScriptedInput keys{input.Devices};
      engine::Scene scene;
      engine::EventSystem events{scene};
      engine::MainLoop loop{scene, clock};
      loop.OnFrameStart([&] {
        input.Update();
        keys.ReleasePressed();
      });
      GameSceneOptions sceneOptions;
      if (_options.ContentFolder) sceneOptions.ContentFolder = *_options.ContentFolder;
      sceneOptions.Audio = &audio;
      sceneOptions.NewGame = true;
      auto game = GameScene::Build(scene, sceneOptions);
      game->Canvas->DisplaySize = [] { return std::pair{1920, 1080}; };
      bool quit = false;
      if (game->Menus.Main != nullptr) game->Menus.Main->Quit = [&quit] { quit = true; };
      game->Start();
      auto frames = [&](int count) {
        for (int i = 0; i < count; ++i) {
          clock.Advance(engine::Time::FIXED_DELTA_TIME);
          loop.Tick();
        }
      };
      frames(2);
      std::string lastSituation;
      int still = 0;
      for (int step = 0; step < _options.Steps && !quit; ++step) {
        if (_options.BeforeStep) _options.BeforeStep(_run, step);
        const char* key = NextKey(*game);
        if (key != nullptr) keys.PressKey(key);
        _pressed.push_back(key != nullptr ? key : "-");
        if (_pressed.size() > KEYS_TOLD) _pressed.pop_front();
        frames(FRAMES_PER_STEP);
        Note(*game);
        if (auto broken = Broken(*game)) {
          Fail(step, *broken);
          ok = false;
          break;
        }
        const std::string situation = Situation(*game);
        still = situation == lastSituation ? still + 1 : 0;
        lastSituation = situation;
        if (still >= _options.StillSteps) {
          Fail(step, "nothing changed for " + std::to_string(_options.StillSteps) + " presses: " + situation);
          ok = false;
          break;
        }
      }
      scene.Routines().StopAll();
      game.reset();
      store.reset();
    }
    GameScene::ForgetState();
    fs::remove_all(data, error);
    return ok;
  }

 private:
  // A key of the weighted set, as a player presses them anywhere.
  const char* AnyKey() {
    static const int total = [] {
      int sum = 0;
      for (const auto& p : PRESSES) sum += p.Weight;
      return sum;
    }();
    int pick = std::uniform_int_distribution<int>(0, total - 1)(_rng);
    for (const auto& p : PRESSES) {
      if (pick < p.Weight) return p.Key;
      pick -= p.Weight;
    }
    return PRESSES[0].Key;
  }
  bool Chance(int percent) { return std::uniform_int_distribution<int>(0, 99)(_rng) < percent; }
  int Between(int low, int high) { return std::uniform_int_distribution<int>(low, high)(_rng); }
  static bool Shown(const engine::Node* node) { return node != nullptr && node->ActiveInHierarchy(); }

  // Whether a result is one this run has not shown yet. Only the run's own
  // memory guides it, so its seed alone plays it again.
  bool Uncovered(int32_t result) const { return !_seen.contains(result); }

  // How much the player wants the card: most a result no run has shown, then
  // one leading to an event with such results, least one seen all round.
  int Appeal(const CardScript& card) const {
    const auto& result = card.GetResult();
    if (!result) return 1;
    if (Uncovered(result->ResultNum)) return 40;
    if (GM::GameEventsText && result->NextEventNum != 0) {
      if (auto next = GM::GameEventsText->find(result->NextEventNum); next != GM::GameEventsText->end()) {
        for (const auto& [answerNum, answer] : next->second->GameEventsAnswersText) {
          for (const auto& other : answer->GameEventsAnswerResultsText) {
            if (Uncovered(other->ResultNum)) return 6;
          }
        }
      }
    }
    return 1;
  }

  // On the event screen with cards to pick: a card chosen once a deal, by
  // its appeal and the seed, then the keys that frame and pick it.
  const char* CardKey(const GameScene& game) {
    const UIScript& ui = *game.Event.UI;
    std::vector<size_t> shown;
    std::string deal = std::to_string(GM::CurrentEventNum) + ":";
    for (size_t i = 0; i < ui.Cards.size(); ++i) {
      const CardScript* card = ui.Cards[i];
      if (card == nullptr || !card->GetNode()->ActiveSelf() || !card->GetAnswer()) continue;
      shown.push_back(i);
      deal += std::to_string(card->GetAnswer()->AnswerNum) + ",";
    }
    if (shown.empty()) return nullptr;
    // The same cards dealt again (an event that leads back to itself) are
    // chosen among afresh.
    if (deal != _deal) {
      _deal = deal;
      _steering = 0;
      // A save before the pick, to load again should it go wrong. (The
      // restart after a death does not come back to it: the death stores the
      // profile, which the game counts as a save to slot 0, the autosave.)
      if (!_wantSave && Chance(_savePerDeal)) {
        WantSave();
        _deal.clear();
        return nullptr;
      }
      int total = 0;
      std::vector<int> appeal;
      for (size_t i : shown) total += appeal.emplace_back(Appeal(*ui.Cards[i]));
      int pick = Between(0, total - 1);
      _target = shown.back();
      for (size_t k = 0; k < shown.size(); ++k) {
        if (pick < appeal[k]) {
          _target = shown[k];
          break;
        }
        pick -= appeal[k];
      }
    }
    std::optional<size_t> hovered;
    for (size_t i = 0; i < ui.Cards.size(); ++i) {
      if (ui.Cards[i] != nullptr && ui.Cards[i]->GetNode()->ActiveSelf() && ui.Cards[i]->CardHovered()) hovered = i;
    }
    // The keys step between neighbours shown side by side; a card they do
    // not get to is given up for the framed one.
    if (hovered && _steering > static_cast<int>(ui.Cards.size()) &&
        std::find(shown.begin(), shown.end(), *hovered) != shown.end()) {
      _target = *hovered;
    }
    if (hovered == _target) {
      _deal.clear();
      return "Return";
    }
    // Unframed, Left frames the first card and Right the last; while the
    // scroll still opens the keys do nothing, which costs no patience.
    if (!hovered) return _target == shown.front() ? "Left" : "Right";
    if (++_steering > 2 * static_cast<int>(ui.Cards.size())) return Chance(50) ? "Left" : "Right";
    return _target < *hovered ? "Left" : "Right";
  }

  // The event screen: go on when the next button is up, pick a card when
  // the cards are; now and then the pause menu or the book.
  const char* EventKey(const GameScene& game) {
    const UIScript* ui = game.Event.UI;
    if (ui == nullptr) return AnyKey();
    if (ui->NextEventBtn != nullptr && ui->NextEventBtn->ActiveSelf()) return "Return";
    if (ui->DeathPanel != nullptr && ui->DeathPanel->ActiveInHierarchy()) return "Return";
    if (ui->CardButtonsGO != nullptr && ui->CardButtonsGO->ActiveSelf()) {
      // The pause menu, for the save; a player who cannot get to it gives up.
      if (_wantSave && !GM::ControlBlocked && ++_savePresses <= SAVE_PRESSES) return "Escape";
      if (_savePresses > SAVE_PRESSES) _wantSave = false;
      if (Chance(2)) return Chance(50) ? "Escape" : "Q";
      return CardKey(game);
    }
    // A card turning, a scroll opening, a fade: the game runs on, and now
    // and then a key lands in the middle of it as a player's would.
    return Chance(10) ? AnyKey() : nullptr;
  }

  // The slot list and its question: mostly a slot is taken and confirmed,
  // so runs are saved and saves loaded (the branches not taken played from
  // where they were saved); now and then the list is left. Null elsewhere.
  const char* SaveKey(const GameScene& game) {
    const auto& panels = game.SavePanels;
    engine::EventSystem* events = engine::EventSystem::Current();
    engine::Node* selected = events != nullptr ? events->Selected() : nullptr;
    if (Shown(panels.Confirm) && panels.Yes != nullptr) {
      // The question frames Cancel first; Confirm is to its left.
      if (selected == panels.Yes->GetNode()) return "Return";
      return ++_confirmPresses <= 4 ? "Left" : "Escape";
    }
    _confirmPresses = 0;
    if (!Shown(panels.SaveList)) {
      _inList = false;
      return nullptr;
    }
    if (!_inList) {
      _inList = true;
      _slotPresses = _wantSave || Chance(80) ? Between(1, 3) : -1;
      _wantSave = false;
    }
    if (_slotPresses < 0) return "Escape";
    if (_slotPresses-- > 0) return "Down";
    return "Return";
  }

  // What the player presses next, or null to let the game run a step. The
  // maps get a player of their own: pressed at random, the keys there enter
  // the first place at once and the road between places (and its events) is
  // never walked. The main menu plays on rather than quitting the game; a
  // menu, the book or a list on top is looked at for a press or two and left.
  const char* NextKey(const GameScene& game) {
    // The list is chosen in afresh each time it opens: left from the main
    // menu (where Continue opens it) the choice to leave it was kept, and the
    // run went on leaving it at once, never to play again.
    if (!Shown(game.SavePanels.SaveList)) _inList = false;
    const bool onTop = !GM::ControlBlocked;
    if (onTop && Shown(game.ChapterMap.OpenedPaths)) {
      _plan.clear();
      return "Escape";
    }
    const bool movingMap = Shown(game.Map.Screen) && GM::GameState == States::Map;
    const bool chapterMap = Shown(game.ChapterMap.Screen) && GM::GameState == States::Map;
    const bool mainMenu = Shown(game.Menus.MainMenu) && GM::GameState == States::MainMenu;
    if (!movingMap && !chapterMap && !mainMenu) {
      _plan.clear();
      switch (GM::GameState) {
        case States::Game:
          _looked = 0;
          return EventScreenShown(game) ? EventKey(game) : AnyKey();
        case States::Menu:
          if (const char* key = SaveKey(game)) return key;
          if (const char* key = SaveButtonKey(game)) return key;
          [[fallthrough]];
        case States::Book:
        case States::Titles:
        case States::OpenedPaths:
          // A look round, then away; Escape leaves each of them.
          return ++_looked <= Between(0, 3) ? LOOK[Between(0, 4)] : "Escape";
        case States::Final:
          // On through the pages; past the last one any key will do.
          return Chance(60) ? "Return" : AnyKey();
        default:
          return AnyKey();
      }
    }
    _looked = 0;
    if (movingMap && game.Map.Panel != nullptr && game.Map.Panel->Walking()) return nullptr;
    if (_plan.empty()) {
      if (movingMap) {
        // Now and then the list of roads; else the place the hero stands on
        // or a walk of a few steps away. A place this run has not entered is
        // what the player came for; one it has (often a crossroads that leads
        // back to the map) and the gates to the other maps are mostly passed.
        const NodesV2* run = SaveLoadScript::Nodes.get();
        const MapMovingPointsPanel* map = game.Map.Panel;
        const bool standing = map != nullptr && Shown(map->CurrentPointPanel);
        const bool atGate = standing && map->OldGatePathNum() > 0;
        const std::pair<int, int> place{run != nullptr ? run->CurrentMapNum : 0, run != nullptr ? run->LastPath : 0};
        const bool entered = _entered.contains(place);
        const int stay = !standing ? 0 : atGate ? 35 : entered ? _stayEntered : _stayNew;
        if (Chance(5)) {
          _plan.push_back("E");
        } else if (Chance(stay)) {
          if (!atGate && !GM::ControlBlocked) {
            // A new path is a new branch of the story: saved on entering,
            // it can be loaded again from the slot lists.
            if (!entered && Chance(_savePerPath)) WantSave();
            _entered.insert(place);
          }
          _plan.push_back("Return");
        } else {
          static constexpr const char* STEPS[] = {"Left", "Right", "Up", "Down"};
          for (int i = Between(1, 3); i > 0; --i) _plan.push_back(STEPS[Between(0, 3)]);
          _plan.push_back("Return");
        }
      } else if (chapterMap) {
        // A medallion or two along, chosen, then on to Set out.
        for (int i = Between(0, 4); i > 0; --i) _plan.push_back(Chance(70) ? "Right" : "Left");
        _plan.push_back("Return");
        if (Chance(80)) {
          _plan.push_back("Down");
          _plan.push_back("Return");
        }
      } else {
        // Continue (or New game) is framed first; now and then the buttons below.
        if (Chance(15)) _plan.push_back("Down");
        _plan.push_back("Return");
        _plan.push_back("Return");
      }
    }
    const char* key = _plan.front();
    _plan.pop_front();
    return key;
  }

  // The pause menu while the player means to save: down to Save and in;
  // a menu that does not get there is left, and the save given up.
  const char* SaveButtonKey(const GameScene& game) {
    if (!_wantSave || !Shown(game.Menus.PauseMenu) || game.Menus.Save == nullptr) return nullptr;
    engine::EventSystem* events = engine::EventSystem::Current();
    if (events != nullptr && events->Selected() == game.Menus.Save->GetNode()) return "Return";
    if (++_savePresses <= SAVE_PRESSES) return "Down";
    _wantSave = false;
    return nullptr;
  }

  void WantSave() {
    _wantSave = true;
    _savePresses = 0;
  }

  void Fail(int step, const std::string& what) {
    _report.Failed = true;
    _report.FailedSeed = _seed;
    _report.FailedStep = step;
    _report.Failure = what + "\n  the last presses (- for none): ";
    for (const char* key : _pressed) _report.Failure += std::string(key) + " ";
  }

  static bool EventScreenShown(const GameScene& game) {
    return game.Event.Screen != nullptr && game.Event.Screen->ActiveInHierarchy() && GM::GameProcess;
  }

  // The event on the table: a battle's, a drawn one (road events among them)
  // or the story's own, as the event screen picks it.
  static int32_t ShownEvent() {
    if (GM::BattleEventNum >= 1) return GM::BattleEventNum;
    if (!GM::RandomEventNums.empty()) return GM::RandomEventNums.back();
    return GM::CurrentEventNum;
  }

  void Note(const GameScene& game) {
    const bool walking = game.Map.Panel != nullptr && game.Map.Panel->Walking();
    if (walking && !_walking) ++_report.MapWalks;
    _walking = walking;
    const bool chapterMap = Shown(game.ChapterMap.Screen);
    if (chapterMap && !_onChapterMap) ++_report.ChapterMapVisits;
    _onChapterMap = chapterMap;
    if (EventScreenShown(game) && GM::GameEventsText && GM::GameEventsText->contains(ShownEvent())) {
      _report.Events.insert(ShownEvent());
    }
    if (GM::LastSaveNum > 0 && !_slotUsed) {
      _slotUsed = true;
      ++_report.RunsWithASlot;
    }
    if (GM::ChapterEndNum > 0) _report.ChapterEnds.insert(GM::ChapterEndNum);
    if (GM::GameFinalNum > 0) _report.Finals.insert(GM::GameFinalNum);
    if (GM::GameFinalNum > 0 && !_inFinal) ++_report.FinalsPlayed;
    _inFinal = GM::GameFinalNum > 0;
    if (const auto& run = SaveLoadScript::Nodes; run && run->OpenedResults) {
      for (int32_t result : *run->OpenedResults) _seen.insert(result);
    }
    // A battle's results are not kept as seen in the run; what the cards
    // turned over to show counts all the same.
    if (const UIScript* ui = game.Event.UI) {
      for (const CardScript* card : ui->Cards) {
        if (card != nullptr && card->GetIsResult() && card->GetResult()) _seen.insert(card->GetResult()->ResultNum);
      }
      if (ui->BigCard != nullptr && ui->BigCard->GetResult()) _seen.insert(ui->BigCard->GetResult()->ResultNum);
    }
    _report.Results.insert(_seen.begin(), _seen.end());
  }

  std::optional<std::string> Broken(const GameScene& game) const {
    if (game.Event.BugNode != nullptr && game.Event.BugNode->ActiveInHierarchy()) {
      std::string text =
          game.Event.Bug != nullptr && game.Event.Bug->BugText != nullptr ? game.Event.Bug->BugText->Content : "";
      return "the story-fault panel opened on event " + std::to_string(GM::CurrentEventNum) + ": " + text;
    }
    if (const auto& characteristics = GM::CharacteristicsText;
        characteristics && !GM::Parameters.empty() && GM::Parameters.size() != characteristics->size()) {
      return "there are " + std::to_string(GM::Parameters.size()) + " parameters for " +
             std::to_string(characteristics->size()) + " characteristics";
    }
    if (EventScreenShown(game) && GM::GameEventsText && !GM::GameEventsText->contains(ShownEvent()) &&
        ShownEvent() != 0) {
      return "the event screen shows event " + std::to_string(ShownEvent()) + ", which the story does not have";
    }
    return SaveRoundTrip();
  }

  // What a working game changes between presses. On the travel map that is
  // where the hero is: walking from place to place and through the gates
  // between maps goes on for many presses with no event and no screen change.
  static std::string Situation(const GameScene& game) {
    std::ostringstream text;
    text << "event " << ShownEvent() << ", interfaces " << OpenInterfaces() << ", process " << GM::GameProcess
         << ", death " << GM::IsDeath << ", chapter end " << GM::ChapterEndNum << ", final " << GM::GameFinalNum;
    const auto& run = SaveLoadScript::Nodes;
    if (run && run->OpenedResults) text << ", seen " << run->OpenedResults->size();
    if (run && Shown(game.Map.Screen) && game.Map.Panel != nullptr) {
      const MapVector hero = game.Map.Panel->HeroPosition();
      text << ", map " << run->CurrentMapNum + 1 << ", hero at " << std::lround(hero.X * 100) << ","
           << std::lround(hero.Y * 100) << (game.Map.Panel->Walking() ? " walking" : "");
    }
    return text.str();
  }

  const AutoplayOptions& _options;
  int _run;
  uint32_t _seed;
  AutoplayReport& _report;
  std::mt19937 _rng;
  std::deque<const char*> _plan;
  // The presses before the current step, for the failure report.
  std::deque<const char*> _pressed;
  bool _walking = false, _onChapterMap = false, _slotUsed = false, _inFinal = false;
  // The deal the player chose a card of, and that card's slot.
  std::string _deal;
  size_t _target = 0;
  // Presses spent steering the frame toward the chosen card.
  int _steering = 0;
  // Presses spent looking round a menu, the book or a list, and the steps
  // down the slot list still to press before taking a slot.
  int _looked = 0, _slotPresses = 0, _confirmPresses = 0;
  bool _inList = false;
  // The run's habits: how often it enters a place it has or has not been
  // to, and saves on a new path or before a pick (percent).
  int _stayNew = 75, _stayEntered = 20, _savePerPath = 0, _savePerDeal = 0;
  // Whether the player means to save at the next chance, and the presses
  // spent looking for Save in the pause menu.
  bool _wantSave = false;
  int _savePresses = 0;
  // The results this run has shown.
  std::set<int32_t> _seen;
  // The map places (map index, point) this run has entered.
  std::set<std::pair<int, int>> _entered;
};

void CountStory(const AutoplayOptions& options, AutoplayReport& report) {
  ToolStory story;
  std::string error;
  if (!LoadToolStory(options.ContentFolder, story, error)) return;
  report.ReachableEvents = story.Reached;
  report.ReachableResults = story.Results.Reachable;
  report.UnreachableResults = story.Results.Unreachable;
  for (const auto& [num, event] : *GM::GameEventsText) {
    report.StoryEvents.insert(num);
    for (const auto& [answerNum, answer] : event->GameEventsAnswersText) {
      report.StoryAnswers.insert(answerNum);
      for (const auto& result : answer->GameEventsAnswerResultsText) report.StoryResults.insert(result->ResultNum);
    }
  }
}

std::string Share(size_t part, size_t whole) {
  return std::to_string(part) + "/" + std::to_string(whole) +
         (whole > 0 ? " (" + std::to_string(part * 100 / whole) + "%)" : "");
}

}  // namespace

AutoplayReport RunAutoplay(const AutoplayOptions& options, std::ostream& progress) {
  AutoplayReport report;
  QuietLog quiet;
  const auto started = std::chrono::steady_clock::now();
  CountStory(options, report);
  // Which answer a seen result belongs to.
  std::map<int32_t, int32_t> answerOf;
  if (GM::GameEventsText) {
    for (const auto& [num, event] : *GM::GameEventsText) {
      for (const auto& [answerNum, answer] : event->GameEventsAnswersText) {
        for (const auto& result : answer->GameEventsAnswerResultsText) answerOf[result->ResultNum] = answerNum;
      }
    }
  }
  if (options.ContentFolder) engine::Resources::MountFirst(*options.ContentFolder);
  engine::Resources::MountBuiltIn(engine::Resources::DefaultBuiltInFolder());
  for (int run = 0; run < options.Runs && !report.Failed; ++run) {
    progress << "\rrun " << run + 1 << "/" << options.Runs << " (seed " << options.Seed + static_cast<uint32_t>(run)
             << "): events " << report.Events.size() << "/" << report.StoryEvents.size() << ", results "
             << report.Results.size() << "/" << report.ReachableResults.size() << " reachable" << std::flush;
    AutoplayRun(options, run, report).Play();
    ++report.RunsPlayed;
  }
  progress << "\n";
  for (int32_t result : report.Results) {
    if (auto found = answerOf.find(result); found != answerOf.end()) report.Answers.insert(found->second);
  }
  engine::Resources::Shutdown();
  report.Seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  return report;
}

int RunAutoplayCommand(const AutoplayOptions& options, std::ostream& out, std::ostream& err) {
  if (options.Runs < 1 || options.Steps < 1) {
    err << "error: --runs and --steps are at least 1\n";
    return 1;
  }
  if (options.ContentFolder) {
    std::error_code error;
    if (!fs::is_directory(*options.ContentFolder, error)) {
      err << "error: no story folder at " << *options.ContentFolder << "\n";
      return 1;
    }
  }
  const AutoplayReport report = RunAutoplay(options, err);
  std::set<int32_t> unseen, missed;
  for (int32_t event : report.ReachableEvents) {
    if (!report.Events.contains(event)) unseen.insert(event);
  }
  size_t reached = 0;
  for (int32_t result : report.ReachableResults) {
    if (report.Results.contains(result)) {
      ++reached;
    } else {
      missed.insert(result);
    }
  }
  out << report.RunsPlayed << " runs in " << static_cast<int>(report.Seconds * 10) / 10.0 << " s\n"
      << "events " << Share(report.Events.size(), report.StoryEvents.size()) << " (reachable "
      << report.ReachableEvents.size() << ")\n"
      << "answers " << Share(report.Answers.size(), report.StoryAnswers.size()) << "\n"
      << "results reached " << Share(reached, report.ReachableResults.size()) << " of the reachable ("
      << report.StoryResults.size() << " in the story, " << report.UnreachableResults.size() << " unreachable)\n"
      << "chapter ends seen " << report.ChapterEnds.size() << ", finals seen " << report.Finals.size() << " ("
      << report.FinalsPlayed << " played)\n"
      << "map walks " << report.MapWalks << ", chapter map visits " << report.ChapterMapVisits
      << ", runs with a save slot " << report.RunsWithASlot << "\n";
  if (!unseen.empty()) {
    out << "reachable events not seen:";
    for (int32_t event : unseen) out << " " << event;
    out << "\n";
  }
  if (!missed.empty()) {
    out << "reachable results not reached:";
    for (int32_t result : missed) out << " " << result;
    out << "\n";
  }
  if (!report.UnreachableResults.empty()) {
    out << "results no run can reach:\n";
    for (const auto& [result, why] : report.UnreachableResults) out << "  " << result << ": " << why << "\n";
  }
  if (report.Failed) {
    out << "FAILED at seed " << report.FailedSeed << ", step " << report.FailedStep << ": " << report.Failure << "\n"
        << "replay it with: quenwick autoplay --runs 1 --seed " << report.FailedSeed << " --steps " << options.Steps
        << (options.ContentFolder ? " --content " + *options.ContentFolder : "") << "\n";
    return 1;
  }
  return 0;
}

void RegisterAutoplayCommand(CLI::App& app, int& exitCode) {
  auto* autoplay = app.add_subcommand("autoplay", "Play a story headless with a random player and check every step");
  auto options = std::make_shared<AutoplayOptions>();
  auto folder = std::make_shared<std::string>();
  auto* option = autoplay->add_option("--content", *folder, "Story folder to play (default: the built-in story)")
                     ->type_name("DIR");
  autoplay->add_option("--runs", options->Runs, "How many runs")->required();
  autoplay->add_option("--seed", options->Seed, "Seed of the first run; run r uses seed + r")->required();
  autoplay->add_option("--steps", options->Steps, "Key presses a run may make (default 400)");
  autoplay->callback([&exitCode, options, folder, option] {
    if (option->count() > 0) options->ContentFolder = *folder;
    exitCode = RunAutoplayCommand(*options, std::cout, std::cerr);
  });
}

}  // namespace quenwick
