/*
 * Writes small story folders and drives the game scene through them, one hand-clocked frame at a
 * time. StoryFolder gathers rows in memory until Write puts them on disk; OpenStory passes that
 * path to Open, which prepares the saves, seeds the random source, makes the loop and then builds
 * and starts the scene. Input helpers feed the devices, the event system or both, and mostly run
 * frames so the game reacts. Close drops the scene but keeps the saves for a Restart, while
 * TearDown drops those too.
 */
#include "support/SceneFixture.h"

#include <unistd.h>

#include <atomic>
#include <fstream>

#include "core/rules/RandomSource.h"
#include "core/save/SaveLoadScript.h"
#include "engine/app/Time.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Image.h"
#include "game/bindings/GamePrefsStore.h"
#include "game/event/CardScript.h"
#include "game/shell/GameCanvas.h"
#include "game/shell/UIManager.h"
#include "support/ScratchFolder.h"

namespace quenwick::testing {

namespace fs = std::filesystem;

StoryFolder::StoryFolder() : _path(ScratchFolder::Fresh("story")) {}

StoryFolder::~StoryFolder() {
  std::error_code ignored;
  // The error_code overload keeps a failed removal from throwing out of the destructor.
  fs::remove_all(_path, ignored);
}

// Rows are appended, so repeated calls for one file add up in call order; this is how several
// Event or Answer calls share a table.
StoryFolder& StoryFolder::Table(const std::string& file, const std::vector<std::string>& rows) {
  auto& table = _tables[file];
  table.insert(table.end(), rows.begin(), rows.end());
  return *this;
}

StoryFolder& StoryFolder::Text(const std::string& key, const std::string& english) {
  _texts.emplace_back(key, english);
  return *this;
}

StoryFolder& StoryFolder::Event(int num, const std::string& entryEffects, int background, int speaker, int type,
                                bool withText) {
  // Event(3) with the defaults gives the eight cells 3, 1, empty, 0, 1, 0, empty, empty; the entry
  // effects are the last cell.
  Table("events.txt", {std::to_string(num) + "\t" + std::to_string(background) + "\t\t0\t" + std::to_string(speaker) +
                       "\t" + std::to_string(type) + "\t\t" + entryEffects});
  if (withText) Text("EVENT_" + std::to_string(num), "Event " + std::to_string(num));
  return *this;
}

StoryFolder& StoryFolder::Answer(int event, int answer, const std::string& conditions, const std::string& effects,
                                 const std::string& picture) {
  Table("answers.txt", {std::to_string(event) + "\t" + std::to_string(answer) + "\t" + picture + "\t0\t" + conditions +
                        "\t" + effects});
  return Text("EVENT_" + std::to_string(event) + "_ANSWER_" + std::to_string(answer),
              "Answer " + std::to_string(answer));
}

StoryFolder& StoryFolder::Result(int event, int answer, int result, int next, const std::string& effects,
                                 const std::string& conditions, bool withText) {
  // The conditions cell comes before the effects cell, the reverse of the parameters: Result(1, 2,
  // 3, 4, "E", "C") writes 1, 2, 3, 4, C, E.
  Table("results.txt", {std::to_string(event) + "\t" + std::to_string(answer) + "\t" + std::to_string(result) + "\t" +
                        std::to_string(next) + "\t" + conditions + "\t" + effects});
  if (withText) {
    // The key leaves out the answer, so results of one event that share a number share a text:
    // event 1, answer 2, result 3 uses EVENT_1_RESULT_3.
    Text("EVENT_" + std::to_string(event) + "_RESULT_" + std::to_string(result), "Result " + std::to_string(result));
  }
  return *this;
}

StoryFolder& StoryFolder::Hero(const std::string& pathEffects, int firstEvent) {
  return Table("characteristics.txt", {"1\t1\t3\t9", "2\t0\t5\t0"})
      .Table("characters.txt", {"1\t1"})
      .Table("paths.txt", {"1\t" + std::to_string(firstEvent) + "\t\t" + pathEffects})
      .Text("HERO_1", "Mira");
}

const fs::path& StoryFolder::Write() {
  // Binary mode keeps the "\r\n" endings exact on every platform, and truncation lets Write run
  // again after more rows were added without doubling the earlier ones.
  for (const auto& [file, rows] : _tables) {
    std::ofstream out(_path / file, std::ios::binary | std::ios::trunc);
    for (const std::string& row : rows) out << row << "\r\n";
  }
  std::ofstream texts(_path / "localization.txt", std::ios::binary | std::ios::trunc);
  texts << "LocalizeString\ten_US\tru_RU\r\n";
  for (const auto& [key, english] : _texts)
    texts << key << "\t" << english << "\t"
          << "[ru] " << english << "\r\n";
  return _path;
}

void SceneTest::PrepareSaves(SaveStore kind) {
  // The first call since the last Close decides the store. When a test prepares the saves itself,
  // the call from Open returns here and the Saves value of its setup has no effect.
  if (_prepared) return;
  _prepared = true;
  GameScene::ForgetState();
  ASSERT_TRUE(engine::Resources::MountBuiltIn(engine::Resources::DefaultBuiltInFolder()));
  if (kind == SaveStore::Folder) {
    // The folder outlives Close, so a restart reads the same saves; only TearDown clears the path.
    if (data.empty()) data = ScratchFolder::Fresh("saves");
    store = GamePrefsStore::InstallForSaves(data);
  } else {
    // A restart keeps what was written.
    if (!counting) counting = std::make_shared<CountingPrefsStore>();
    store = counting;
    SaveLoadScript::Store = store;
  }
  // A fixed language keeps the texts the same whatever the machine's locale.
  SaveLoadScript::DeviceLanguage = [] { return std::string("en"); };
  SavesReady();
}

void SceneTest::Open(const SceneSetup& setup) {
  _setup = setup;
  PrepareSaves(setup.Saves);
  // Seeding comes before Build, so draws made while the scene starts already follow the seed.
  if (setup.Seed) RandomSource::Seed(*setup.Seed);
  renderer.SetOutputSize(setup.ScreenSize);
  loop = std::make_unique<engine::MainLoop>(*scene, clock);
  loop->OnFrameStart([this] {
    // The update reads the state fed since the last frame, and only then are the releases fed, for
    // the next update to see. Releasing first would hide a tapped key or click from the game.
    input.Update();
    keys.ReleasePressed();
    if (_releaseMouse) {
      input.Devices.FeedMouseButton(engine::MouseButton::Left, false);
      _releaseMouse = false;
    }
  });
  Build();
}

void SceneTest::OpenStory(StoryFolder& story, SceneSetup setup) {
  setup.Content = story.Write();
  // Zero or less becomes 2 seconds, which is 100 frames at the default 0.02, so OpenStory cannot
  // be used to look at an unsettled scene.
  if (setup.Settle <= 0.0) setup.Settle = 2.0;
  Open(setup);
  EXPECT_TRUE(game->ContentError.empty()) << game->ContentError;
}

void SceneTest::Build() {
  GameSceneOptions options;
  options.ContentFolder = _setup.Content;
  options.SettingsFile = _setup.SettingsFile;
  options.Audio = &audio;
  options.NewGame = _setup.NewGame;
  game = GameScene::Build(*scene, options);
  const engine::Vec2 size = _setup.ScreenSize;
  game->Canvas->DisplaySize = [size] { return std::pair{static_cast<int>(size.X), static_cast<int>(size.Y)}; };
  game->Canvas->Devices = &input.Devices;
  // Runs after the canvas has its display size and devices, so a test can replace those too, and
  // before Start, so the scene wakes with the changes.
  if (_setup.BeforeStart) _setup.BeforeStart(*game);
  game->Start();
  if (_setup.FirstFrame) Frame();
  // Settling comes on top of the first frame, and runs even when FirstFrame is off.
  if (_setup.Settle > 0.0) RunFor(_setup.Settle);
}

void SceneTest::Close() {
  scene->Routines().StopAll();
  // Gone as the game lets them go, so they leave the input system and the
  // rules' hooks before their scene does.
  for (const auto& root : scene->Roots()) root->Destroy();
  scene->ProcessDestroyed();
  game.reset();
  // The event system and the loop were built on the old scene, so they go before it is replaced. A
  // fresh scene and event system follow at once, which lets Close run again or without any Open,
  // as TearDown may do.
  events.reset();
  loop.reset();
  scene = std::make_unique<engine::Scene>();
  events = std::make_unique<engine::EventSystem>(*scene);
  store.reset();
  GameScene::ForgetState();
  _prepared = false;
}

void SceneTest::Restart(bool newGame) {
  Close();
  // The content path and seed are reused, so a StoryFolder behind the scene must still be alive.
  // Settle is zeroed, leaving the restarted scene at its first frame; run further frames if the
  // test needs a dealt event.
  SceneSetup again = _setup;
  again.NewGame = newGame;
  again.Settle = 0.0;
  Open(again);
}

void SceneTest::TearDown() {
  Close();
  counting.reset();
  // The random source is global, so it is taken out here lest the next test inherit this one's
  // seed or source.
  RandomSource::Install(nullptr);
  engine::Resources::Shutdown();
  if (!data.empty()) {
    std::error_code ignored;
    fs::remove_all(data, ignored);
    data.clear();
  }
}

void SceneTest::RunFor(double seconds) {
  // Rounds to the nearest frame: 0.055 s at 0.02 is 2.75, so 3 frames; 0.005 s rounds to 0 and is
  // raised to 1.
  const int frames = std::max(1, static_cast<int>(seconds / frameSeconds + 0.5));
  for (int i = 0; i < frames; ++i) {
    clock.Advance(frameSeconds);
    loop->Tick();
    Draw();
  }
}

bool SceneTest::RunUntil(const std::function<bool()>& reached, double seconds) {
  // The condition is tested before each frame, so one that already holds runs none, and once more
  // after the last frame so its effect counts.
  for (double done = 0.0; done < seconds; done += frameSeconds) {
    if (reached()) return true;
    Frame();
  }
  return reached();
}

CardScript* SceneTest::CardOf(int answerNum) {
  for (CardScript* card : game->Event.Cards) {
    if (Shown(card->GetNode()) && card->GetAnswer() != nullptr && card->GetAnswer()->AnswerNum == answerNum)
      return card;
  }
  return nullptr;
}

const engine::DrawList& SceneTest::Draw() {
  static engine::DrawList list;
  // Layout must come before the draw list; it also refreshes the positions that CentreOf reads.
  scene->Layout(renderer.OutputSize());
  scene->BuildDrawList(list);
  renderer.Present(list);
  return renderer.LastFrame();
}

void SceneTest::Press(const char* key) {
  ASSERT_TRUE(keys.PressKey(key)) << key;
  // The first frame reads the key as down, the second as up.
  RunFor(frameSeconds * 2);
}

void SceneTest::PressPad(const char* button) {
  ASSERT_TRUE(keys.PressPadButton(button)) << button;
  RunFor(frameSeconds * 2);
}

void SceneTest::Tap(const char* key) { ASSERT_TRUE(keys.PressKey(key)) << key; }

namespace {

bool PadButton(const char* name, SDL_GameControllerButton& button) {
  button = SDL_GameControllerGetButtonFromString(name);
  return button != SDL_CONTROLLER_BUTTON_INVALID;
}

}  // namespace

void SceneTest::HoldPad(const char* name) {
  SDL_GameControllerButton button;
  ASSERT_TRUE(PadButton(name, button)) << name;
  // Fed straight to the devices rather than through `keys`, so the release at frame start does not
  // lift it; ReleasePad must.
  input.Devices.FeedGamepadButton(button, true);
  RunFor(frameSeconds * 2);
}

void SceneTest::ReleasePad(const char* name) {
  SDL_GameControllerButton button;
  ASSERT_TRUE(PadButton(name, button)) << name;
  input.Devices.FeedGamepadButton(button, false);
  RunFor(frameSeconds * 2);
}

void SceneTest::MovePointer(engine::Vec2 at) {
  // The position goes to both the devices, which the input system reads, and the event system,
  // which serves the interface nodes. Feeding one alone would leave them disagreeing about the
  // pointer.
  input.Devices.FeedMousePosition({at.X, at.Y});
  events->PointerMove(at);
  Frame();
}

void SceneTest::PointerDown(engine::Vec2 at) {
  input.Devices.FeedMousePosition({at.X, at.Y});
  input.Devices.FeedMouseButton(engine::MouseButton::Left, true);
  events->PointerDown(at);
  Frame();
}

void SceneTest::PointerUp(engine::Vec2 at) {
  input.Devices.FeedMousePosition({at.X, at.Y});
  input.Devices.FeedMouseButton(engine::MouseButton::Left, false);
  events->PointerUp(at);
  Frame();
}

void SceneTest::Click(engine::Vec2 at) {
  // Four frames in all, 0.08 s at the default step; moving first puts the pointer over the target
  // before the button goes down.
  MovePointer(at);
  PointerDown(at);
  PointerUp(at);
  Frame();
}

void SceneTest::MouseClick() {
  // Only the device is fed, so the event system sees no press, and no frame runs: the caller runs
  // the one that reads it.
  input.Devices.FeedMouseButton(engine::MouseButton::Left, true);
  _releaseMouse = true;
}

void SceneTest::TouchDown(engine::Vec2 at) {
  input.Devices.FeedTouch(0, true, {at.X, at.Y});
  // A finger has no position before it lands, so the pointer is moved there before the press.
  events->PointerMove(at);
  events->PointerDown(at);
  Frame();
}

void SceneTest::TouchUp(engine::Vec2 at) {
  input.Devices.FeedTouch(0, false, {at.X, at.Y});
  events->PointerUp(at);
  events->PointerLeave();
  Frame();
}

engine::Vec2 SceneTest::CentreOf(const engine::Node& node) {
  const engine::RectF local = node.Layout().Local;
  // A local box at (10, 20) sized 100 by 40 has its middle at (60, 40), which is then mapped to
  // the screen. The node must have been laid out by a frame or Draw.
  return node.Layout().ToScreen.Apply({local.X + local.W / 2, local.Y + local.H / 2});
}

std::vector<std::string> SceneTest::OpenInterfaces() const {
  std::vector<std::string> names;
  for (engine::Node* open : UIManager::_allInterfaces) names.push_back(open->Name);
  return names;
}

std::string SceneTest::PictureOf(const engine::Image* image) {
  return image != nullptr && image->Picture ? image->Picture->Name() : std::string();
}

int SceneTest::SoundsStarted(int num) const {
  const auto& sounds = game->Canvas->Music.Sounds;
  if (num < 0 || static_cast<std::size_t>(num) >= sounds.size()) return 0;
  int count = 0;
  for (const auto& sound : game->Canvas->Music.PlayingSounds()) {
    // Matched by clip, not by index, so two entries holding the same clip report the same count.
    if (sound->clip() == sounds[static_cast<std::size_t>(num)]) ++count;
  }
  return count;
}

}  // namespace quenwick::testing
