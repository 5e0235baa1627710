#pragma once

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "core/save/PrefsStore.h"
#include "engine/app/Clock.h"
#include "engine/app/MainLoop.h"
#include "engine/audio/AudioBackend.h"
#include "engine/input/InputSystem.h"
#include "engine/render/Picture.h"
#include "engine/scene/Scene.h"
#include "engine/ui/EventSystem.h"
#include "game/book/BookPanel.h"
#include "game/book/TitlePanel.h"
#include "game/book/TitleScript.h"
#include "game/scene/GameScene.h"
#include "game/shell/PictureLookup.h"
#include "support/CountingPrefsStore.h"

namespace quenwick::testing {

// The shipped pictures, and a plain one for each entry of the story that the
// shipped art has none for (its titles past 7, its skills).
class StoryPictures : public PictureLookup {
 public:
  explicit StoryPictures(std::shared_ptr<PictureLookup> shipped) : _shipped(std::move(shipped)) {}
  engine::Sprite Find(const std::string& name) override;
  // Entries a test wants drawn without a picture.
  std::set<std::string> Missing;

 private:
  std::shared_ptr<PictureLookup> _shipped;
  std::map<std::string, std::shared_ptr<engine::Picture>> _made;
};

// The whole game scene on a small story of its own (tests/game/book/story),
// headless, with a pointer and selection, on a manual clock with frames of one
// fixed step each. A new run has settled on the first event when a test starts.
//
// The story: 14 characters (1..14), 13 items (101..113), skills 31..33,
// titles 1..20 each earned by one grant, finals 1 (two pages) and 2 (one
// page). Event 1's one answer gives item 113 and comes back to event 1.
// Character 3 has two description texts.
class BookTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  void RunFor(double seconds);
  // One press, read by the game's actions on the next frame.
  void Press(const char* key);
  void PressPad(const char* button);
  // The pointer moves onto the middle of the node, presses and lets go.
  void ClickOn(const engine::Node& node);
  void PointAt(const engine::Node& node);

  // The run's and the profile's lists, as the story would have filled them.
  static void SetCharacters(std::vector<int32_t> nums);
  static void SetItems(std::vector<int32_t> nums);
  static void SetSkills(std::vector<int32_t> nums);
  static void SetTitles(std::vector<int32_t> nums, int lastTitle);
  static void SetOpenedFinals(std::vector<int32_t> nums);
  static std::vector<int32_t> Range(int32_t first, int32_t last);

  // Opens the book the way the event screen's book button does.
  void OpenBook(BookTabs tab, int num);

  BookPanel& Book() { return *game->Book.BookScreen; }
  TitlePanel& Titles() { return *game->Book.TitlesScreen; }
  engine::Node* BookNode() { return game->Book.Book; }
  bool BookOpen() { return BookNode()->ActiveSelf(); }
  std::vector<std::string> OpenInterfaces() const;

  // The entries shown on the open grid: their numbers, and which is on.
  std::vector<int> ShownEntries(bool small = false);
  int ChosenSlot(bool small = false);
  std::vector<std::string> ShownNames();
  std::string PictureOf(const engine::Image* image) const;
  std::string DetailName();
  std::string DetailText();
  bool DetailShown();
  bool SetTitleShown();
  bool ArrowsShown();
  bool Shown(const engine::Node* node) const { return node != nullptr && node->ActiveInHierarchy(); }
  // Click sounds started since the scene was built.
  int Clicks() const;

  engine::ManualClock clock;
  engine::NullAudioBackend audio{[this] { return clock.Now(); }};
  engine::InputSystem input;
  engine::ScriptedInput keys{input.Devices};
  engine::Scene scene;
  engine::EventSystem events{scene};
  engine::MainLoop loop{scene, clock};
  std::shared_ptr<CountingPrefsStore> store;
  std::unique_ptr<GameScene> game;
  std::shared_ptr<StoryPictures> pictures;
};

}  // namespace quenwick::testing
