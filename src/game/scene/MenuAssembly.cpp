/*
 * Builds the main menu and the pause menu as hidden node trees and hands both screens to the root
 * canvas. On each screen a script holds the button handlers, and a table of names, text keys and
 * member functions is turned into buttons that call it. The main menu's script must receive its
 * settings before the page buttons are made, since they read their addresses back from it.
 * Navigation is linked once the buttons exist: first each column, then the row of pages by hand.
 */
#include "game/scene/MenuAssembly.h"

#include <functional>
#include <string>

#include "engine/ui/FadeGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Text.h"
#include "game/bindings/GameSettings.h"
#include "game/bindings/LocalizeBehaviour.h"
#include "game/menus/MainScreenScript.h"
#include "game/menus/MenuScript.h"
#include "game/scene/Look.h"
#include "game/scene/MenuWidgets.h"
#include "game/scene/PictureCover.h"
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

// Layout at the 1920x1080 reference.
// Background sets are drawn as wide as the event screen draws them, so a
// place looks the same behind the menu as behind the cards.
constexpr Vec2 BACKDROP_SIZE{2000, 1080};
constexpr Vec2 LOGO_CENTRE{960, 190}, LOGO_SIZE{900, 260};
constexpr Vec2 NAME_CENTRE{960, 178}, NAME_SIZE{1100, 190};
constexpr int NAME_TEXT_SIZE = 150, NAME_TEXT_MIN = 90;
constexpr float COLUMN_X = 960, COLUMN_TOP = 400;
constexpr Vec2 MENU_BUTTON{500, 84};
constexpr float MENU_GAP = 16;
constexpr float PAGE_BUTTON = 80, PAGE_GAP = 16, CORNER = 24;
constexpr Vec2 VERSION_SIZE{520, 40};
constexpr int VERSION_TEXT_SIZE = 26;
constexpr Vec2 PAUSE_SIZE{640, 680};
constexpr float PAUSE_TITLE_H = 110, PAUSE_TOP = 150;
constexpr Vec2 PAUSE_BUTTON{480, 80};

constexpr Vec2 BOTTOM_LEFT{0.0f, 1.0f};

// Makes one background of three layers under a single fade group: the root's own image at the
// back, then _Layer_2, then _Layer_1 in front. The back starts clear and the other two hidden, so
// the set shows nothing until pictures are put in. The back image is returned, the others come out
// through the references.
engine::Image* BackdropSet(Node* parent, const std::string& name, engine::Image*& middle, engine::Image*& front) {
  Node* root = parent->AddChild(name);
  root->Rect.Size = BACKDROP_SIZE;
  root->AddBehaviour<engine::FadeGroup>();
  engine::Image* back = Picture(root, nullptr, Color{1, 1, 1, 0});
  back->RaycastTarget = false;
  auto layer = [&](const std::string& suffix) {
    Node* node = Filling(root, name + suffix);
    engine::Image* image = Picture(node, nullptr);
    image->RaycastTarget = false;
    node->SetActive(false);
    return image;
  };
  middle = layer("_Layer_2");
  front = layer("_Layer_1");
  return back;
}

void BuildMainMenu(MenuParts& parts, Node* canvas, const SceneLook& look, const GameSettings& settings,
                   GameCanvas& game) {
  Node* screen = Filling(canvas, "MainMenu");
  screen->SetActive(false);
  parts.MainMenu = screen;
  auto* menu = screen->AddBehaviour<MainScreenScript>(game.Services);
  parts.Main = menu;
  menu->Fons = settings.MainMenu.Fons;
  for (const CardColor& color : settings.MainMenu.FonTextColor) {
    menu->FonTextColor.push_back(Color::FromBytes(color.R, color.G, color.B, color.A));
  }
  menu->MainMenuTrackNum = settings.MainMenu.MainMenuTrackNum;
  menu->ChangeFonSeconds = settings.MainMenu.ChangeFonSeconds;
  // Joined to the "v" while compiling, so QUENWICK_VERSION must be defined as a string literal.
  menu->Version = "v" QUENWICK_VERSION;
  menu->PageVk = settings.Pages.Vk;
  menu->PageFacebook = settings.Pages.Facebook;
  menu->PageTwitter = settings.Pages.Twitter;
  menu->PageStore = settings.Pages.Store;

  // The incoming set first: the shown one fades away over it. The screen's
  // own ground catches the pointer, so nothing beneath the menu is reached.
  Node* backdrop = Filling(screen, "Backdrop");
  Picture(backdrop, nullptr, Color{0, 0, 0, 1});
  backdrop->AddBehaviour<PictureCover>()->PictureSize = BACKDROP_SIZE;
  menu->BG2 = BackdropSet(backdrop, "BG2", menu->BG2_Layer_2, menu->BG2_Layer_1);
  menu->BG1 = BackdropSet(backdrop, "BG1", menu->BG1_Layer_2, menu->BG1_Layer_1);

  Node* logo = Pin(Centred(screen, "Logo", LOGO_CENTRE, LOGO_SIZE), TOP_CENTRE);
  // Without its picture the ornament is left out; the name stands alone.
  Picture(logo, look.RolePicture("Logo"), look.RolePicture("Logo") ? Color{} : Color{0, 0, 0, 0})->RaycastTarget =
      false;
  // Spans 83 to 273 from the top, inside the ornament's 60 to 320, and is added after it so that
  // the name is drawn over it.
  Node* name = Pin(Centred(screen, "GameName", NAME_CENTRE, NAME_SIZE), TOP_CENTRE);
  menu->GameName = Label(name, look.StoryFont, NAME_TEXT_SIZE, NAME_TEXT_MIN, PARCHMENT, TextAnchor::MiddleCenter);
  menu->GameName->Outline = 3;
  name->AddBehaviour<LocalizeBehaviour>()->Logic.LocalizeKey = "GAME_NAME";

  // A hidden button leaves no gap: the column closes up under the name.
  constexpr int ROWS = 5;
  // Five rows of 84 and four gaps of 16 make 484, so the column runs from 400 to 884 and ends
  // above the page buttons, which begin at 976.
  const Vec2 columnSize{MENU_BUTTON.X, ROWS * MENU_BUTTON.Y + (ROWS - 1) * MENU_GAP};
  Node* column = Pin(Centred(screen, "Buttons", {COLUMN_X, COLUMN_TOP + columnSize.Y / 2}, columnSize), MIDDLE);
  // `Vertical` turns this group into a column despite its name. Aligning to the top is what makes
  // the rows close up towards the game's name.
  auto* stack = column->AddBehaviour<engine::HorizontalLayoutGroup>();
  stack->Vertical = true;
  stack->Spacing = MENU_GAP;
  stack->ChildAlignment = TextAnchor::UpperCenter;
  struct Entry {
    const char* Name;
    const char* Key;
    void (MainScreenScript::*Handler)();
    engine::Button** Slot;
  };
  const Entry entries[ROWS] = {
      {"Continue", "MENU_CONTINUE", &MainScreenScript::LoadButton, &parts.Continue},
      {"Play", "MENU_PLAY", &MainScreenScript::PlayButton, &parts.Play},
      {"Settings", "MENU_SETTINGS", &MainScreenScript::SettingsButton, &parts.Settings},
      {"Credits", "MENU_CREDITS", &MainScreenScript::CreditsButton, &parts.Credits},
      {"Quit", "MENU_EXIT", &MainScreenScript::ExitButton, &parts.Quit},
  };
  std::vector<engine::Button*> buttons;
  // All buttons are given the same centre, since the layout group spreads them out. The handler is
  // copied into the callback because the table is gone once this function returns.
  for (const Entry& entry : entries) {
    *entry.Slot = TextButton(column, entry.Name, MENU_BUTTON * 0.5f, MENU_BUTTON, entry.Key, look,
                             [menu, handler = entry.Handler] { (menu->*handler)(); });
    buttons.push_back(*entry.Slot);
  }
  menu->LoadBtn = parts.Continue;
  menu->ExitBtn = parts.Quit;
  // Must come before the links to the page row, which set Continue's way up and Quit's way down
  // themselves.
  LinkColumn(buttons);

  const std::pair<const char*, void (MainScreenScript::*)()> pages[] = {
      {"CommunityPageButton", &MainScreenScript::ButtonVk},
      {"NewsPageButton", &MainScreenScript::ButtonFacebook},
      {"MessagesPageButton", &MainScreenScript::ButtonTwitter},
      {"StorePageButton", &MainScreenScript::ButtonSteam},
  };
  // Read with the same index as `pages`, so both must keep the same order.
  const std::string* addresses[] = {&menu->PageVk, &menu->PageFacebook, &menu->PageTwitter, &menu->PageStore};
  for (std::size_t i = 0; i < std::size(pages); ++i) {
    // The centres are 96 apart, at x 64, 160, 256 and 352, all at y 1016.
    const Vec2 centre{CORNER + PAGE_BUTTON / 2 + static_cast<float>(i) * (PAGE_BUTTON + PAGE_GAP),
                      SCREEN_H - CORNER - PAGE_BUTTON / 2};
    engine::Button* page = RoundButton(screen, std::string("Page") + std::to_string(i + 1), centre, PAGE_BUTTON,
                                       pages[i].first, look, [menu, handler = pages[i].second] { (menu->*handler)(); });
    Pin(page->GetNode(), BOTTOM_LEFT);
    // A page the build has no address for has no button either.
    page->GetNode()->SetActive(!addresses[i]->empty());
    parts.Pages.push_back(page);
  }
  // The pages sit in a row under the column: down from the last button, and
  // on down round to the first.
  for (std::size_t i = 0; i < parts.Pages.size(); ++i) {
    auto* navi = parts.Pages[i]->GetNode()->GetBehaviour<UINavi>();
    // The row wraps round. Adding the size before taking 1 away keeps the unsigned index from
    // going below zero: with four pages, the first one's left is (0 + 4 - 1) % 4 = 3, the last.
    navi->SetLeft(parts.Pages[(i + parts.Pages.size() - 1) % parts.Pages.size()]);
    navi->SetRight(parts.Pages[(i + 1) % parts.Pages.size()]);
    navi->SetUp(parts.Quit);
    navi->SetDown(parts.Continue);
  }
  parts.Quit->GetNode()->GetBehaviour<UINavi>()->SetDown(parts.Pages.front());
  parts.Continue->GetNode()->GetBehaviour<UINavi>()->SetUp(parts.Pages.front());
  parts.Pages.front()->GetNode()->GetBehaviour<UINavi>()->SetUp(parts.Quit);

  // The box ends 24 pixels from the right and bottom edges, and its text is aligned right, so a
  // longer version grows to the left and keeps the margin.
  Node* version =
      Pin(Centred(screen, "Version", {SCREEN_W - CORNER - VERSION_SIZE.X / 2, SCREEN_H - CORNER - VERSION_SIZE.Y / 2},
                  VERSION_SIZE),
          BOTTOM_RIGHT);
  menu->VersionText =
      Label(version, look.PlainFont, VERSION_TEXT_SIZE, VERSION_TEXT_SIZE, PARCHMENT, TextAnchor::MiddleRight);
  menu->VersionText->Outline = 2;

  // Continue when there is a game to continue, else a new one.
  auto* select = screen->AddBehaviour<SelectOnInput>();
  select->selectedObject = parts.Continue->GetNode();
  select->UseSelectDirection = true;
  select->SelectDirection = SelectDirection::Down;
}

// Uses the same kind of table as the main menu, but with no layout group: the box has a fixed
// height, and each row's place is worked out here.
void BuildPauseMenu(MenuParts& parts, Node* canvas, const SceneLook& look, GameCanvas& game) {
  Node* screen = Filling(canvas, "PauseMenu");
  screen->SetActive(false);
  parts.PauseMenu = screen;
  // Clear, but it keeps the pointer off the screen beneath.
  Picture(screen, nullptr, Color{0, 0, 0, 0});
  auto* menu = screen->AddBehaviour<MenuScript>(game.Services);
  parts.Pause = menu;

  Node* box = Pin(Centred(screen, "Box", {SCREEN_W / 2, SCREEN_H / 2}, PAUSE_SIZE), MIDDLE);
  Panel(box, look, "Panel", PARCHMENT);
  Node* title = Centred(box, "Title", {PAUSE_SIZE.X / 2, 24 + PAUSE_TITLE_H / 2}, {PAUSE_SIZE.X - 96, PAUSE_TITLE_H});
  Label(title, look.StoryFont, 64, 40, INK, TextAnchor::MiddleCenter);
  title->AddBehaviour<LocalizeBehaviour>()->Logic.LocalizeKey = "GAME_NAME";

  struct Entry {
    const char* Name;
    const char* Key;
    void (MenuScript::*Handler)();
    engine::Button** Slot;
  };
  // Row names and handlers do not always match: the MainMenu row calls ExitButton.
  const Entry entries[] = {
      {"Return", "MENU_RETURN", &MenuScript::ReturnButton, &parts.Return},
      {"Save", "MENU_SAVE", &MenuScript::SaveButton, &parts.Save},
      {"Load", "MENU_LOAD", &MenuScript::LoadButton, &parts.Load},
      {"Settings", "MENU_SETTINGS", &MenuScript::SettingsButton, &parts.PauseSettings},
      {"MainMenu", "MENU_MAIN_MENU", &MenuScript::ExitButton, &parts.ToMainMenu},
  };
  std::vector<engine::Button*> buttons;
  // Row centres fall at 190, 286, 382, 478 and 574, and the last button ends at 614 in a box 680
  // high. A sixth row would end at 710, so adding one means a taller PAUSE_SIZE.
  float y = PAUSE_TOP + PAUSE_BUTTON.Y / 2;
  for (const Entry& entry : entries) {
    *entry.Slot = TextButton(box, entry.Name, {PAUSE_SIZE.X / 2, y}, PAUSE_BUTTON, entry.Key, look,
                             [menu, handler = entry.Handler] { (menu->*handler)(); });
    buttons.push_back(*entry.Slot);
    y += PAUSE_BUTTON.Y + MENU_GAP;
  }
  LinkColumn(buttons);
  // Only the object to select is set here; the direction settings the main menu changes keep their
  // defaults.
  screen->AddBehaviour<SelectOnInput>()->selectedObject = parts.Return->GetNode();
}

}  // namespace

// The button tables point into `parts` only while the two builders run, and the callbacks hold the
// scripts instead, so `parts` can be returned by value.
MenuParts BuildMenus(Node* canvas, const SceneLook& look, const GameSettings& settings, GameCanvas& game) {
  MenuParts parts;
  BuildMainMenu(parts, canvas, look, settings, game);
  BuildPauseMenu(parts, canvas, look, game);
  game.MainMenuPanel = parts.MainMenu;
  game.MenuPanel = parts.PauseMenu;
  return parts;
}

}  // namespace quenwick
