/*
 * Builds the chapter choice screen and the opened-paths dialog from JSON settings, then adds a
 * button to the moving map that asks it for the list of opened paths. Each builder creates nodes
 * under the canvas, wires their controls to a panel behaviour, stores the handles in the shared
 * parts record and registers the screen with the game canvas. Medallions come first on the chapter
 * screen, because the two buttons and the key and pad links are joined to them. The dialog gets
 * hidden templates for a group and its cards instead of finished rows.
 */
#include "game/scene/ChapterMapAssembly.h"

#include <string>

#include "engine/scene/ParticleEmitter.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Text.h"
#include "game/map/MapChaptersPanel.h"
#include "game/map/MapMovingPointsPanel.h"
#include "game/map/OpenedPathsPanel.h"
#include "game/map/OpenedPathsPrefabScript.h"
#include "game/map/PathNamePrefabScript.h"
#include "game/scene/Look.h"
#include "game/scene/MapSettings.h"
#include "game/scene/MenuWidgets.h"
#include "game/scene/ScenePieces.h"
#include "game/shell/GameCanvas.h"
#include "game/shell/SelectOnInput.h"
#include "game/shell/UINavi.h"

namespace quenwick {

using nlohmann::json;

namespace {

using namespace scene;

// The chapter map's picture reaches past the 16:9 reference on every side,
// so a 4:3 or a 21:9 screen is filled and the places stay where they are
// painted.
constexpr Vec2 CHAPTER_PICTURE{2560, 1440};
constexpr Vec2 TITLE_CENTRE{960, 72}, TITLE_SIZE{780, 104};
// Heights inside a 270 path box: the medallion's centre is at 95, so the 196 ring ends at 193 and
// the ribbon starts at 198. A larger ring or ribbon would make them overlap.
constexpr Vec2 MEDALLION{170, 170}, PATH_BOX{270, 270}, PATH_NAME{270, 72};
constexpr float RING = 196;
constexpr Vec2 APPLY_CENTRE{1180, 1000}, RETURN_CENTRE{740, 1000}, CHAPTER_BUTTON{380, 84};
constexpr int TITLE_TEXT = 52, TITLE_MIN = 34, PATH_NAME_TEXT = 28, PATH_NAME_MIN = 20;

// The opened-paths panel.
constexpr Vec2 NEWS_SIZE{1500, 860};
// The groups' list below the box's top; the pad's hint above its foot.
constexpr float LIST_TOP = 56, HINT_BOTTOM = 110;
// A group cell holds one row of cards: caption 64, gap 8 and card 250 make 322 of its 330. Change
// these sizes together.
constexpr Vec2 GROUP_CELL{1400, 330}, GROUP_CAPTION{1400, 64};
constexpr Vec2 CARD_CELL{210, 250}, CARD_PICTURE{210, 132}, CARD_GAP{18, 12};
constexpr int GROUP_CAPTION_TEXT = 44, GROUP_CAPTION_MIN = 30, CARD_NAME_TEXT = 26, CARD_NAME_MIN = 18;
constexpr int CARDS_IN_ROW = 6;
constexpr Vec2 ALL_PATHS_CENTRE{1740, 150}, ALL_PATHS_SIZE{300, 76};

// Entries that are not strings are skipped and later ones move up: "a", 3, "b" gives two pictures
// with "b" at index 1. A missing key gives an empty list. The object must be a JSON object, since
// value() throws on other kinds.
std::vector<engine::Sprite> Pictures(const json& object, const char* key, const SceneLook& look) {
  std::vector<engine::Sprite> pictures;
  for (const json& name : object.value(key, json::array())) {
    if (name.is_string()) pictures.push_back(look.Picture(name.get<std::string>()));
  }
  return pictures;
}

// The fallback colour shows only when the sprite is missing; a picture that was found keeps its
// own colours.
engine::Image* Still(Node* node, const engine::Sprite& sprite, Color fallback) {
  engine::Image* image = QuietPicture(node, sprite, sprite ? Color{} : fallback);
  image->PreserveAspect = true;
  return image;
}

// Golden motes drifting over the chapter map.
engine::ParticleSettings Motes() {
  engine::ParticleSettings s;
  s.Duration = 5.0f;
  s.RatePerSecond = 5;
  s.MaxParticles = 36;
  s.EmitterSize = {SCREEN_W, SCREEN_H};
  s.Lifetime = {5, 8};
  s.Speed = {6, 18};
  s.SpreadDegrees = 360;
  s.Gravity = {0, -3};
  s.Size = {12, 22};
  s.StartColor = {1, 0.92f, 0.6f, 0.9f};
  // The same gold as the start with zero alpha, so a mote fades out without changing hue.
  s.EndColor = {1, 0.92f, 0.6f, 0};
  s.Seed = 41;
  s.Prewarm = true;
  return s;
}

// One path's medallion: its picture over the closed one, the gold ring of the
// chosen path, and its name (or "not yet open") on a ribbon under it.
engine::Toggle* PathToggle(Node* box, MapChaptersPanel& panel, const json& entry, int num, const SceneLook& look,
                           const engine::Sprite& closed, engine::ToggleGroup* group) {
  // The number is the entry's place in the settings list, counted from 1. It names the node, picks
  // the text key and is what the panel receives. The entry must be a JSON object.
  Node* node = Centred(box, "Path_" + std::to_string(num), SettingsPair(entry.value("Position", json())), PATH_BOX);
  const Vec2 medallionCentre{PATH_BOX.X / 2, MEDALLION.Y / 2 + 10};
  // Made before the medallion so that it lies behind it: 196 against 170 leaves a rim of 13
  // showing all round.
  Node* ring = Centred(node, "Ring", medallionCentre, {RING, RING});
  engine::Image* ringImage = Still(ring, look.RolePicture("SelectRing"), GOLD);
  Node* under = Centred(node, "Closed", medallionCentre, MEDALLION);
  engine::Image* ground = Still(under, closed, WOOD);
  // The closed picture takes the pointer because it is not among the images handed to the panel,
  // so clicks do not depend on what the panel does with the upper picture.
  ground->RaycastTarget = true;
  Node* picture = Centred(node, "Picture", medallionCentre, MEDALLION);
  Still(picture, look.Picture(SettingsText(entry, "Picture")), PARCHMENT);
  Node* ribbon = Centred(node, "Ribbon", {PATH_BOX.X / 2, PATH_BOX.Y - PATH_NAME.Y / 2}, PATH_NAME);
  QuietPanel(ribbon, look, "NameRibbon", PARCHMENT);
  Node* open = Filling(ribbon, "Open");
  open->Rect.Size = {-24, -8};
  LocalisedLabel(open, "PATH_" + std::to_string(num), look.StoryFont, PATH_NAME_TEXT, PATH_NAME_MIN, PARCHMENT,
                 TextAnchor::MiddleCenter);
  Node* shut = Filling(ribbon, "Closed");
  shut->Rect.Size = {-24, -8};
  LocalisedLabel(shut, "PATH_CLOSED", look.StoryFont, PATH_NAME_TEXT, PATH_NAME_MIN, PARCHMENT_SHADE,
                 TextAnchor::MiddleCenter);
  // Both names share the ribbon, so just one may be active. A path starts with its open name
  // showing.
  shut->SetActive(false);

  auto* toggle = node->AddBehaviour<engine::Toggle>();
  toggle->TargetGraphic = ground;
  toggle->Checkmark = ringImage;
  ringImage->SetEnabled(false);
  toggle->SetGroup(group);
  // The number is captured by value, so each toggle keeps its own; the panel is captured by
  // reference and must outlive the toggle. The bool is unused, so switching off reports the number
  // too.
  toggle->OnValueChanged.push_back([&panel, num](bool) { panel.SetPath(num); });
  Framed(toggle, look, "SelectRing", ring);
  panel.Paths.push_back(toggle);
  // Path 1 has no closed state to switch, so these three lists start at path 2. Path 3 is at index
  // 2 in Paths but at index 1 in the others; keep that offset when indexing them.
  if (num > 1) {
    panel.PathImages.push_back(picture);
    panel.PathNameOpen.push_back(open);
    panel.PathNameClose.push_back(shut);
  }
  return toggle;
}

void BuildChapterScreen(ChapterMapParts& parts, Node* canvas, const SceneLook& look, const json& settings,
                        GameCanvas& game) {
  Node* screen = Filling(canvas, "MapChaptersPanel");
  screen->SetActive(false);
  // The backdrop fills the whole screen and takes the pointer, so clicks beside the controls stop
  // here.
  QuietPicture(screen, nullptr, WOOD)->RaycastTarget = true;
  parts.Screen = screen;
  auto* panel = screen->AddBehaviour<MapChaptersPanel>();
  parts.Panel = panel;
  panel->Host = &game;

  Node* box = Pin(Centred(screen, "Map", {SCREEN_W / 2, SCREEN_H / 2}, {SCREEN_W, SCREEN_H}), MIDDLE);
  // Centred on the reference box, the picture overhangs it by 320 on the left and right and by 180
  // above and below.
  Node* picture = Centred(box, "Picture", {SCREEN_W / 2, SCREEN_H / 2}, CHAPTER_PICTURE);
  QuietPicture(picture, look.Picture(SettingsText(settings, "Picture", "ChapterMap")), PARCHMENT_SHADE);

  Node* particles = Filling(screen, "Particles");
  auto* emitter = particles->AddBehaviour<engine::ParticleEmitter>(Motes());
  emitter->Picture = look.Picture(SettingsText(settings, "ParticlePicture", "Weather_firefly"));
  particles->SetActive(false);
  panel->Particles = particles;

  Node* title = Centred(box, "Title", TITLE_CENTRE, TITLE_SIZE);
  QuietPanel(title, look, "NameRibbon", PARCHMENT);
  Node* titleText = Filling(title, "Text");
  titleText->Rect.Size = {-120, -16};
  LocalisedLabel(titleText, "MAP_CHAPTERS", look.StoryFont, TITLE_TEXT, TITLE_MIN, PARCHMENT, TextAnchor::MiddleCenter);

  auto* group = box->AddBehaviour<engine::ToggleGroup>();
  const engine::Sprite closed = look.Picture(SettingsText(settings, "ClosedPicture", "ChapterPath_closed"));
  int num = 0;
  // Numbers follow list order, so moving an entry in the settings also changes its text key and
  // the number sent to the panel.
  for (const json& entry : settings.value("Paths", json::array())) {
    parts.Paths.push_back(PathToggle(box, *panel, entry, ++num, look, closed, group));
  }

  parts.Return =
      TextButton(box, "Return", RETURN_CENTRE, CHAPTER_BUTTON, "MENU_RETURN", look, [panel] { panel->ReturnButton(); });
  parts.Apply = TextButton(box, "Apply", APPLY_CENTRE, CHAPTER_BUTTON, "MAP_CHAPTERS_START", look,
                           [panel] { panel->ApplyButton(); });
  panel->ReturnBtn = parts.Return->GetNode();

  // Keys and a pad walk the medallions in story order, then the two buttons.
  std::vector<engine::Selectable*> row(parts.Paths.begin(), parts.Paths.end());
  row.push_back(parts.Return);
  row.push_back(parts.Apply);
  LinkRow(row);
  // Down from any medallion goes to Apply, and Up from either button goes to the first medallion.
  // The lookups are unchecked, so each control must already have its UINavi. With no paths the Up
  // links are skipped, as front() needs an element.
  for (engine::Toggle* toggle : parts.Paths) toggle->GetNode()->GetBehaviour<UINavi>()->SetDown(parts.Apply);
  if (!parts.Paths.empty()) {
    for (engine::Button* button : {parts.Return, parts.Apply})
      button->GetNode()->GetBehaviour<UINavi>()->SetUp(parts.Paths.front());
  }
  // Apply is the screen's first selection, so Return stands in for it while it cannot be pressed.
  parts.Apply->GetNode()->GetBehaviour<UINavi>()->SelectedWhenNotInteractable = parts.Return;
  screen->AddBehaviour<SelectOnInput>()->selectedObject = parts.Apply->GetNode();
  game.MapChaptersPanel = screen;
}

// A path card: its picture in its border, its name under them.
Node* CardTemplate(Node* parent, const SceneLook& look, const json& maps) {
  Node* card = Box(parent, "PathTemplate", {0, 0}, CARD_CELL);
  auto* script = card->AddBehaviour<PathNamePrefabScript>();
  Node* picture = Centred(card, "Picture", {CARD_CELL.X / 2, CARD_PICTURE.Y / 2}, CARD_PICTURE);
  // Untinted: the card's own picture goes in when it is filled.
  script->Picture = Still(picture, nullptr, Color{});
  Node* border = Centred(card, "Border", {CARD_CELL.X / 2, CARD_PICTURE.Y / 2}, CARD_PICTURE);
  script->Border = Still(border, nullptr, Color{});
  // The name takes what the picture leaves: it starts at 136 and is 114 high in a 250 card.
  Node* name = Box(card, "Name", {0, CARD_PICTURE.Y + 4}, {CARD_CELL.X, CARD_CELL.Y - CARD_PICTURE.Y - 4});
  script->PathName =
      LocalisedLabel(name, "PATH_1", look.StoryFont, CARD_NAME_TEXT, CARD_NAME_MIN, INK, TextAnchor::UpperCenter);
  script->OpenedPathSprites = Pictures(maps, "OpenedPathSprites", look);
  script->OpenedPathBorderSprites = Pictures(maps, "OpenedPathBorders", look);
  script->ClosedPathSprites = Pictures(maps, "ClosedPathSprites", look);
  script->ClosedPathBorderSprites = Pictures(maps, "ClosedPathBorders", look);
  card->SetActive(false);
  return card;
}

Node* GroupTemplate(Node* parent, const SceneLook& look, const json& maps) {
  Node* group = Box(parent, "GroupTemplate", {0, 0}, GROUP_CELL);
  auto* script = group->AddBehaviour<OpenedPathsPrefabScript>();
  Node* caption = Box(group, "Caption", {0, 0}, GROUP_CAPTION);
  script->PathName = LocalisedLabel(caption, "OPENED_PATHS", look.StoryFont, GROUP_CAPTION_TEXT, GROUP_CAPTION_MIN, INK,
                                    TextAnchor::MiddleCenter);
  // Six cards and five gaps: 6 * 210 + 5 * 18 = 1350, which leaves 25 on each side of the 1400
  // cell.
  const float rowW = CARDS_IN_ROW * CARD_CELL.X + (CARDS_IN_ROW - 1) * CARD_GAP.X;
  Node* row =
      Box(group, "Paths", {(GROUP_CELL.X - rowW) / 2, GROUP_CAPTION.Y + 8}, {rowW, GROUP_CELL.Y - GROUP_CAPTION.Y - 8});
  auto* layout = row->AddBehaviour<engine::GridLayoutGroup>();
  layout->CellSize = CARD_CELL;
  layout->Spacing = CARD_GAP;
  layout->Constraint = engine::GridLayoutGroup::Constraints::FixedColumnCount;
  layout->ConstraintCount = CARDS_IN_ROW;
  layout->ChildAlignment = TextAnchor::UpperCenter;
  script->PathsParent = row;
  // The card waits beside the row; the group copies it in as it needs.
  script->PathPrefab = CardTemplate(group, look, maps);
  group->SetActive(false);
  return group;
}

void BuildOpenedPaths(ChapterMapParts& parts, Node* canvas, const SceneLook& look, const json& maps, GameCanvas& game,
                      MapMovingPointsPanel& movingMap) {
  Node* box = nullptr;
  // Dialog sets box to the frame that holds the content, so it has to run before anything is
  // placed in it.
  Node* screen = Dialog(canvas, "OpenedPathsPanel", NEWS_SIZE, look, box);
  parts.OpenedPaths = screen;
  auto* panel = screen->AddBehaviour<OpenedPathsPanel>();
  parts.OpenedPathsScreen = panel;
  panel->Map = &movingMap;
  panel->Host = &game;
  panel->Controls = game.GetNewInput();

  // Room for two groups, 660 in all.
  const float listH = 2 * GROUP_CELL.Y;
  Node* list = Box(box, "Groups", {(NEWS_SIZE.X - GROUP_CELL.X) / 2, LIST_TOP}, {GROUP_CELL.X, listH});
  auto* layout = list->AddBehaviour<engine::GridLayoutGroup>();
  layout->CellSize = GROUP_CELL;
  layout->Spacing = {0, 0};
  layout->Constraint = engine::GridLayoutGroup::Constraints::FixedColumnCount;
  layout->ConstraintCount = 1;
  panel->PathsParent = list;
  // The template hangs on the box and not on the list, so the list's grid does not give it a cell.
  panel->OpenedPathPrefab = GroupTemplate(box, look, maps);

  // The box is as tall as the groups it shows: the hint keeps to its foot.
  panel->Frame = box;
  // The height that is not groups: 860 - 660 = 200. One group of 330 would thus need a box of 530.
  panel->FrameChrome = NEWS_SIZE.Y - listH;
  Node* hint = Box(box, "PadHint", {60, -HINT_BOTTOM}, {NEWS_SIZE.X - 120, 60});
  // Anchored to the foot, the hint's offset of -110 moves with the box's height. At full height it
  // starts at 750, 34 below the end of the list.
  hint->Rect.AnchorMin = hint->Rect.AnchorMax = {0, 1};
  LocalisedLabel(hint, "OPENED_PATHS_PAD_HINT", look.PlainFont, 28, 22, WOOD_LIGHT, TextAnchor::MiddleCenter);
  hint->SetActive(false);
  panel->MapTrainingGamepad = hint;

  parts.OpenedPathsClose =
      RoundButton(box, "Close", {NEWS_SIZE.X - 40, 40}, 96, "CloseButton", look, [panel] { panel->CloseButton(); });
  screen->AddBehaviour<SelectOnInput>()->selectedObject = parts.OpenedPathsClose->GetNode();
  game.OpenedPathsPanel = screen;
}

}  // namespace

// The moving map must already sit on its node and must outlive the button made here, whose
// callback keeps a reference to it. The returned pointers are plain handles to what was built.
ChapterMapParts BuildChapterMap(Node* canvas, const SceneLook& look, const json& chapterMap, const json& maps,
                                GameCanvas& game, MapMovingPointsPanel& movingMap) {
  ChapterMapParts parts;
  // Settings that are not an object become an empty one, so the builders fall back to their
  // defaults. The conditional yields a copy, which the reference keeps alive to the end of the
  // function.
  const json& settings = chapterMap.is_object() ? chapterMap : json::object();
  BuildChapterScreen(parts, canvas, look, settings, game);
  BuildOpenedPaths(parts, canvas, look, maps.is_object() ? maps : json::object(), game, movingMap);

  // The map's own button for the list of every open path, clear of the name
  // ribbon and of the top bar.
  Node* mapScreen = movingMap.GetNode();
  parts.AllPaths = TextButton(mapScreen, "AllPaths", ALL_PATHS_CENTRE, ALL_PATHS_SIZE, "MAP_ALL_PATHS", look,
                              [&movingMap] { movingMap.SetAllOpenedPathsButton(); });
  // Pinned to the corner so that it follows the right edge on wider or narrower screens. In the
  // 1920 reference it spans 1590 to 1890, 30 short of that edge.
  Pin(parts.AllPaths->GetNode(), TOP_RIGHT);
  return parts;
}

}  // namespace quenwick
