/*
 * Builds the book and the title list as node trees, wires their controls to BookPanel and
 * TitlePanel, and hands the finished pieces back in BookParts. Small helpers make the buttons,
 * tabs and grid entries, each with a UINavi for keys and pads. The links between controls are laid
 * last, because they need the controls on both ends to exist. Both panels are built switched off,
 * and their nodes are stored in GameCanvas.
 */
#include "game/scene/BookAssembly.h"

#include <algorithm>
#include <functional>
#include <string>

#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Text.h"
#include "game/bindings/LocalizeBehaviour.h"
#include "game/book/BookButtonScript.h"
#include "game/book/BookPanel.h"
#include "game/book/TitlePanel.h"
#include "game/book/TitleScript.h"
#include "game/scene/Look.h"
#include "game/scene/ScenePieces.h"
#include "game/shell/GameCanvas.h"
#include "game/shell/SelectOnInput.h"
#include "game/shell/UINavi.h"

namespace quenwick {

using engine::Color;
using engine::Node;
using engine::TextAnchor;
using engine::Vec2;

namespace {

using namespace scene;

// Layout at the 1920x1080 reference. The book is an open spread: the tabs
// stand up from its top edge, the grid fills the left page, the chosen
// entry the right one. Inside the book, positions are from its top-left.
constexpr Vec2 BOOK_CENTRE{960, 592}, BOOK_SIZE{1760, 900};
// The two pages sit evenly in the 1760 wide book: 48 to 872 and 888 to 1712, with 16 between them
// and 48 outside. Vertically they run from 36 to 864 of 900.
constexpr float LEFT_PAGE_X = 48, RIGHT_PAGE_X = 888, PAGE_W = 824, PAGE_TOP = 36, PAGE_H = 828;
constexpr Vec2 TAB_SIZE{136, 104};
// Tab centres run 140, 290, 440, 590, 740. At 136 wide they stand 14 apart, and around y -24 they
// reach from -76 to 28, so most of a tab rises above the book.
constexpr float TAB_FIRST_X = 140, TAB_STEP = 150, TAB_Y = -24;
constexpr float TAB_ICON = 60;
// 460 is the middle of the left page, 48 + 824 / 2. EMPTY_CENTRE uses the same middle.
constexpr Vec2 TAB_NAME_CENTRE{460, 98}, TAB_NAME_SIZE{720, 76};
constexpr int TAB_NAME_TEXT = 56;
constexpr int COLUMNS = 4, ROWS = 3;
// Three rows take 3 * 196 + 2 * 16 = 620, so the grid ends at 156 + 620 = 776, just above the
// arrows, which start at 784. A taller cell or another row would run into them.
constexpr Vec2 CELL{176, 196}, CELL_GAP{20, 16};
constexpr float GRID_TOP = 156;
constexpr float CELL_ICON = 128;
constexpr int ENTRY_NAME_TEXT = 26, ENTRY_NAME_MIN = 20;
// The tile's rim lies within ENTRY_INSET of its edges; a name has two lines' room.
constexpr float ENTRY_INSET = 6, ENTRY_NAME_H = 72;
constexpr int SMALL_COLUMNS = 6, SMALL_ROWS = 3;
constexpr Vec2 SMALL_CELL{116, 116}, SMALL_GAP{14, 44};
constexpr float SMALL_ICON = 100;
constexpr Vec2 EMPTY_CENTRE{460, 460}, EMPTY_SIZE{680, 240};
constexpr float ARROWS_Y = 824, ARROW = 80;
constexpr Vec2 PAGE_TEXT_SIZE{240, 60};
constexpr float DETAIL_ICON = 320;
// These are measured from the top of the right page. The picture ends at 396, the name spans 408
// to 488, the text 500 to 724, and the title button starts at 734, so moving one means checking
// the next.
constexpr float DETAIL_ICON_Y = 236, DETAIL_NAME_Y = 448, DETAIL_TEXT_TOP = 500, DETAIL_TEXT_H = 224;
constexpr int DETAIL_NAME_TEXT = 54, DETAIL_TEXT = 34, DETAIL_TEXT_MIN = 24;
constexpr Vec2 SET_TITLE_SIZE{440, 84};
constexpr float SET_TITLE_Y = 776;
constexpr float CLOSE = 88;
constexpr float SELECT_RIM = 10;
constexpr int BUTTON_TEXT_SIZE = 36, BUTTON_TEXT_MIN = 24;
constexpr int PAGE_NUM_TEXT = 30;

constexpr Vec2 TITLES_CENTRE{960, 578}, TITLES_SIZE{1360, 940};
// Six cells and their gaps are 1200 wide, which leaves 80 on each side of the 1360 box. Three rows
// end at 134 + 678 = 812, above the arrows at 832.
constexpr Vec2 TITLES_CELL{180, 210}, TITLES_GAP{24, 24};
constexpr float TITLES_GRID_TOP = 134, TITLES_ICON = 140;
constexpr float TITLES_ARROWS_Y = 872;

const Color SELECTED_TINT{1.0f, 0.88f, 0.6f, 1.0f};
const Color CLEAR{0, 0, 0, 0};

// A label the screen points at a key now and then; it follows the profile's
// language and font from then on.
engine::Text* Localised(Node* node, const std::string& font, int size, int minSize, Color tint) {
  engine::Text* text = Label(node, font, size, minSize, tint, TextAnchor::MiddleCenter);
  // No key is given here: until a caller or the screen sets one, the label has nothing to look up.
  node->AddBehaviour<LocalizeBehaviour>();
  return text;
}

// The keys, a pad and the pointer reach a control alike: selected, it shows
// the frame (or, without the frame's picture, a warmer face).
UINavi* Navigable(Node* node, engine::Selectable* control, const SceneLook& look, const std::string& frameRole) {
  auto* navi = node->AddBehaviour<UINavi>();
  // The frame is looked up by role, and a look without that picture falls to the tint below.
  if (engine::Sprite frame = look.RolePicture(frameRole)) {
    Node* mark = Filling(node, "Selected");
    // On a filling node the size is added to the parent's, so 20 each way lets the frame stand out
    // by 10 on every side.
    mark->Rect.Size = {2 * SELECT_RIM, 2 * SELECT_RIM};
    QuietPicture(mark, frame);
    mark->SetActive(false);
    // The frame starts hidden and is handed to UINavi, which takes over showing it.
    navi->Highlight = mark;
  } else {
    // With no frame node to show, the control's own colour has to mark the selection.
    control->Colors.Selected = SELECTED_TINT;
  }
  return navi;
}

engine::Button* RoundButton(Node* parent, const std::string& name, Vec2 centre, float size, const std::string& role,
                            const SceneLook& look, std::function<void()> press) {
  Node* node = Centred(parent, name, centre, {size, size});
  engine::Image* face = QuietPanel(node, look, role, WOOD_LIGHT);
  face->RaycastTarget = true;
  // Nearly clear pixels do not count as a hit, so the corners around a round picture do not press
  // the button.
  face->AlphaHitThreshold = 0.1f;
  auto* button = node->AddBehaviour<engine::Button>();
  button->TargetGraphic = face;
  button->AddListener(std::move(press));
  // LinkBook and BuildTitlePanel later fetch this UINavi through NaviOf, so a button made without
  // it could not be linked.
  Navigable(node, button, look, "SelectRing");
  return button;
}

engine::Button* TextButton(Node* parent, const std::string& name, Vec2 centre, Vec2 size, const std::string& key,
                           const SceneLook& look, std::function<void()> press) {
  Node* node = Centred(parent, name, centre, size);
  engine::Image* face = QuietPanel(node, look, "Button", WOOD_LIGHT);
  face->RaycastTarget = true;
  Node* label = Filling(node, "Label");
  // Negative sizes shrink a filling node: the label keeps 24 clear at the left and right and 6 at
  // the top and bottom.
  label->Rect.Size = {-48, -12};
  Label(label, look.StoryFont, BUTTON_TEXT_SIZE, BUTTON_TEXT_MIN, PARCHMENT, TextAnchor::MiddleCenter);
  // A fixed caption gets its key at build time, unlike the Localised labels, whose key comes
  // later.
  label->AddBehaviour<LocalizeBehaviour>()->Logic.LocalizeKey = key;
  auto* button = node->AddBehaviour<engine::Button>();
  button->TargetGraphic = face;
  button->AddListener(std::move(press));
  Navigable(node, button, look, "SelectFrame");
  return button;
}

// Meant for controls that went through Navigable. The callers use the result without a check, so
// any other control must not be passed in.
UINavi* NaviOf(engine::Selectable* control) { return control->GetNode()->GetBehaviour<UINavi>(); }

// One grid entry: a slot on the page, the picture, the name under it and the
// star of the chosen entry. In the book it is a toggle of `group`.
TitleScript* Entry(Node* parent, const std::string& name, Vec2 topLeft, Vec2 cell, float icon, bool named,
                   const SceneLook& look, BookPanel* book, engine::ToggleGroup* group, ScreenServices& services) {
  Node* node = Box(parent, name, topLeft, cell);
  engine::Image* slot = QuietPanel(node, look, "BookEntry", PARCHMENT_SHADE.WithAlpha(0.5f));
  auto* entry = node->AddBehaviour<TitleScript>(services);
  entry->Book = book;
  entry->Star = Filling(node, "Star");
  QuietPanel(entry->Star, look, "BookEntryStar", GOLD);
  entry->Star->SetActive(false);
  // A name keeps room for two lines clear of the tile's rim: a long one
  // ("Запечатанное письмо") ran its second line onto the rim.
  if (named) icon = std::min(icon, cell.Y - ENTRY_NAME_H - 2 * ENTRY_INSET - 2);
  // In the book's 176x196 cell the icon is cut from 128 to 196 - 72 - 12 - 2 = 110 and centred at
  // 6 + 55 = 61. It ends at 116 and the name box starts at 118. An entry without a name centres
  // its icon in the whole cell.
  const float iconY = named ? ENTRY_INSET + icon / 2 : cell.Y / 2;
  // The picture is empty for now, as the entry's content is not known while the scene is built.
  entry->Icon = QuietPicture(Centred(node, "Icon", {cell.X / 2, iconY}, {icon, icon}), nullptr);
  entry->Icon->PreserveAspect = true;
  entry->NamePanel =
      Box(node, "Name", {ENTRY_INSET, cell.Y - ENTRY_INSET - ENTRY_NAME_H}, {cell.X - 2 * ENTRY_INSET, ENTRY_NAME_H});
  entry->Name = Localised(entry->NamePanel, look.StoryFont, ENTRY_NAME_TEXT, ENTRY_NAME_MIN, INK);
  // The name label is made even for entries that do not show it, so the entry's pointers are set
  // in both kinds of grid.
  entry->NamePanel->SetActive(named);
  // Without a book the entry is for display only: it gets no toggle and no UINavi, so it must not
  // be given to LinkGrid.
  if (book == nullptr) return entry;

  slot->RaycastTarget = true;
  auto* toggle = node->AddBehaviour<engine::Toggle>();
  toggle->TargetGraphic = slot;
  toggle->SetGroup(group);
  // Added after SetGroup, so nothing that happens while joining the group reaches the half-built
  // screen. The callback runs for on and off alike and leaves it to SetBookDetail to tell them
  // apart.
  toggle->OnValueChanged.push_back([entry](bool) { entry->SetBookDetail(); });
  Navigable(node, toggle, look, "SelectSquare");
  return entry;
}

// Neighbours of a grid laid out row by row: the edges lead to the controls
// round the grid (`up` per column, `right` and `down` for the whole grid).
void LinkGrid(const std::vector<TitleScript*>& entries, int columns, const std::vector<engine::Selectable*>& up,
              engine::Selectable* right, engine::Selectable* down) {
  const int count = static_cast<int>(entries.size());
  auto control = [&](int i) {
    // The cast gives both arms of the choices below the same type, as `right` and `down` are plain
    // Selectables.
    return static_cast<engine::Selectable*>(entries[static_cast<std::size_t>(i)]->GetToggle());
  };
  for (int i = 0; i < count; ++i) {
    auto* navi = entries[static_cast<std::size_t>(i)]->GetNode()->GetBehaviour<UINavi>();
    const int column = i % columns;
    // The first column gets no left neighbour, since nothing stands to the left of the grid.
    if (column > 0) navi->SetLeft(control(i - 1));
    // The end of a row and the last entry of all both lead out to `right`. With 12 entries in 4
    // columns, entry 5 goes to 6, while 7 and 11 leave the grid.
    navi->SetRight(column + 1 < columns && i + 1 < count ? control(i + 1) : right);
    // The top row goes up to the control over its column, and columns beyond the last one share
    // it: with 5 tabs, column 5 of the small grid goes to tab 4. `up` must not be empty, or the
    // index would be -1.
    navi->SetUp(i >= columns ? control(i - columns)
                             : up[static_cast<std::size_t>(std::min<int>(column, static_cast<int>(up.size()) - 1))]);
    navi->SetDown(i + columns < count ? control(i + columns) : down);
  }
}

engine::Toggle* Tab(Node* book, int num, const char* iconRole, const SceneLook& look, BookPanel* screen,
                    engine::ToggleGroup* group) {
  // Node names count from 1 while `num` counts from 0, so "Tab1" reports 0 to the screen.
  Node* node = Centred(book, "Tab" + std::to_string(num + 1), {TAB_FIRST_X + num * TAB_STEP, TAB_Y}, TAB_SIZE);
  Node* background = Filling(node, "Background");
  engine::Image* ribbon = QuietPanel(background, look, "BookTab", WOOD);
  ribbon->RaycastTarget = true;
  Node* on = Filling(node, "Checkmark");
  engine::Image* chosen = QuietPanel(on, look, "BookTabOn", BLOOD);
  // The chosen ribbon lies over the whole tab, so it has to take the pointer too.
  chosen->RaycastTarget = true;
  Node* icon = Centred(node, "Icon", {TAB_SIZE.X / 2, TAB_SIZE.Y / 2 - 6}, {TAB_ICON, TAB_ICON});
  // A picture keeps the default colour; without one, the plain square is tinted so it shows
  // against the ribbon.
  QuietPicture(icon, look.RolePicture(iconRole), look.RolePicture(iconRole) ? Color{} : PARCHMENT)->PreserveAspect =
      true;
  auto* toggle = node->AddBehaviour<engine::Toggle>();
  toggle->TargetGraphic = ribbon;
  toggle->Checkmark = chosen;
  // The tab starts as not chosen. Its mark is the image the toggle switches, not the node, which
  // stays active.
  chosen->SetEnabled(false);
  toggle->SetGroup(group);
  // The screen is told the tab's number but not whether it went on or off, because the flag is
  // dropped here. Both `screen` and `num` are captured by value, so they outlive this call.
  toggle->OnValueChanged.push_back([screen, num](bool) { screen->SetTabNum(num); });
  Navigable(node, toggle, look, "SelectSquare");
  return toggle;
}

void BuildLeftPage(BookParts& parts, BookPanel* screen, Node* book, const SceneLook& look, ScreenServices& services) {
  Node* name = Centred(book, "TabName", TAB_NAME_CENTRE, TAB_NAME_SIZE);
  screen->TabNameText = Localised(name, look.StoryFont, TAB_NAME_TEXT, 40, INK);

  const float gridW = COLUMNS * CELL.X + (COLUMNS - 1) * CELL_GAP.X;
  const float gridH = ROWS * CELL.Y + (ROWS - 1) * CELL_GAP.Y;
  // The grid is centred on the page: 4 * 176 + 3 * 20 = 764 wide, so it starts at 48 + 30 = 78.
  const float gridLeft = LEFT_PAGE_X + (PAGE_W - gridW) / 2;
  screen->Grid = Box(book, "Grid", {gridLeft, GRID_TOP}, {gridW, gridH});
  auto* group = screen->Grid->AddBehaviour<engine::ToggleGroup>();
  for (int i = 0; i < COLUMNS * ROWS; ++i) {
    // Entries are laid row by row: i = 6 is column 2 of row 1, at x 392 and y 212. The row comes
    // from whole-number division and is made a float only afterwards.
    const Vec2 at{(i % COLUMNS) * (CELL.X + CELL_GAP.X), static_cast<float>(i / COLUMNS) * (CELL.Y + CELL_GAP.Y)};
    screen->GridObjects.push_back(
        Entry(screen->Grid, "Entry" + std::to_string(i + 1), at, CELL, CELL_ICON, true, look, screen, group, services));
  }
  // The page size has to match the number of entries just made; the screen pages by it and has no
  // further entries to fill.
  screen->MaxCountOnPage = COLUMNS * ROWS;

  const float smallW = SMALL_COLUMNS * SMALL_CELL.X + (SMALL_COLUMNS - 1) * SMALL_GAP.X;
  const float smallH = SMALL_ROWS * SMALL_CELL.Y + (SMALL_ROWS - 1) * SMALL_GAP.Y;
  // The small grid is centred in the area of the large one. It is 766 by 436, so it starts at x 77
  // and y 156 + (620 - 436) / 2 = 248.
  screen->GridSmall =
      Box(book, "GridSmall", {LEFT_PAGE_X + (PAGE_W - smallW) / 2, GRID_TOP + (gridH - smallH) / 2}, {smallW, smallH});
  // Each grid has a group of its own, so a choice in one does not switch off an entry in the
  // other.
  auto* smallGroup = screen->GridSmall->AddBehaviour<engine::ToggleGroup>();
  for (int i = 0; i < SMALL_COLUMNS * SMALL_ROWS; ++i) {
    const Vec2 at{(i % SMALL_COLUMNS) * (SMALL_CELL.X + SMALL_GAP.X),
                  static_cast<float>(i / SMALL_COLUMNS) * (SMALL_CELL.Y + SMALL_GAP.Y)};
    screen->GridObjectsSmall.push_back(Entry(screen->GridSmall, "Title" + std::to_string(i + 1), at, SMALL_CELL,
                                             SMALL_ICON, false, look, screen, smallGroup, services));
  }
  screen->MaxCountTitlesOnPage = SMALL_COLUMNS * SMALL_ROWS;
  // Both grids cover the same place, so one must be off: the large one starts shown and the small
  // one hidden.
  screen->GridSmall->SetActive(false);

  Node* empty = Centred(book, "NoEntries", EMPTY_CENTRE, EMPTY_SIZE);
  screen->NoGridObjectsText = Localised(empty, look.StoryFont, 44, 30, WOOD);
  empty->SetActive(false);

  screen->ArrowsPanel = Box(book, "Arrows", {LEFT_PAGE_X, ARROWS_Y - ARROW / 2}, {PAGE_W, ARROW});
  // Positions in here are from the corner of the arrows' box, so y is half an arrow, not ARROWS_Y.
  parts.PreviousPage = RoundButton(screen->ArrowsPanel, "PreviousPage", {ARROW, ARROW / 2}, ARROW, "PreviousPageButton",
                                   look, [screen] { screen->SetNextPageButton(false); });
  parts.NextPage = RoundButton(screen->ArrowsPanel, "NextPage", {PAGE_W - ARROW, ARROW / 2}, ARROW, "NextPageButton",
                               look, [screen] { screen->SetNextPageButton(true); });
  // The screen gets the nodes to show and hide, while `parts` keeps the buttons for linking.
  screen->PreviousPageButton = parts.PreviousPage->GetNode();
  screen->NextPageButton = parts.NextPage->GetNode();
  Node* pageNum = Centred(screen->ArrowsPanel, "PageNum", {PAGE_W / 2, ARROW / 2}, PAGE_TEXT_SIZE);
  // A page number is not looked up by key, so this is a plain label in the plain font.
  screen->PageNumText = Label(pageNum, look.PlainFont, PAGE_NUM_TEXT, 22, INK, TextAnchor::MiddleCenter);
  screen->ArrowsPanel->SetActive(false);
}

void BuildRightPage(BookParts& parts, BookPanel* screen, Node* book, const SceneLook& look) {
  Node* detail = Box(book, "Detail", {RIGHT_PAGE_X, PAGE_TOP}, {PAGE_W, PAGE_H});
  screen->SelectedObjectDetail = detail;
  Node* icon = Centred(detail, "Picture", {PAGE_W / 2, DETAIL_ICON_Y}, {DETAIL_ICON, DETAIL_ICON});
  // Picture, name and description stay empty until an entry is chosen.
  screen->SelectedObjectDetailIcon = QuietPicture(icon, nullptr);
  screen->SelectedObjectDetailIcon->PreserveAspect = true;
  Node* name = Centred(detail, "Name", {PAGE_W / 2, DETAIL_NAME_Y}, {PAGE_W - 80, 80});
  screen->SelectedObjectNameText = Localised(name, look.StoryFont, DETAIL_NAME_TEXT, 36, INK);
  Node* text = Box(detail, "Description", {52, DETAIL_TEXT_TOP}, {PAGE_W - 104, DETAIL_TEXT_H});
  screen->SelectedObjectDescriptionText =
      Label<engine::RichText>(text, look.StoryFont, DETAIL_TEXT, DETAIL_TEXT_MIN, INK, TextAnchor::UpperCenter);
  screen->SelectedObjectDescriptionText->LineSpacing = 1.25f;
  parts.SetTitle = TextButton(detail, "SetTitle", {PAGE_W / 2, SET_TITLE_Y}, SET_TITLE_SIZE, "SET_TITLE", look,
                              [screen] { screen->SetTitle(); });
  screen->SetTitleButton = parts.SetTitle->GetNode();
  // The button has its own switch inside the detail, so it shows only when both it and the detail
  // are on.
  screen->SetTitleButton->SetActive(false);
  detail->SetActive(false);
}

// Where the keys and a pad go between the tabs, the grids, the arrows, the
// detail's button and the close button. Hidden entries are passed along the
// way the push went; a grid that is hidden as a whole hands over to the other.
void LinkBook(BookParts& parts, BookPanel* screen) {
  // A list of toggles does not convert to a list of Selectables, so the pointers are copied into
  // one that LinkGrid accepts.
  std::vector<engine::Selectable*> tabs(parts.Tabs.begin(), parts.Tabs.end());
  auto entry = [](const std::vector<TitleScript*>& grid, std::size_t i) {
    return static_cast<engine::Selectable*>(grid[i]->GetToggle());
  };
  const auto& large = screen->GridObjects;
  const auto& small = screen->GridObjectsSmall;
  for (std::size_t i = 0; i < tabs.size(); ++i) {
    UINavi* navi = NaviOf(tabs[i]);
    if (i > 0) navi->SetLeft(tabs[i - 1]);
    // The last tab leads on to the close button, and the close button leads back to it below.
    navi->SetRight(i + 1 < tabs.size() ? tabs[i + 1] : parts.Close);
    // Tabs always point at the large grid; when that one is hidden, the fallback set below carries
    // the move to the small grid.
    navi->SetDown(entry(large, 0));
  }
  LinkGrid(large, COLUMNS, tabs, parts.SetTitle, parts.NextPage);
  LinkGrid(small, SMALL_COLUMNS, tabs, parts.SetTitle, parts.NextPage);
  // These fallbacks form a chain for the way down: first large entry, first small entry, next
  // page, previous page. A tab without entries is therefore passed through instead of stopping the
  // selection.
  NaviOf(entry(large, 0))->SelectedWhenNotInteractable = entry(small, 0);
  NaviOf(entry(small, 0))->SelectedWhenNotInteractable = parts.NextPage;

  UINavi* next = NaviOf(parts.NextPage);
  UINavi* previous = NaviOf(parts.PreviousPage);
  next->SetLeft(parts.PreviousPage);
  next->SetRight(parts.SetTitle);
  // 12 - 4 = 8 is the first entry of the last row. The grid must hold at least one full row, or
  // the unsigned difference would wrap round.
  next->SetUp(entry(large, large.size() - COLUMNS));
  next->SelectedWhenNotInteractable = parts.PreviousPage;
  previous->SetRight(parts.NextPage);
  // Left from the previous arrow also goes to the next one, so the two arrows form a ring.
  previous->SetLeft(parts.NextPage);
  previous->SetUp(entry(large, large.size() - COLUMNS));
  // Below the grid with no pages to turn: round to the tabs.
  previous->SetDown(tabs.front());

  UINavi* setTitle = NaviOf(parts.SetTitle);
  // Entry 5 is the right end of the small grid's top row, the one nearest this button.
  setTitle->SetLeft(entry(small, SMALL_COLUMNS - 1));
  setTitle->SetUp(parts.Close);
  // The title button is often hidden, and right from a grid leads to it, so the push then ends on
  // the close button.
  setTitle->SelectedWhenNotInteractable = parts.Close;
  UINavi* close = NaviOf(parts.Close);
  close->SetLeft(tabs.back());
  close->SetDown(parts.SetTitle);
}

void BuildBookPanel(BookParts& parts, Node* canvas, const SceneLook& look, ScreenServices& services) {
  Node* panel = Filling(canvas, "BookPanel");
  // Switched off before the behaviours are added, so the screen is not enabled while its fields
  // are still unset.
  panel->SetActive(false);
  parts.Book = panel;
  // Clear, but it keeps the pointer off the screen beneath.
  QuietPicture(panel, nullptr, CLEAR)->RaycastTarget = true;
  auto* screen = panel->AddBehaviour<BookPanel>(services);
  parts.BookScreen = screen;
  panel->AddBehaviour<BookButtonScript>(services);

  Node* book = Pin(Centred(panel, "Book", BOOK_CENTRE, BOOK_SIZE), MIDDLE);
  engine::Image* spread = QuietPanel(book, look, "Book", PARCHMENT);
  // The spread takes the pointer itself, so a press on bare paper stops at the book.
  spread->RaycastTarget = true;

  Node* tabs = Filling(book, "Tabs");
  auto* group = tabs->AddBehaviour<engine::ToggleGroup>();
  // The order here is the tab number that SetTabNum receives. Adding a tab means a new picture
  // role and a new loop bound together.
  const char* icons[] = {"BookTabHeroes", "BookTabItems", "BookTabSkills", "BookTabTitles", "BookTabEndings"};
  for (int num = 0; num < 5; ++num) parts.Tabs.push_back(Tab(tabs, num, icons[num], look, screen, group));
  screen->Tabs = parts.Tabs;

  BuildLeftPage(parts, screen, book, look, services);
  BuildRightPage(parts, screen, book, look);
  // Centred 36 in from the corner with a half size of 44, the button overhangs the book by 8 at
  // the top and right.
  parts.Close = RoundButton(book, "Close", {BOOK_SIZE.X - 36, 36}, CLOSE, "CloseButton", look,
                            [screen] { screen->ReturnButton(); });
  // Linking needs the tabs, both grids, the arrows, the title button and the close button, so it
  // has to stay after all of them.
  LinkBook(parts, screen);

  auto* select = panel->AddBehaviour<SelectOnInput>();
  // The close button is a sure place to start: it is not switched off here, while the entries and
  // arrows may be hidden.
  select->selectedObject = parts.Close->GetNode();
}

void BuildTitlePanel(BookParts& parts, Node* canvas, const SceneLook& look, ScreenServices& services) {
  Node* panel = Filling(canvas, "TitlePanel");
  panel->SetActive(false);
  parts.Titles = panel;
  QuietPicture(panel, nullptr, CLEAR)->RaycastTarget = true;
  auto* screen = panel->AddBehaviour<TitlePanel>(services);
  parts.TitlesScreen = screen;

  Node* box = Pin(Centred(panel, "Box", TITLES_CENTRE, TITLES_SIZE), MIDDLE);
  QuietPanel(box, look, "Panel", PARCHMENT)->RaycastTarget = true;
  Node* title = Centred(box, "Title", {TITLES_SIZE.X / 2, 74}, {900, 84});
  Localised(title, look.StoryFont, 60, 40, INK);
  // This heading does not change with the content, so its key is set at once.
  title->GetBehaviour<LocalizeBehaviour>()->Logic.LocalizeKey = "TITLES";

  constexpr int COLUMNS_TITLES = 6;
  const float gridW = COLUMNS_TITLES * TITLES_CELL.X + (COLUMNS_TITLES - 1) * TITLES_GAP.X;
  // The 3 rows are written out here; another row would need room above the arrows.
  const float gridH = 3 * TITLES_CELL.Y + 2 * TITLES_GAP.Y;
  screen->Grid = Box(box, "Grid", {(TITLES_SIZE.X - gridW) / 2, TITLES_GRID_TOP}, {gridW, gridH});
  // The copies get their places from this layout, not from positions worked out by hand as in the
  // book.
  auto* layout = screen->Grid->AddBehaviour<engine::GridLayoutGroup>();
  layout->CellSize = TITLES_CELL;
  layout->Spacing = TITLES_GAP;
  layout->Constraint = engine::GridLayoutGroup::Constraints::FixedColumnCount;
  layout->ConstraintCount = COLUMNS_TITLES;
  // The template waits beside the grid; the panel copies it in as pages need.
  TitleScript* entry =
      Entry(box, "EntryTemplate", {0, 0}, TITLES_CELL, TITLES_ICON, true, look, nullptr, nullptr, services);
  // The template was made without a book, so its copies cannot be chosen. Kept outside the grid,
  // it takes no cell; its icon is cut from 140 to 210 - 72 - 12 - 2 = 124.
  screen->EntryTemplate = entry->GetNode();
  screen->EntryTemplate->SetActive(false);

  parts.TitlesPrevious = RoundButton(box, "Previous", {110, TITLES_ARROWS_Y}, ARROW, "PreviousPageButton", look,
                                     [screen] { screen->PreviousButton(); });
  parts.TitlesNext = RoundButton(box, "Next", {TITLES_SIZE.X - 110, TITLES_ARROWS_Y}, ARROW, "NextPageButton", look,
                                 [screen] { screen->NextButton(); });
  parts.TitlesClose = RoundButton(box, "Close", {TITLES_SIZE.X - 36, 36}, CLOSE, "CloseButton", look,
                                  [screen] { screen->ReturnButton(); });
  screen->PreviousBtn = parts.TitlesPrevious;
  screen->NextBtn = parts.TitlesNext;
  UINavi* previous = NaviOf(parts.TitlesPrevious);
  UINavi* next = NaviOf(parts.TitlesNext);
  UINavi* close = NaviOf(parts.TitlesClose);
  previous->SetRight(parts.TitlesNext);
  previous->SetUp(parts.TitlesClose);
  // On the first or last page an arrow may be unusable: next falls back to previous, and previous
  // to the close button, so the selection always finds a place.
  previous->SelectedWhenNotInteractable = parts.TitlesClose;
  next->SetLeft(parts.TitlesPrevious);
  next->SetUp(parts.TitlesClose);
  next->SelectedWhenNotInteractable = parts.TitlesPrevious;
  // Down and left both lead to the next arrow; if that cannot be used, the fallbacks above take
  // over.
  close->SetDown(parts.TitlesNext);
  close->SetLeft(parts.TitlesNext);

  auto* select = panel->AddBehaviour<SelectOnInput>();
  select->selectedObject = parts.TitlesClose->GetNode();
}

}  // namespace

BookParts BuildBook(Node* canvas, const SceneLook& look, GameCanvas& game) {
  BookParts parts;
  BuildBookPanel(parts, canvas, look, game.Services);
  BuildTitlePanel(parts, canvas, look, game.Services);
  // The canvas gets the panel nodes, not the screens, so opening one means switching its node on.
  // The buttons and screen pointers go back to the caller in `parts`.
  game.BookPanel = parts.Book;
  game.TitlePanel = parts.Titles;
  return parts;
}

}  // namespace quenwick
