#include "app/Autoplay.h"

#include <spdlog/spdlog.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <iostream>
#include <map>
#include <memory>
#include <random>
#include <sstream>

#include "app/CommandLine.h"
#include "app/Lint.h"
#include "core/content/StoryCheck.h"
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
#include "game/bindings/ContentFolder.h"
#include "game/bindings/GamePrefsStore.h"
#include "game/event/BugPanel.h"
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
// Game time between presses: long enough for a card to turn now and then.
constexpr int FRAMES_PER_STEP = 15;
// Presses the game may take without anything changing before it counts as stuck.
constexpr int STILL_STEPS = 300;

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
      : _options(options), _run(run), _seed(options.Seed + static_cast<uint32_t>(run)), _report(report), _rng(_seed) {}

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
      int total = 0;
      for (const auto& p : PRESSES) total += p.Weight;
      std::string lastSituation;
      int still = 0;
      for (int step = 0; step < _options.Steps && !quit; ++step) {
        if (_options.BeforeStep) _options.BeforeStep(_run, step);
        int pick = std::uniform_int_distribution<int>(0, total - 1)(_rng);
        const char* key = PRESSES[0].Key;
        for (const auto& p : PRESSES) {
          if (pick < p.Weight) {
            key = p.Key;
            break;
          }
          pick -= p.Weight;
        }
        keys.PressKey(key);
        frames(FRAMES_PER_STEP);
        Note(*game);
        if (auto broken = Broken(*game)) {
          Fail(step, *broken);
          ok = false;
          break;
        }
        const std::string situation = Situation();
        still = situation == lastSituation ? still + 1 : 0;
        lastSituation = situation;
        if (still >= STILL_STEPS) {
          Fail(step, "nothing changed for " + std::to_string(STILL_STEPS) + " presses: " + situation);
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
  void Fail(int step, const std::string& what) {
    _report.Failed = true;
    _report.FailedSeed = _seed;
    _report.FailedStep = step;
    _report.Failure = what;
  }

  static bool EventScreenShown(const GameScene& game) {
    return game.Event.Screen != nullptr && game.Event.Screen->ActiveInHierarchy() && GM::GameProcess;
  }

  void Note(const GameScene& game) {
    if (EventScreenShown(game) && GM::GameEventsText && GM::GameEventsText->contains(GM::CurrentEventNum)) {
      _report.Events.insert(GM::CurrentEventNum);
    }
    if (GM::ChapterEndNum > 0) _report.ChapterEnds.insert(GM::ChapterEndNum);
    if (GM::GameFinalNum > 0) _report.Finals.insert(GM::GameFinalNum);
    if (const auto& run = SaveLoadScript::Nodes; run && run->OpenedResults) {
      for (int32_t result : *run->OpenedResults) _report.Results.insert(result);
    }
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
    if (EventScreenShown(game) && GM::GameEventsText && !GM::GameEventsText->contains(GM::CurrentEventNum) &&
        GM::CurrentEventNum != 0) {
      return "the event screen shows event " + std::to_string(GM::CurrentEventNum) + ", which the story does not have";
    }
    return SaveRoundTrip();
  }

  static std::string Situation() {
    std::ostringstream text;
    text << "event " << GM::CurrentEventNum << ", interfaces " << OpenInterfaces() << ", process " << GM::GameProcess
         << ", death " << GM::IsDeath << ", chapter end " << GM::ChapterEndNum << ", final " << GM::GameFinalNum;
    if (const auto& run = SaveLoadScript::Nodes; run && run->OpenedResults)
      text << ", seen " << run->OpenedResults->size();
    return text.str();
  }

  const AutoplayOptions& _options;
  int _run;
  uint32_t _seed;
  AutoplayReport& _report;
  std::mt19937 _rng;
};

// The game's log is for players; the autoplay's findings are its own.
class QuietLog {
 public:
  QuietLog() : _level(spdlog::default_logger()->level()) { spdlog::default_logger()->set_level(spdlog::level::off); }
  ~QuietLog() { spdlog::default_logger()->set_level(_level); }
  QuietLog(const QuietLog&) = delete;
  QuietLog& operator=(const QuietLog&) = delete;

 private:
  spdlog::level::level_enum _level;
};

void CountStory(const AutoplayOptions& options, AutoplayReport& report) {
  const fs::path folder = options.ContentFolder ? fs::path(*options.ContentFolder) : ShippedContentFolder();
  LintedStory story;
  std::string error;
  if (!ReadStoryForLint(folder, story, error)) return;
  report.ReachableEvents = ReachedEvents(story.Tables, story.World);
  LangSystem loader = story.Tables;
  loader.Load();
  if (!GM::GameEventsText) return;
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
             << report.Results.size() << "/" << report.StoryResults.size() << std::flush;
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
  std::set<int32_t> unseen;
  for (int32_t event : report.ReachableEvents) {
    if (!report.Events.contains(event)) unseen.insert(event);
  }
  out << report.RunsPlayed << " runs in " << static_cast<int>(report.Seconds * 10) / 10.0 << " s\n"
      << "events " << Share(report.Events.size(), report.StoryEvents.size()) << " (reachable "
      << report.ReachableEvents.size() << ")\n"
      << "answers " << Share(report.Answers.size(), report.StoryAnswers.size()) << "\n"
      << "results " << Share(report.Results.size(), report.StoryResults.size()) << "\n"
      << "chapter ends seen " << report.ChapterEnds.size() << ", finals seen " << report.Finals.size() << "\n";
  if (!unseen.empty()) {
    out << "reachable events not seen:";
    for (int32_t event : unseen) out << " " << event;
    out << "\n";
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
