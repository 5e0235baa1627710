/*
 * Puts the game scene on the small story and gives tests short ways to act on the book and read
 * it. SetUp opens the scene with a picture lookup wrapped round the canvas's own. A test then
 * replaces lists in the run's or the profile's save state and calls OpenBook, which goes through
 * the event screen. The readers look straight at the book's widgets, so they give its state at
 * that moment.
 */
#include "BookTest.h"

#include <filesystem>

#include "core/save/SaveLoadScript.h"
#include "core/state/GameManager.h"
#include "engine/app/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/event/UIScript.h"
#include "game/shell/GameCanvas.h"

namespace quenwick::testing {

// Missing is asked first, so it hides shipped pictures too. After that the shipped art wins, and a
// picture is made only where it has none.
engine::Sprite StoryPictures::Find(const std::string& name) {
  if (Missing.contains(name)) return nullptr;
  if (engine::Sprite shipped = _shipped ? _shipped->Find(name) : nullptr) return shipped;
  // The language versions the canvas asks for first stay missing.
  if (name.ends_with("_en_US") || name.ends_with("_ru_RU")) return nullptr;
  // The prefix must open the name: SKILL_33 gets a made picture, while UNKNOWN_TITLE can come only
  // from the shipped art.
  bool entry = false;
  for (const char* prefix : {"HERO_", "ITEM_", "SKILL_", "TITLE_", "ENDING_"})
    entry = entry || name.starts_with(prefix);
  if (!entry) return nullptr;
  // Each name is made once and kept, so a second lookup gives the same picture.
  auto& made = _made[name];
  if (!made) made = engine::Picture::Solid(name, 4, 4, 0xFFFFFFFFu);
  return made;
}

void BookTest::SetUp() {
  SceneSetup setup;
  setup.Content = std::filesystem::path(QUENWICK_TEST_DIR) / "story";
  setup.Seed = 5;
  setup.BeforeStart = [this](GameScene& scene) {
    ASSERT_TRUE(scene.ContentError.empty()) << scene.ContentError;
    pictures = std::make_shared<StoryPictures>(scene.Canvas->Resources);
    scene.Canvas->Resources = pictures;
  };
  setup.Settle = 2.0;
  Open(setup);
  // A fatal failure in SetUp keeps the test's body from running, so a test can count on event 1,
  // free controls and a usable book button.
  ASSERT_EQ(GameManager::GameState, States::Game);
  ASSERT_EQ(GameManager::CurrentEventNum, 1);
  ASSERT_FALSE(GameManager::ControlBlocked);
  ASSERT_TRUE(game->Event.UI->BookButtonActive());
}

namespace {
engine::Vec2 MiddleOf(const engine::Node& node) {
  const engine::RectF local = node.Layout().Local;
  return node.Layout().ToScreen.Apply({local.X + local.W / 2, local.Y + local.H / 2});
}
}  // namespace

void BookTest::PointAt(const engine::Node& node) {
  // MiddleOf reads positions from the last layout, so the layout is brought up to date first.
  scene->Layout({1920, 1080});
  events->PointerMove(MiddleOf(node));
}

void BookTest::ClickOn(const engine::Node& node) {
  PointAt(node);
  const engine::Vec2 at = MiddleOf(node);
  events->PointerDown(at);
  events->PointerUp(at);
}

void BookTest::SetCharacters(std::vector<int32_t> nums) {
  // A new list takes the old one's place; whoever still holds the old pointer does not see the
  // change.
  SaveLoadScript::Nodes->Characters = std::make_shared<std::vector<int32_t>>(std::move(nums));
}
void BookTest::SetItems(std::vector<int32_t> nums) {
  SaveLoadScript::Nodes->Items = std::make_shared<std::vector<int32_t>>(std::move(nums));
}
void BookTest::SetSkills(std::vector<int32_t> nums) {
  SaveLoadScript::Nodes->Skills = std::make_shared<std::vector<int32_t>>(std::move(nums));
}
void BookTest::SetTitles(std::vector<int32_t> nums, int lastTitle) {
  SaveLoadScript::NodesData->Titles = std::make_shared<std::vector<int32_t>>(std::move(nums));
  SaveLoadScript::NodesData->LastTitle = lastTitle;
}
void BookTest::SetOpenedFinals(std::vector<int32_t> nums) {
  SaveLoadScript::NodesData->OpenedFinals = std::make_shared<std::vector<int32_t>>(std::move(nums));
}

std::vector<int32_t> BookTest::Range(int32_t first, int32_t last) {
  std::vector<int32_t> nums;
  for (int32_t n = first; n <= last; ++n) nums.push_back(n);
  return nums;
}

void BookTest::OpenBook(BookTabs tab, int num) {
  // Tab and entry must be set before the button opens the book. The number is the entry's own,
  // such as 103, not its slot.
  game->Event.UI->SetBookTabAndObjectNum(static_cast<int>(tab), num);
  game->Event.UI->BookButton(0);
  RunFor(engine::Time::FIXED_DELTA_TIME * 2);
}

std::vector<int> BookTest::ShownEntries(bool small) {
  std::vector<int> nums;
  for (TitleScript* entry : small ? Book().GridObjectsSmall : Book().GridObjects) {
    if (entry->GetNode()->ActiveSelf()) nums.push_back(entry->Num());
  }
  return nums;
}

int BookTest::ChosenSlot(bool small) {
  const auto& slots = small ? Book().GridObjectsSmall : Book().GridObjects;
  int chosen = -1;
  // Goes over hidden slots as well, so a toggle left on in one counts. The result stays -1 when
  // none is on.
  for (std::size_t i = 0; i < slots.size(); ++i) {
    if (slots[i]->GetToggle()->IsOn()) {
      EXPECT_EQ(chosen, -1) << "two entries chosen at once";
      chosen = static_cast<int>(i);
    }
  }
  return chosen;
}

std::vector<std::string> BookTest::ShownNames() {
  std::vector<std::string> names;
  for (TitleScript* entry : Book().GridObjects) {
    if (entry->GetNode()->ActiveSelf() && entry->NamePanel->ActiveSelf()) names.push_back(entry->Name->Content);
  }
  return names;
}

std::string BookTest::PictureOf(const engine::Image* image) const {
  return image != nullptr && image->Picture ? image->Picture->Name() : std::string("(none)");
}

// These read the widgets whether or not the detail is shown.
std::string BookTest::DetailName() { return Book().SelectedObjectNameText->Content; }
std::string BookTest::DetailText() { return Book().SelectedObjectDescriptionText->Content; }
bool BookTest::DetailShown() { return Book().SelectedObjectDetail->ActiveSelf(); }
bool BookTest::SetTitleShown() { return Book().SetTitleButton->ActiveSelf(); }
bool BookTest::ArrowsShown() { return Book().ArrowsPanel->ActiveSelf(); }

int BookTest::Clicks() const { return SoundsStarted(GameManager::SOUND_CLICK); }

}  // namespace quenwick::testing
