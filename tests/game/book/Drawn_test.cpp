// The book full of the shipped story's entries, as a player who has met them
// all sees it: in each language and each of the player's fonts, at every
// shape players have, every entry's name is drawn whole and inside its tile,
// clear of the tile's rim.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/save/SaveLoadScript.h"
#include "core/state/GameManager.h"
#include "engine/app/Time.h"
#include "engine/render/TextMeasurer.h"
#include "engine/render/TtfFonts.h"
#include "engine/ui/Text.h"
#include "game/book/BookPanel.h"
#include "game/book/TitleScript.h"
#include "game/event/UIScript.h"
#include "game/shell/GameCanvas.h"
#include "support/LayoutChecks.h"
#include "support/SceneFixture.h"
#include "support/ScreenChecks.h"

namespace quenwick::testing {
namespace {

// The tile's drawn rim lies within this far of its edges (reference pixels).
constexpr float TILE_RIM = 6.0f;

// Opens the game at the screen shape given by the parameter and measures its text with TrueType
// faces. Faults are gathered in a list instead of failing at once, so one run reports them
// together.
class BookDrawnTest : public SceneTest, public ::testing::WithParamInterface<Shape> {
 protected:
  void SetUp() override {
    SceneSetup setup;
    setup.Seed = 5;
    setup.Settle = 2.0;
    setup.ScreenSize = {static_cast<float>(GetParam().Width), static_cast<float>(GetParam().Height)};
    Open(setup);
    fonts = std::make_unique<engine::TtfFonts>();
    // The measurer gets a bare pointer; the fixture owns the fonts and must keep them alive while
    // it is set.
    engine::TextMeasurer::SetCurrent(fonts.get());
  }
  void TearDown() override {
    // The base goes first, while text can still be measured. The pointer is cleared before the
    // fonts behind it are freed.
    SceneTest::TearDown();
    engine::TextMeasurer::SetCurrent(nullptr);
    fonts.reset();
  }

  BookPanel& Book() { return *game->Book.BookScreen; }

  // Every fault of the names shown on the open page.
  void CheckPage(const std::string& where) {
    Draw();
    for (TitleScript* entry : Book().GridObjects) {
      if (!Shown(entry->GetNode()) || !Shown(entry->NamePanel) || entry->Name->Content.empty()) continue;
      const std::string name = where + " '" + entry->Name->Content + "'";
      if (CutOff(*entry->Name)) {
        faults.push_back(name + " is cut off at " + std::to_string(entry->Name->ResolvedFontSize()) + " px");
      }
      // A letter counts as missing only if neither the name's own font nor the fallback has it.
      if (!MissingGlyphs(*fonts, {entry->Name->Font, engine::TtfFonts::FALLBACK_FONT}, entry->Name->Content).empty()) {
        faults.push_back(name + " has letters no face has");
      }
      const engine::RectF tile = OnScreen(*entry->GetNode());
      // The rim scales with the tile's width: a tile drawn 88 wide is at half size, so its rim is
      // 3 and the inner box 82 wide.
      const float rim = TILE_RIM * tile.W / TILE_WIDTH;
      const engine::RectF inner{tile.X + rim, tile.Y + rim, tile.W - 2 * rim, tile.H - 2 * rim};
      const std::vector<engine::DrawCommand> drawn = DrawnBy(*entry->Name->GetNode());
      // Without this a name with no draw commands would pass, as the loop below would have nothing
      // to check.
      if (drawn.empty()) faults.push_back(name + " is not drawn");
      for (const engine::DrawCommand& line : drawn) {
        const engine::Vec2 a = line.Transform.Apply({line.Rect.X, line.Rect.Y});
        const engine::Vec2 b = line.Transform.Apply({line.Rect.X + line.Rect.W, line.Rect.Y + line.Rect.H});
        // The transform may flip an axis, so the corners are put in order: (10, 40) and (60, 20)
        // give a box at (10, 20), 50 wide and 20 high.
        const engine::RectF box{std::min(a.X, b.X), std::min(a.Y, b.Y), std::abs(b.X - a.X), std::abs(b.Y - a.Y)};
        if (!Inside(box, inner)) faults.push_back(name + " runs onto its tile's rim");
      }
    }
  }

  static constexpr float TILE_WIDTH = 176.0f;
  std::unique_ptr<engine::TtfFonts> fonts;
  std::vector<std::string> faults;
};

TEST_P(BookDrawnTest, EveryNameOfAFullBookIsDrawnWholeInsideItsTile) {
  auto all = [](const auto& table) {
    std::vector<int32_t> nums;
    for (const auto& row : *table) {
      // Some tables are keyed by number and others list the numbers themselves. Whether a row has
      // a first decides it at compile time.
      if constexpr (requires { row.first; }) {
        nums.push_back(row.first);
      } else {
        nums.push_back(row);
      }
    }
    return std::make_shared<std::vector<int32_t>>(nums);
  };
  SaveLoadScript::Nodes->Characters = all(GameManager::CharactersText);
  SaveLoadScript::Nodes->Items = all(GameManager::ItemsText);
  SaveLoadScript::Nodes->Skills = all(GameManager::SkillsText);
  SaveLoadScript::NodesData->Titles = all(GameManager::TitlesText);
  SaveLoadScript::NodesData->OpenedFinals = all(GameManager::GameFinalsText);

  const std::vector<std::string>& fontList = game->Canvas->Fonts;
  ASSERT_EQ(fontList.size(), 3u);
  game->Event.UI->SetBookTabAndObjectNum(static_cast<int>(BookTabs::Heroes), 0);
  game->Event.UI->BookButton(0);
  RunFor(engine::Time::FIXED_DELTA_TIME * 2);
  ASSERT_TRUE(Shown(game->Book.Book));
  int pages = 0;
  for (const char* language : {"en_US", "ru_RU"}) {
    SaveLoadScript::NodesData->Language = language;
    for (int font = 0; font < 3; ++font) {
      SaveLoadScript::NodesData->FontNum = font;
      const std::string shape = std::string(language) + " " + fontList[static_cast<std::size_t>(font)];
      // After the tab loop's five steps right the book stands on the first tab if it wraps, or on
      // the last if it stops there. Five steps left end on the first either way.
      for (int tab = 0; tab < 5; ++tab) Book().GamepadLT();
      for (int tab = 0; tab < 5; ++tab) {
        RunFor(engine::Time::FIXED_DELTA_TIME * 2);
        ASSERT_EQ(Book().SelectedTab(), static_cast<BookTabs>(tab));
        // Every page the tab has (the book stops at its last).
        for (int page = 0; page < 4; ++page) {
          // A tab with fewer than four pages has its last one checked again. Two languages, three
          // fonts, five tabs and four pages make 120 checks for each shape.
          CheckPage(shape + " tab " + std::to_string(tab) + " page " + std::to_string(page + 1));
          ++pages;
          Book().GamepadRB();
          RunFor(engine::Time::FIXED_DELTA_TIME * 2);
        }
        Book().GamepadRT();
      }
    }
  }
  EXPECT_GT(pages, 0);
  std::string list;
  // At most 40 faults are written out; the count in the message still covers them all.
  for (std::size_t i = 0; i < faults.size() && i < 40; ++i) list += faults[i] + "\n";
  EXPECT_TRUE(faults.empty()) << faults.size() << " faults:\n" << list;
}

// Each shape's name becomes the end of a test's name, so it must be unique and made of letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(Shapes, BookDrawnTest,
                         ::testing::Values(Shape{"Wide16by9", 1920, 1080}, Shape{"Small16by9", 1280, 720},
                                           Shape{"Old4by3", 1440, 1080}, Shape{"Ultra21by9", 2560, 1080}),
                         [](const ::testing::TestParamInfo<Shape>& info) { return std::string(info.param.Name); });

}  // namespace
}  // namespace quenwick::testing
