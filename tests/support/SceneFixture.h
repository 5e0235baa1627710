#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/save/PrefsStore.h"
#include "engine/app/Clock.h"
#include "engine/app/MainLoop.h"
#include "engine/audio/AudioBackend.h"
#include "engine/input/InputSystem.h"
#include "engine/render/NullRenderer.h"
#include "engine/scene/Scene.h"
#include "engine/ui/EventSystem.h"
#include "game/scene/GameScene.h"
#include "support/CountingPrefsStore.h"

namespace quenwick {
class CardScript;
}

namespace quenwick::engine {
class Image;
}

namespace quenwick::testing {

// A story folder written by a test: each table's rows as the spreadsheet
// saves them (cells joined by tabs), in a folder of its own that goes with the
// object. Tables not given are left out, as a story may leave them.
class StoryFolder {
 public:
  StoryFolder();
  ~StoryFolder();
  StoryFolder(const StoryFolder&) = delete;
  StoryFolder& operator=(const StoryFolder&) = delete;

  // Rows of a table file ("events.txt"); each row's cells joined by tabs.
  StoryFolder& Table(const std::string& file, const std::vector<std::string>& rows);
  // One text of the localisation table in both languages (Russian is the
  // English one marked, so a language switch is visible).
  StoryFolder& Text(const std::string& key, const std::string& english);
  // The rows of the event tables, as a test writes a story of its own. An
  // event's text is "Event n", an answer's "Answer a" and a result's
  // "Result r" (a result without a text shows no face of its own).
  StoryFolder& Event(int num, const std::string& entryEffects = "", int background = 1, int speaker = 1, int type = 0,
                     bool withText = true);
  StoryFolder& Answer(int event, int answer, const std::string& conditions = "", const std::string& effects = "",
                      const std::string& picture = "Card_key");
  StoryFolder& Result(int event, int answer, int result, int next, const std::string& effects = "",
                      const std::string& conditions = "", bool withText = false);
  // A hero of two characteristics (1 dies at 0, starts at 3 and has death
  // background 9; 2 starts at 5), speaker 1 (Mira) known by name, and path 1 opening
  // on `firstEvent` with `pathEffects` as it starts: what a story needs around
  // its events.
  StoryFolder& Hero(const std::string& pathEffects = "", int firstEvent = 1);

  // Writes the files; the path to give the scene.
  const std::filesystem::path& Write();
  const std::filesystem::path& Path() const { return _path; }

 private:
  std::filesystem::path _path;
  std::map<std::string, std::vector<std::string>> _tables;
  std::vector<std::pair<std::string, std::string>> _texts;
};

// Where the scene's saves go.
enum class SaveStore {
  // In memory, every write counted.
  Memory,
  // The game's own store in a folder of the test, so a restart finds them.
  Folder,
};

// What scene a test gets.
struct SceneSetup {
  // The story's tables; the shipped story when empty.
  std::filesystem::path Content;
  // The random source's seed; none keeps the source a test installed itself.
  std::optional<uint32_t> Seed = 7;
  // A fresh run on the event screen; otherwise the main menu.
  bool NewGame = true;
  // Scene settings instead of the shipped ones, when set.
  std::filesystem::path SettingsFile;
  SaveStore Saves = SaveStore::Memory;
  // The window in pixels; the scene's layout and the pointer use it.
  engine::Vec2 ScreenSize{1920, 1080};
  // Changes to the built scene before it wakes, as the assembly would have made them.
  std::function<void(GameScene&)> BeforeStart;
  // Seconds of play after waking, so a new run has dealt its first event.
  double Settle = 0.0;
  // The first frame runs as the scene wakes; off, a test sees the scene
  // between waking and its first frame.
  bool FirstFrame = true;
};

// The shipped game scene (GameScene, the assembly the player gets), headless:
// the null renderer draws every frame after the logic, as the game's loop
// does; the clock is the test's; keys, pads, the mouse and touch are fed
// through the input system and the event system. Every screen test builds
// its scene here, on the shipped story or a small story of its own.
class SceneTest : public ::testing::Test {
 protected:
  void TearDown() override;

  // Builds the scene and wakes it.
  void Open(const SceneSetup& setup);
  void Open() { Open(SceneSetup{}); }
  // A new run on the test's own story, settled on its first event; the story
  // must read without a fault.
  void OpenStory(StoryFolder& story, SceneSetup setup = {});
  // The saves a test writes before the scene is built (Open makes them when
  // no test did); the game's state from before is forgotten.
  void PrepareSaves(SaveStore kind);
  // Called once the save store is in place, before the scene is built: a
  // test may put a store of its own in front of it.
  virtual void SavesReady() {}
  // Tears the scene down, keeping the saves, so the next Open starts afresh
  // as a new start of the program would.
  void Close();
  // Close, and Open again with the same setup.
  void Restart(bool newGame);
  // What the scene was last opened with. The test framework's own Setup() is
  // a trap for a misspelt SetUp(), not a function to overload.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Woverloaded-virtual"
  const SceneSetup& Setup() const { return _setup; }
#pragma GCC diagnostic pop

  // Frames of `frameSeconds` each until `seconds` have passed (at least one).
  void RunFor(double seconds);
  void Frame() { RunFor(frameSeconds); }

  // Keys and pad buttons: down on this frame, up on the next, read by the game's actions.
  void Press(const char* key);
  void PressPad(const char* button);
  // A key goes down without a frame run; the next frame reads it.
  void Tap(const char* key);
  // A pad button held down across frames, and let go.
  void HoldPad(const char* button);
  void ReleasePad(const char* button);

  // The pointer, in screen pixels of the window.
  void MovePointer(engine::Vec2 at);
  void PointerDown(engine::Vec2 at);
  void PointerUp(engine::Vec2 at);
  void Click(engine::Vec2 at);
  // The mouse's left button down and up again on the next frame, wherever the pointer is.
  void MouseClick();
  // A finger down and up at one point: the pointer leaves with the finger.
  void TouchDown(engine::Vec2 at);
  void TouchUp(engine::Vec2 at);
  // The middle of a node on the screen, as laid out for the last frame.
  engine::Vec2 CentreOf(const engine::Node& node);
  void PointAt(const engine::Node& node) { MovePointer(CentreOf(node)); }
  void ClickOn(const engine::Node& node) { Click(CentreOf(node)); }

  // Frames until `reached` holds, at most `seconds` of them; whether it did.
  bool RunUntil(const std::function<bool()>& reached, double seconds = 5.0);

  // The shown card of the event screen that deals answer `answerNum`, or null.
  CardScript* CardOf(int answerNum);

  // Lays out and draws one frame on the null renderer without running the logic.
  const engine::DrawList& Draw();

  // The interfaces open on the stack, bottom first, by name.
  std::vector<std::string> OpenInterfaces() const;
  static bool Shown(const engine::Node* node) { return node != nullptr && node->ActiveInHierarchy(); }
  static std::string PictureOf(const engine::Image* image);
  // Sounds started since the scene was built with the given clip of the canvas's list.
  int SoundsStarted(int num) const;

  double frameSeconds = 0.02;
  engine::ManualClock clock;
  engine::NullAudioBackend audio{[this] { return clock.Now(); }};
  engine::InputSystem input;
  engine::ScriptedInput keys{input.Devices};
  std::unique_ptr<engine::Scene> scene = std::make_unique<engine::Scene>();
  std::unique_ptr<engine::EventSystem> events = std::make_unique<engine::EventSystem>(*scene);
  std::unique_ptr<engine::MainLoop> loop;
  engine::NullRenderer renderer;
  std::unique_ptr<GameScene> game;
  // The save store the game writes through; `counting` when in memory.
  std::shared_ptr<PrefsStore> store;
  std::shared_ptr<CountingPrefsStore> counting;
  std::filesystem::path data;

 private:
  void Build();
  SceneSetup _setup;
  bool _prepared = false;
  bool _releaseMouse = false;
};

}  // namespace quenwick::testing
