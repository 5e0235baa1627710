/*
 * Paints a few pictures in memory and builds a scene subtree that shows the widgets side by side.
 * Paint turns a shading function into a Picture; Box, Panel and Label place nodes, and the Build
 * helpers use them to lay out four areas in fixed coordinates. WidgetGallery::Build makes the root
 * and stage, runs those helpers, which store widgets in the gallery object, and only then attaches
 * the click handlers, since these use the stored pointers.
 */
#include "engine/ui/WidgetGallery.h"

#include <cmath>
#include <memory>

#include "engine/app/Ramp.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/FadeGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace quenwick::engine {

namespace {

const Color PARCHMENT = Color::FromHex("#E9D8B4");
const Color PARCHMENT_SHADE = Color::FromHex("#CDB68A");
const Color INK = Color::FromHex("#2B1D14");
const Color WOOD = Color::FromHex("#4A3426");
const Color WOOD_LIGHT = Color::FromHex("#6B4C36");
const Color GOLD = Color::FromHex("#C9A24A");
const Color EMBER = Color::FromHex("#C8642A");
const Color BLOOD = Color::FromHex("#8E2A2A");
const Color MOSS = Color::FromHex("#5E7A3A");
const Color DUSK = Color::FromHex("#33465E");

// Clamps before scaling, so values outside 0..1 cannot wrap in the byte; 0.5 gives 127.5, which
// rounds to 128.
Uint8 ToByte(float v) { return static_cast<Uint8>(std::lround(std::fmax(0.0f, std::fmin(1.0f, v)) * 255.0f)); }

// A picture whose pixels come from a function of (u, v) in 0..1.
template <typename Shade>
std::shared_ptr<Picture> Paint(const char* name, int width, int height, Shade shade) {
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
  for (int y = 0; y < height; ++y) {
    // Rows are stepped by pitch in bytes, as a surface may pad them beyond width * 4.
    auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface->pixels) + y * surface->pitch);
    for (int x = 0; x < width; ++x) {
      // Samples pixel centres: with a width of 64, u runs from 0.0078 to 0.9922.
      const Color c = shade((x + 0.5f) / width, (y + 0.5f) / height);
      row[x] = SDL_MapRGBA(surface->format, ToByte(c.R), ToByte(c.G), ToByte(c.B), ToByte(c.A));
    }
  }
  return std::make_shared<Picture>(name, surface);
}

Color Mix(Color a, Color b, float t) {
  return {a.R + (b.R - a.R) * t, a.G + (b.G - a.G) * t, a.B + (b.B - a.B) * t, a.A + (b.A - a.A) * t};
}

// A disc with a soft rim, clear outside.
std::shared_ptr<Picture> Disc(const char* name, Color inner, Color outer) {
  return Paint(name, 64, 64, [=](float u, float v) {
    // Doubled so that d is 1 where the disc touches the picture's edges; the corners reach about
    // 1.41 and stay clear.
    const float d = std::sqrt((u - 0.5f) * (u - 0.5f) + (v - 0.5f) * (v - 0.5f)) * 2.0f;
    if (d > 1.0f) return Color{0, 0, 0, 0};
    Color c = Mix(inner, outer, d);
    // Alpha falls from 1 to 0 over the outer 8% of the radius: at d = 0.96 it is 0.04 / 0.08 =
    // 0.5.
    c.A = d > 0.92f ? (1.0f - d) / 0.08f : 1.0f;
    return c;
  });
}

Sprite Sky() {
  // Painted on the first call and shared afterwards. Squaring v holds the dusk colour longer:
  // halfway down only a quarter of the ember is mixed in.
  static Sprite sky = Paint("gallery_sky", 64, 64, [](float, float v) { return Mix(DUSK, EMBER, v * v); });
  return sky;
}

// An arrow pointing right, to show mirroring.
Sprite Arrow() {
  static Sprite arrow = Paint("gallery_arrow", 96, 64, [](float u, float v) {
    const bool shaft = u < 0.6f && std::fabs(v - 0.5f) < 0.15f;
    const bool head = u >= 0.6f && std::fabs(v - 0.5f) < (1.0f - u) * 1.25f;
    return shaft || head ? GOLD : Color{0, 0, 0, 0};
  });
  return arrow;
}

Sprite CardFace() {
  static Sprite face = Paint("gallery_card", 130, 170, [](float u, float v) {
    // The fractions differ because the card is not square: 0.05 * 130 = 6.5 and 0.04 * 170 = 6.8
    // pixels, a rim of nearly even width.
    const bool rim = u < 0.05f || u > 0.95f || v < 0.04f || v > 0.96f;
    if (rim) return WOOD;
    const float hill = 0.65f + 0.08f * std::sin(u * 6.0f);
    // The horizon waves between about 0.57 and 0.73. Dividing by hill brings the sky to full gold
    // just where the moss starts.
    return v > hill ? MOSS : Mix(DUSK, GOLD, v / hill);
  });
  return face;
}

Node* Box(Node* parent, const char* name, Vec2 topLeft, Vec2 size) {
  Node* node = parent->AddChild(name);
  node->Rect.Place(topLeft, size);
  return node;
}

Image* Panel(Node* parent, const char* name, Vec2 topLeft, Vec2 size, Color tint) {
  auto* image = Box(parent, name, topLeft, size)->AddBehaviour<Image>();
  image->Tint = tint;
  return image;
}

Text* Label(Node* parent, const char* name, Vec2 topLeft, Vec2 size, const std::string& content, int fontSize,
            Color tint, TextAnchor alignment = TextAnchor::MiddleLeft, const char* font = "DejaVuSans") {
  auto* text = Box(parent, name, topLeft, size)->AddBehaviour<Text>();
  text->Content = content;
  text->FontSize = fontSize;
  text->Tint = tint;
  text->Alignment = alignment;
  text->Font = font;
  // Text lets the pointer through, so a caption does not take the click from the button or tab
  // face behind it.
  text->RaycastTarget = false;
  return text;
}

Button* MakeButton(Node* parent, const char* name, Vec2 topLeft, const std::string& caption) {
  Image* face = Panel(parent, name, topLeft, {300, 72}, WOOD_LIGHT);
  auto* button = face->GetNode()->AddBehaviour<Button>();
  button->TargetGraphic = face;
  Label(face->GetNode(), "Caption", {0, 0}, {300, 72}, caption, 28, PARCHMENT, TextAnchor::MiddleCenter);
  return button;
}

Toggle* MakeTab(Node* parent, const char* name, const std::string& caption, ToggleGroup* group) {
  Image* face = Panel(parent, name, {0, 0}, {180, 64}, PARCHMENT_SHADE);
  Node* node = face->GetNode();
  auto* toggle = node->AddBehaviour<Toggle>();
  toggle->TargetGraphic = face;
  // The caption's 56 units and this 8-unit bar fill the tab's 64. A new toggle is off, and
  // SetIsOn(false) would return early, so it is Toggle's OnEnable or Start that hides the bar.
  toggle->Checkmark = Panel(node, "Checkmark", {0, 56}, {180, 8}, GOLD);
  Label(node, "Caption", {0, 0}, {180, 56}, caption, 24, INK, TextAnchor::MiddleCenter);
  toggle->SetGroup(group);
  return toggle;
}

void BuildPictures(Node* root) {
  Label(root, "PicturesTitle", {80, 170}, {500, 40}, "Images", 30, PARCHMENT);
  auto* gem = Box(root, "Gem", {80, 220}, {96, 96})->AddBehaviour<Image>();
  gem->Picture = WidgetGallery::GallerySprite("coin");
  gem->AlphaHitThreshold = 0.5f;
  auto* arrow = Box(root, "Arrow", {200, 236}, {96, 64})->AddBehaviour<Image>();
  arrow->Picture = Arrow();
  Node* mirrored = Box(root, "ArrowMirrored", {320, 236}, {96, 64});
  // Scaling and turning work about the pivot. Moving it to the centre means the position must name
  // the centre too: 320 + 96 / 2 = 368 and 236 + 64 / 2 = 268, so the mirrored arrow keeps its
  // box.
  mirrored->Rect.Pivot = {0.5f, 0.5f};
  mirrored->Rect.AnchoredPosition = {368, 268};
  mirrored->Rect.LocalScale = {-1, 1};
  mirrored->AddBehaviour<Image>()->Picture = Arrow();
  Node* turned = Box(root, "Turned", {440, 220}, {96, 96});
  turned->Rect.Pivot = {0.5f, 0.5f};
  turned->Rect.AnchoredPosition = {488, 268};
  turned->Rect.LocalRotation.Z = 20;
  turned->AddBehaviour<Image>()->Picture = WidgetGallery::GallerySprite("heart");
  for (int i = 0; i < 3; ++i) {
    Node* card = root->AddChild("Card" + std::to_string(i));
    card->Rect.PlaceCentred({140.0f + i * 170.0f, 470}, {130, 170});
    // A card turning over: 0, 45 and 70 degrees about y.
    card->Rect.LocalRotation.Y = i == 0 ? 0.0f : (i == 1 ? 45.0f : 70.0f);
    card->AddBehaviour<Image>()->Picture = CardFace();
  }
  // A scroll half rolled up: the mask shows the top of a taller sheet.
  Node* mask = Box(root, "Mask", {80, 590}, {480, 80});
  mask->AddBehaviour<RectMask>();
  Image* sheet = Panel(mask, "Sheet", {0, 0}, {480, 220}, PARCHMENT_SHADE);
  Label(sheet->GetNode(), "Lines", {16, 8}, {448, 200}, "A mask cuts this sheet\nhalf way through the\nsecond line", 36,
        INK, TextAnchor::UpperLeft, "EBGaramond");
}

void BuildTexts(Node* root, WidgetGallery& gallery) {
  Image* page = Panel(root, "Page", {640, 160}, {640, 560}, PARCHMENT);
  Node* node = page->GetNode();
  Label(node, "Heading", {24, 12}, {592, 56}, "The road at dusk", 44, INK, TextAnchor::MiddleLeft, "EBGaramond");
  auto* rich = Box(node, "Rich", {24, 76}, {592, 250})->AddBehaviour<RichText>();
  rich->Font = "EBGaramond";
  rich->FontSize = 30;
  rich->Tint = INK;
  rich->Content =
      "The innkeeper counts out three <sprite name=\"coin\"> coins and wishes you <size=44>good luck</size> "
      "on the road.\nYour heart <sprite name=\"heart\"> beats a little faster: the <color=#8E2A2A>old bridge"
      "</color> is out.";
  rich->RaycastTarget = false;
  rich->SpriteLookup = &WidgetGallery::GallerySprite;
  gallery.Rich = rich;
  auto* fit = Box(node, "BestFit", {24, 340}, {280, 120})->AddBehaviour<Text>();
  fit->Content = "Best fit shrinks this sentence until it fits its box.";
  fit->BestFit = true;
  fit->MinSize = 12;
  fit->MaxSize = 60;
  fit->Tint = WOOD;
  fit->RaycastTarget = false;
  // The box above ends at 340 + 120 = 460, so this bar just below it shows up text that runs out
  // of the fit.
  Panel(node, "BestFitFrame", {24, 462}, {280, 4}, PARCHMENT_SHADE);
  Label(node, "Accessible", {328, 340}, {288, 60}, "Readable type", 26, INK, TextAnchor::MiddleLeft, "OpenDyslexic");
  Text* outlined = Label(node, "Outlined", {328, 410}, {288, 60}, "Outlined", 34, GOLD);
  outlined->Outline = 2;
  Label(node, "Centred", {24, 490}, {592, 56}, "centred line", 26, WOOD, TextAnchor::MiddleCenter);
}

void BuildControls(Node* root, WidgetGallery& gallery) {
  Label(root, "ControlsTitle", {1340, 170}, {500, 40}, "Controls", 30, PARCHMENT);
  gallery.CountButton = MakeButton(root, "CountButton", {1340, 220}, "Click me");
  gallery.CountLabel = Label(root, "CountLabel", {1660, 220}, {220, 72}, "0 clicks", 28, PARCHMENT);
  gallery.FadeButton = MakeButton(root, "FadeButton", {1340, 310}, "Fade");
  gallery.DisabledButton = MakeButton(root, "DisabledButton", {1340, 400}, "Disabled");
  gallery.DisabledButton->SetInteractable(false);

  Node* tabs = Box(root, "Tabs", {1340, 500}, {560, 64});
  auto* row = tabs->AddBehaviour<HorizontalLayoutGroup>();
  // Three tabs of 180 and two gaps of 10 fill the row's 560 exactly.
  row->Spacing = 10;
  auto* group = tabs->AddBehaviour<ToggleGroup>();
  const char* captions[3] = {"Heroes", "Items", "Skills"};
  for (int i = 0; i < 3; ++i) gallery.Tabs[i] = MakeTab(tabs, captions[i], captions[i], group);
  gallery.Tabs[1]->SetIsOn(true);

  Image* track = Panel(root, "Volume", {1340, 600}, {540, 24}, WOOD);
  Image* fill = Panel(track->GetNode(), "Fill", {0, 0}, {0, 24}, GOLD);
  fill->GetNode()->Rect.AnchorMax = {0, 1};
  // The anchors already span the track's height, so the size goes back to zero: the 24 passed to
  // Panel would add to that span.
  fill->GetNode()->Rect.Size = {0, 0};
  Image* handle = Panel(track->GetNode(), "Handle", {0, 0}, {20, 44}, PARCHMENT);
  // Pinned by its centre to the track's left end at mid-height; being 44 high on a track of 24, it
  // overhangs by 10 above and below.
  handle->GetNode()->Rect.AnchorMin = handle->GetNode()->Rect.AnchorMax = {0, 0.5f};
  handle->GetNode()->Rect.Pivot = {0.5f, 0.5f};
  handle->GetNode()->Rect.AnchoredPosition = {0, 0};
  auto* slider = track->GetNode()->AddBehaviour<Slider>();
  slider->FillRect = fill->GetNode();
  slider->HandleRect = handle->GetNode();
  slider->TargetGraphic = handle;
  slider->SetValue(0.6f);
  gallery.Volume = slider;
}

void BuildGroups(Node* root, WidgetGallery& gallery) {
  Label(root, "LayoutTitle", {80, 750}, {600, 40}, "Row and grid", 30, PARCHMENT);
  Node* row = Box(root, "Row", {80, 800}, {560, 80});
  auto* rowLayout = row->AddBehaviour<HorizontalLayoutGroup>();
  rowLayout->Spacing = 12;
  rowLayout->ChildAlignment = TextAnchor::MiddleCenter;
  const Color colours[5] = {GOLD, EMBER, BLOOD, MOSS, DUSK};
  for (int i = 0; i < 5; ++i) {
    // Widths 60 to 100 sum to 400, and four gaps of 12 make 448 of the row's 560, leaving 112 to
    // show the centring.
    Panel(row, "Cell", {0, 0}, {60.0f + 10.0f * i, 40.0f + 8.0f * i}, colours[i]);
  }
  Node* grid = Box(root, "Grid", {80, 900}, {560, 150});
  auto* gridLayout = grid->AddBehaviour<GridLayoutGroup>();
  gridLayout->CellSize = {80, 40};
  gridLayout->Spacing = {10, 12};
  gridLayout->Constraint = GridLayoutGroup::Constraints::FixedColumnCount;
  gridLayout->ConstraintCount = 5;
  // Thirteen cells in five columns give rows of 5, 5 and 3, which take 3 * 40 + 2 * 12 = 144 of
  // the 150 height. The odd column count turns the alternating colours into a chequerboard.
  for (int i = 0; i < 13; ++i) Panel(grid, "Cell", {0, 0}, {10, 10}, i % 2 == 0 ? PARCHMENT_SHADE : WOOD_LIGHT);

  Image* faded = Panel(root, "Faded", {700, 760}, {580, 280}, WOOD);
  gallery.Fade = faded->GetNode()->AddBehaviour<FadeGroup>();
  gallery.Fade->Alpha = 0.8f;
  Label(faded->GetNode(), "FadedText", {20, 20}, {540, 60}, "A fade group at 80%", 30, PARCHMENT);
  Panel(faded->GetNode(), "FadedGold", {20, 100}, {540, 150}, GOLD);
  Label(faded->GetNode(), "FadedInk", {40, 120}, {500, 110}, "Everything under it fades as one", 28, INK,
        TextAnchor::MiddleCenter);
}

Routine FadeOutAndIn(FadeGroup* group) {
  // The ramps scale the alpha found at the start, so from 0.8 the group falls to 0 and returns to
  // 0.8, not 1; a ramp value of 0.5 gives 0.4.
  const float top = group->Alpha;
  co_await Ramp(0.6, RampDirection::Falling, [group, top](float v) { group->Alpha = v * top; });
  co_await Ramp(0.6, RampDirection::Rising, [group, top](float v) { group->Alpha = v * top; });
}

}  // namespace

Sprite WidgetGallery::GallerySprite(const std::string& name) {
  // Both discs are painted on the first call, whichever name is asked for, and later callers share
  // them.
  static Sprite coin = Disc("coin", Color::FromHex("#F2D27A"), GOLD);
  static Sprite heart = Disc("heart", Color::FromHex("#E0605A"), BLOOD);
  if (name == "coin") return coin;
  if (name == "heart") return heart;
  return nullptr;
}

std::unique_ptr<WidgetGallery> WidgetGallery::Build(Scene& scene) {
  auto owned = std::make_unique<WidgetGallery>();
  WidgetGallery& gallery = *owned;
  Node* root = scene.CreateRoot("Gallery");
  root->Rect.Fill();
  // Matched on width: a 4:3 window shows the reference layout whole, with more sky above and below.
  root->AddBehaviour<CanvasScaler>()->MatchWidthOrHeight = 0.0f;
  auto* sky = root->AddBehaviour<Image>();
  sky->Picture = Sky();
  sky->RaycastTarget = false;
  gallery.Root = root;
  Node* topBar = Panel(root, "TopBar", {0, 0}, {0, 64}, WOOD)->GetNode();
  // Anchored to both sides, so the width of 0 means the full width of the root. It hangs from the
  // root, not the stage, to reach the window's edges.
  topBar->Rect.AnchorMax = {1, 0};
  Node* stage = root->AddChild("Stage");
  stage->Rect.Size = {1920, 1080};
  Text* title = Label(stage, "Title", {80, 70}, {1760, 90}, "Widget gallery", 64, PARCHMENT, TextAnchor::MiddleLeft,
                      "EBGaramond");
  title->Outline = 3;
  title->OutlineColor = INK;
  BuildPictures(stage);
  BuildTexts(stage, gallery);
  BuildControls(stage, gallery);
  BuildGroups(stage, gallery);

  // The handlers hold the plain pointer: returning the unique_ptr moves ownership but not the
  // object, so the address stays good.
  WidgetGallery* g = owned.get();
  g->CountButton->AddListener([g] {
    ++g->Clicks;
    g->CountLabel->Content = std::to_string(g->Clicks) + (g->Clicks == 1 ? " click" : " clicks");
  });
  g->FadeButton->AddListener([g] { g->FadeButton->StartRoutine(FadeOutAndIn(g->Fade)); });
  return owned;
}

}  // namespace quenwick::engine
