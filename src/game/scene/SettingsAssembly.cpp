/*
 * Assembles the settings dialog: a title, three tabs with a page each, and an OK button shared by
 * the pages. BuildSettings creates the SettingsScript first, because the page builders take it
 * from SettingsParts to wire their rows to it. Each row's listener calls a method of that script,
 * and the script also receives the controls and texts it works with. Once the rows exist, their
 * columns are linked to OK, and the first and last control of each column go to the script in tab
 * order.
 */
#include "game/scene/SettingsAssembly.h"

#include <functional>
#include <string>

#include "core/state/GameManager.h"
#include "game/bindings/LocalizeBehaviour.h"
#include "game/menus/SettingsScript.h"
#include "game/scene/Look.h"
#include "game/scene/MenuWidgets.h"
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

// Layout at the 1920x1080 reference, in the screen's box.
constexpr Vec2 BOX_SIZE{1280, 940};
// The tabs' centres come out at 260, 640 and 1020, and tabs 360 wide leave 20 between them.
constexpr float TABS_Y = 180, TAB_STEP = 380;
constexpr Vec2 TAB_SIZE{360, 72};
constexpr float TAB_MARK_H = 8;
constexpr int TAB_TEXT_SIZE = 34, TAB_TEXT_MIN = 22;
// The page covers 236 to 800 down the box, between the tabs, which end at 216, and OK, which
// starts at 816.
constexpr Vec2 PAGE_CENTRE{640, 518}, PAGE_SIZE{1280, 564};
constexpr Vec2 ROW_SIZE{1120, 84};
// Rows are 84 high with 8 between them. The sixth, row 5, is centred at 506 and would end at 548,
// so a page of 564 has no space for a seventh.
constexpr float FIRST_ROW_Y = 46, ROW_STEP = 92, ROW_MARGIN = 24;
constexpr float LABEL_W = 520;
constexpr int ROW_TEXT_SIZE = 32, ROW_TEXT_MIN = 22;
constexpr Vec2 SLIDER_SIZE{480, 48};
constexpr float SLIDER_BAR = 0.34f, KNOB = 44;
// The value's width is the space between the two arrows. In a row of 1120 the arrows are centred
// at 660 and 1064 and the value at 862.
constexpr float ARROW = 64, VALUE_W = 340;
constexpr Vec2 RESET_BUTTON{600, 76};
constexpr Vec2 OK_BUTTON{400, 84};
constexpr float OK_Y = 858;

Vec2 RowCentre(int row) { return {PAGE_SIZE.X / 2, FIRST_ROW_Y + ROW_STEP * static_cast<float>(row)}; }

// Makes the part that slider and step rows share: the shaded ground and the label at the left. The
// ground is returned through the reference so that StepRow can use it as its button's face.
Node* Row(Node* page, const std::string& name, int row, const std::string& key, const SceneLook& look,
          engine::Image*& ground) {
  Node* node = Centred(page, name, RowCentre(row), ROW_SIZE);
  ground = Picture(node, nullptr, PARCHMENT_SHADE);
  Node* label = Centred(node, "Label", {ROW_MARGIN + LABEL_W / 2, ROW_SIZE.Y / 2}, {LABEL_W, ROW_SIZE.Y});
  LocalisedLabel(label, key, look.PlainFont, ROW_TEXT_SIZE, ROW_TEXT_MIN, INK, TextAnchor::MiddleLeft);
  return node;
}

void PlayClick(GameCanvas& game) { game.PlaySound(GameManager::SOUND_CLICK, GameManager::SOUND_CLICK_VOLUME); }

// Builds the track, the fill and the knob, then hands them to the slider. The slider sits on the
// track node, not on the row.
engine::Slider* SliderRow(Node* page, const std::string& name, int row, const std::string& key, const SceneLook& look,
                          std::function<void()> changed) {
  engine::Image* ground = nullptr;
  Node* node = Row(page, name, row, key, look, ground);
  Node* track = Centred(node, "Slider", {ROW_SIZE.X - ROW_MARGIN - SLIDER_SIZE.X / 2, ROW_SIZE.Y / 2}, SLIDER_SIZE);
  Panel(track, look, "SliderTrack", WOOD);
  Node* fill = Filling(track, "Fill");
  // The fill is anchored from 0.33 to 0.67 of the track's height, a bar about 16 high in a track
  // of 48, and stays centred if the track's height changes.
  fill->Rect.AnchorMin.Y = 0.5f - SLIDER_BAR / 2;
  fill->Rect.AnchorMax.Y = 0.5f + SLIDER_BAR / 2;
  Picture(fill, nullptr, GOLD)->RaycastTarget = false;
  Node* knob = track->AddChild("Knob");
  // Both anchors are one point at the left end, halfway down, so the knob keeps its 44x44 size
  // instead of stretching with the track.
  knob->Rect.AnchorMin = knob->Rect.AnchorMax = {0, 0.5f};
  knob->Rect.Size = {KNOB, KNOB};
  engine::Image* face = Panel(knob, look, "SliderKnob", PARCHMENT);
  auto* slider = track->AddBehaviour<engine::Slider>();
  slider->FillRect = fill;
  slider->HandleRect = knob;
  slider->TargetGraphic = face;
  // The slider's value is dropped here because the callback takes none; the script is given the
  // slider itself by BuildSoundPage.
  slider->OnValueChanged.push_back([changed = std::move(changed)](float) { changed(); });
  // The frame goes round the whole row, while the UINavi stays on the track with the slider, where
  // LinkPage looks for it.
  Framed(slider, look, "SelectFrame", node);
  return slider;
}

// A row that left and right step through: an arrow at each end of its value.
// Pressing the row itself steps forward, so a tap or Enter works too.
engine::Button* StepRow(Node* page, const std::string& name, int row, const std::string& key, const SceneLook& look,
                        GameCanvas& game, std::function<void(bool)> step, engine::Text*& value, engine::Button*& left,
                        engine::Button*& right) {
  // `left`, `right` and `value` are output references, filled before the function returns the
  // row's own button.
  engine::Image* ground = nullptr;
  Node* node = Row(page, name, row, key, look, ground);
  const float rightX = ROW_SIZE.X - ROW_MARGIN - ARROW / 2;
  const float leftX = rightX - ARROW - VALUE_W;
  // This lambda runs only during the call and may capture locals by reference. The listeners
  // inside it outlive the call, so they copy `step` and keep a reference only to `game`, which
  // must outlast the row.
  auto arrow = [&](const char* arrowName, float x, const std::string& role, bool forward) {
    Node* arrowNode = Centred(node, arrowName, {x, ROW_SIZE.Y / 2}, {ARROW, ARROW});
    engine::Image* picture = Panel(arrowNode, look, role, WOOD_LIGHT);
    picture->AlphaHitThreshold = 0.1f;
    // The arrows are plain buttons without a UINavi, so only the pointer presses them directly;
    // keyboard links lead to the row.
    auto* button = arrowNode->AddBehaviour<engine::Button>();
    button->TargetGraphic = picture;
    button->AddListener([&game, step, forward] {
      PlayClick(game);
      step(forward);
    });
    return button;
  };
  left = arrow("Previous", leftX, "PreviousPageButton", false);
  right = arrow("Next", rightX, "NextPageButton", true);
  // The text is 324 wide, from 700 to 1024, which keeps it 8 clear of each arrow.
  Node* text = Centred(node, "Value", {(leftX + rightX) / 2, ROW_SIZE.Y / 2}, {VALUE_W - 16, ROW_SIZE.Y});
  value = Label(text, look.PlainFont, ROW_TEXT_SIZE, ROW_TEXT_MIN, INK, TextAnchor::MiddleCenter);
  auto* button = node->AddBehaviour<engine::Button>();
  button->TargetGraphic = ground;
  button->AddListener([&game, step] {
    PlayClick(game);
    step(true);
  });
  Framed(button, look, "SelectFrame");
  return button;
}

// The tab that is on stands out: the others are dimmed, their letters too.
const Color TAB_OFF{0.62f, 0.58f, 0.55f, 1.0f};

// Needs the tab's face as its TargetGraphic and a child named "Label", so Tab calls it only after
// making both. The default Color shows the face untinted.
void ShowTabOn(engine::Toggle* tab, bool on) {
  if (auto* face = dynamic_cast<engine::Image*>(tab->TargetGraphic)) face->Tint = on ? Color{} : TAB_OFF;
  if (auto* label = tab->GetNode()->Find("Label")->GetBehaviour<engine::Text>()) {
    label->Tint = on ? PARCHMENT : PARCHMENT.WithAlpha(0.7f);
  }
}

engine::Toggle* Tab(Node* tabs, int index, const std::string& key, const SceneLook& look) {
  // The middle tab, index 1, falls on the box's centre. Names count from one, so index 0 is "Tab1"
  // at 260.
  const float x = BOX_SIZE.X / 2 + TAB_STEP * static_cast<float>(index - 1);
  Node* node = Centred(tabs, "Tab" + std::to_string(index + 1), {x, TABS_Y}, TAB_SIZE);
  engine::Image* face = Panel(node, look, "Button", WOOD_LIGHT);
  Node* label = Filling(node, "Label");
  label->Rect.Size = {-32, -TAB_MARK_H * 2};
  LocalisedLabel(label, key, look.StoryFont, TAB_TEXT_SIZE, TAB_TEXT_MIN, PARCHMENT, TextAnchor::MiddleCenter);
  Node* mark = node->AddChild("On");
  // Anchored along the bottom edge with its pivot there too, so the strip follows the tab's width.
  // Raised by 4 and 8 high, it covers 60 to 68 of a tab 72 high, and 344 of its 360 across.
  mark->Rect.AnchorMin = {0, 1};
  mark->Rect.AnchorMax = {1, 1};
  mark->Rect.Pivot = {0.5f, 1};
  mark->Rect.Size = {-16, TAB_MARK_H};
  mark->Rect.AnchoredPosition = {0, -4};
  engine::Image* gold = Picture(mark, nullptr, GOLD);
  gold->RaycastTarget = false;
  auto* toggle = node->AddBehaviour<engine::Toggle>();
  toggle->TargetGraphic = face;
  toggle->Checkmark = gold;
  // Every tab starts dimmed, to match the pages, which start hidden.
  ShowTabOn(toggle, false);
  return toggle;
}

// Down a page's column and on to the OK button at each end.
void LinkPage(const std::vector<engine::Selectable*>& column, engine::Selectable* ok) {
  // Only the rows' own links are set here. OK belongs to all the pages, so its way up and down
  // depends on the open tab and is left to SetOkButtonNavigate. A column with a single control
  // would lead to OK both ways.
  for (std::size_t i = 0; i < column.size(); ++i) {
    auto* navi = column[i]->GetNode()->GetBehaviour<UINavi>();
    navi->SetUp(i == 0 ? ok : column[i - 1]);
    navi->SetDown(i + 1 == column.size() ? ok : column[i + 1]);
  }
}

void BuildGamePage(SettingsParts& parts, Node* page, const SceneLook& look, GameCanvas& game) {
  SettingsScript* settings = parts.Settings;
  // Row names such as LANGUAGE_ROW come from the script's constants, so the assembly and the
  // script cannot drift apart over a node's name.
  parts.Language = StepRow(
      page, SettingsScript::LANGUAGE_ROW, 0, "SETTINGS_LANGUAGE", look, game,
      [settings](bool right) { settings->LanguageChange(right); }, parts.LanguageName, parts.LanguageLeft,
      parts.LanguageRight);
  parts.LanguageName->GetNode()->AddBehaviour<LocalizeBehaviour>()->Logic.LocalizeKey = "LANGUAGE_NAME";
  parts.Font = StepRow(
      page, SettingsScript::FONT_ROW, 1, "SETTINGS_FONT", look, game,
      [settings](bool right) { settings->FontChange(right); }, parts.FontName, parts.FontLeft, parts.FontRight);
  // The value shows a key instead of a fixed string. It starts at FONT_TYPE_0, and the script
  // holds the LocalizeBehaviour so that it can change the key.
  auto* fontName = parts.FontName->GetNode()->AddBehaviour<LocalizeBehaviour>();
  fontName->Logic.LocalizeKey = "FONT_TYPE_0";
  settings->FontTypeText = fontName;
  // One helper for three switches: the method to call is passed as a member pointer and run on
  // `settings`, without the new value.
  auto switchRow = [&](const char* name, int row, const char* key, void (SettingsScript::*changed)()) {
    engine::Toggle* toggle = SwitchRow(page, name, RowCentre(row), ROW_SIZE, key, look);
    toggle->OnValueChanged.push_back([settings, changed](bool) { (settings->*changed)(); });
    return toggle;
  };
  parts.ShowResults = switchRow("ShowResults", 2, "SETTINGS_SHOW_RESULTS", &SettingsScript::ShowResultsChange);
  parts.WeatherEffects = switchRow("WeatherEffects", 3, "SETTINGS_WEATHER", &SettingsScript::WeatherEffectsChange);
  parts.FonAnimations = switchRow("FonAnimations", 4, "SETTINGS_FON_ANIMATIONS", &SettingsScript::FonAnimationsChange);
  settings->ShowResultToggle = parts.ShowResults;
  settings->WeatherEffectsToggle = parts.WeatherEffects;
  settings->FonAnimationsToggle = parts.FonAnimations;
  // A button in place of a switch, at row 5, the last position that fits on the page.
  parts.ResetData = TextButton(page, "ResetData", RowCentre(5), RESET_BUTTON, "SETTINGS_RESET_DATA", look,
                               [settings] { settings->ResetDataButton(); });
}

void BuildSoundPage(SettingsParts& parts, Node* page, const SceneLook& look) {
  SettingsScript* settings = parts.Settings;
  parts.Music = SliderRow(page, "Music", 0, "SETTINGS_MUSIC", look, [settings] { settings->MusicChange(); });
  parts.Sound = SliderRow(page, "Sound", 1, "SETTINGS_SOUND", look, [settings] { settings->SoundChange(); });
  settings->MusicSlider = parts.Music;
  settings->SoundSlider = parts.Sound;
}

void BuildScreenPage(SettingsParts& parts, Node* page, const SceneLook& look, GameCanvas& game) {
  SettingsScript* settings = parts.Settings;
  parts.FullScreen = SwitchRow(page, "FullScreen", RowCentre(0), ROW_SIZE, "SETTINGS_FULL_SCREEN", look);
  parts.FullScreen->OnValueChanged.push_back([settings](bool) { settings->FullScreenChange(); });
  settings->FullScreenToggle = parts.FullScreen;
  engine::Text* mode = nullptr;
  // SettingsParts does not keep these arrows. The two StepRow calls reuse the variables, the
  // second overwriting the first, and the buttons live on in their nodes.
  engine::Button* left = nullptr;
  engine::Button* right = nullptr;
  engine::Text* size = nullptr;
  parts.TextSize = StepRow(
      page, SettingsScript::TEXT_SIZE_ROW, 1, "SETTINGS_TEXT_SIZE", look, game,
      [settings](bool forward) { settings->TextSizeChange(forward); }, size, left, right);
  auto* sizeName = size->GetNode()->AddBehaviour<LocalizeBehaviour>();
  sizeName->Logic.LocalizeKey = "TEXT_SIZE_0";
  settings->TextSizeText = sizeName;
  parts.Resolution = StepRow(
      page, SettingsScript::RESOLUTION_ROW, 2, "SETTINGS_RESOLUTION", look, game,
      [settings](bool forward) { settings->ResolutionChange(forward); }, mode, left, right);
  // A resolution has no translation key, so the script gets the bare Text here, where the text
  // size above gives it a LocalizeBehaviour.
  settings->ResolutionText = mode;
  settings->ResolutionRow = parts.Resolution->GetNode();
  // Hidden until there are display modes to step through.
  settings->ResolutionRow->SetActive(false);
}

}  // namespace

SettingsParts BuildSettings(Node* canvas, const SceneLook& look, GameCanvas& game) {
  SettingsParts parts;
  Node* box = nullptr;
  Node* screen = Dialog(canvas, "SettingsPanel", BOX_SIZE, look, box);
  parts.Screen = screen;
  auto* settings = screen->AddBehaviour<SettingsScript>(game.Services);
  // Must be set before the pages are built, since each builder reads the script from `parts`.
  parts.Settings = settings;
  DialogTitle(box, "MENU_SETTINGS", look);

  parts.Ok =
      TextButton(box, "Ok", {BOX_SIZE.X / 2, OK_Y}, OK_BUTTON, "OK", look, [settings] { settings->OkButton(true); });
  // Pressable already framed the button, so its UINavi exists and can be handed over.
  settings->OkBtn = parts.Ok->GetNode()->GetBehaviour<UINavi>();

  Node* tabs = box->AddChild("Tabs");
  tabs->Rect.Fill();
  auto* group = tabs->AddBehaviour<engine::ToggleGroup>();
  // Keys and names run in parallel, and the index ties together tab i, page i and column i below;
  // a new tab needs an entry in each and a higher loop count.
  const char* keys[] = {"SETTINGS_TAB_GAME", "SETTINGS_TAB_SOUND", "SETTINGS_TAB_SCREEN"};
  const char* names[] = {"GamePage", "SoundPage", "ScreenPage"};
  for (int i = 0; i < 3; ++i) {
    engine::Toggle* tab = Tab(tabs, i, keys[i], look);
    tab->SetGroup(group);
    Node* page = Centred(box, names[i], PAGE_CENTRE, PAGE_SIZE);
    page->SetActive(false);
    // Handles both directions: switching off dims the tab and hides its page, and only switching
    // on redirects OK. The index is copied because the listener runs long after the loop.
    tab->OnValueChanged.push_back([settings, tab, page, i](bool on) {
      ShowTabOn(tab, on);
      page->SetActive(on);
      if (on) settings->SetOkButtonNavigate(i);
    });
    parts.Tabs.push_back(tab);
    parts.Pages.push_back(page);
  }
  // Assigned after the loop, when the list holds all three tabs.
  settings->Tabs = parts.Tabs;

  BuildGamePage(parts, parts.Pages[0], look, game);
  BuildSoundPage(parts, parts.Pages[1], look);
  BuildScreenPage(parts, parts.Pages[2], look, game);

  // In the order of the tabs, with each column from top to bottom as the rows are placed. None may
  // be empty, because its front and back are taken below.
  const std::vector<std::vector<engine::Selectable*>> columns{
      {parts.Language, parts.Font, parts.ShowResults, parts.WeatherEffects, parts.FonAnimations, parts.ResetData},
      {parts.Music, parts.Sound},
      {parts.FullScreen, parts.TextSize, parts.Resolution},
  };
  for (const auto& column : columns) {
    LinkPage(column, parts.Ok);
    settings->TabsTopObject.push_back(column.front());
    settings->TabsBottomObject.push_back(column.back());
  }

  // OK lies in the box outside the pages, so it can be selected whichever page is showing.
  screen->AddBehaviour<SelectOnInput>()->selectedObject = parts.Ok->GetNode();
  game.SettingsPanel = screen;
  return parts;
}

}  // namespace quenwick
