#pragma once

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/render/Picture.h"
#include "game/book/BookPanel.h"
#include "game/book/TitlePanel.h"
#include "game/book/TitleScript.h"
#include "game/scene/GameScene.h"
#include "game/shell/PictureLookup.h"
#include "support/SceneFixture.h"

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

// The shipped scene on a small story of its own (tests/game/book/story). A
// new run has settled on the first event when a test starts.
//
// The story: 14 characters (1..14), 13 items (101..113), skills 31..33,
// titles 1..20 each earned by one grant, finals 1 (two pages) and 2 (one
// page). Event 1's one answer gives item 113 and comes back to event 1.
// Character 3 has two description texts.
class BookTest : public SceneTest {
 protected:
  void SetUp() override;

  // The pointer moves onto the middle of the node at once (no frame runs),
  // presses and lets go.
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

  // The entries shown on the open grid: their numbers, and which is on.
  std::vector<int> ShownEntries(bool small = false);
  int ChosenSlot(bool small = false);
  std::vector<std::string> ShownNames();
  // The picture's name, or "(none)".
  std::string PictureOf(const engine::Image* image) const;
  std::string DetailName();
  std::string DetailText();
  bool DetailShown();
  bool SetTitleShown();
  bool ArrowsShown();
  // Click sounds started since the scene was built.
  int Clicks() const;

  std::shared_ptr<StoryPictures> pictures;
};

}  // namespace quenwick::testing
