#include "game/scene/EndingsAssembly.h"

#include <string>

#include "engine/ui/Button.h"
#include "engine/ui/FadeGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/bindings/LocalizeBehaviour.h"
#include "game/endings/CreditsPanel.h"
#include "game/endings/FinalPanel.h"
#include "game/scene/Look.h"
#include "game/scene/PictureCover.h"
#include "game/scene/ScenePieces.h"

namespace quenwick {

using engine::Color;
using engine::Node;
using engine::TextAnchor;
using engine::Vec2;

namespace {

using namespace scene;

// Layout at the 1920x1080 reference. The page text sits low, where the
// painted scenes keep their ground, on a shade that deepens toward the edge.
constexpr float SHADE_H = 420;
constexpr float WIDE_OVERSCALE = 1.2f;
constexpr Vec2 PAGE_AT{260, 770}, PAGE_SIZE{1400, 260};
constexpr int PAGE_TEXT_SIZE = 46, PAGE_TEXT_MIN = 32;
// The final-info block keeps to the sky, clear of the figures on the ground.
constexpr Vec2 INFO_CENTRE{960, 290}, INFO_SIZE{1320, 380};
constexpr float INFO_HERO = 320;
constexpr float INFO_PAD = 40;
constexpr int INFO_TEXT_SIZE = 40, INFO_TEXT_MIN = 30;
constexpr Vec2 CREDITS_SIZE{1040, 860};
constexpr int CREDITS_TEXT_SIZE = 34, CREDITS_ROLES_SIZE = 30;
constexpr Vec2 NEXT_AT{1784, 900};
constexpr float NEXT_SIZE = 120;
const Color SHADE_FALLBACK{0.0f, 0.0f, 0.0f, 0.6f};
const Color CREDITS_DARKNESS{0.0f, 0.0f, 0.0f, 0.8f};

// The endings' pages and credits read as prose: their lines stand wider apart.
engine::Text* ProseLabel(Node* node, const std::string& font, int size, int minSize, Color tint, TextAnchor alignment) {
  engine::Text* text = Label(node, font, size, minSize, tint, alignment);
  text->LineSpacing = 1.25f;
  return text;
}

// A text of the scene's own that follows the profile's language and font.
engine::Text* Localised(Node* node, const std::string& key, const std::string& font, int size, Color tint) {
  engine::Text* text = ProseLabel(node, font, size, size * 2 / 3, tint, TextAnchor::MiddleCenter);
  node->AddBehaviour<LocalizeBehaviour>()->Logic.LocalizeKey = key;
  return text;
}

// The credits as both screens show them: the game's name and who made it.
void CreditsPage(Node* parent, const SceneLook& look) {
  Node* page = Pin(Centred(parent, "Page", {SCREEN_W / 2, SCREEN_H / 2}, CREDITS_SIZE), MIDDLE);
  QuietPanel(page, look, "Panel", PARCHMENT);
  Localised(Centred(page, "Title", {CREDITS_SIZE.X / 2, 130}, {CREDITS_SIZE.X - 160, 90}), "CREDITS_TITLE",
            look.StoryFont, 72, INK);
  Localised(Box(page, "Text", {80, 230}, {CREDITS_SIZE.X - 160, 170}), "CREDITS_TEXT", look.StoryFont,
            CREDITS_TEXT_SIZE, INK);
  Localised(Box(page, "Roles", {80, 420}, {CREDITS_SIZE.X - 160, 300}), "CREDITS_ROLES", look.StoryFont,
            CREDITS_ROLES_SIZE, INK);
  Localised(Box(page, "Thanks", {80, 740}, {CREDITS_SIZE.X - 160, 70}), "CREDITS_THANKS", look.StoryFont,
            CREDITS_TEXT_SIZE, WOOD);
}

void BuildPage(FinalPanel* ending, Node* panel, const SceneLook& look) {
  Node* page = Filling(panel, "Page");
  ending->TextBG = page->AddBehaviour<engine::FadeGroup>();
  // Along the whole bottom edge, whatever the screen's width.
  Node* shade = page->AddChild("Shade");
  shade->Rect.AnchorMin = {0, 1};
  shade->Rect.AnchorMax = {1, 1};
  shade->Rect.Pivot = {0.5f, 1.0f};
  shade->Rect.Size = {0, SHADE_H};
  QuietPanel(shade, look, "TextShade", SHADE_FALLBACK);
  Node* text = Pin(Box(page, "FinalText", PAGE_AT, PAGE_SIZE), BOTTOM_CENTRE);
  ending->FinalText =
      ProseLabel(text, look.StoryFont, PAGE_TEXT_SIZE, PAGE_TEXT_MIN, PARCHMENT, TextAnchor::MiddleCenter);
  ending->FinalText->Outline = 2;
}

void BuildInfo(FinalPanel* ending, Node* panel, const SceneLook& look) {
  Node* info = Pin(Centred(panel, "FinalInfo", INFO_CENTRE, INFO_SIZE), TOP_CENTRE);
  ending->FinalInfoBG = info->AddBehaviour<engine::FadeGroup>();
  QuietPanel(info, look, "Panel", PARCHMENT);
  Node* medallion = Centred(info, "Hero", {INFO_PAD + INFO_HERO / 2, INFO_SIZE.Y / 2}, {INFO_HERO, INFO_HERO});
  QuietPanel(medallion, look, "PortraitMedallion", GOLD);
  Node* face = Centred(medallion, "Picture", {INFO_HERO / 2, INFO_HERO / 2}, {INFO_HERO - 28, INFO_HERO - 28});
  ending->HeroImage = QuietPicture(face, nullptr);
  ending->HeroImage->PreserveAspect = true;
  const float left = 2 * INFO_PAD + INFO_HERO;
  Node* text =
      Box(info, "FinalInfoText", {left, INFO_PAD}, {INFO_SIZE.X - left - INFO_PAD, INFO_SIZE.Y - 2 * INFO_PAD});
  ending->FinalInfoText = ProseLabel(text, look.StoryFont, INFO_TEXT_SIZE, INFO_TEXT_MIN, INK, TextAnchor::MiddleLeft);
}

EndingsParts BuildFinal(Node* canvas, const SceneLook& look, EndingsParts parts, ScreenServices& services) {
  Node* panel = Filling(canvas, "FinalPanel");
  panel->AddBehaviour<engine::FadeGroup>();
  // Black behind the picture, taking every pointer: nothing beneath the
  // ending may be clicked while it is up.
  QuietPicture(panel, nullptr, Color{0, 0, 0, 1})->RaycastTarget = true;
  auto* ending = panel->AddBehaviour<FinalPanel>(services);

  Node* scene = Filling(panel, "Scene");
  // The shipped endings are painted wide enough for a 21:9 screen, which
  // sees more of the scene's sides. A screen wider than the picture (any
  // 16:9 ending of a story's own there) loses a little of the sky and a
  // little of the ground, never the moon or the figures: past a fifth larger
  // than the height allows the scene stops growing and dark bands take the
  // sides.
  auto* cover = scene->AddBehaviour<PictureCover>();
  cover->Alignment = {0.5f, 0.6f};
  cover->MaxWideOverscale = WIDE_OVERSCALE;
  cover->FollowPicture = true;
  ending->BG = QuietPicture(scene->AddChild("BG"), nullptr);

  BuildPage(ending, panel, look);
  BuildInfo(ending, panel, look);

  Node* credits = Filling(panel, "Credits");
  ending->CreditsBG = credits->AddBehaviour<engine::FadeGroup>();
  CreditsPage(credits, look);

  ending->NextBtn = Pin(Box(panel, "NextButton", NEXT_AT, {NEXT_SIZE, NEXT_SIZE}), BOTTOM_RIGHT);
  engine::Sprite face = look.RolePicture("NextEventButton");
  auto* faceImage = QuietPicture(ending->NextBtn, face, face ? Color{} : WOOD_LIGHT);
  faceImage->RaycastTarget = true;
  faceImage->AlphaHitThreshold = 0.1f;
  auto* button = ending->NextBtn->AddBehaviour<engine::Button>();
  button->TargetGraphic = faceImage;
  button->AddListener([ending] { ending->NextButton(); });
  ending->NextBtn->SetActive(false);

  panel->SetActive(false);
  parts.Final = panel;
  parts.FinalScreen = ending;
  return parts;
}

EndingsParts BuildCredits(Node* canvas, const SceneLook& look, EndingsParts parts, ScreenServices& services) {
  Node* panel = Filling(canvas, "CreditsPanel");
  auto* credits = panel->AddBehaviour<CreditsPanel>(services);
  credits->Darkness = Filling(panel, "Darkness");
  QuietPicture(credits->Darkness, nullptr, CREDITS_DARKNESS)->RaycastTarget = true;
  credits->Darkness->SetActive(false);
  Node* content = Filling(panel, "Content");
  credits->Panel = content->AddBehaviour<engine::FadeGroup>();
  CreditsPage(content, look);
  panel->SetActive(false);
  parts.Credits = panel;
  parts.CreditsScreen = credits;
  return parts;
}

}  // namespace

EndingsParts BuildEndings(Node* canvas, const SceneLook& look, ScreenServices& services) {
  EndingsParts parts;
  parts = BuildFinal(canvas, look, parts, services);
  parts = BuildCredits(canvas, look, parts, services);
  return parts;
}

}  // namespace quenwick
