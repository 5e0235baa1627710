// The book and the titles panel composed at the screen shapes players have:
// every control on the screen, the pages apart, nothing stretched.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "BookTest.h"
#include "core/state/GameManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/event/UIScript.h"
#include "game/shell/GameCanvas.h"
#include "support/LayoutChecks.h"

namespace quenwick::testing {
namespace {

// Opens the book or the titles panel first, then lays the scene out at the screen shape given by
// the parameter and compares on-screen rectangles. Screen() has to come after the opening and
// before the first OnScreen, because rectangles taken earlier would belong to the previous size.
// Two tests over four shapes make eight runs.
class BookLayoutTest : public BookTest, public ::testing::WithParamInterface<Shape> {
 protected:
  // The canvas calls take no size, so the static width and height are set before them. The layout
  // then gets the same numbers, which keeps the returned rectangle in step with it.
  engine::RectF Screen() {
    const Shape shape = GetParam();
    GameManager::ScreenWidth = shape.Width;
    GameManager::ScreenHeight = shape.Height;
    game->Canvas->ComputeScreenMetrics();
    game->Canvas->SetCanvasScaler();
    scene->Layout({static_cast<float>(shape.Width), static_cast<float>(shape.Height)});
    return {0, 0, static_cast<float>(shape.Width), static_cast<float>(shape.Height)};
  }
};

TEST_P(BookLayoutTest, TheBookAndItsControlsStayOnTheScreenAndThePagesApart) {
  // One item more than the twelve a page holds, so there is a second page and the arrows panel is
  // out to be measured.
  SetItems(Range(101, 113));
  SetTitles({1}, 0);
  OpenBook(BookTabs::Items, 0);
  // Every part shown at once, to measure them all.
  Book().SetTitleButton->SetActive(true);
  Book().GridSmall->SetActive(true);
  const engine::RectF screen = Screen();

  const engine::RectF book = OnScreen(*BookNode()->Find("Book"));
  EXPECT_TRUE(Inside(book, screen)) << book.X << "," << book.Y << " " << book.W << "x" << book.H;
  // The ratio is about 1.956, wider than 16:9 (1.778), so there the width is the limit: 1440 wide
  // allows a height of at most about 736.
  EXPECT_NEAR(book.W / book.H, 1760.0f / 900.0f, 0.01f) << "the spread keeps its shape";
  for (const engine::Toggle* tab : game->Book.Tabs) EXPECT_TRUE(Inside(OnScreen(*tab->GetNode()), screen));
  for (const engine::Button* button :
       {game->Book.Close, game->Book.PreviousPage, game->Book.NextPage, game->Book.SetTitle}) {
    EXPECT_TRUE(Inside(OnScreen(*button->GetNode()), screen)) << button->GetNode()->Name;
  }
  const engine::RectF grid = OnScreen(*Book().Grid);
  const engine::RectF small = OnScreen(*Book().GridSmall);
  const engine::RectF detail = OnScreen(*Book().SelectedObjectDetail);
  const engine::RectF arrows = OnScreen(*Book().ArrowsPanel);
  const engine::RectF name = OnScreen(*Book().TabNameText->GetNode());
  EXPECT_TRUE(Apart(grid, detail));
  EXPECT_TRUE(Apart(small, detail));
  EXPECT_TRUE(Apart(grid, arrows));
  EXPECT_TRUE(Apart(grid, name));
  EXPECT_TRUE(Apart(OnScreen(*Book().SelectedObjectDescriptionText->GetNode()), OnScreen(*Book().SetTitleButton)));
  // The grids keep to the left page and the detail to the right one.
  EXPECT_LT(grid.X + grid.W, book.X + book.W / 2);
  // One pixel of slack: for a book 1760 wide at X 80 the middle is 960, and a detail starting past
  // 959 passes.
  EXPECT_GT(detail.X, book.X + book.W / 2 - 1);
  for (const engine::Toggle* tab : game->Book.Tabs) EXPECT_TRUE(Apart(OnScreen(*tab->GetNode()), name));
}

TEST_P(BookLayoutTest, TheTitlesPanelKeepsItsGridAndButtonsOnTheScreen) {
  // Without the book button the title button opens the separate panel instead of the book's Titles
  // tab.
  game->Event.UI->BookBtn->GetNode()->SetActive(false);
  game->Event.UI->TitleButton();
  RunFor(0.04);
  const engine::RectF screen = Screen();
  const engine::RectF box = OnScreen(*game->Book.Titles->Find("Box"));
  EXPECT_TRUE(Inside(box, screen));
  const engine::RectF grid = OnScreen(*Titles().Grid);
  EXPECT_TRUE(Inside(grid, box));
  for (std::size_t i = 0; i < Titles().Grid->ChildCount(); ++i) {
    EXPECT_TRUE(Inside(OnScreen(*Titles().Grid->Child(i)), grid)) << i;
  }
  for (const engine::Button* button : {game->Book.TitlesClose, game->Book.TitlesPrevious, game->Book.TitlesNext}) {
    const engine::RectF rect = OnScreen(*button->GetNode());
    EXPECT_TRUE(Inside(rect, screen)) << button->GetNode()->Name;
    EXPECT_TRUE(Apart(rect, grid)) << button->GetNode()->Name;
  }
}

// The shape's name becomes the test's suffix, so it must be unique and hold only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Shapes, BookLayoutTest,
                         ::testing::Values(Shape{"Wide16by9", 1920, 1080}, Shape{"Small16by9", 1280, 720},
                                           Shape{"Old4by3", 1440, 1080}, Shape{"Ultra21by9", 2520, 1080}),
                         [](const auto& info) { return std::string(info.param.Name); });

}  // namespace
}  // namespace quenwick::testing
