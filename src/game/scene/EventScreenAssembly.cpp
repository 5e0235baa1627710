#include "game/scene/EventScreenAssembly.h"

#include <algorithm>
#include <tuple>

#include "core/state/GameManager.h"
#include "engine/anim/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/FadeGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Text.h"
#include "game/bindings/LocalizeBehaviour.h"
#include "game/event/BigCardScript.h"
#include "game/event/BugPanel.h"
#include "game/event/CardScript.h"
#include "game/event/ConsequencePrefab.h"
#include "game/event/DeactivateItemScript.h"
#include "game/event/DeathPanelScript.h"
#include "game/event/HelpNote.h"
#include "game/event/HelpTarget.h"
#include "game/event/ItemScript.h"
#include "game/event/ParameterPrefabScript.h"
#include "game/event/ResultFaceLayout.h"
#include "game/event/ScrollHeroPanelScript.h"
#include "game/event/ScrollPanelScript.h"
#include "game/event/StatusesPanel.h"
#include "game/event/UIScript.h"
#include "game/scene/CardHitArea.h"
#include "game/scene/ConsequencesHold.h"
#include "game/scene/Look.h"
#include "game/scene/ScenePieces.h"
#include "game/shell/UINavi.h"

namespace quenwick {

using engine::Color;
using engine::Node;
using engine::TextAnchor;
using engine::Vec2;

namespace {

using namespace scene;

const Color SHADOW = Color{0.0f, 0.0f, 0.0f, 0.62f};

// Layout at the 1920x1080 reference.
constexpr float TOP_BAR_H = 64;
constexpr float BACKDROP_MARGIN = 40;
constexpr double AMBIENT_STEP = 1.0 / 30.0;
constexpr float BAR_BUTTON = 56;
constexpr Vec2 HERO_PANEL_AT{16, 72}, HERO_PANEL_SIZE{284, 228};
constexpr Vec2 STRIPS_AT{1620, 72}, STRIP_SIZE{284, 108};
constexpr float STRIP_GAP = 12;
constexpr float STRIP_ICON = 96;
constexpr Vec2 SCROLL_AT{320, 64}, SCROLL_SIZE{1280, 228};
constexpr float SCROLL_TEXT_LEFT = 200;  // clear of the portrait
constexpr float SCROLL_TEXT_PAD = 20;
constexpr float SCROLL_ROLLER = 40;  // the wooden rod at each end of the sheet
constexpr int STORY_TEXT_SIZE = 38, STORY_TEXT_MIN = 22;
constexpr Vec2 PORTRAIT_CENTRE{400, 166};
constexpr float PORTRAIT_SIZE = 200;
constexpr Vec2 RIBBON_SIZE{260, 44};
// The ribbon picture's folded ends take 24 of its 320 px on each side; the
// name keeps 6 px more from them.
constexpr float RIBBON_END = RIBBON_SIZE.X * 24 / 320 + 6;
constexpr int RIBBON_TEXT_SIZE = 28, RIBBON_TEXT_MIN = 14;
constexpr Vec2 CARDS_CENTRE{960, 700};
constexpr Vec2 CARD_SIZE{520, 680};
constexpr float CARD_SPACING = 40;
constexpr float SELECT_FRAME = 4;
constexpr float THREE_CARD_SCALE = 0.9f;
constexpr float ANSWER_PICTURE_H = 500;
constexpr int ANSWER_TEXT_SIZE = 32;
constexpr float RESULT_TEXT_H = 572;  // the card makes it 343 when a row of icons is shown
constexpr int RESULT_TEXT_SIZE = 34, RESULT_TEXT_MIN = 26;
// A result face's item, skill and title names never below what stays at
// least ART's smallest label (22) at the three-card scale of 0.9.
constexpr int ITEM_NAME_MIN = 25;
constexpr float RESULT_PAD = 24;
constexpr Vec2 BIG_CARD_CENTRE{960, 620}, BIG_CARD_SIZE{600, 840};
constexpr Vec2 NEXT_EVENT_AT{1784, 900};
constexpr float NEXT_EVENT_SIZE = 120;
constexpr Vec2 DIALOG_SIZE{960, 480};
constexpr Vec2 CONSEQUENCES_SIZE{500, 320};
constexpr float CONSEQUENCES_BUTTON = 72;
// Five cells across fill the panel; two rows of them its first height.
constexpr Vec2 CONSEQUENCE_CELL{92, 136};
constexpr float CONSEQUENCE_PICTURE = 72, CONSEQUENCE_PICTURE_Y = 40;
constexpr float CONSEQUENCES_INSET = 16, CONSEQUENCES_FOOT = 16;
// An item's or skill's name, on two lines of its two cells' width.
constexpr int CONSEQUENCE_NAME_SIZE = 22, CONSEQUENCE_NAME_MIN = 18;
// The panel's top stays this far under its card's top edge as it grows rows.
constexpr float CONSEQUENCES_TOP = 10;
// The "x N" of an icon standing for many points: the interface's label size,
// and never below what stays at least ART's smallest label (22) at the
// three-card scale of 0.9.
constexpr int CONSEQUENCE_COUNT_SIZE = 28, CONSEQUENCE_COUNT_MIN = 25;
constexpr int CONSEQUENCE_MORE_SIZE = 40;
constexpr Vec2 STATUSES_AT{1380, 72}, STATUSES_SIZE{524, 420};
constexpr float HERO_ICON = 48;
constexpr int LABEL_SIZE = 28;
constexpr int HELP_NAME_SIZE = 28, HELP_DESCRIPTION_SIZE = 24;

template <class TextKind>
TextKind* Label(Node* node, const std::string& font, int size, Color tint, TextAnchor alignment) {
  auto* text = node->AddBehaviour<TextKind>();
  text->Font = font;
  text->FontSize = size;
  text->MaxSize = size;
  text->Tint = tint;
  text->Alignment = alignment;
  text->RaycastTarget = false;
  return text;
}

// A fixed caption that follows the profile's language.
void Caption(Node* node, const std::string& key, const std::string& font, int size, Color tint) {
  auto* text = Label<engine::Text>(node, font, size, tint, TextAnchor::MiddleCenter);
  text->BestFit = true;
  text->MinSize = size * 2 / 3;
  node->AddBehaviour<LocalizeBehaviour>()->Logic.LocalizeKey = key;
}

engine::Button* RoundButton(Node* node, const SceneLook& look, const std::string& role) {
  engine::Image* face = Panel(node, look, role, WOOD_LIGHT);
  face->AlphaHitThreshold = 0.1f;
  auto* button = node->AddBehaviour<engine::Button>();
  button->TargetGraphic = face;
  return button;
}

engine::Animator* Animated(Node* node, const SceneLook& look, const std::string& controller) {
  return node->AddBehaviour<engine::Animator>(look.Controller ? look.Controller(controller) : nullptr);
}

// Each background set is a back picture carrying two layers, drawn wider
// than the screen so the shift toward a hovered card never shows an edge. The
// incoming set sits behind the shown one, which fades away over it. Only the
// shown set is animated: its layers sway about their feet, and a warm light
// over it flickers for fire-lit places.
engine::Image* BackdropLayer(Node* parent, const std::string& name) {
  Node* node = Filling(parent, name);
  node->Rect.Pivot = {0.5f, 1.0f};
  engine::Image* image = Picture(node, nullptr);
  image->RaycastTarget = false;
  node->SetActive(false);
  return image;
}

engine::Image* BackdropSet(Node* screen, const std::string& name, engine::Image*& middle, engine::Image*& front) {
  Node* root = Filling(screen, name);
  root->Rect.Size = {2 * BACKDROP_MARGIN, 0};
  root->AddBehaviour<engine::FadeGroup>();
  engine::Image* back = Picture(root, nullptr, Color{1, 1, 1, 0});
  back->RaycastTarget = false;
  middle = BackdropLayer(root, name + "_Layer_2");
  front = BackdropLayer(root, name + "_Layer_1");
  return back;
}

void Backdrop(UIScript* ui, Node* screen, const SceneLook& look) {
  ui->BackgroundNew = BackdropSet(screen, "BackgroundNew", ui->BackgroundNew_Layer_2, ui->BackgroundNew_Layer_1);
  ui->BackgroundNew->GetNode()->SetActive(false);
  ui->Background = BackdropSet(screen, "Background", ui->Background_Layer_2, ui->Background_Layer_1);
  Node* glow = Filling(ui->Background->GetNode(), "Glow");
  Picture(glow, nullptr, EMBER)->RaycastTarget = false;
  glow->AddBehaviour<engine::FadeGroup>()->Alpha = 0.0f;
  // The place moves thirty times a second, like the weather over it: the
  // frames between draw nothing new, while the cards keep every frame.
  Animated(ui->Background->GetNode(), look, "Background")->AmbientStep = AMBIENT_STEP;
}

CardScript* BuildCard(Node* panel, int num, const SceneLook& look, ScreenServices& services) {
  Node* node = panel->AddChild("Card" + std::to_string(num));
  node->Rect.Size = CARD_SIZE;
  auto* card = node->AddBehaviour<CardScript>(services);
  card->CardNum = num;
  card->CardBG = Panel(Filling(node, "Background"), look, "CardFrame", PARCHMENT);
  card->CardBG->RaycastTarget = false;

  card->Answer = Filling(node, "Answer");
  // Centred on its own middle: a mirrored answer picture flips in place.
  const Vec2 pictureSize{CARD_SIZE.X - 28, ANSWER_PICTURE_H - 8};
  Node* picture = Centred(card->Answer, "Picture", Vec2{14, 14} + pictureSize * 0.5f, pictureSize);
  card->AnswerImage = Picture(picture, nullptr);
  card->AnswerImage->RaycastTarget = false;
  for (int layer = 1; layer <= 3; ++layer) {
    auto* sub = Picture(Filling(picture, "Layer" + std::to_string(layer)), nullptr);
    sub->RaycastTarget = false;
    sub->GetNode()->SetActive(false);
    card->AnswerSubImages.push_back(sub);
  }
  // A layered picture's layers sway while the card is hovered; the card
  // switches the animation on and off.
  Animated(picture, look, "CardLayers")->SetEnabled(false);
  Node* plate = Box(card->Answer, "Plate", {20, 520}, {480, 140});
  Panel(plate, look, "CardPlate", PARCHMENT)->RaycastTarget = false;
  Node* answerBox = Box(plate, "AnswerText", {16, 8}, {448, 124});
  card->AnswerText = Label<engine::Text>(answerBox, look.StoryFont, ANSWER_TEXT_SIZE, INK, TextAnchor::MiddleCenter);
  card->AnswerText->BestFit = true;
  card->AnswerText->MinSize = 24;

  card->Result = Filling(node, "Result");
  Panel(Filling(card->Result, "Page"), look, "CardResult", PARCHMENT)->RaycastTarget = false;
  Node* resultBox =
      Box(card->Result, "ResultText", {RESULT_PAD, RESULT_PAD}, {CARD_SIZE.X - 2 * RESULT_PAD, RESULT_TEXT_H});
  // The face lays its text and its row out as one block centred in the card.
  auto* face = card->Result->AddBehaviour<ResultFaceLayout>();
  card->ResultText =
      Label<engine::RichText>(resultBox, look.StoryFont, RESULT_TEXT_SIZE, INK, TextAnchor::MiddleCenter);
  card->ResultText->BestFit = true;
  card->ResultText->MinSize = RESULT_TEXT_MIN;
  face->Text = card->ResultText;
  const float slotsTop = RESULT_PAD + 343 + 16;
  // Two slots side by side, each name under its picture; the card itself
  // narrows the first name when the second slot is used.
  constexpr float SLOT_LEFT = 40;
  for (int slot = 0; slot < 2; ++slot) {
    const float left = slot == 0 ? SLOT_LEFT : CARD_SIZE.X / 2 + 8;
    Node* icon = Box(card->Result, "Icon" + std::to_string(slot + 1), {left, slotsTop},
                     {ResultFaceLayout::ICON, ResultFaceLayout::ICON});
    card->ItemImages.push_back(Picture(icon, nullptr));
    card->ItemImages.back()->RaycastTarget = false;
    card->ItemImages.back()->PreserveAspect = true;
    Node* cross = Filling(icon, "RedCross");
    Picture(cross, look.RolePicture("DeathMark"), BLOOD)->RaycastTarget = false;
    cross->SetActive(false);
    card->RedCrossIcons.push_back(cross);
    Node* name = Box(card->Result, "IconName" + std::to_string(slot + 1), {left, slotsTop + ResultFaceLayout::ICON + 8},
                     {slot == 0 ? 430.0f : 206.0f, ResultFaceLayout::NAME_H});
    card->ItemNames.push_back(Label<engine::Text>(name, look.PlainFont, 36, INK, TextAnchor::UpperCenter));
    card->ItemNames.back()->BestFit = true;
    // The second name only ever shares the row, at the first's size when it shares.
    if (slot == 1) card->ItemNames.back()->MaxSize = std::max(24, ITEM_NAME_MIN);
    card->ItemNames.back()->MinSize = ITEM_NAME_MIN;
    // A name of one long word is broken with a hyphen rather than shrunk
    // past what reads.
    card->ItemNames.back()->BreakLongWords = true;
    // The name stays shown: an empty text draws nothing, and the card fills it with the picture.
    icon->SetActive(false);
    face->Icons.push_back(card->ItemImages.back());
    face->Names.push_back(card->ItemNames.back());
  }
  card->DeathIcon = Centred(card->Result, "DeathMark", {CARD_SIZE.X / 2, slotsTop + 120}, {200, 200});
  Picture(card->DeathIcon, look.RolePicture("DeathMark"), BLOOD)->RaycastTarget = false;
  face->DeathMark = card->DeathIcon;
  card->DeathIcon->SetActive(false);
  card->Result->SetActive(false);

  // On the answer face, which is what shows while the card can be picked: the
  // button asks what a result already seen will do before the player picks
  // it. In the picture's lower corner, clear of the answer's text and of the
  // upper half of the card, where the panel opens.
  card->ConsequencesButton =
      Box(card->Answer, "Consequences",
          {CARD_SIZE.X - 14 - CONSEQUENCES_BUTTON - 12, ANSWER_PICTURE_H - CONSEQUENCES_BUTTON - 12},
          {CONSEQUENCES_BUTTON, CONSEQUENCES_BUTTON});
  // Held, not clicked: the panel stands while the button is down.
  RoundButton(card->ConsequencesButton, look, "ConsequencesButton");
  card->ConsequencesButton->AddBehaviour<ConsequencesHold>()->Card = card;
  card->ConsequencesButton->SetActive(false);

  // Over everything the card shows: the gold frame of a hovered or selected card.
  card->SelectFrame = Filling(node, "SelectFrame");
  const engine::RectF bars[] = {{0, 0, CARD_SIZE.X, SELECT_FRAME},
                                {0, CARD_SIZE.Y - SELECT_FRAME, CARD_SIZE.X, SELECT_FRAME},
                                {0, 0, SELECT_FRAME, CARD_SIZE.Y},
                                {CARD_SIZE.X - SELECT_FRAME, 0, SELECT_FRAME, CARD_SIZE.Y}};
  for (std::size_t i = 0; i < 4; ++i) {
    Node* bar = Box(card->SelectFrame, "Edge" + std::to_string(i + 1), {bars[i].X, bars[i].Y}, {bars[i].W, bars[i].H});
    QuietPicture(bar, nullptr, GOLD);
  }
  card->SelectFrame->SetActive(false);

  Animated(node, look, "Card");
  return card;
}

// Where card slot `index` (0-based) sits when `count` cards are dealt, in the
// reference space, and the scale the panel gives the cards.
struct CardPlacement {
  float CentreX = 0;
  float CentreY = 0;
  float Scale = 1;
};

CardPlacement PlaceDealtCard(int index, int count) {
  const float scale = count >= 3 ? THREE_CARD_SCALE : 1.0f;
  const float step = (CARD_SIZE.X + CARD_SPACING) * scale;
  const float offset = (static_cast<float>(index) - static_cast<float>(count - 1) / 2.0f) * step;
  return {CARDS_CENTRE.X + offset, CARDS_CENTRE.Y, scale};
}

// Layout k holds the hit areas used when k + 1 cards are dealt.
void BuildCardButtons(UIScript* ui, Node* screen, const std::vector<CardScript*>& cards) {
  ui->CardButtonsGO = Filling(screen, "CardButtons");
  for (int count = 1; count <= 3; ++count) {
    Node* layout = Filling(ui->CardButtonsGO, "Layout" + std::to_string(count));
    for (int i = 0; i < count; ++i) {
      const CardPlacement at = PlaceDealtCard(i, count);
      Node* area = Pin(Centred(layout, "Card" + std::to_string(i + 1), {at.CentreX, at.CentreY},
                               {CARD_SIZE.X * at.Scale, CARD_SIZE.Y * at.Scale}),
                       MIDDLE);
      // An invisible graphic gives the area its hit test.
      Picture(area, nullptr, Color{1, 1, 1, 0});
      area->AddBehaviour<CardHitArea>()->Card = cards[static_cast<size_t>(i)];
    }
    layout->SetActive(false);
    ui->CardButtons.push_back(layout);
  }
}

void BuildScroll(UIScript* ui, Node* screen, const SceneLook& look, ScreenServices& services) {
  Node* scroll = Pin(Box(screen, "Scroll", SCROLL_AT, SCROLL_SIZE), TOP_CENTRE);
  Panel(scroll, look, "Scroll", PARCHMENT)->RaycastTarget = false;
  auto* script = scroll->AddBehaviour<ScrollPanelScript>(services);
  Node* textBox =
      Box(scroll, "Text", {SCROLL_TEXT_LEFT, SCROLL_TEXT_PAD},
          {SCROLL_SIZE.X - SCROLL_TEXT_LEFT - SCROLL_ROLLER - SCROLL_TEXT_PAD, SCROLL_SIZE.Y - 2 * SCROLL_TEXT_PAD});
  script->EventText = Label<engine::RichText>(textBox, look.StoryFont, STORY_TEXT_SIZE, INK, TextAnchor::MiddleLeft);
  script->EventText->BestFit = true;
  script->EventText->MinSize = STORY_TEXT_MIN;
  script->EventText->LineSpacing = 1.25f;
  ui->ScrollPanel = Animated(scroll, look, "Scroll");

  Node* portrait = Pin(Centred(screen, "Portrait", PORTRAIT_CENTRE, {PORTRAIT_SIZE, PORTRAIT_SIZE}), TOP_CENTRE);
  engine::Image* medallion = Panel(portrait, look, "PortraitMedallion", GOLD);
  auto* hero = portrait->AddBehaviour<ScrollHeroPanelScript>(services);
  hero->UIPanel = ui;
  // The speaker's portrait opens the book on them, once they have been met.
  auto* portraitButton = portrait->AddBehaviour<engine::Button>();
  portraitButton->TargetGraphic = medallion;
  portraitButton->AddListener([hero] { hero->HeroButton(); });
  Node* face =
      Centred(portrait, "Hero", {PORTRAIT_SIZE / 2, PORTRAIT_SIZE / 2}, {PORTRAIT_SIZE - 16, PORTRAIT_SIZE - 16});
  hero->HeroImg = Picture(face, nullptr);
  hero->HeroImg->RaycastTarget = false;
  Node* ribbon = Centred(portrait, "NameRibbon", {PORTRAIT_SIZE / 2, PORTRAIT_SIZE + 4}, RIBBON_SIZE);
  Panel(ribbon, look, "NameRibbon", WOOD)->RaycastTarget = false;
  // A long name shrinks, and at the smallest sizes takes two lines, on the
  // ribbon's body: its folded ends stay clear.
  Node* name = Box(ribbon, "Name", {RIBBON_END, 2}, {RIBBON_SIZE.X - 2 * RIBBON_END, RIBBON_SIZE.Y - 4});
  script->ScrollHeroName =
      Label<engine::Text>(name, look.StoryFont, RIBBON_TEXT_SIZE, PARCHMENT, TextAnchor::MiddleCenter);
  script->ScrollHeroName->BestFit = true;
  script->ScrollHeroName->MinSize = RIBBON_TEXT_MIN;
  ui->ScrollHeroPanel = Animated(portrait, look, "Portrait");
  script->ScrollHeroPanel = ui->ScrollHeroPanel;
}

void BuildHeroPanel(UIScript* ui, Node* screen, const SceneLook& look, ScreenServices& services) {
  Node* hero = Box(screen, "HeroPanel", HERO_PANEL_AT, HERO_PANEL_SIZE);
  // One row of icons at their drawn size; a row holding more than fit ends
  // in its "x N" label, which the screen keeps as the row's last child.
  const Vec2 rowSize{HERO_PANEL_SIZE.X, HERO_ICON};
  auto iconRow = [&](Node* parent, const std::string& name, float y) {
    Node* row = Box(parent, name, {0, y}, rowSize);
    auto* layout = row->AddBehaviour<engine::HorizontalLayoutGroup>();
    layout->ChildAlignment = TextAnchor::MiddleLeft;
    layout->Spacing = UIScript::HERO_ICON_GAP;
    Node* count =
        Box(row, UIScript::COUNT_NAME, {0, 0},
            {UIScript::COUNT_PITCHES * (HERO_ICON + UIScript::HERO_ICON_GAP) - UIScript::HERO_ICON_GAP, HERO_ICON});
    auto* label = Label<engine::Text>(count, look.PlainFont, LABEL_SIZE, PARCHMENT, TextAnchor::MiddleLeft);
    label->BestFit = true;
    label->MinSize = 12;
    label->Wrap = false;
    // Over the scene's picture, not on a panel: a dark rim keeps it readable.
    label->Outline = 2;
    label->OutlineColor = INK;
    count->SetActive(false);
    return row;
  };
  ui->LifePanel = iconRow(hero, "Life", 0);
  ui->ParametersPanel = Box(hero, "Parameters", {0, 0}, HERO_PANEL_SIZE);
  for (int row = 0; row < 4; ++row) {
    Node* line = iconRow(ui->ParametersPanel, "Row" + std::to_string(row + 1), row * UIScript::PARAMETER_ROW_PITCH);
    line->SetActive(false);
    ui->Parameters.push_back(line);
  }
  ui->ParametersPanel->SetActive(false);
  // The template of one life or characteristic icon; rows clone it as they grow.
  ui->LifePrefab = Box(hero, "IconTemplate", {0, 0}, {HERO_ICON, HERO_ICON});
  auto* iconImage = Picture(ui->LifePrefab, look.Picture ? look.Picture("AddParameter_1") : nullptr);
  iconImage->RaycastTarget = false;
  iconImage->PreserveAspect = true;
  ui->LifePrefab->AddBehaviour<ParameterPrefabScript>(services);
  ui->LifePrefab->SetActive(false);

  ui->ItemsPanel = Pin(Box(screen, "Items", STRIPS_AT, STRIP_SIZE), TOP_RIGHT);
  ui->SkillsPanel =
      Pin(Box(screen, "Skills", {STRIPS_AT.X, STRIPS_AT.Y + STRIP_SIZE.Y + STRIP_GAP}, STRIP_SIZE), TOP_RIGHT);
  for (Node* strip : {ui->ItemsPanel, ui->SkillsPanel}) {
    auto* layout = strip->AddBehaviour<engine::HorizontalLayoutGroup>();
    layout->Spacing = 8;
    layout->ChildAlignment = TextAnchor::MiddleRight;
    strip->SetActive(false);
  }
  ui->ItemsParent = Box(screen, "StripPool", {0, 0}, {0, 0});
  ui->ItemsParent->SetActive(false);
  ui->ItemPrefab = Box(ui->ItemsParent, "StripIconTemplate", {0, 0}, {STRIP_ICON, STRIP_ICON});
  auto* item = ui->ItemPrefab->AddBehaviour<ItemScript>(services);
  item->BG = Filling(ui->ItemPrefab, "Frame");
  Panel(item->BG, look, "Panel", PARCHMENT_SHADE)->RaycastTarget = false;
  // Beside the frame, not in it: a skill hides the frame and keeps its picture.
  item->ItemImage = Picture(Filling(ui->ItemPrefab, "Picture"), nullptr);
  item->ItemImage->RaycastTarget = false;
  // The template itself stays out of the pool, which only holds icons given back.
  ui->ItemPrefab->SetParent(screen);
  ui->ItemPrefab->SetActive(false);

  // The note pops up about its middle, stays a moment and fades; its clip
  // hides it at the end, and showing it again plays the clip from the start.
  ui->UsedItemPanel =
      Pin(Centred(screen, "UsedItem", {STRIPS_AT.X + 60, 2 * STRIP_SIZE.Y + STRIP_GAP + STRIPS_AT.Y + 68}, {120, 120}),
          TOP_RIGHT);
  Panel(ui->UsedItemPanel, look, "Panel", PARCHMENT_SHADE)->RaycastTarget = false;
  ui->UsedItemPanel->AddBehaviour<engine::FadeGroup>()->Alpha = 0.0f;
  Animated(ui->UsedItemPanel, look, "UsedItem");
  ui->UsedItemPanel->AddBehaviour<DeactivateItemScript>();
  ui->UsedItem = Picture(Centred(ui->UsedItemPanel, "Picture", {60, 60}, {96, 96}), nullptr);
  ui->UsedItemPanel->SetActive(false);
}

// Over the whole screen, drawing nothing itself: the note it lays out beside
// what the player points at.
HelpNote* BuildHelpNote(Node* screen, const SceneLook& look, ScreenServices& services) {
  Node* layer = Filling(screen, "HelpLayer");
  auto* help = layer->AddBehaviour<HelpNote>();
  help->Services = &services;
  help->Note = Box(layer, "Note", {0, 0}, {HelpNote::MAX_W, 120});
  QuietPanel(help->Note, look, "Panel", PARCHMENT);
  help->Name = Label<engine::Text>(Box(help->Note, "Name", {HelpNote::PAD, HelpNote::PAD}, {HelpNote::MAX_W, 40}),
                                   look.PlainFont, HELP_NAME_SIZE, INK, TextAnchor::UpperLeft);
  help->Description = Label<engine::Text>(Box(help->Note, "Description", {HelpNote::PAD, 60}, {HelpNote::MAX_W, 40}),
                                          look.PlainFont, HELP_DESCRIPTION_SIZE, INK, TextAnchor::UpperLeft);
  help->Note->SetActive(false);
  return help;
}

// While a note is read, the speaker, the event's text and the cards stay in view.
void KeepHelpClear(HelpNote* help, UIScript* ui) {
  Node* portrait = ui->ScrollHeroPanel->GetNode();
  help->KeepClear = {portrait, portrait->Find("NameRibbon"), ui->ScrollPanel->GetNode(), ui->BigCard->GetNode(),
                     ui->NextEventBtn};
  for (CardScript* card : ui->Cards) help->KeepClear.push_back(card->GetNode());
}

// The gold frame of a selected hero panel control, round its own edges; the
// keys and the pad reach the control, the pointer over it shows the frame. A
// row lays its children out as icons, so its frame is drawn beside it, over
// the same box, rather than in it.
void HeroPanelControl(Node* node, ScreenServices& services, bool row) {
  // A control with nothing to press: the panel only names what it shows.
  node->AddBehaviour<engine::Button>();
  auto* navi = node->AddBehaviour<UINavi>();
  navi->Services = &services;
  navi->PointerSelects = false;
  navi->TakesFirstPush = false;
  Node* frame = nullptr;
  if (row) {
    frame = node->Parent()->AddChild(node->Name + "SelectFrame");
    frame->Rect = node->Rect;
    frame->SetSiblingIndex(node->SiblingIndex() + 1);
  } else {
    frame = Filling(node, "SelectFrame");
  }
  for (const auto& [name, anchorMin, anchorMax, size] :
       {std::tuple{"Top", Vec2{0, 0}, Vec2{1, 0}, Vec2{0, SELECT_FRAME}},
        std::tuple{"Bottom", Vec2{0, 1}, Vec2{1, 1}, Vec2{0, SELECT_FRAME}},
        std::tuple{"Left", Vec2{0, 0}, Vec2{0, 1}, Vec2{SELECT_FRAME, 0}},
        std::tuple{"Right", Vec2{1, 0}, Vec2{1, 1}, Vec2{SELECT_FRAME, 0}}}) {
    Node* bar = frame->AddChild(name);
    bar->Rect.AnchorMin = anchorMin;
    bar->Rect.AnchorMax = anchorMax;
    bar->Rect.Pivot = anchorMin;
    bar->Rect.Size = size;
    QuietPicture(bar, nullptr, GOLD);
  }
  frame->SetActive(false);
  navi->Highlight = frame;
}

// The hero panel's rows and strip icons name what they show on hover, a long press or selection.
void BuildHelpTargets(UIScript* ui, HelpNote* help, ScreenServices& services) {
  auto target = [help, &services](Node* node, const std::string& nameKey) {
    // An invisible graphic gives the row its hit test.
    Picture(node, nullptr, Color{1, 1, 1, 0});
    auto* helped = node->AddBehaviour<HelpTarget>();
    helped->Note = help;
    helped->NameKey = nameKey;
    helped->DescriptionKey = nameKey.empty() ? std::string() : nameKey + "_DESCRIPTION";
    HeroPanelControl(node, services, true);
    return helped;
  };
  target(ui->LifePanel, "CHARACTERISTIC_1");
  for (std::size_t row = 0; row < ui->Parameters.size(); ++row) {
    target(ui->Parameters[row], "CHARACTERISTIC_" + std::to_string(row + 1));
  }
  // The strip icons learn what they name when the screen fills them.
  Picture(ui->ItemPrefab, nullptr, Color{1, 1, 1, 0});
  ui->ItemPrefab->AddBehaviour<HelpTarget>()->Note = help;
  HeroPanelControl(ui->ItemPrefab, services, false);
}

void BuildTopBar(UIScript* ui, EventScreenParts& parts, Node* canvas, const SceneLook& look) {
  // The bar spans the screen's width, whatever its shape.
  Node* bar = Box(canvas, "TopBar", {0, 0}, {0, TOP_BAR_H});
  bar->Rect.AnchorMax = {1, 0};
  Panel(bar, look, "TopBar", WOOD);
  parts.TopBar = bar;
  const float y = (TOP_BAR_H - BAR_BUTTON) / 2;
  parts.MenuButton = Box(bar, "MenuButton", {8, y}, {BAR_BUTTON, BAR_BUTTON});
  RoundButton(parts.MenuButton, look, "MenuButton")->AddListener([ui] { ui->MenuButton(); });

  ui->Title = Box(bar, "Title", {80, y}, {420, BAR_BUTTON});
  ui->Title->AddBehaviour<engine::FadeGroup>();
  // The whole badge takes the click, its name as much as its icon.
  Picture(ui->Title, nullptr, Color{1, 1, 1, 0});
  auto* titleButton = ui->Title->AddBehaviour<engine::Button>();
  titleButton->AddListener([ui] { ui->TitleButton(); });
  ui->TitleIcon = Picture(Box(ui->Title, "Icon", {0, 0}, {BAR_BUTTON, BAR_BUTTON}), nullptr);
  titleButton->TargetGraphic = ui->TitleIcon;
  ui->TitleName = Label<engine::Text>(Box(ui->Title, "Name", {BAR_BUTTON + 12, 0}, {420 - BAR_BUTTON - 12, BAR_BUTTON}),
                                      look.PlainFont, LABEL_SIZE, PARCHMENT, TextAnchor::MiddleLeft);
  ui->TitleName->BestFit = true;
  ui->TitleName->MinSize = 22;

  float right = SCREEN_W - 8 - BAR_BUTTON;
  Node* map = Pin(Box(bar, "MapButton", {right, y}, {BAR_BUTTON, BAR_BUTTON}), TOP_RIGHT);
  ui->MapBtn = RoundButton(map, look, "MapButton");
  ui->MapBtn->AddListener([ui] { ui->MapButton(); });
  right -= BAR_BUTTON + 12;
  Node* book = Pin(Box(bar, "BookButton", {right, y}, {BAR_BUTTON, BAR_BUTTON}), TOP_RIGHT);
  ui->BookBtn = RoundButton(book, look, "BookButton");
  ui->BookBtn->AddListener([ui] { ui->BookButton(0); });
  Animated(book, look, "BookButton");
  right -= BAR_BUTTON + 12;
  parts.StatusesButton = Pin(Box(bar, "StatusesButton", {right, y}, {BAR_BUTTON, BAR_BUTTON}), TOP_RIGHT);
  RoundButton(parts.StatusesButton, look, "StatusesButton");
  bar->SetActive(false);
}

void BuildDeathPanel(UIScript* ui, Node* screen, const SceneLook& look, ScreenServices& services) {
  ui->DeathPanel = Filling(screen, "DeathPanel");
  Picture(ui->DeathPanel, nullptr, SHADOW);
  Node* box = Pin(Centred(ui->DeathPanel, "Box", {SCREEN_W / 2, SCREEN_H / 2}, DIALOG_SIZE), MIDDLE);
  Panel(box, look, "Panel", PARCHMENT);
  auto* death = ui->DeathPanel->AddBehaviour<DeathPanelScript>(services);
  death->UIPanel = ui;
  Caption(Box(box, "Title", {48, 28}, {DIALOG_SIZE.X - 96, 64}), "DEATH_TITLE", look.StoryFont, 48, BLOOD);
  death->DeathText = Label<engine::Text>(Box(box, "Text", {48, 100}, {DIALOG_SIZE.X - 96, DIALOG_SIZE.Y - 240}),
                                         look.StoryFont, STORY_TEXT_SIZE, INK, TextAnchor::MiddleCenter);
  death->DeathText->BestFit = true;
  death->DeathText->MinSize = STORY_TEXT_MIN;
  Node* button = Centred(box, "Restart", {DIALOG_SIZE.X / 2, DIALOG_SIZE.Y - 80}, {NEXT_EVENT_SIZE, NEXT_EVENT_SIZE});
  RoundButton(button, look, "NextEventButton")->AddListener([ui] { ui->DeathButton(); });
  ui->DeathPanel->SetActive(false);
}

void BuildConsequences(UIScript* ui, Node* screen, const SceneLook& look, ScreenServices& services) {
  ui->ConsequencesPanel = Pin(
      Centred(screen, "Consequences", {CARDS_CENTRE.X, CARDS_CENTRE.Y - CARD_SIZE.Y / 4}, CONSEQUENCES_SIZE), MIDDLE);
  // Only shown: a pointer over it reaches the card beneath.
  Panel(ui->ConsequencesPanel, look, "Panel", PARCHMENT_SHADE)->RaycastTarget = false;
  ui->ConsequencesParent =
      Box(ui->ConsequencesPanel, "Grid", {CONSEQUENCES_INSET, CONSEQUENCES_INSET},
          {CONSEQUENCES_SIZE.X - 2 * CONSEQUENCES_INSET, CONSEQUENCES_SIZE.Y - 2 * CONSEQUENCES_INSET});
  // Over the upper half of the card it belongs to, at that card's scale, as
  // tall as its rows of five: more than two grow it down the card.
  ui->PlaceConsequences = [ui, panel = ui->ConsequencesPanel, grid = ui->ConsequencesParent](int cardNum) {
    const int dealt = std::clamp(static_cast<int>(GameManager::AswersCount), cardNum, 3);
    const CardPlacement at = PlaceDealtCard(cardNum - 1, dealt);
    const int rows = std::clamp(ui->ConsequenceRows(), 1, UIScript::CONSEQUENCE_ROWS_MAX);
    const float height = static_cast<float>(rows) * CONSEQUENCE_CELL.Y + 2 * CONSEQUENCES_INSET + CONSEQUENCES_FOOT;
    panel->Rect.Size = {CONSEQUENCES_SIZE.X, height};
    grid->Rect.Size = {CONSEQUENCES_SIZE.X - 2 * CONSEQUENCES_INSET, height - 2 * CONSEQUENCES_INSET};
    // One that would reach the answer's text covers it whole instead of cutting a line in half.
    const float below =
        CONSEQUENCES_TOP + height > ANSWER_PICTURE_H ? CARD_SIZE.Y - CONSEQUENCES_TOP - height : CONSEQUENCES_TOP;
    const float top = at.CentreY - (CARD_SIZE.Y / 2 - below) * at.Scale;
    panel->Rect.AnchoredPosition = {at.CentreX - SCREEN_W / 2, top + height * at.Scale / 2 - SCREEN_H / 2};
    panel->Rect.LocalScale = {at.Scale, at.Scale};
  };
  // The panel's rule keeps its first two children for itself: the entries
  // come after them and never reuse them. The look draws nothing there, and
  // the panel lays its entries out itself, in rows of cells.
  for (const char* reserved : {"Reserved1", "Reserved2"}) ui->ConsequencesParent->AddChild(reserved)->SetActive(false);

  // One cell; an entry two cells wide keeps its picture in the middle and
  // gives its name the whole width.
  ui->ConsequencePrefab = Box(screen, "ConsequenceTemplate", {0, 0}, CONSEQUENCE_CELL);
  const auto across = [](Node* node, float top, float height) {
    node->Rect.AnchorMin = {0, 0};
    node->Rect.AnchorMax = {1, 0};
    node->Rect.Pivot = {0.5f, 0};
    node->Rect.AnchoredPosition = {0, top};
    node->Rect.Size = {0, height};
    return node;
  };
  const auto middle = [](Node* node) {
    node->Rect.AnchorMin = node->Rect.AnchorMax = {0.5f, 0};
    node->Rect.AnchoredPosition = {0, CONSEQUENCE_PICTURE_Y};
    return node;
  };
  auto* entry = ui->ConsequencePrefab->AddBehaviour<ConsequencePrefab>(services);
  const Vec2 picture{CONSEQUENCE_PICTURE, CONSEQUENCE_PICTURE};
  entry->ConsequenceImage = Picture(middle(Centred(ui->ConsequencePrefab, "Picture", {0, 0}, picture)), nullptr);
  entry->ConsequenceImage->RaycastTarget = false;
  entry->RedCross = middle(Centred(ui->ConsequencePrefab, "RedCross", {0, 0}, picture));
  Picture(entry->RedCross, look.RolePicture("DeathMark"), BLOOD)->RaycastTarget = false;
  const float nameTop = CONSEQUENCE_PICTURE_Y + CONSEQUENCE_PICTURE / 2 + 2;
  const float nameH = CONSEQUENCE_CELL.Y - nameTop - 2;
  entry->ConsequenceText = Label<engine::Text>(across(ui->ConsequencePrefab->AddChild("Name"), nameTop, nameH),
                                               look.PlainFont, CONSEQUENCE_NAME_SIZE, INK, TextAnchor::UpperCenter);
  entry->ConsequenceText->BestFit = true;
  entry->ConsequenceText->MinSize = CONSEQUENCE_NAME_MIN;
  // One word too long for the two lines even at the smallest size is broken
  // over them instead of cut.
  entry->ConsequenceText->BreakLongWords = true;
  entry->CountText = Label<engine::Text>(across(ui->ConsequencePrefab->AddChild("Count"), nameTop, nameH),
                                         look.PlainFont, CONSEQUENCE_COUNT_SIZE, INK, TextAnchor::UpperCenter);
  entry->CountText->BestFit = true;
  entry->CountText->MinSize = CONSEQUENCE_COUNT_MIN;
  entry->CountText->GetNode()->SetActive(false);
  entry->MoreText = Label<engine::Text>(
      across(ui->ConsequencePrefab->AddChild("More"), CONSEQUENCE_PICTURE_Y - CONSEQUENCE_PICTURE / 2, picture.Y),
      look.PlainFont, CONSEQUENCE_MORE_SIZE, INK, TextAnchor::MiddleCenter);
  entry->MoreText->BestFit = true;
  entry->MoreText->MinSize = CONSEQUENCE_COUNT_MIN;
  entry->MoreText->GetNode()->SetActive(false);
  ui->ConsequencePrefab->SetActive(false);
  ui->ConsequencesPanel->SetActive(false);
}

void BuildBugPanel(EventScreenParts& parts, Node* canvas, const SceneLook& look, ScreenServices& services) {
  parts.BugNode = Filling(canvas, "BugPanel");
  Picture(parts.BugNode, nullptr, SHADOW);
  Node* box = Pin(Centred(parts.BugNode, "Box", {SCREEN_W / 2, SCREEN_H / 2}, DIALOG_SIZE), MIDDLE);
  Panel(box, look, "Panel", PARCHMENT);
  parts.Bug = parts.BugNode->AddBehaviour<BugPanel>(services);
  Caption(Box(box, "Title", {48, 28}, {DIALOG_SIZE.X - 96, 64}), "BUG_TITLE", look.PlainFont, 40, BLOOD);
  parts.Bug->BugText = Label<engine::Text>(Box(box, "Text", {48, 100}, {DIALOG_SIZE.X - 96, DIALOG_SIZE.Y - 240}),
                                           look.PlainFont, LABEL_SIZE, INK, TextAnchor::MiddleCenter);
  parts.Bug->BugText->BestFit = true;
  parts.Bug->BugText->MinSize = 22;
  Node* close = Centred(box, "Close", {DIALOG_SIZE.X / 2, DIALOG_SIZE.Y - 80}, {88, 88});
  RoundButton(close, look, "CloseButton")->AddListener([bug = parts.Bug] { bug->CloseButton(); });
  parts.BugNode->SetActive(false);
}

void BuildStatuses(EventScreenParts& parts, Node* canvas, const SceneLook& look) {
  parts.StatusesNode = Pin(Box(canvas, "Statuses", STATUSES_AT, STATUSES_SIZE), TOP_RIGHT);
  Panel(parts.StatusesNode, look, "Panel", PARCHMENT);
  parts.Statuses = parts.StatusesNode->AddBehaviour<StatusesPanel>();
  Caption(Box(parts.StatusesNode, "Title", {32, 24}, {STATUSES_SIZE.X - 64, 56}), "STATUSES", look.StoryFont, 40, INK);
  parts.Statuses->StatusesText =
      Label<engine::Text>(Box(parts.StatusesNode, "Text", {32, 92}, {STATUSES_SIZE.X - 64, STATUSES_SIZE.Y - 124}),
                          look.PlainFont, LABEL_SIZE, INK, TextAnchor::UpperLeft);
  parts.StatusesNode->SetActive(false);
}

}  // namespace

engine::Sprite SceneLook::RolePicture(const std::string& role) const {
  const auto found = Interface.find(role);
  if (found == Interface.end() || !Picture) return nullptr;
  return Picture(found->second);
}

EventScreenParts BuildEventScreen(Node* canvas, const SceneLook& look, ScreenServices& services) {
  EventScreenParts parts;
  Node* screen = Filling(canvas, "EventScreen");
  screen->SetActive(false);
  parts.Screen = screen;
  auto* ui = screen->AddBehaviour<UIScript>(services);
  parts.UI = ui;

  Backdrop(ui, screen, look);
  BuildHeroPanel(ui, screen, look, services);

  ui->CardsPanel = Pin(Centred(screen, "CardsPanel", CARDS_CENTRE, {1200, CARD_SIZE.Y}), MIDDLE);
  auto* row = ui->CardsPanel->AddBehaviour<engine::HorizontalLayoutGroup>();
  row->Spacing = CARD_SPACING;
  row->ChildAlignment = TextAnchor::MiddleCenter;
  for (int num = 1; num <= 3; ++num) {
    parts.Cards.push_back(BuildCard(ui->CardsPanel, num, look, services));
    parts.Cards.back()->UIPanel = ui;
    ui->Cards.push_back(parts.Cards.back());
  }
  for (size_t i = 0; i < 3; ++i) {
    parts.Cards[i]->SecondCard = parts.Cards[(i + 1) % 3];
    parts.Cards[i]->ThirdCard = parts.Cards[(i + 2) % 3];
  }
  BuildCardButtons(ui, screen, parts.Cards);
  // The hit areas lie under the cards, which draw nothing the pointer hits
  // but their consequences buttons: a press on a button reaches it, a press
  // anywhere else on the card falls through to the card's hit area.
  ui->CardButtonsGO->SetSiblingIndex(ui->CardsPanel->SiblingIndex());

  Node* big = Pin(Centred(screen, "BigCard", BIG_CARD_CENTRE, BIG_CARD_SIZE), MIDDLE);
  auto* bigCard = big->AddBehaviour<BigCardScript>(services);
  bigCard->UIPanel = ui;
  Panel(Filling(big, "Frame"), look, "CardFrame", PARCHMENT);
  Node* bigPicture = Filling(big, "Picture");
  bigPicture->Rect.Size = {-32, -32};
  bigCard->AnswerImage = Picture(bigPicture, nullptr);
  auto* bigButton = big->AddBehaviour<engine::Button>();
  bigButton->TargetGraphic = bigCard->AnswerImage;
  bigButton->AddListener([ui] { ui->NextEventButton(false); });
  Animated(big, look, "BigCard");
  big->SetActive(false);
  ui->BigCard = bigCard;

  BuildScroll(ui, screen, look, services);

  ui->NextEventBtn = Pin(Box(screen, "NextEvent", NEXT_EVENT_AT, {NEXT_EVENT_SIZE, NEXT_EVENT_SIZE}), BOTTOM_RIGHT);
  RoundButton(ui->NextEventBtn, look, "NextEventButton")->AddListener([ui] { ui->NextEventButton(false); });
  ui->NextEventBtn->SetActive(false);

  BuildConsequences(ui, screen, look, services);
  BuildDeathPanel(ui, screen, look, services);
  BuildTopBar(ui, parts, canvas, look);
  BuildStatuses(parts, canvas, look);
  BuildBugPanel(parts, canvas, look, services);
  ui->BugPanelScript = parts.Bug;
  HelpNote* help = BuildHelpNote(screen, look, services);
  KeepHelpClear(help, ui);
  BuildHelpTargets(ui, help, services);
  return parts;
}

}  // namespace quenwick
